// Persian text joins the content check: every text written in Persian in the assets (the strings
// of every JSON file, the lines of the promotion's catalogue) keeps the mechanical house rules of
// docs/writing.md (text/writing_rules.h). `writing_exceptions.json` lists the texts that stay as
// they are (the game's own quoted texts) and the words the rules let be.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content_check.h"
#include "platform/resources.h"
#include "text/writing_rules.h"

namespace text {
namespace {

namespace fs = std::filesystem;
using platform::Json;

constexpr const char* kExceptionsFile = "writing_exceptions.json";

struct Exceptions {
  std::vector<std::string> texts;
  std::vector<std::string> words;
};

Exceptions ReadExceptions(platform::ContentCheck& check) {
  Exceptions out;
  const fs::path file = check.assets() / kExceptionsFile;
  if (!fs::exists(file)) return out;
  std::string error;
  auto json = platform::Resources::ReadJsonFile(file, &error);
  if (!json) return out;  // the data assets' kind says why it does not parse
  for (const auto& [key, list] : {std::pair{"texts", &out.texts}, std::pair{"words", &out.words}}) {
    const Json* items = json->Find(key);
    if (!items) continue;
    if (!items->IsArray()) {
      check.Problem(std::string(kExceptionsFile) + ": " + key + ": a list of texts");
      continue;
    }
    for (const Json& item : items->AsArray()) {
      if (item.IsString()) {
        list->push_back(item.AsString());
      } else {
        check.Problem(std::string(kExceptionsFile) + ": " + key + ": every entry is a text");
      }
    }
  }
  return out;
}

void CheckText(platform::ContentCheck& check, const Exceptions& exceptions, const std::string& where,
               const std::string& text) {
  if (std::find(exceptions.texts.begin(), exceptions.texts.end(), text) != exceptions.texts.end()) return;
  for (const WritingFault& f : CheckWriting(text, exceptions.words)) {
    check.Problem(where + ": «" + f.word + "»: " + WritingRule(f.kind));
  }
}

void EachString(const Json& value, const std::string& path, const std::function<void(const std::string&, const std::string&)>& visit) {
  if (value.IsString()) {
    visit(path, value.AsString());
  } else if (value.IsArray()) {
    for (size_t i = 0; i < value.AsArray().size(); ++i) EachString(value.AsArray()[i], path + "[" + std::to_string(i) + "]", visit);
  } else if (value.IsObject()) {
    for (const auto& [key, member] : value.AsObject()) EachString(member, path.empty() ? key : path + "." + key, visit);
  }
}

void CheckPersianWriting(platform::ContentCheck& check) {
  const Exceptions exceptions = ReadExceptions(check);
  for (const fs::path& file : platform::FilesBelow(check.assets())) {
    const std::string shown = fs::relative(file, check.assets()).string();
    if (shown == kExceptionsFile) continue;
    if (file.extension() == ".json") {
      auto json = platform::Resources::ReadJsonFile(file, nullptr);
      if (!json) continue;  // its own kind says why
      EachString(*json, "", [&](const std::string& path, const std::string& text) {
        CheckText(check, exceptions, shown + ": " + path, text);
      });
    } else if (file.extension() == ".xml" || file.extension() == ".txt") {
      std::ifstream in(file, std::ios::binary);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        CheckText(check, exceptions, shown + ":" + std::to_string(number), line);
      }
    }
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(PersianWriting, 80, {}, CheckPersianWriting);

}  // namespace text
