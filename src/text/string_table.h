#pragma once

// The word tables: tagged words per language, kept in data assets. The table lists every
// language with the asset that holds its words, and every tag with its category. Dialogue
// does not go through here (a dialogue text is its own identifier); the tables serve the
// fixed words of the menus.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_codec.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace text {

enum class CategoryType { UI = 0, Dialogues = 1, Names = 2 };
enum class LanguageType { English = 0, Persian = 1 };

}  // namespace text

namespace platform {
template <>
struct EnumNames<text::CategoryType> {
  static std::span<const char* const> Get();
};
template <>
struct EnumNames<text::LanguageType> {
  static std::span<const char* const> Get();
};
}  // namespace platform

namespace text {

struct WordEntity {
  std::string WordTag;
  CategoryType Category = CategoryType::UI;

  WordEntity() = default;
  WordEntity(std::string tag, CategoryType category) : WordTag(std::move(tag)), Category(category) {}

  static void Describe(platform::FieldList<WordEntity>& t) {
    t.Field("WordTag", &WordEntity::WordTag);
    t.Field("Category", &WordEntity::Category);
  }
};

// The words of one language.
class Language {
 public:
  struct Word : WordEntity {
    std::string Translation;

    static void Describe(platform::FieldList<Word>& t) {
      t.Field("WordTag", &WordEntity::WordTag);
      t.Field("Category", &WordEntity::Category);
      t.Field("Translation", &Word::Translation);
    }
  };

  std::vector<Word> Words;

  // The first word with exactly this tag; a missing tag is logged and gives nothing.
  std::optional<std::string> GetTranslation(std::string_view tag) const;

  static void Describe(platform::FieldList<Language>& t) { t.Field("Words", &Language::Words); }
};

struct LanguageClass {
  std::string Name;
  std::string AbbreviationName;
  LanguageType Type = LanguageType::English;
  // The words, read from the data asset the table names for this language.
  Language Database;
};

class StringTable {
 public:
  // Where the built-in table lives among the data assets.
  static constexpr const char* kAssetPath = "LanguageSystem/StringTable";

  std::vector<LanguageClass> MyLanguage;
  std::vector<text::WordEntity> WordEntity;

  // The game's table, read on first use from the current world's assets and kept for the
  // rest of the run. A missing or broken table is logged and gives an empty one, so that
  // callers always have a table to ask.
  static StringTable& Instance();

  // Reads the table at `path` with every language asset it names. Nothing, with `error`
  // naming the file and the place, when any of them is missing or malformed.
  static std::unique_ptr<StringTable> Load(platform::Resources& resources, std::string_view path,
                                           std::string* error);

  void AddWordEntity(const text::WordEntity& w) { WordEntity.push_back(w); }

  // The language of that type, or null when the table has none.
  const LanguageClass* Find(LanguageType type) const;
};

}  // namespace text
