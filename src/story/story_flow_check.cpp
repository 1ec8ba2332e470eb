// `kucheh validate` follows the story through its events:
//   - every event a trigger of a scene or template waits for is raised by something that raises
//     events in play (event_sources.h: the zones' jobs, the hints, and what registers later);
//     a replayed checkpoint list raises nothing of its own, it only repeats what play raised;
//   - every checkpoint is reachable from the one before it (the last of an episode leads to the
//     first of the next): the events raised at the checkpoint before must include one whose
//     raising moves the story on (a zone's last job that reaches the checkpoint);
//   - every question set is placed (Episode, CheckPoint) at a checkpoint the story has, since
//     that is where playing the story again clears its asked marks.
// Each problem names the file and the place.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "conversation/multi_question_data.h"
#include "platform/content_check.h"
#include "platform/resources.h"
#include "story/event_manager.h"
#include "story/event_sources.h"
#include "story/story_content.h"
#include "story/story_content_walk.h"

namespace story {

namespace {

using platform::Json;

struct Raisers {
  std::set<std::string> raised;  // normalised names
  std::set<std::string> moving;  // those whose raising reaches the next checkpoint
};

Raisers CollectRaisers(platform::ContentCheck& check) {
  Raisers out;
  EachSceneAndTemplate(check, [&](const Json& json, const std::string&) {
    EachComponent(json, "", [&](const Json& c, const std::string&) {
      const EventSourceReader* reader = EventSourceOf(c.Find("type")->AsString());
      if (!reader) return;
      for (const RaisedEvent& e : (*reader)(c)) {
        if (e.name.empty()) continue;
        const std::string name = GameEvents::NormaliseEventName(e.name);
        out.raised.insert(name);
        if (e.reachesCheckPoint) out.moving.insert(name);
      }
    });
  });
  return out;
}

void CheckWaitedEvents(platform::ContentCheck& check, const Raisers& raisers) {
  EachSceneAndTemplate(check, [&](const Json& json, const std::string& file) {
    EachComponent(json, "", [&](const Json& c, const std::string& where) {
      auto waits = [&](const Json* j, const std::string& field) {
        if (!j || !j->IsString() || j->AsString().empty()) return;
        if (raisers.raised.count(GameEvents::NormaliseEventName(j->AsString()))) return;
        check.Problem(file + ": " + where + "." + field + ": \"" + j->AsString() +
                      "\" is waited for, but nothing in the story raises it");
      };
      const std::string type = c.Find("type")->AsString();
      if (type == "EventTrigger") {
        if (const Json* events = c.Find("Events"); events && events->IsArray()) {
          for (size_t i = 0; i < events->AsArray().size(); ++i) {
            waits(events->AsArray()[i].Find("Name"), "Events[" + std::to_string(i) + "].Name");
          }
        }
      } else if (type == "EventTriggerBetween") {
        if (const Json* e = c.Find("Event")) {
          waits(e->Find("StartName"), "Event.StartName");
          waits(e->Find("EndName"), "Event.EndName");
        }
      } else if (type == "EventTrigger_Multi") {
        if (const Json* e = c.Find("Event")) {
          for (const char* field : {"StartName", "EndName"}) {
            const Json* list = e->Find(field);
            if (!list || !list->IsArray()) continue;
            for (size_t i = 0; i < list->AsArray().size(); ++i) {
              waits(&list->AsArray()[i], std::string("Event.") + field + "[" + std::to_string(i) + "]");
            }
          }
        }
      }
    });
  });
}

void CheckQuestionSetPlaces(platform::ContentCheck& check, const std::vector<StoryData::Episode>& episodes) {
  namespace fs = std::filesystem;
  for (const fs::path& file : platform::FilesBelow(check.assets() / "questions", ".json")) {
    const auto json = platform::Resources::ReadJsonFile(file, nullptr);
    if (!json) continue;  // the question sets' own check reports it
    conversation::MultiQuestionData set;
    platform::LoadContext ctx(file.string());
    platform::FieldCodec<conversation::MultiQuestionData>::Read(*json, set, ctx);
    const bool placed = set.Episode >= 0 && set.Episode < static_cast<int32_t>(episodes.size()) && set.CheckPoint >= 0 &&
                        set.CheckPoint < static_cast<int32_t>(episodes[set.Episode].CheckPoints.size());
    if (!placed) {
      check.Problem(fs::relative(file, check.assets()).generic_string() + ": Episode, CheckPoint: the story has no checkpoint (" +
                    std::to_string(set.Episode) + ", " + std::to_string(set.CheckPoint) + ")");
    }
  }
}

void CheckCheckpointsReachable(platform::ContentCheck& check, const Raisers& raisers, const StoryContent& content,
                               const std::vector<StoryData::Episode>& episodes) {
  struct Before {
    size_t episode;
    int32_t checkpoint;
  };
  std::optional<Before> before;
  for (size_t e = 0; e < episodes.size(); ++e) {
    const StoryData::Episode& episode = episodes[e];
    for (int32_t c = 0; c < static_cast<int32_t>(episode.CheckPoints.size()); ++c) {
      if (before) {
        const StoryData::Episode& from = episodes[before->episode];
        bool moves = false;
        for (const auto& entry : from.Data.Datas) {
          if (entry.CheckPointIndex != before->checkpoint) continue;
          for (const std::string& name : entry.Events) moves = moves || raisers.moving.count(GameEvents::NormaliseEventName(name));
        }
        if (!moves) {
          check.Problem(content.StoryEpisodes[e] + ".json: CheckPoints[" + std::to_string(c) + "]: cannot be reached from " +
                        content.StoryEpisodes[before->episode] + ".json checkpoint " +
                        std::to_string(before->checkpoint) + ": none of the events raised there (" + from.DataAsset +
                        ".json) moves the story on");
        }
      }
      before = Before{e, c};
    }
  }
}

void CheckStoryFlow(platform::ContentCheck& check) {
  const Raisers raisers = CollectRaisers(check);
  CheckWaitedEvents(check, raisers);
  if (!std::filesystem::exists(check.assets() / "story" / "Story.json")) return;
  platform::Resources resources(check.assets());
  StoryContent content;
  std::vector<StoryData::Episode> episodes;
  platform::LoadContext ctx("story/Story.json");
  // A story that does not read is reported by the story's own check.
  if (!LoadStory(resources, "story/Story", content, episodes, ctx)) return;
  CheckCheckpointsReachable(check, raisers, content, episodes);
  CheckQuestionSetPlaces(check, episodes);
}

}  // namespace

KUCHEH_CONTENT_KIND(StoryFlow, 67, {}, CheckStoryFlow);

}  // namespace story
