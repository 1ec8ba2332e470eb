/*
 * Turns the JSON of a test script into a Script value without running any of it. LoadScript reads
 * the file and hands its JSON to ParseScript, which checks the outer object and passes each entry
 * of "steps" to ParseStep. The first fault ends the parse with an empty result, and its message
 * gains context on the way out: ParseStep says what is wrong, ParseScript adds the step's number
 * and LoadScript the file.
 */
#include "app/script.h"

#include <cmath>
#include <cstdio>

#include "platform/resources.h"

namespace app {

using platform::Json;

// These words match the verbs ParseStep compares against, so a new kind needs an entry in both
// places. The switch has no default, which lets a compiler warn about a kind left out.
const char* StepName(ScriptStep::Kind kind) {
  switch (kind) {
    case ScriptStep::Kind::Wait: return "wait";
    case ScriptStep::Kind::Tap: return "tap";
    case ScriptStep::Kind::Press: return "press";
    case ScriptStep::Kind::Release: return "release";
    case ScriptStep::Kind::Hold: return "hold";
    case ScriptStep::Kind::Key: return "key";
    case ScriptStep::Kind::Until: return "until";
    case ScriptStep::Kind::Expect: return "expect";
    case ScriptStep::Kind::Call: return "call";
    case ScriptStep::Kind::Screenshot: return "screenshot";
    case ScriptStep::Kind::Layout: return "layout";
  }
  return "?";
}

namespace {

// Accepts finite numbers from 0 to 86400, both ends included. A null `j`, meaning the key is
// absent, counts as a failure, and `out` is written only on success, so a default stored there
// beforehand survives.
bool Seconds(const Json* j, double& out) {
  if (!j || !j->IsNumber() || !std::isfinite(j->AsNumber()) || j->AsNumber() < 0 || j->AsNumber() > 86400) {
    return false;
  }
  out = j->AsNumber();
  return true;
}

std::optional<ScriptStep> ParseStep(const Json& j, std::string* why) {
  if (!j.IsObject() || j.AsObject().empty()) {
    *why = "a step must be an object such as {\"wait\": 1}";
    return std::nullopt;
  }
  ScriptStep step;
  step.text = j.Dump();
  // The first entry of the object decides the kind of step, so the verb must come before its
  // options: an object that starts with "seconds" is refused as an unknown step even if "hold"
  // follows.
  const std::string& verb = j.AsObject().front().first;
  const Json& arg = j.AsObject().front().second;
  // Refuses keys outside the list instead of ignoring them, so a misspelt option such as "secnds"
  // stops the script from loading rather than silently changing what it tests.
  auto allow = [&](std::initializer_list<const char*> keys) {
    for (const auto& [k, v] : j.AsObject()) {
      bool known = false;
      for (const char* key : keys) known = known || k == key;
      if (!known) {
        *why = "unknown key \"" + k + "\" in a " + verb + " step";
        return false;
      }
    }
    return true;
  };
  // `step.path` holds whatever text the verb names: an object for tap or call, the output file for
  // screenshot. The "key" step fills it with its key name itself, to give its own message.
  auto pathArg = [&]() {
    if (!arg.IsString() || arg.AsString().empty()) {
      *why = "\"" + verb + "\" needs an object path";
      return false;
    }
    step.path = arg.AsString();
    return true;
  };
  if (verb == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    if (!allow({"wait"})) return std::nullopt;
    if (!Seconds(&arg, step.seconds)) {
      *why = "\"wait\" needs a number of seconds";
      return std::nullopt;
    }
  } else if (verb == "tap" || verb == "press" || verb == "release") {
    step.kind = verb == "tap" ? ScriptStep::Kind::Tap : verb == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Release;
    if (!allow({"tap", "press", "release"}) || !pathArg()) return std::nullopt;
  } else if (verb == "hold") {
    step.kind = ScriptStep::Kind::Hold;
    if (!allow({"hold", "seconds"}) || !pathArg()) return std::nullopt;
    // The duration is required here: without "seconds", Find yields null and Seconds fails.
    if (!Seconds(j.Find("seconds"), step.seconds)) {
      *why = "\"hold\" needs \"seconds\"";
      return std::nullopt;
    }
  } else if (verb == "key") {
    step.kind = ScriptStep::Kind::Key;
    if (!allow({"key", "seconds"})) return std::nullopt;
    if (!arg.IsString() || arg.AsString().empty()) {
      *why = "\"key\" needs a key name such as \"Left\"";
      return std::nullopt;
    }
    step.path = arg.AsString();
    step.seconds = 0;
    // Presence is tested first because Seconds treats a missing key as an error, while here it
    // just leaves the duration at 0.
    if (j.Find("seconds") && !Seconds(j.Find("seconds"), step.seconds)) {
      *why = "\"seconds\" must be a number of seconds";
      return std::nullopt;
    }
  } else if (verb == "until" || verb == "expect") {
    step.kind = verb == "until" ? ScriptStep::Kind::Until : ScriptStep::Kind::Expect;
    if (!allow({"until", "expect", "timeout"})) return std::nullopt;
    if (!arg.IsObject() || arg.AsObject().empty()) {
      *why = "\"" + verb + "\" needs a condition object such as {\"scene\": \"Menu\"}";
      return std::nullopt;
    }
    step.condition = arg;
    if (verb == "until") {
      // Ten seconds is the limit unless "timeout" replaces it.
      step.seconds = 10;
      if (j.Find("timeout") && !Seconds(j.Find("timeout"), step.seconds)) {
        *why = "\"timeout\" must be a number of seconds";
        return std::nullopt;
      }
    }
  } else if (verb == "call") {
    step.kind = ScriptStep::Kind::Call;
    if (!allow({"call", "operation", "component", "argument"}) || !pathArg()) return std::nullopt;
    const Json* op = j.Find("operation");
    if (!op || !op->IsString() || op->AsString().empty()) {
      *why = "\"call\" needs an \"operation\"";
      return std::nullopt;
    }
    step.operation = op->AsString();
    if (const Json* c = j.Find("component")) {
      if (!c->IsString()) {
        *why = "\"component\" must be a type name";
        return std::nullopt;
      }
      step.component = c->AsString();
    }
    // Any JSON value is taken as it is, with no check of its type.
    if (const Json* a = j.Find("argument")) step.argument = *a;
  } else if (verb == "screenshot") {
    step.kind = ScriptStep::Kind::Screenshot;
    if (!allow({"screenshot"}) || !pathArg()) return std::nullopt;
  } else if (verb == "layout") {
    step.kind = ScriptStep::Kind::Layout;
    if (!allow({"layout"})) return std::nullopt;
    // `true` picks the three built-in sizes; `false` matches neither branch and ends in the error
    // below.
    if (arg.IsBool() && arg.AsBool()) {
      step.shapes = {{1024, 768}, {1280, 720}, {2560, 1080}};
    } else if (arg.IsArray() && !arg.AsArray().empty()) {
      for (const Json& size : arg.AsArray()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // Exactly three conversions must succeed: "1024x768" gives 3, "1024" gives 1, and
        // "1024x768p" gives 4 because `rest` catches the trailing character. Each side must then
        // lie between 1 and 16384.
        if (!size.IsString() || std::sscanf(size.AsString().c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' ||
            w < 1 || h < 1 || w > 16384 || h > 16384) {
          *why = "\"layout\" sizes are \"WxH\" texts such as \"1024x768\"";
          return std::nullopt;
        }
        step.shapes.emplace_back(w, h);
      }
    } else {
      *why = "\"layout\" is true or a list of sizes such as [\"1024x768\"]";
      return std::nullopt;
    }
  } else {
    *why = "unknown step \"" + verb + "\"";
    return std::nullopt;
  }
  return step;
}

}  // namespace

// An empty "steps" array is valid and gives a script with no steps. Outer keys other than "steps"
// and "startScene" are not looked at.
std::optional<Script> ParseScript(const Json& json, std::string* error) {
  const Json* steps = json.Find("steps");
  if (!steps || !steps->IsArray()) {
    *error = "a script is {\"steps\": [...]}";
    return std::nullopt;
  }
  Script script;
  if (const Json* start = json.Find("startScene")) {
    if (!start->IsString() || start->AsString().empty()) {
      *error = "\"startScene\" must be a scene name";
      return std::nullopt;
    }
    script.startScene = start->AsString();
  }
  // Steps keep their order, and messages count them from 1, so a fault at index 2 is reported as
  // "step 3: ...".
  for (size_t i = 0; i < steps->AsArray().size(); ++i) {
    std::string why;
    auto step = ParseStep(steps->AsArray()[i], &why);
    if (!step) {
      *error = "step " + std::to_string(i + 1) + ": " + why;
      return std::nullopt;
    }
    script.steps.push_back(std::move(*step));
  }
  return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error) {
  auto json = platform::Resources::ReadJsonFile(file, error);
  if (!json) return std::nullopt;
  std::string why;
  // `why` is separate from `error` so the file name can be put in front, as in "a.json: step 2:
  // ...". A read failure returns earlier, with the message left to ReadJsonFile.
  auto script = ParseScript(*json, &why);
  if (!script) *error = file.string() + ": " + why;
  return script;
}

}  // namespace app
