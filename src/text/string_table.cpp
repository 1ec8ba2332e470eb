/*
 * Reads the table of languages and tags from JSON data assets and answers lookups from the result.
 * Loading checks the outer shape by hand, leaves the typed parts to the field codecs, and follows
 * each language's Database path to a second asset that holds its words. The first language or
 * section that fails ends the load, and its message goes back through `error`, which may be null.
 * Instance() keeps one table for the run, an empty one if the load failed.
 */
#include "text/string_table.h"

#include <filesystem>

#include "platform/load_context.h"
#include "platform/log.h"
#include "platform/world.h"

namespace platform {
// The order follows the enumerators' values, so kNames[2] is the name of Names = 2; a new category
// needs its name at the matching position.
std::span<const char* const> EnumNames<text::CategoryType>::Get() {
  static constexpr const char* kNames[] = {"UI", "Dialogues", "Names"};
  return kNames;
}
std::span<const char* const> EnumNames<text::LanguageType>::Get() {
  static constexpr const char* kNames[] = {"English", "Persian"};
  return kNames;
}
}  // namespace platform

namespace text {
namespace {

using platform::Json;

// `where` is pushed before the codec runs, so that the context knows the place inside the file;
// only the first error it gathered is passed on.
template <typename T>
bool ReadRecord(const Json& j, T& out, const std::string& file, const std::string& where, std::string* error) {
  platform::LoadContext ctx(file);
  ctx.Push(where);
  if (platform::FieldCodec<T>::Read(j, out, ctx)) return true;
  if (error) *error = file + ": " + ctx.firstError();
  return false;
}

// Null covers both a missing key and one of the wrong kind; only the message tells them apart, by
// its "found" part. The pointer leads into `object` and lives no longer than it does.
const Json* Member(const Json& object, std::string_view key, Json::Kind kind, const std::string& file,
                   std::string* error) {
  const Json* m = object.Find(key);
  if (m && m->kind() == kind) return m;
  if (error) {
    *error = file + ": needs \"" + std::string(key) + "\" as " + Json::KindName(kind) +
             (m ? std::string(", found ") + Json::KindName(m->kind()) : std::string());
  }
  return nullptr;
}

bool ReadLanguageClass(platform::Resources& resources, const Json& j, const std::string& file, size_t index,
                       LanguageClass& out, std::string* error) {
  const std::string where = file + " MyLanguage[" + std::to_string(index) + "]";
  if (!j.IsObject()) {
    if (error) *error = where + ": expected an object, found " + Json::KindName(j.kind());
    return false;
  }
  // Unknown keys are refused before the required ones are looked up, so a misspelt key is reported
  // by its own name and not as a missing field.
  for (const auto& [key, value] : j.AsObject()) {
    if (key != "Name" && key != "AbbreviationName" && key != "Type" && key != "Database") {
      if (error) *error = where + ": unknown field \"" + key + "\"";
      return false;
    }
  }
  const Json* name = Member(j, "Name", Json::Kind::String, where, error);
  const Json* abbreviation = Member(j, "AbbreviationName", Json::Kind::String, where, error);
  if (!name || !abbreviation) return false;
  out.Name = name->AsString();
  out.AbbreviationName = abbreviation->AsString();
  // Looked up without a kind check, unlike its neighbours: the enum's codec decides which forms it
  // accepts.
  const Json* type = j.Find("Type");
  if (!type) {
    if (error) *error = where + ": needs \"Type\"";
    return false;
  }
  if (!ReadRecord(*type, out.Type, file, "MyLanguage[" + std::to_string(index) + "].Type", error)) return false;

  // The words of each language are an asset of their own, named by path.
  const Json* database = Member(j, "Database", Json::Kind::String, where, error);
  if (!database) return false;
  std::string assetError;
  const Json* words = resources.Data(database->AsString(), &assetError);
  if (!words) {
    if (error) *error = where + ": the language asset \"" + database->AsString() + "\" cannot be read: " + assetError;
    return false;
  }
  // Errors from here name the language's own asset and not the table: a Database of "A/B" is
  // reported as "A/B.json".
  return ReadRecord(*words, out.Database, database->AsString() + ".json", "", error);
}

}  // namespace

// Searches in the order of the asset. A word with an empty translation still counts as found and
// gives an empty string, which differs from nullopt.
std::optional<std::string> Language::GetTranslation(std::string_view tag) const {
  for (const Word& w : Words) {
    if (w.WordTag == tag) return w.Translation;
  }
  platform::Log("In languege not find word - " + std::string(tag));
  return std::nullopt;
}

std::unique_ptr<StringTable> StringTable::Load(platform::Resources& resources, std::string_view path,
                                               std::string* error) {
  const std::string file = std::string(path) + ".json";
  std::string readError;
  const Json* j = resources.Data(path, &readError);
  if (!j) {
    if (error) *error = readError.empty() ? file + ": cannot be read" : readError;
    return nullptr;
  }
  if (!j->IsObject()) {
    if (error) *error = file + ": expected an object, found " + Json::KindName(j->kind());
    return nullptr;
  }
  auto table = std::make_unique<StringTable>();
  const Json* languages = Member(*j, "MyLanguage", Json::Kind::Array, file, error);
  if (!languages) return nullptr;
  // Sized first so that each language is filled in place, with `i` indexing both the JSON array
  // and the table. An empty array passes and gives a table without languages.
  table->MyLanguage.resize(languages->AsArray().size());
  for (size_t i = 0; i < table->MyLanguage.size(); ++i) {
    if (!ReadLanguageClass(resources, languages->AsArray()[i], file, i, table->MyLanguage[i], error)) return nullptr;
  }
  const Json* entities = Member(*j, "WordEntity", Json::Kind::Array, file, error);
  if (!entities || !ReadRecord(*entities, table->WordEntity, file, "WordEntity", error)) return nullptr;
  return table;
}

// The assets are needed only during the first call, as the table keeps its own strings; `fallback`
// can therefore end with the function. A failed load is remembered too: the empty table is stored,
// so the failure is logged once and not tried again.
StringTable& StringTable::Instance() {
  static std::unique_ptr<StringTable> loaded;
  if (loaded) return *loaded;
  platform::World* world = platform::World::Current();
  // Tools without a world still read the game's own assets.
  platform::Resources fallback(KUCHEH_ASSETS_DIR);
  platform::Resources& resources = world ? world->resources() : fallback;
  std::string error;
  loaded = Load(resources, kAssetPath, &error);
  if (!loaded) {
    platform::Log("The string table cannot be read, so every word lookup finds nothing: " + error);
    loaded = std::make_unique<StringTable>();
  }
  return *loaded;
}

// The first entry wins if two share a type. The pointer leads into MyLanguage, so adding or
// removing languages can invalidate it.
const LanguageClass* StringTable::Find(LanguageType type) const {
  for (const auto& l : MyLanguage) {
    if (l.Type == type) return &l;
  }
  return nullptr;
}

}  // namespace text
