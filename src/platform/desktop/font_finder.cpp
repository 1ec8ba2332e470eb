/*
 * Turns the font list into font files on this machine. FindFonts reads the list, Find checks its
 * shape and walks the faces, and FindFace looks up each one in the assets folder or through
 * FindFontFace, which asks fontconfig. Bad entries and missing faces do not stop the search; they
 * become lines in the list's problems, and the remaining faces are still looked up.
 */
#include "platform/desktop/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/resources.h"

namespace platform {
namespace {

// Used under the name "default" when there is no parsed config, which covers both an absent file
// and one that could not be read.
const std::vector<std::string> kBuiltInFaces{"Noto Sans Arabic", "DejaVu Sans"};

std::string Lower(std::string s) {
  // The unsigned char matters: std::tolower is undefined for negative values, which the bytes of
  // non-English names can be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The extension alone decides: "fonts/Title.TTF" is a file, "DejaVu Sans:style=Bold" a fontconfig
// pattern.
bool IsFontFile(const std::string& face) {
  const std::string ext = Lower(std::filesystem::path(face).extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Every family name the matched font answers to (fonts list theirs in several languages).
std::vector<std::string> Families(FcPattern* font) {
  std::vector<std::string> names;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    // The string belongs to the pattern, so it is copied and stays valid after the pattern is
    // destroyed.
    names.push_back(reinterpret_cast<const char*>(value));
  }
  return names;
}

std::optional<std::string> FindFace(const Resources& resources, const std::string& face, std::string* error) {
  if (!IsFontFile(face)) return FindFontFace(face, error);
  if (std::filesystem::path(face).is_absolute()) {
    *error = "\"" + face + "\" is a path of one system; name the font by its family (\"Noto Sans Arabic\")";
    return std::nullopt;
  }
  auto file = resources.Resolve(face);
  if (!file || !std::filesystem::is_regular_file(*file)) {
    *error = "the font file \"" + face + "\" is not in the assets folder";
    return std::nullopt;
  }
  return file->string();
}

// A null config with an empty configError means there is no list file, which is no problem; with a
// message it means the file could not be read, which is reported.
FontList Find(const Resources& resources, const Json* config, const std::string& configError) {
  FontList list;
  const Json* fonts = config ? config->Find("fonts") : nullptr;
  if (!config && !configError.empty()) list.problems.push_back(configError);
  if (config && (!fonts || !fonts->IsObject())) list.problems.push_back("assets/fonts.json needs a \"fonts\" object");
  std::map<std::string, std::vector<std::string>> named;
  if (fonts && fonts->IsObject()) {
    for (const auto& [name, faces] : fonts->AsObject()) {
      if (!faces.IsArray() || faces.AsArray().empty()) {
        list.problems.push_back("font \"" + name + "\" needs a list of faces (font families)");
        continue;
      }
      for (const Json& f : faces.AsArray()) {
        if (f.IsString() && !f.AsString().empty()) {
          // The entry in named is made here, on the first usable face, so a font with none does
          // not appear in the result.
          named[name].push_back(f.AsString());
        } else {
          list.problems.push_back("font \"" + name + "\": " + f.Dump() + " is not a font family");
        }
      }
    }
  }
  // A config that parsed but has no usable "fonts" object does not get the built-in faces; its
  // list of fonts stays empty.
  if (!config) named["default"] = kBuiltInFaces;
  for (const auto& [name, faces] : named) {
    for (const std::string& face : faces) {
      std::string why;
      auto file = FindFace(resources, face, &why);
      if (!file) list.problems.push_back("font \"" + name + "\" is missing \"" + face + "\": " + why);
      // A missing face keeps its place with an empty file, so readers of the list must skip empty
      // files.
      list.fonts[name].push_back({face, file.value_or("")});
    }
  }
  return list;
}

}  // namespace

std::optional<std::string> FindFontFace(const std::string& pattern, std::string* error) {
  // Fontconfig is started for the question and put away after it: the fonts are looked up once
  // a run, and nothing of it is left behind.
  struct Session {
    // The destructor ends fontconfig on each way out, so patterns have to be destroyed, and
    // strings copied out of them, before the function returns.
    bool started = FcInit() != 0;
    ~Session() {
      if (started) FcFini();
    }
  } session;
  if (!session.started) {
    *error = "fontconfig cannot start";
    return std::nullopt;
  }
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) {
    *error = "\"" + pattern + "\" is not a font name fontconfig reads";
    return std::nullopt;
  }
  // Read before the substitution below, which adds fallback families to the pattern; afterwards a
  // fallback could pass for the font that was asked for.
  const std::vector<std::string> asked = Families(wanted);
  if (asked.empty()) {
    FcPatternDestroy(wanted);
    *error = "\"" + pattern + "\" names no font family";
    return std::nullopt;
  }
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  // Fontconfig returns its nearest font even when the family is absent, so a match by itself
  // proves nothing about the family.
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!match) {
    *error = "no font is installed at all";
    return std::nullopt;
  }
  std::optional<std::string> file;
  const std::vector<std::string> offered = Families(match);
  // Asking for "dejavu sans" accepts "DejaVu Sans", since case is ignored and one of the font's
  // names is enough. Asking for "Noto Sans Arabic" and getting "DejaVu Sans" is refused. Styles
  // are not compared.
  const bool sameFamily = std::any_of(offered.begin(), offered.end(),
                                      [&](const std::string& f) { return Lower(f) == Lower(asked.front()); });
  FcChar8* path = nullptr;
  if (!sameFamily) {
    *error = "not installed (the closest is \"" + (offered.empty() ? std::string("?") : offered.front()) + "\")";
  } else if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  } else {
    *error = "fontconfig knows it but gives no file";
  }
  // The path points into match, so it had to be copied into file before this.
  FcPatternDestroy(match);
  return file;
}

FontList FindFonts(const Resources& resources) {
  std::string error;
  const std::optional<std::filesystem::path> file = resources.Resolve("fonts.json");
  if (!file || !std::filesystem::exists(*file)) return Find(resources, nullptr, "");
  auto config = Resources::ReadJsonFile(*file, &error);
  // Find borrows the config by pointer for the length of the call; the list it returns holds
  // copies.
  return Find(resources, config ? &*config : nullptr, error);
}

}  // namespace platform
