/*
 * Turns the words of the command line into a GameOptions in one pass from left to right, then
 * checks the combinations that can be judged only once all words are read. The first problem ends
 * the parse: the local helper puts one line in the caller's string and nothing is returned, so a
 * half-filled set of options never gets out. A repeated option overwrites its earlier value.
 */
#include "app/game_options.h"

#include <charconv>

#include "online/services_address.h"

namespace app {

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string* error) {
  GameOptions options;
  // Set before the loop so that --assets can replace it.
  options.assets = KUCHEH_ASSETS_DIR;
  auto fail = [&](std::string why) -> std::optional<GameOptions> {
    *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option's value never starts with "--": that is the next option, so the value is missing.
    auto value = [&]() -> const std::string* {
      // Only a double hyphen marks a missing value, so "--seed -5" does take "-5" and then fails
      // as a number.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return nullptr;
      // Moves the loop's own index, so the next round starts after the value.
      return &args[++i];
    };
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--offline") {
      options.offline = true;
    } else if (a == "--report") {
      options.report = true;
    } else if (a == "--record-checkpoints") {
      options.recordCheckpoints = true;
    } else if (a == "--script" || a == "--settings" || a == "--seed" || a == "--start-scene" ||
               a == "--screenshot" || a == "--assets" || a == "--window" || a == "--services") {
      const std::string* v = value();
      if (!v || v->empty()) return fail(a + " needs a value");
      if (a == "--script") options.script = *v;
      if (a == "--settings") options.settings = *v;
      if (a == "--start-scene") options.startScene = *v;
      if (a == "--screenshot") options.screenshot = *v;
      if (a == "--assets") options.assets = *v;
      if (a == "--services") {
        std::string why;
        if (!online::IsServicesUrl(*v, &why)) return fail("--services: " + why);
        options.services = *v;
      }
      if (a == "--window") {
        int w = 0, h = 0;
        const char* begin = v->data();
        const char* end = begin + v->size();
        auto [x, ec1] = std::from_chars(begin, end, w);
        // "1600x900" gives w = 1600 with x on the letter, then h = 900 with rest at the end. For
        // "1600" x is already at the end, which is tested before the letter is read.
        auto [rest, ec2] = x != end && *x == 'x' ? std::from_chars(x + 1, end, h) : std::from_chars_result{x, std::errc::invalid_argument};
        if (ec1 != std::errc() || ec2 != std::errc() || rest != end || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
          return fail("--window needs a size like 1600x900, not \"" + *v + "\"");
        }
        options.windowSize = std::make_pair(w, h);
      }
      if (a == "--seed") {
        uint64_t seed = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
        // The end test refuses trailing text such as "12a"; a minus sign fails too, because the
        // target is unsigned.
        if (ec != std::errc() || end != v->data() + v->size()) return fail("--seed needs a whole number, not \"" + *v + "\"");
        options.seed = seed;
      }
    } else {
      return fail("unknown argument \"" + a + "\" (kucheh --help lists them)");
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (options.offline && !options.services.empty()) return fail("--offline and --services cannot go together");
  if (options.headless && options.script.empty()) return fail("--headless needs --script FILE.json");
  return options;
}

}  // namespace app
