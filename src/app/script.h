#pragma once

// Scripted sessions: `{"startScene": "Menu", "steps": [...]}` ("startScene" optional: the scene
// the run opens on when the command line names none), each step one of
//   {"wait": seconds}
//   {"tap": "object/path"}              press, then release and click, a frame apart
//   {"press": "path"}  {"release": "path"}
//   {"hold": "path", "seconds": s}
//   {"key": "Left", "seconds": s}       holds a key
//   {"until": {condition}, "timeout": s}
//   {"expect": {condition}}
//   {"call": "path", "operation": "Name", "component": "Type", "argument": any}
//   {"screenshot": "file.png"}
//   {"layout": true}                    checks the screen's layout (platform/ui/layout_check.h) at
//                                       1024x768, 1280x720 and 2560x1080, a frame at each, and
//                                       fails naming every fault; {"layout": ["1024x768", ...]}
//                                       checks the sizes listed. The screen's size comes back after.
// A condition holds when all of its keys hold:
//   "scene": name (the active scene)    "loaded": name (loaded, replaced or additive)
//   "active": path   "inactive": path (missing or switched off)
//   "text": {"path": p, "equals": s} or {"path": p, "contains": s}
//   any state name the game registers: value, or {"equals"|"not"|"min"|"max": value}, or for a
//   list {"includes": [values]} (holds every one) or {"excludes": [values]} (holds none)
// A run fails (exit 1) on the first step during which game code threw, naming what threw.
// The states the game registers (also printed by --report):
//   time.held          the reasons of the stops of game time taken now, oldest first
//   time.scale         the scale game time runs at now (0 while any stop is taken)
//   scenes.current  scenes.last  scenes.loadHistory        (the core)
//   mainManager.TutorialPlayed  mainManager.MarketPlayingCount  mainManager.AudioVolume_Musics_Mute
//   mainManager.BaseMixer.Music  the main mixer's "Music" level in decibels (0 or -80)
//   music.playing  music.volume                            (the menu music)
//   messageBox.open                                         (the message box)
//   app.quitRequested                                       (the back key: quit asked and answered yes)
//   window.away                                             (the window lost the focus: the game is paused)
//   demo.taps                                               (the demo counter)
//   story.episode  story.checkpoint    the saved story position (the story data)
//   story.task                         the current checkpoint's task line, ready for display
//   story.events                       the raised story events, in the order raised, as spelled
//   episodes.locked  episodes.done     one flag per episode of the menu's list, in order
//   coins  gems         the stored balances                 (the coin system)
//   coins.board  gems.board  the number a board shows now (while it counts, the counted value)
//   coins.shown         whether the boards are shown
//   coins.floating      the amount the coin board's floating number of grants reads (else that of
//                       charges), null when none is up
//   coins.discountBoard the discount board's text, null while it is hidden
//   shop.open           the currency shop's window is up
//   shop.tab            its tab: "Coin", "Gem", "SpecialOffer", "Chest" or "Free"
//   shop.welcomeOfferDone  the welcome offer has been taken (kept in the save)
//   ads.available      the advert manager has an advert to show now (either kind)
//   ads.todayCount     adverts watched today (0 when the stored count belongs to another day)
//   ads.lastResult     how this run's last advert request ended: "Failed", "CancelledByUser",
//                      "Showed", "Installed" or "ReachLimit"; null before the first
//   ads.showing        the house advert's page is up (game time is held meanwhile)
//   ads.secondsLeft    its countdown's whole seconds left (0 once the reward is earned), null
//                      while no advert is up
//   ads.inventory      where the house adverts come from: "services" (the promotion catalogue),
//                      "assets" (the authored list) or "none"
//   worker.hired       an offline worker is hired (kept in the save)
//   worker.index       which one (0 or 1)
//   worker.pending     the coins the worker earned while the game was closed, waiting to be
//                      collected (0 once paid)
//   worker.page        the worker's hire page is open
//   footBoys.worker    the street corner's boy on show (his object's name), null when none
//   footBoys.collect   the corner offers the worker's coins (his collect zone is on)
//   nowruz.gifts       the Nowruz gifts received so far (kept in the save, at most 21)
//   nowruz.shown       the Nowruz gift box is on the menu now
//   boosters            each booster's name with its stored count ({"DoubleCoin": 0, ...})
//   coins.flying        the flying coin icons in the air now
//   zone.current        the street zone in use (its object's name), null when none
//   zones.markers       the zones showing a marker, in the order they took one
//   coins.check         what the start made of the balance's tamper check: "sound", "initialised"
//                       (there was no check: made for the balance as found), "rekeyed" (the key
//                       file was missing, damaged or another copy's: a new key, the balance
//                       accepted), "mended" (the balance did not fit its own check and was
//                       lowered), "unchecked" (no key file could be read or made), null without a save
//   save.refusals       how many writes or changes the save refused this run (each refusal puts a
//                       notice on screen that progress was not saved)
//   menu.room                          "first" (the title screen) or "second" (the menu's room)
//   credits.y  credits.dragging        the credits' scroll position (canvas units) and drag
//   conversation.playing  conversation.line  conversation.speaker
//                      a conversation is on; the plain text of the line shown (as written, before
//                      shaping) and its speaker's CharacterName ("" for narration)
//   conversation.waiting  the whole line is shown and the next tap moves on
//   conversation.speed the text speed kept in the save: "normal", "slower", "faster", "instant"
//   conversation.auto  the auto-advance delay in seconds (0: the player moves on)
//   conversation.size  the text size: "normal" or "large"
//   conversation.aloud whether lines without a voice are read aloud, "unavailable" when this
//                      build or machine has no Persian speech
//   conversation.log   how many lines the conversation log holds (this visit to the street)
//   conversation.logOpen  the log page is up (game time is held meanwhile)
//   conversation.read  the line shown was read (seen whole) in an earlier showing
//   conversation.skipping  skip runs now (Tab held or the skip button), through read lines
//   question.current   the ID of the question set being asked, null when no question dialogue is on
//   question.open      its buttons are up and wait for a choice (false while a question's
//                      conversation plays)
//   question.used      the ids of the set's questions asked already ("Ep3_Ekhtiar-0"), in order;
//                      [] when none or no dialogue is on
//   story.characterState  "Free" or "Freeze"; story.freezeDepth  the freezes not yet released
//   story.paused       the pause page is open (game time is held)
//   taskBoard.text     what the task board shows now
//   clip.playing       a camera clip is on, from Play to its finish (black entry and exit included)
//   additive.current   the scene loaded on top of the street while it shows, "" otherwise
//   minigame.name      the minigame playing now: "MG_Boxing", "MG_Cafenet" or "Minigame_Dog"
//                      (none of the minigame states is registered while no minigame plays)
//   minigame.state     the duels: "starting" (the first three seconds), "prompt" (a prompt is lit,
//                      in slow motion), "pause" (between moves), "won", "lost"; the runner:
//                      "running", "prompt", "won", "lost"
//   minigame.prompt    the object name of the prompt lit now ("Attack", "Defend", "Fire", "Cover",
//                      "Jump", "Duck"), null when none is
//   minigame.wins      prompts pressed in time so far (the runner: obstacles cleared)
//   minigame.losses    prompts missed so far (the runner: 1 once the hero ran into an obstacle)
//   video.playing      a full-screen video is on, from PlayVideo to its end or skip
//   video.time         seconds into the full-screen video shown (0 when none); it stands while
//                      the game is paused
//   character.x  character.moving  character.running       (the story character: its x, whether a
//                                                            direction or an automatic walk is on, running)
//   story.environment                                       (the index of the street environment shown)
//   story.workplace    the level scene the go-to-work question opens there ("GamePlay_3")
//   camera.x                                                (the story camera's x)
//   person.<Name>.x  .right  .walking  .talking  .looking  .shown
//                      a person of the street by name ("Javad", "Boy2"): its x, facing right,
//                      walking (by anything that moves it), in its talk pose, turned to Reza by
//                      a zone, shown; registered once a body of that name has been switched on
//   street.passers  street.cars   the names of the passers-by and cars crossing now
//   server.state       the backend connection: "Offline", "Connecting" or "Online"
//   server.discount    the price factor from the title data (1 until the backend says otherwise)
//   server.playerId    the backend's id of the player once logged in, else ""
//   server.gifts       the names of the seasonal gifts switched on (["Nowruz", ...])
//   time.now           server time (Iran Standard Time, "2026-12-24 06:05:14") as last obtained
//                      plus the time since; "" before the first answer
//   update.offered     the update the game offered: "none", "optional" or "forced"
//   promote.banner     null until the promotion is ready; then {"title", "type" ("Promote",
//                      "ComingSoon" or "FreeCoin"), "ready" (it may pop up), "shown" (it is up
//                      now), "shows" (times shown over all runs), "claimed" (its free coins)}
//   promote.store      null until ready; then {"open" (the store page is up), "titles": [...]}
//   gifts.window       the gift window: "closed", "downloading", "error", "noGifts" or "gift"
//                      (a gift on the card)
//   gifts.last         how the last dial's answer ended: "none" (none yet this run), "gifts N",
//                      "noGifts", "malformed" or "failed: " + the request's error
//   gifts.waiting      the gifts kept in the save and not yet collected
//   phone.screen       the code on the gift phone's screen, in Latin digits
//   level.timeLeft   the countdown's seconds left           (a workplace level)
//   level.coins      what the round has paid so far
//   level.carrying   the kind of package in the worker's hands ("type1".."suspicious"; "none" for
//                    a garment not yet labelled), null
//   level.order      the kind of package waiting on the counter, null when none waits
//   level.station    the name of the station the worker stands at, null when none
//   level.over       the game-over panel has come up
//   level.paused     the pause panel is up
//   laundry.orders   the treatments the laundry's garment still needs ("wash", "dryClean", "sew"),
//                    in the order asked; [] once all are done
//   laundry.asked    the treatments the customer's order panel shows, in slot order
//   laundry.ticked   those of them ticked as done
//   repair.broken    the water plant's broken machines (object names, scene order), in view or not
//   repair.outOfView the broken machines out of view that the edge arrows point to
//   repair.arrows    the edge arrows shown: ["left"], ["right"], both or []
//   repair.tool      the tool in the worker's hand ("wrench", "screwdriver", "workGlove"), null
//   repair.machine   the broken machine the worker stands at with a tool, null when none
//   repair.fill      how far the repair bar has filled (0 to 1)
//   level.workerX    the worker's x
//   tutorial.step    the level tutorial's current step index
//   tutorial.running the level's tutorial is under way (the countdown stands still)
//   tutorial.typing  a tutorial step is being typed
//   level.cameraX    the x of a long level's camera (the hospital's hall), which follows the worker
//   cleaning.dirty   the names of the hall's dirty places, left to right   (the cleaning level)
//   cleaning.tool    the tool in the worker's hands ("glassClean", "mop"), null when none
//   cleaning.at      the dirty place the clean button works on now, null when none
//   cleaning.arrows  the edge arrows shown now, of "left" and "right"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace app {

struct ScriptStep {
  enum class Kind { Wait, Tap, Press, Release, Hold, Key, Until, Expect, Call, Screenshot, Layout };
  Kind kind;
  std::string path;       // object path, key name or screenshot file
  double seconds = 0;     // wait, hold, key, until timeout
  platform::Json condition;
  std::string operation, component;
  platform::Json argument;
  std::vector<std::pair<int, int>> shapes;  // layout: the screen sizes to check at
  std::string text;       // the step as written, for messages
};

struct Script {
  std::string startScene;  // empty: the command line's or the build's first scene
  std::vector<ScriptStep> steps;
};

// Reads and checks a script file; every step is checked before anything runs.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error);
std::optional<Script> ParseScript(const platform::Json& json, std::string* error);

const char* StepName(ScriptStep::Kind kind);

}  // namespace app
