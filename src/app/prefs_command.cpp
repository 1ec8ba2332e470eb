// `kucheh prefs`: reads and edits the player's save from the shell, for testers and scripts.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "core/user_data.h"
#include "economy/coin_check.h"
#include "economy/coin_system.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_transaction.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

constexpr char kUsage[] =
    "usage: kucheh prefs list | get KEY | set KEY int|float|string VALUE | delete KEY "
    "[--settings PATH]";

struct PrefsArgs {
  std::vector<std::string> words;  // the sub-command and its operands, in order
  // The path given with --settings, or the platform's default when there is none.
  fs::path settings;
};

// Only "--settings" is an option. Everything else is positional, because saved keys such as
// "-Coin" start with a hyphen and must reach the store unchanged.
std::optional<PrefsArgs> SplitArgs(const Args& args, std::string* error) {
  PrefsArgs result;
  bool have_settings = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string path;
    if (args[i] == "--settings") {
      if (i + 1 >= args.size()) {
        *error = "--settings needs a path";
        return std::nullopt;
      }
      // The next word is the path whatever it looks like, and stepping over it keeps it out of the
      // positional words.
      path = args[++i];
    } else if (args[i].starts_with("--settings=")) {
      path = args[i].substr(std::string_view("--settings=").size());
    } else {
      // An unknown option lands here too and is later counted as a sub-command or operand.
      result.words.push_back(args[i]);
      continue;
    }
    // Catches both "--settings=" with nothing after it and an empty word after "--settings".
    if (path.empty()) {
      *error = "--settings needs a path";
      return std::nullopt;
    }
    if (have_settings) {
      *error = "--settings is given more than once";
      return std::nullopt;
    }
    have_settings = true;
    result.settings = path;
  }
  // The default path is asked for only when the command line names none.
  if (!have_settings) result.settings = platform::DefaultSettingsPath();
  return result;
}

// Compares with the names that `list` prints, so a type copied from its output is accepted by
// `set`. The match is exact, including case.
std::optional<SettingsStore::ValueType> ParseType(const std::string& name) {
  for (const auto type : {SettingsStore::ValueType::Int, SettingsStore::ValueType::Float,
                          SettingsStore::ValueType::String}) {
    if (platform::TypeName(type) == name) return type;
  }
  return std::nullopt;
}

// The whole text must be the number: no spaces, no sign other than a leading minus.
bool ParseInt(const std::string& text, int32_t* value, std::string* error) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  // Tested first to give range errors their own message: "2147483648" is one too many, while
  // "-2147483648" still fits.
  if (ec == std::errc::result_out_of_range) {
    *error = "\"" + text + "\" is outside the 32-bit integer range";
    return false;
  }
  // from_chars stops at the first character it can't use, so "12abc" succeeds with ptr on the "a";
  // only ptr == end proves that the whole text was read.
  if (ec != std::errc() || ptr != end || text.empty()) {
    *error = "\"" + text + "\" is not an integer";
    return false;
  }
  return true;
}

bool ParseFloat(const std::string& text, float* value, std::string* error) {
  const char* end = text.data() + text.size();
  // The general format takes both "0.5" and "1e3", but no hexadecimal.
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    *error = "\"" + text + "\" is outside the 32-bit float range";
    return false;
  }
  if (ec != std::errc() || ptr != end || text.empty()) {
    *error = "\"" + text + "\" is not a number";
    return false;
  }
  // from_chars reads "inf" and "nan" without an error, so they have to be refused here. A NaN
  // would also fail the read-back in Set, since it never equals itself.
  if (!std::isfinite(*value)) {
    *error = "\"" + text + "\" is not a finite number";
    return false;
  }
  return true;
}

// `list` keeps one entry per line even for keys and strings holding tabs or line breaks.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      // The backslash is doubled so that the output stays unambiguous: a real tab prints as \t, a
      // backslash followed by a t as \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// A missing save reads as an empty one; only `set` creates the file.
std::unique_ptr<SettingsStore> OpenStore(const fs::path& path, bool create, bool* missing,
                                         std::ostream& err) {
  // If looking for the file itself fails, ec is set and the save does not count as missing;
  // opening the store then decides.
  std::error_code ec;
  *missing = !create && !fs::exists(path, ec) && !ec;
  // Null is returned both here and when opening fails, so callers must look at *missing before
  // they test the store.
  if (*missing) return nullptr;
  std::string error;
  auto store = SettingsStore::Open(path, &error);
  // The reason is printed here, which leaves callers only the exit code to choose.
  if (!store) err << "kucheh prefs: " << error << "\n";
  return store;
}

// Shared by `get` and `delete` for an absent key and for an absent save. The exit code differs
// from the one for bad input, so a shell script can tell the two apart.
int NoSuchKey(const std::string& key, const fs::path& path, std::ostream& err) {
  err << "kucheh prefs: no key \"" << key << "\" in \"" << path.string() << "\"\n";
  return kExitFailed;
}

int List(const fs::path& path, std::ostream& out, std::ostream& err) {
  bool missing = false;
  const auto store = OpenStore(path, false, &missing, err);
  // Listing a save that does not exist prints nothing and succeeds, where `get` and `delete`
  // report the key as absent.
  if (missing) return kExitOk;
  if (!store) return kExitBadInput;
  for (const SettingsStore::Entry& entry : store->List()) {
    out << Escaped(entry.key) << '\t' << platform::TypeName(entry.type) << '\t'
        << Escaped(entry.text) << '\n';
  }
  return kExitOk;
}

int Get(const std::string& key, const fs::path& path, std::ostream& out, std::ostream& err) {
  bool missing = false;
  const auto store = OpenStore(path, false, &missing, err);
  if (missing) return NoSuchKey(key, path, err);
  if (!store) return kExitBadInput;
  // Searches the entries instead of calling a typed getter, because the caller gives no type and
  // each entry already carries its value as text.
  for (const SettingsStore::Entry& entry : store->List()) {
    if (entry.key == key) {
      // Printed without escaping, unlike in `list`, so the shell receives the stored text itself
      // plus one line break.
      out << entry.text << '\n';
      return kExitOk;
    }
  }
  return NoSuchKey(key, path, err);
}

// Setting the coin balance here is a support tool's grant, not tampering: its tamper check is
// refreshed with this installation's key in the same stored change, as the game does on every
// write of the balance.
// Without a key file the game leaves the balance unchecked too, so the balance is saved all the
// same and the command says the check was not.
int RefreshCoinCheck(SettingsStore& store, const std::string& key, std::ostream& err) {
  // For a key other than the one the balance is stored under, there is nothing to refresh.
  if (key != core::UserData::EffectiveKeyIn(store, economy::CoinSystem::COIN_PREFS_NAME)) return kExitOk;
  economy::CoinCheck check(store, economy::CoinSystem::COIN_PREFS_NAME, economy::CoinSystem::kStartCoins);
  // The new balance is already stored at this point and stays so; the exit code reports only that
  // its check did not follow.
  if (!check.usable()) {
    err << "kucheh prefs: the coin balance was saved, but its check was not: " << check.problem() << "\n";
    return kExitFailed;
  }
  check.Refresh();
  return kExitOk;
}

int Set(const std::string& key, const std::string& type_name, const std::string& text,
        const fs::path& path, std::ostream& err) {
  const auto type = ParseType(type_name);
  if (!type) {
    err << "kucheh prefs: unknown type \"" << type_name << "\" (use int, float or string)\n";
    return kExitBadInput;
  }
  std::string error;
  int32_t int_value = 0;
  float float_value = 0.0f;
  if ((*type == SettingsStore::ValueType::Int && !ParseInt(text, &int_value, &error)) ||
      (*type == SettingsStore::ValueType::Float && !ParseFloat(text, &float_value, &error))) {
    err << "kucheh prefs: " << error << "\n";
    return kExitBadInput;
  }

  bool missing = false;
  const auto store = OpenStore(path, true, &missing, err);
  if (!store) return kExitBadInput;
  // The value and, for the coin balance, its check: one change, kept whole or not at all (the
  // store has already said why on stderr).
  platform::SettingsTransaction change(store.get());
  switch (*type) {
    case SettingsStore::ValueType::Int: store->SetInt(key, int_value); break;
    case SettingsStore::ValueType::Float: store->SetFloat(key, float_value); break;
    case SettingsStore::ValueType::String: store->SetString(key, text); break;
  }
  const int checked = RefreshCoinCheck(*store, key, err);
  if (!change.Commit()) {
    err << "kucheh prefs: \"" << key << "\" was not saved\n";
    return kExitFailed;
  }
  return checked;
}

int Delete(const std::string& key, const fs::path& path, std::ostream& err) {
  bool missing = false;
  const auto store = OpenStore(path, false, &missing, err);
  if (missing) return NoSuchKey(key, path, err);
  if (!store) return kExitBadInput;
  // Asked before deleting, so that an absent key is told apart from a deletion that did not work.
  if (!store->HasKey(key)) return NoSuchKey(key, path, err);
  store->DeleteKey(key);
  // A key still present after the call means that the deletion failed.
  if (store->HasKey(key)) {
    err << "kucheh prefs: \"" << key << "\" was not deleted\n";
    return kExitFailed;
  }
  return kExitOk;
}

int BadUsage(const std::string& problem, std::ostream& err) {
  err << "kucheh prefs: " << problem << "; " << kUsage << "\n";
  return kExitBadInput;
}

}  // namespace

int RunPrefsCommand(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<PrefsArgs> parsed = SplitArgs(args, &error);
  if (!parsed) return BadUsage(error, err);
  const std::vector<std::string>& words = parsed->words;
  // Must come before words[0] and the subtraction below, which would wrap around for an empty
  // list.
  if (words.empty()) return BadUsage("missing sub-command", err);

  const std::string& command = words[0];
  // For "set -Coin int 250" there are four words and so three operands.
  const std::size_t operands = words.size() - 1;
  if (command == "list") {
    if (operands != 0) return BadUsage("list takes no arguments", err);
    return List(parsed->settings, out, err);
  }
  if (command == "get") {
    if (operands != 1) return BadUsage("get takes one KEY", err);
    return Get(words[1], parsed->settings, out, err);
  }
  if (command == "set") {
    if (operands != 3) return BadUsage("set takes KEY, a type and VALUE", err);
    return Set(words[1], words[2], words[3], parsed->settings, err);
  }
  if (command == "delete") {
    if (operands != 1) return BadUsage("delete takes one KEY", err);
    return Delete(words[1], parsed->settings, err);
  }
  return BadUsage("unknown sub-command \"" + command + "\"", err);
}

}  // namespace app
