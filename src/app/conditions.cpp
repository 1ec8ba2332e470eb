/*
 * Checks conditions written as JSON against the running world and words the reason when one does
 * not hold. Evaluate walks the keys of a condition: a few are built in (scenes, objects, texts)
 * and any other key names a registered state. The small readers return Json, so one value serves
 * both for comparing and for printing in the message. ReferencedState gathers the same values
 * without judging them.
 */
#include "app/conditions.h"

#include "platform/object.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace app {

using platform::Json;

namespace {

// Gives a boolean for an object that exists and the word "missing" otherwise; Evaluate tells the
// two apart by type.
Json ActiveState(platform::World& world, const std::string& path) {
  platform::Object* o = world.FindByPath(path);
  if (!o) return Json("missing");
  return Json(o->activeInHierarchy());
}

Json TextState(platform::World& world, const std::string& path) {
  platform::Object* o = world.FindByPath(path);
  if (!o) return Json("missing");
  auto* text = o->GetComponent<platform::Text>();
  if (!text) return Json("no text widget");
  return Json(text->GetText());
}

Json LoadedNames(platform::World& world) {
  Json names = Json::MakeArray();
  for (const auto& s : world.loadedScenes()) names.Push(s.name);
  return names;
}

// Whether the list `actual` holds every value of `values` (includes) or none of them (excludes);
// a single value counts as a list of one.
bool ListHolds(const Json& actual, const Json& values, bool every) {
  // A value that is not a list fails both ways, so "excludes" does not pass merely because the
  // state has the wrong type.
  if (!actual.IsArray()) return false;
  auto has = [&](const Json& v) {
    for (const Json& a : actual.AsArray()) {
      if (a == v) return true;
    }
    return false;
  };
  if (!values.IsArray()) return has(values) == every;
  // `every` is the answer wanted from each lookup. For actual [1, 2, 3] and values [2, 5],
  // includes fails at 5, which is absent, and excludes fails at 2, which is present. An empty list
  // of values passes both.
  for (const Json& v : values.AsArray()) {
    if (has(v) != every) return false;
  }
  return true;
}

// An object is read as a set of comparisons that must all hold: {"min": 2, "max": 5} accepts 2, 3
// and 5, and rejects 7 at "max". Anything else is tested for plain equality, so a state that is
// itself an object has to be compared through "equals". `why` is written just on failure.
bool Compare(const Json& actual, const Json& expected, std::string* why) {
  if (expected.IsObject()) {
    for (const auto& [op, value] : expected.AsObject()) {
      bool ok = false;
      if (op == "equals") ok = actual == value;
      else if (op == "not") ok = !(actual == value);
      else if (op == "min") ok = actual.IsNumber() && value.IsNumber() && actual.AsNumber() >= value.AsNumber();
      else if (op == "max") ok = actual.IsNumber() && value.IsNumber() && actual.AsNumber() <= value.AsNumber();
      else if (op == "includes" || op == "excludes") ok = ListHolds(actual, value, op == "includes");
      else {
        *why = "unknown comparison \"" + op + "\" (use equals, not, min, max, includes or excludes)";
        return false;
      }
      if (!ok) {
        *why = "is " + actual.Dump() + ", wanted " + op + " " + value.Dump();
        return false;
      }
    }
    return true;
  }
  if (!(actual == expected)) {
    *why = "is " + actual.Dump() + ", wanted " + expected.Dump();
    return false;
  }
  return true;
}

}  // namespace

// All keys of a condition must hold; the first that does not ends the walk and supplies the
// message. An empty object therefore passes.
ConditionResult Evaluate(platform::World& world, const Json& condition) {
  if (!condition.IsObject()) return {false, "a condition must be an object"};
  for (const auto& [key, value] : condition.AsObject()) {
    std::string why;
    if (key == "scene") {
      // The active scene goes through Compare, so it takes operators such as {"not": "Menu"},
      // whereas "loaded" accepts a plain name.
      if (!Compare(Json(world.activeSceneName()), value, &why)) return {false, "active scene " + why};
    } else if (key == "loaded") {
      if (!value.IsString()) return {false, "\"loaded\" needs a scene name"};
      bool found = false;
      for (const auto& s : world.loadedScenes()) found = found || s.name == value.AsString();
      if (!found) return {false, "scene " + value.AsString() + " is not loaded (loaded: " + LoadedNames(world).Dump() + ")"};
    } else if (key == "active" || key == "inactive") {
      if (!value.IsString()) return {false, "\"" + key + "\" needs an object path"};
      const Json state = ActiveState(world, value.AsString());
      // A missing object counts as not active: "inactive" holds for a path that finds nothing,
      // while "active" fails and says "missing" rather than "inactive".
      const bool active = state.IsBool() && state.AsBool();
      if (key == "active" && !active) return {false, value.AsString() + " is " + (state.IsBool() ? "inactive" : "missing")};
      if (key == "inactive" && active) return {false, value.AsString() + " is active"};
    } else if (key == "text") {
      const Json* path = value.Find("path");
      if (!path || !path->IsString()) return {false, "\"text\" needs {\"path\": ..., \"equals\" or \"contains\": ...}"};
      const Json actual = TextState(world, path->AsString());
      // "equals" and "contains" are tested independently, so when both are given both must hold.
      if (const Json* equals = value.Find("equals")) {
        if (!(actual == *equals)) return {false, "text of " + path->AsString() + " is " + actual.Dump() + ", wanted " + equals->Dump()};
      }
      if (const Json* contains = value.Find("contains")) {
        if (!contains->IsString() || !actual.IsString() || actual.AsString().find(contains->AsString()) == std::string::npos) {
          return {false, "text of " + path->AsString() + " is " + actual.Dump() + ", wanted it to contain " + contains->Dump()};
        }
      }
    } else {
      // Tested before reading, so a misspelt key is reported as an unknown name and not as a wrong
      // value.
      if (!world.states().Has(key)) return {false, "nothing registers the state \"" + key + "\""};
      if (!Compare(world.states().Read(key), value, &why)) return {false, key + " " + why};
    }
  }
  return {true, ""};
}

// Returns name and value pairs in the order the conditions first mention them. Conditions that are
// not objects are skipped here; Evaluate is where they are reported.
std::vector<std::pair<std::string, Json>> ReferencedState(platform::World& world, const std::vector<Json>& conditions) {
  std::vector<std::pair<std::string, Json>> out;
  auto add = [&](std::string name, Json value) {
    // The first entry under a name stays. "active" and "inactive" on one path share the name
    // "active <path>", so that object is listed once, with its actual state.
    for (const auto& [n, v] : out) {
      if (n == name) return;
    }
    out.emplace_back(std::move(name), std::move(value));
  };
  for (const Json& c : conditions) {
    if (!c.IsObject()) continue;
    for (const auto& [key, value] : c.AsObject()) {
      if (key == "scene") add("scene", Json(world.activeSceneName()));
      else if (key == "loaded") add("loaded scenes", LoadedNames(world));
      else if ((key == "active" || key == "inactive") && value.IsString()) add("active " + value.AsString(), ActiveState(world, value.AsString()));
      else if (key == "text" && value.Find("path") && value.Find("path")->IsString()) {
        const std::string& p = value.Find("path")->AsString();
        // The whole current text is listed, whichever comparison the condition asked for.
        add("text " + p, TextState(world, p));
      } else if (key != "text") add(key, world.states().Has(key) ? world.states().Read(key) : Json("not registered"));
    }
  }
  return out;
}

}  // namespace app
