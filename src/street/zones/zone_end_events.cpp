/*
 * Derives the end event a zone job must carry from the job's own data, and reports authored jobs
 * that carry another. The content check reads each JSON file below the scenes and templates
 * folders, walks its object tree for InteractivePoint components, and runs the job rules on each
 * one found. The rules return plain lines, and the check puts the file and object path in front,
 * so the rules can also be used on a single component without any files.
 */
#include "street/zones/zone_end_events.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "platform/content_check.h"
#include "platform/resources.h"
#include "story/event_name_rules.h"

namespace street {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold in non-ASCII text.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A missing value and one of the wrong type both read as empty, so callers test only for
// emptiness.
std::string StringOf(const platform::Json* j) { return j && j->IsString() ? j->AsString() : std::string(); }

}  // namespace

std::string BuyEndEvent(const std::string& itemName) { return Lower("buy_" + itemName); }

std::string ConversationEndEvent(const std::string& conversation) {
  // stem() drops the folders and the last extension: "conversations/Ep1_JavadCounter" gives
  // "ep1_javadcounter_end".
  return Lower(std::filesystem::path(conversation).stem().string() + "_end");
}

std::vector<std::string> ZoneEndEventProblems(const platform::Json& point) {
  std::vector<std::string> problems;
  const platform::Json* jobs = point.Find("Jobs");
  if (!jobs || !jobs->IsArray()) return problems;
  for (size_t i = 0; i < jobs->AsArray().size(); ++i) {
    const platform::Json& job = jobs->AsArray()[i];
    const std::string where = "Jobs[" + std::to_string(i) + "]";
    const std::string type = StringOf(job.Find("Type"));
    const std::string end = StringOf(job.Find("EndTrigger"));
    // Stays empty for other job types, whose EndTrigger may then be absent but must still be a
    // conventional name if present.
    std::string expected;
    if (type == "Buy") {
      const platform::Json* item = job.Find("Item");
      const std::string name = item ? StringOf(item->Find("Name")) : std::string();
      if (name.empty()) {
        problems.push_back(where + ": a purchase needs Item.Name");
        // Without a name there is nothing to compare with, so the job's EndTrigger is not looked
        // at.
        continue;
      }
      expected = BuyEndEvent(name);
    } else if (type == "Conversation") {
      const std::string conversation = StringOf(job.Find("Conversation"));
      if (conversation.empty()) {
        problems.push_back(where + ": a conversation job needs a Conversation");
        continue;
      }
      expected = ConversationEndEvent(conversation);
    }
    // The comparison is exact: for the item "Bread", both a missing EndTrigger and "buy_Bread" are
    // reported, since "buy_bread" is expected.
    if (!expected.empty() && end != expected) {
      problems.push_back(where + " EndTrigger: \"" + end + "\" should be \"" + expected + "\"");
    } else if (!end.empty() && !story::IsConventionalEventName(end)) {
      problems.push_back(where + " EndTrigger: " + story::EventNameProblem(end));
    }
  }
  return problems;
}

namespace {

void EachPoint(const platform::Json& value, const std::string& path,
               const std::function<void(const platform::Json&, const std::string&)>& visit) {
  if (value.IsArray()) {
    for (const platform::Json& item : value.AsArray()) EachPoint(item, path, visit);
    return;
  }
  if (!value.IsObject()) return;
  if (path.empty() && value.Find("objects")) {
    EachPoint(*value.Find("objects"), "", visit);
    return;
  }
  const platform::Json* name = value.Find("name");
  // An unnamed object adds nothing to the path, so its points are reported under the nearest named
  // ancestor; "Shop" inside "Street" gives "Street/Shop".
  const std::string here =
      name && name->IsString() ? (path.empty() ? name->AsString() : path + "/" + name->AsString()) : path;
  if (const platform::Json* components = value.Find("components"); components && components->IsArray()) {
    for (const platform::Json& c : components->AsArray()) {
      if (StringOf(c.Find("type")) == "InteractivePoint") visit(c, here);
    }
  }
  if (const platform::Json* children = value.Find("children")) EachPoint(*children, here, visit);
}

void CheckZoneEndEvents(platform::ContentCheck& check) {
  namespace fs = std::filesystem;
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : platform::FilesBelow(check.assets() / folder, ".json")) {
      auto json = platform::Resources::ReadJsonFile(file, nullptr);
      if (!json) continue;  // the scenes' own check says why
      const std::string shown = fs::relative(file, check.assets()).string();
      EachPoint(*json, "", [&](const platform::Json& point, const std::string& where) {
        for (const std::string& p : ZoneEndEventProblems(point)) check.Problem(shown + ": " + where + " InteractivePoint." + p);
      });
    }
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(ZoneEndEvents, 76, {}, CheckZoneEndEvents);

}  // namespace street
