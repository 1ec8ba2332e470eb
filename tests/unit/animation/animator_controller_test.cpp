// Reading controller files: what a controller becomes, and the mistakes the content check names.

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/run_command.h"
#include "animation_test_world.h"
#include "platform/animation/animator_controller.h"
#include "../support/json_text.h"

namespace {

using platform::Json;

using testsupport::ParseJson;

// Feeds controller JSON to the parser and the content checks, then compares either the fields of
// the parsed controller or the text of the error. The tables pair a small controller holding a
// mistake with a fragment of the expected message, and the fragment is searched for inside the
// error, so the wording around it may change. Later tests move outward from JSON in memory to
// files on disk and then to the command line tool. Track sampling is tested on a track built by
// hand, without any JSON.
TEST(AnimatorController, ReadsStatesParametersAndTransitions) {
  std::string error;
  auto c = platform::ParseAnimatorController(ParseJson(R"({
    "parameters": [{"name": "Show", "type": "bool", "default": true}, {"name": "Level", "type": "int", "default": 3}],
    "defaultState": "B",
    "states": [
      {"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.75, "value": 1}]}],
       "events": [{"time": 0.5, "operation": "Second"}, {"time": 0.25, "operation": "First"}]},
      {"name": "B", "duration": 2, "loop": true, "speed": 0.5}
    ],
    "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "Level", "greater": 1}], "exitTime": 0.9}]
  })"), &error);
  ASSERT_TRUE(c) << error;
  // States are referred to by their place in the list: "B" is the second state, so its index is 1.
  EXPECT_EQ(c->defaultState, 1);
  // Defaults of different kinds share one numeric field: the bool's true is kept as 1, beside the
  // int's 3.
  EXPECT_EQ(c->parameters[0].defaultValue, 1);
  EXPECT_EQ(c->parameters[1].defaultValue, 3);
  // A's last key is at 0.75 and its last event at 0.5, so the later of the two gives the length.
  EXPECT_DOUBLE_EQ(c->states[0].duration, 0.75) << "without a duration a state lasts until its last key or event";
  // The JSON lists "Second" at 0.5 before "First" at 0.25, so this holds only if parsing sorts the
  // events.
  EXPECT_EQ(c->states[0].events[0].operation, "First") << "events are kept in time order";
  EXPECT_TRUE(c->states[1].loop);
  EXPECT_DOUBLE_EQ(c->states[1].speed, 0.5);
  ASSERT_EQ(c->transitions.size(), 1u);
  // "any" becomes a marker value instead of a state index, while "to" is looked up like the
  // default state and gives 0 for "A".
  EXPECT_EQ(c->transitions[0].from, platform::AnimatorTransition::kAnyState);
  EXPECT_EQ(c->transitions[0].to, 0);
  EXPECT_EQ(c->transitions[0].conditions[0].test, platform::ConditionTest::Greater);
  EXPECT_DOUBLE_EQ(*c->transitions[0].exitTime, 0.9);
}

// Each controller here is well-formed JSON, so what fails is the reading of the controller and not
// of the text. Many expected messages start with a path such as .transitions[0].to, counted from
// zero, which leads an author straight to the entry.
TEST(AnimatorController, MistakesAreNamedWithWhereTheyAre) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A comparison has to fit the kind of its parameter: a trigger takes none, a bool only "equals"
  // with true or false, and an int only whole numbers, so "less": 0.5 is refused. The "any"
  // transition to "B" has neither a condition nor an exit time, so nothing would ever hold it
  // back. A looping state must give its duration, because its length is not taken from keys or
  // events.
  const Case cases[] = {
      {R"([])", "a controller is an object"},
      {R"({"states": []})", "non-empty \"states\""},
      {R"({"states": [{"name": "A"}], "stats": 1})", "animator controller: unknown field \"stats\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "\"A\" is used twice"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", ".defaultState: names \"B\", which is no state"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C"}]})", ".transitions[0].to: names \"C\", which is no state"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A"}]})", ".transitions[0].from: names \"Z\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "equals": true}]}]})",
       "names \"P\", which is no parameter"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "T", "equals": true}]}]})",
       "takes no comparison"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "B", "greater": 1}]}]})",
       "\"equals\": true or false"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "N", "less": 0.5}]}]})",
       "a whole number"},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "any", "to": "B"}]})",
       "would fire every frame"},
      {R"({"parameters": [{"name": "S", "type": "string"}], "states": [{"name": "A"}]})", ".parameters[0].type: must be \"bool\""},
      {R"({"parameters": [{"name": "F", "type": "float", "default": true}], "states": [{"name": "A"}]})",
       "does not fit a float"},
      {R"({"states": [{"name": "A", "loop": true}]})", ".states[0]: a looping state needs a duration"},
      {R"({"states": [{"name": "A", "duration": 1, "events": [{"time": 2, "operation": "X"}]}]})", "comes after the end"},
      {R"({"states": [{"name": "A", "events": [{"time": 0}]}]})", ".states[0].events[0]: needs an \"operation\""},
      {R"({"states": [{"name": "A", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}]})",
       ".states[0].tracks[0].property: must be alpha"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]}]})",
       ".tracks[0].keys[1].time: keys must be in time order"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "frame", "keys": [{"time": 0, "value": 1.5}]}]}]})",
       "a sprite frame is a whole number"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [{"time": 0, "value": "red"}]}]}]})",
       "#RRGGBB"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 0, 1]}]}]}]})",
       "same number of values"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::ParseAnimatorController(ParseJson(c.json), &error)) << c.json;
    // Checking for the fragment as well as the failure matters: a controller refused for some
    // other reason would otherwise pass as the expected mistake.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nfor: " << c.json;
  }
}

TEST(AnimatorController, WrongKindsAndUnknownKeysNameTheControllerAndThePlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // "lop" and "equal" are near misses of real keys. Refusing unknown keys turns such a slip into
  // an error; if they were skipped, the state would simply not loop and nobody would be told why.
  const Case cases[] = {
      {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": "soon", "value": 1}]}]}]})",
       "animator controller \"animators/X\": .states[0].tracks[0].keys[0].time: expected a number, found a string"},
      {R"({"states": [{"name": "A", "lop": true}]})", "animator controller \"animators/X\": .states[0]: unknown field \"lop\""},
      {R"({"states": [{"name": "A", "loop": 1}]})", ".states[0].loop: expected true or false, found a number"},
      {R"({"states": "A"})", ".states: expected a list, found a string"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "equal": true}]}]})",
       ".transitions[0].conditions[0]: unknown field \"equal\""},
  };
  for (const auto& c : cases) {
    std::string error;
    // The third argument is the name that the message puts in front of the path, as in animator
    // controller "animators/X": .states[0].
    EXPECT_FALSE(platform::ParseAnimatorController(ParseJson(c.json), &error, "animators/X")) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error << "\nfor: " << c.json;
  }
}

// One controller carries three separate mistakes: a negative speed, a track without keys and a
// default state that does not exist. All of them must end up in the same error string, so an
// author can mend a file in one go.
TEST(AnimatorController, EveryMistakeOfAControllerIsListed) {
  std::string error;
  EXPECT_FALSE(platform::CheckAnimatorController(ParseJson(R"({
    "states": [{"name": "A", "speed": -1, "tracks": [{"property": "alpha", "keys": []}]}],
    "defaultState": "Z"
  })"), &error));
  // A check that gave up at the first mistake would fail this loop, since the later fragments
  // would be absent.
  for (const char* message : {".states[0].speed: must be a number of at least 0",
                              ".states[0].tracks[0]: needs a non-empty \"keys\" list", ".defaultState: names \"Z\""}) {
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
  }
}

// Event operations are compared with those the component types register. AnimTestListener offers
// Note and TurnOff, so SetTrigger is refused when that component is named. An event without a
// component passes if some component type has the operation.
TEST(AnimatorController, TheContentCheckAlsoWantsEventOperationsToExist) {
  struct Case {
    const char* event;
    const char* message;  // "" when the check passes
  };
  const Case cases[] = {
      {R"({"time": 0, "operation": "Note"})", ""},
      {R"({"time": 0, "operation": "Note", "component": "AnimTestListener"})", ""},
      {R"({"time": 0, "operation": "Nothing"})", "no component has such an operation"},
      {R"({"time": 0, "operation": "Note", "component": "NoSuchType"})", "no component type \"NoSuchType\""},
      {R"({"time": 0, "operation": "SetTrigger", "component": "AnimTestListener"})", "AnimTestListener has no such operation"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The event is spliced into a smallest possible controller, so the event is the only thing
    // that differs between cases.
    const Json json = ParseJson(std::string(R"({"states": [{"name": "A", "events": [)") + c.event + "]}]}");
    EXPECT_EQ(platform::CheckAnimatorController(json, &error), std::string(c.message).empty()) << c.event;
    // An empty fragment is found in any string, so for the passing cases only the line above
    // decides.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AnimatorController, TheFileCheckNamesTheFile) {
  // The macro must expand to a string literal, because it is joined to the path by placing the two
  // literals side by side.
  const std::filesystem::path dir = KUCHEH_TEST_DATA_DIR "/animation/animators";
  std::string error;
  for (const char* good : {"Fade", "Params", "ExitTime", "Tracks", "Loop", "Stop"}) {
    EXPECT_TRUE(platform::CheckAnimatorControllerFile(dir / (std::string(good) + ".json"), &error)) << error;
  }
  // A file with mistakes and a file that is not there fail alike: the check returns false and the
  // message gives the file name.
  EXPECT_FALSE(platform::CheckAnimatorControllerFile(dir / "Broken.json", &error));
  EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
  EXPECT_FALSE(platform::CheckAnimatorControllerFile(dir / "Missing.json", &error));
  EXPECT_NE(error.find("Missing.json"), std::string::npos) << error;
}

// Outside its keys a track returns the nearest end value; between them the property decides
// whether the value is blended or held.
TEST(AnimatorController, TracksHoldTheirEndsAndFramesStep) {
  platform::PropertyTrack t;
  t.keys = {{0.5, {0}}, {1.5, {10}}, {2.0, {4}}};
  struct Case {
    double time;
    float linear;
    float frame;
  };
  // Time 1.0 is halfway from 0.5 to 1.5, so the blend of 0 and 10 is 5. Time 1.75 is halfway from
  // 1.5 to 2.0, so 10 and 4 give 7. As sprite frames the same times give 0 and 10, the value of
  // the key last passed. Time 0 is before the first key and 9 is after the last, giving 0 and 4.
  const Case cases[] = {{0, 0, 0}, {0.5, 0, 0}, {1.0, 5, 0}, {1.5, 10, 10}, {1.75, 7, 10}, {2.0, 4, 4}, {9, 4, 4}};
  for (const auto& c : cases) {
    // The keys stay the same and only the property is switched, so any difference in the result
    // comes from the property.
    t.property = platform::TrackProperty::Alpha;
    EXPECT_FLOAT_EQ(t.Sample(c.time)[0], c.linear) << c.time;
    t.property = platform::TrackProperty::Frame;
    EXPECT_FLOAT_EQ(t.Sample(c.time)[0], c.frame) << c.time;
  }
}

// Goes through the whole command line tool on a folder of its own. The exit code must tell scripts
// that validation failed, and the output must give both the file and the place in it.
TEST(AnimatorController, KuchehValidateRejectsABrokenControllerNamingTheFile) {
  const auto result = apptest::RunKucheh("validate --assets " + apptest::Data("animation/validate_broken"));
  EXPECT_NE(result.code, 0);
  EXPECT_NE(result.out.find("Door.json"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(".transitions[0].to: names \"Opened\", which is no state"), std::string::npos) << result.out;
}

}  // namespace
