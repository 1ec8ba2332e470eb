/*
 * Holds the two fixed texts of the command line, the help page and the version line, as literals
 * built into the program. Both functions hand out views of them and share no state, so the views
 * stay valid for the whole run and the calls need no order. The options, keys and exit codes are
 * typed by hand and nothing here ties them to the code that acts on them, so a change there needs
 * one here too.
 */
#include "app/usage.h"

namespace app {

std::string_view UsageText() {
  // The raw literal keeps every space and line break as typed. The text starts right after the
  // opening bracket so that no blank line comes first.
  return R"(usage: kucheh [OPTIONS]                  play in a window
       kucheh validate [--assets DIR]      check every scene, template, asset and font
       kucheh prefs list|get KEY|set KEY int|float|string VALUE|delete KEY [--settings PATH]
       kucheh text shape [--file PATH] [--] TEXT...
       kucheh --help | --version

options for playing:
  --settings PATH      the save to use (default: $XDG_DATA_HOME/kucheh/settings.db)
  --start-scene NAME   open the game on another scene
  --seed N             the random generator's seed
  --screenshot FILE    play one second, save the picture as a PNG and quit
                       (a file that is not a PNG picture is never overwritten)
  --script FILE        play a scripted session (see src/app/script.h)
  --headless           with --script: play it without a window
  --report             with --script: print one JSON line about the run at the end
  --window WxH         open the window at that size in points (smaller than 640x480 is raised)
  --assets DIR         play other content
  --record-checkpoints for authoring: story checkpoint lists marked Recording write the
                       events raised in play back into their files under assets/
  --services URL       use the online services at URL (a kucheh-server) instead of the game's
                       own server, which it otherwise starts on a free loopback port
  --offline            no online services: every online feature takes its offline default

in the window:
  Escape               goes back: No to a question, OK to a notice, closes a page; in the
                       street it pauses, on the menu it asks whether to quit
  arrows or A/D        walk along the street (a quick second press runs) or in a workplace
  Space or E, Q        in a workplace: the use button, the pick-up button
  T                    looks at the broken time machine in the street
  C                    in the street: the sky turns from day through night to morning
  Space or Enter       moves a conversation on
  F11 or Alt+Enter     toggles full screen
  the game pauses while the window is in the background

exit codes: 0 done, 1 a check or a script's expectation failed, 2 bad arguments, content or
files (the one line printed says which), 3 the program itself was built wrong.
)";
}

// KUCHEH_VERSION has to be a macro that expands to a string literal, because adjacent literals are
// joined into one: "1.2" would give "kucheh 1.2" and a line break.
std::string_view VersionText() { return "kucheh " KUCHEH_VERSION "\n"; }

}  // namespace app
