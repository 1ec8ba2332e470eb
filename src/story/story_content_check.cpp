// The story joins the content check: the story asset, its episodes and their checkpoint lists
// must read; every episode of the menu begins and ends at a position the story has; each
// checkpoint's label says its index and name; checkpoint lists name checkpoints that exist and
// record each event once, under a conventional name. Event names in the triggers of scenes and
// templates follow the same convention.

#include <filesystem>
#include <map>
#include <set>

#include "platform/content_check.h"
#include "platform/resources.h"
#include "story/event_manager.h"
#include "story/event_name_rules.h"
#include "story/story_content.h"
#include "story/story_content_walk.h"

namespace story {

// An empty problem text is the sign of a good name, so both functions apply one set of rules.
bool IsConventionalEventName(std::string_view name) { return EventNameProblem(name).empty(); }

// Returns the first rule broken, or an empty string. "Door" fails on its first letter, "door open"
// on the space, and "e1_door" passes. The empty test must come first, since the next one reads
// name[0].
std::string EventNameProblem(std::string_view name) {
  if (name.empty()) return "an event needs a name";
  if (!(name[0] >= 'a' && name[0] <= 'z')) return "\"" + std::string(name) + "\" must start with a lower-case letter";
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
      return "\"" + std::string(name) + "\" may hold only lower-case letters, digits and underscores";
    }
  }
  return "";
}

namespace {

namespace fs = std::filesystem;
using platform::Json;

// The episode is range-checked before it is used as an index, so negative or too large values from
// authored content give false and never reach the vector.
bool HasPosition(const std::vector<StoryData::Episode>& episodes, int32_t episode, int32_t checkpoint) {
  return episode >= 0 && episode < static_cast<int32_t>(episodes.size()) && checkpoint >= 0 &&
         checkpoint < static_cast<int32_t>(episodes[episode].CheckPoints.size());
}

std::string PositionText(int32_t episode, int32_t checkpoint) {
  return "(" + std::to_string(episode) + ", " + std::to_string(checkpoint) + ")";
}

// Checks the story in one pass: the menu's positions against the loaded episodes, then each
// episode's checkpoints, then its event lists. Problems are gathered rather than stopping at the
// first, except that a failed read ends the check. With no story asset there is nothing to check.
void CheckStory(platform::ContentCheck& check) {
  const fs::path file = check.assets() / "story" / "Story.json";
  if (!fs::exists(file)) return;
  platform::Resources resources(check.assets());
  StoryContent content;
  std::vector<StoryData::Episode> episodes;
  platform::LoadContext ctx("story/Story.json");
  const bool read = LoadStory(resources, "story/Story", content, episodes, ctx);
  // Handed over before the early return below, so the errors of a failed read are still reported.
  check.Problems(ctx);
  // The story asset itself plus two files for each listed episode: three episodes count as 7.
  check.Checked(1 + content.StoryEpisodes.size() * 2);
  // The checks below compare positions and indexes across the loaded lists, so on a partial read
  // they would report faults that only follow from the first error.
  if (!read) return;
  const std::string story = "story/Story.json";
  if (content.SaveName.empty()) check.Problem(story + ": SaveName: the save keys need a prefix");
  if (content.GameEpisodes.size() < 2) check.Problem(story + ": GameEpisodes: the menu needs at least two episodes");
  for (size_t i = 0; i < content.GameEpisodes.size(); ++i) {
    const auto& g = content.GameEpisodes[i];
    const std::string where = story + ": GameEpisodes[" + std::to_string(i) + "]";
    if (!HasPosition(episodes, g.UnlockEpisodeIndex, g.UnlockCheckpointIndex)) {
      check.Problem(where + ": the unlock position " + PositionText(g.UnlockEpisodeIndex, g.UnlockCheckpointIndex) +
                    " is not in the story");
    }
    if (!HasPosition(episodes, g.EndEpisodeIndex, g.EndCheckpointIndex)) {
      check.Problem(where + ": the end position " + PositionText(g.EndEpisodeIndex, g.EndCheckpointIndex) +
                    " is not in the story");
    }
  }
  // Stays empty when no counter is registered or the counter finds no environments; then only a
  // negative environment index is refused.
  std::optional<int32_t> environments;
  if (const auto& counter = RegisteredEnvironmentCounter()) environments = counter(check.assets());
  // Declared outside the episode loop, so an event recorded in two different episodes is caught as
  // well as one repeated within a list.
  std::map<std::string, std::string> recorded;  // normalised event -> where it was first recorded
  for (size_t e = 0; e < episodes.size(); ++e) {
    const StoryData::Episode& episode = episodes[e];
    // The same index is used for the loaded episode and its asset path, so this needs both lists
    // to be in the same order.
    const std::string file = content.StoryEpisodes[e] + ".json";
    if (episode.CheckPoints.empty()) check.Problem(file + ": CheckPoints: an episode needs at least one checkpoint");
    for (size_t c = 0; c < episode.CheckPoints.size(); ++c) {
      const auto& cp = episode.CheckPoints[c];
      // The label repeats the index, so inserting or moving a checkpoint means relabelling those
      // after it: the third one, named "Yard", must read "2 : Yard".
      const std::string label = std::to_string(c) + " : " + cp.Name;
      if (cp.VisualName != label) {
        check.Problem(file + ": CheckPoints[" + std::to_string(c) + "].VisualName: \"" + cp.VisualName +
                      "\" should be \"" + label + "\"");
      }
      if (cp.EnvironmentIndex < 0 || (environments && cp.EnvironmentIndex >= *environments)) {
        check.Problem(file + ": CheckPoints[" + std::to_string(c) + "].EnvironmentIndex: no environment " +
                      std::to_string(cp.EnvironmentIndex));
      }
    }
    const std::string events = episode.DataAsset + ".json";
    for (size_t d = 0; d < episode.Data.Datas.size(); ++d) {
      const auto& entry = episode.Data.Datas[d];
      const std::string where = events + ": Datas[" + std::to_string(d) + "]";
      // A list named "E1" with an entry for checkpoint 4 expects the entry name "E1_C_4".
      const std::string name = episode.Data.Name + "_C_" + std::to_string(entry.CheckPointIndex);
      if (entry.Name != name) check.Problem(where + ".Name: \"" + entry.Name + "\" should be \"" + name + "\"");
      if (entry.CheckPointIndex < 0 || entry.CheckPointIndex >= static_cast<int32_t>(episode.CheckPoints.size())) {
        check.Problem(where + ".CheckPointIndex: the episode has no checkpoint " + std::to_string(entry.CheckPointIndex));
      }
      for (size_t k = 0; k < entry.Events.size(); ++k) {
        const std::string place = where + ".Events[" + std::to_string(k) + "]";
        if (std::string why = EventNameProblem(entry.Events[k]); !why.empty()) check.Problem(place + ": " + why);
        // The key is normalised, so "Door" and "door" collide. emplace leaves an existing entry
        // alone, so the message points to the first place.
        auto [it, fresh] = recorded.emplace(GameEvents::NormaliseEventName(entry.Events[k]), place);
        if (!fresh) check.Problem(place + ": \"" + entry.Events[k] + "\" is recorded already at " + it->second);
      }
    }
  }
}

// Applies the naming rules to the event names inside the three trigger types; components of other
// types pass through unchecked.
void CheckTriggerEventNames(platform::ContentCheck& check) {
  EachSceneAndTemplate(check, [&](const Json& json, const std::string& file) {
    EachComponent(json, "", [&](const Json& c, const std::string& where) {
      // Needs no null test, because EachComponent visits only components whose type is present and
      // is text.
      const std::string type = c.Find("type")->AsString();
      auto name = [&](const Json* j, const std::string& field, bool mayBeEmpty) {
        // A missing or non-text value is passed over here; only the spelling of names is judged.
        if (!j || !j->IsString()) return;
        if (mayBeEmpty && j->AsString().empty()) return;
        if (std::string why = EventNameProblem(j->AsString()); !why.empty()) {
          check.Problem(file + ": " + where + "." + field + ": " + why);
        }
      };
      if (type == "EventTrigger") {
        if (const Json* events = c.Find("Events"); events && events->IsArray()) {
          for (size_t i = 0; i < events->AsArray().size(); ++i) {
            name(events->AsArray()[i].Find("Name"), "Events[" + std::to_string(i) + "].Name", false);
          }
        }
      } else if (type == "EventTriggerBetween") {
        if (const Json* e = c.Find("Event")) {
          name(e->Find("StartName"), "Event.StartName", false);
          // An empty end never comes: the window stays open once it opened.
          name(e->Find("EndName"), "Event.EndName", true);
        }
      } else if (type == "EventTrigger_Multi") {
        if (const Json* e = c.Find("Event")) {
          for (const char* field : {"StartName", "EndName"}) {
            const Json* list = e->Find(field);
            if (!list || !list->IsArray()) continue;
            // An empty list runs no iterations and is accepted, but an empty name inside a list is
            // a problem.
            for (size_t i = 0; i < list->AsArray().size(); ++i) {
              name(&list->AsArray()[i], std::string("Event.") + field + "[" + std::to_string(i) + "]", false);
            }
          }
        }
      }
    });
  });
}

}  // namespace

// Walks nested objects depth first, visiting an object's own components before its children. The
// place is built from the names on the way down: an EventTrigger on "door" below "yard" is
// reported as "yard/door EventTrigger". An object without a text name adds nothing to the path.
void EachComponent(const platform::Json& value, const std::string& path,
                   const std::function<void(const platform::Json& component, const std::string& where)>& visit) {
  if (value.IsArray()) {
    // Items get the path unchanged, since an array has no name of its own.
    for (const Json& item : value.AsArray()) EachComponent(item, path, visit);
    return;
  }
  if (!value.IsObject()) return;
  // A file's outer object holds lists instead of being a scene object, so only the lists are
  // walked. The test is limited to an empty path so that a named object's descendants are not
  // taken for such a wrapper.
  if (path.empty() && (value.Find("objects") || value.Find("templates"))) {
    for (const char* key : {"objects", "templates"}) {
      if (const Json* list = value.Find(key)) EachComponent(*list, "", visit);
    }
    return;
  }
  const Json* name = value.Find("name");
  const std::string here = name && name->IsString() ? (path.empty() ? name->AsString() : path + "/" + name->AsString()) : path;
  if (const Json* components = value.Find("components"); components && components->IsArray()) {
    for (const Json& c : components->AsArray()) {
      if (const Json* type = c.Find("type"); type && type->IsString()) visit(c, here + " " + type->AsString());
    }
  }
  if (const Json* children = value.Find("children")) EachComponent(*children, here, visit);
}

void EachSceneAndTemplate(platform::ContentCheck& check,
                          const std::function<void(const platform::Json&, const std::string& file)>& visit) {
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : platform::FilesBelow(check.assets() / folder, ".json")) {
      // No error receiver is passed, and a file that gives no value is left out of the walk.
      auto json = platform::Resources::ReadJsonFile(file, nullptr);
      // A file that does not read is reported by the scenes' own check.
      if (json) visit(*json, fs::relative(file, check.assets()).string());
    }
  }
}

KUCHEH_CONTENT_KIND(Story, 65, {"story"}, CheckStory);
// Registered apart from the story's check, so trigger names are still checked when CheckStory
// returns early.
KUCHEH_CONTENT_KIND(StoryEventNames, 66, {}, CheckTriggerEventNames);

}  // namespace story
