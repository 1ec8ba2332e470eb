// The component registry: authored fields, named operations, templates and clones.

#include <gtest/gtest.h>

#include "engine_test_components.h"
#include "platform/scene_loader.h"
#include "../support/json_text.h"

namespace {

using enginetest::Recorder;
using platform::Json;
using platform::World;

using testsupport::ParseJson;

// Builds one object entry in a fresh file context; returns the first error or "".
std::string BuildError(World& world, const std::string& entry) {
  // The name given here is the one each error message has to start with.
  platform::LoadContext ctx("inline.json");
  platform::SceneLoader::Built built;
  // Build takes a list of entries, so the single entry is wrapped in a list of one.
  if (platform::SceneLoader::Build(world, Json(Json::Items{ParseJson(entry)}), ctx, built, false)) {
    // The objects of a successful build are thrown away again, so that the next entry meets the
    // same world and names such as "X" do not pile up in it.
    world.Discard(built.all);
    return "";
  }
  return ctx.firstError();
}

TEST(Registry, AuthoredMistakesAreNamedWithTheirPlace) {
  World world(enginetest::EngineAssets());
  struct Case {
    const char* entry;
    const char* expected;
  };
  // The expected text is a fragment of the message, and an empty one means that the entry must
  // build without an error. The accepted entries stand beside refused ones of the same field:
  // fillMethod 3 builds, while 4 and -1 lie outside 0 to 3.
  const Case cases[] = {
      {R"({"name": "X", "components": [{"type": "Recorder", "cont": 1}]})", "X Recorder: unknown field \"cont\""},
      {R"({"name": "X", "components": [{"type": "Recorder", "count": "one"}]})", "X Recorder.count: expected a whole number"},
      {R"({"name": "X", "components": [{"type": "Recorder", "count": 1.5}]})", "expected a whole number, found 1.5"},
      {R"({"name": "X", "components": [{"type": "Recorder", "numbers": [1, "b"]}]})", "Recorder.numbers[1]: expected a number"},
      {R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
      {R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "Recorder", "peer": "X/Z"}]}]})",
       "X/Y Recorder.peer: no object at \"X/Z\""},
      {R"({"name": "X", "components": [{"type": "Recorder", "partner": "X"}]})", ""},
      {R"({"name": "X", "children": [{"name": "Y"}], "components": [{"type": "Recorder", "partner": "./Y"}]})",
       "object \"X/Y\" has no Recorder component"},
      {R"({"name": "X", "position": [1]})", "X.position: expected a list of 2 to 3 numbers"},
      {R"({"name": "X", "colour": 1})", "unknown object key \"colour\""},
      {R"({"components": []})", "needs a \"name\""},
      {R"({"name": "X", "components": [{"type": "AudioPlayer", "clip": "audio/Missing"}]})",
       "X AudioPlayer.clip: no asset file \"audio/Missing\""},
      {R"({"name": "X", "components": [{"type": "Image", "frames": ["scenes/First.json", "../outside.png"]}]})",
       "Image.frames: \"../outside.png\" is not a plain path inside the assets folder"},
      {R"({"name": "X", "components": [{"type": "Animator", "controller": "scenes/Second"}]})", ""},
      // An enumeration is read by name or by its number, and only a number it has is one.
      {R"({"name": "X", "components": [{"type": "Image", "fillMethod": "Radial"}]})", ""},
      {R"({"name": "X", "components": [{"type": "Image", "fillMethod": 3}]})", ""},
      {R"({"name": "X", "components": [{"type": "Image", "fillMethod": 4}]})",
       "X Image.fillMethod: value 4 is out of range (0 to 3)"},
      {R"({"name": "X", "components": [{"type": "Image", "fillMethod": -1}]})", "value -1 is out of range"},
      {R"({"name": "X", "components": [{"type": "Image", "fillMethod": "Diagonal"}]})",
       "X Image.fillMethod: unknown value \"Diagonal\""},
  };
  for (const auto& c : cases) {
    const std::string error = BuildError(world, c.entry);
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(error, "") << c.entry;
    } else {
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.entry << "\n  gave: " << error;
      // Whatever the mistake, the message has to begin with the file's name, so a reader knows
      // where to look.
      EXPECT_EQ(error.rfind("inline.json", 0), 0u) << error;
    }
  }
}

// Two types with nothing in them: the tests below use their type identity, and register them in
// registries of their own and not in the program's.
class Lamp : public platform::Component {};
class Torch : public platform::Component {};

TEST(Registry, ASecondRegistrationOfANameOrOfATypeIsRefusedAndKept) {
  // A local registry keeps the refusals provoked here out of the program's own one, which has to
  // be free of them at the end of this test.
  platform::TypeRegistry registry;
  platform::TypeInfo* lamp = registry.Add("Lamp", typeid(Lamp));
  ASSERT_NE(lamp, nullptr);
  // Name and type must each be unique. This call repeats the name with another type, the next one
  // repeats the type under another name.
  EXPECT_EQ(registry.Add("Lamp", typeid(Torch)), nullptr);
  EXPECT_EQ(registry.Add("Light", typeid(Lamp)), nullptr);
  EXPECT_EQ(registry.Find("Lamp"), lamp) << "the first registration stays as it was";
  EXPECT_EQ(registry.Find(typeid(Lamp)), lamp);
  // A refused registration leaves no half behind: neither the second type nor the second name can
  // be found afterwards.
  EXPECT_EQ(registry.Find(typeid(Torch)), nullptr);
  EXPECT_EQ(registry.Find("Light"), nullptr);
  ASSERT_EQ(registry.refusals().size(), 2u);
  // The message spells out the full type name, namespace included, so moving Lamp or Torch to
  // another namespace changes the text expected here.
  EXPECT_EQ(registry.refusals()[0],
            "component type name \"Lamp\" is registered twice, by (anonymous namespace)::Lamp and by "
            "(anonymous namespace)::Torch");
  EXPECT_EQ(registry.refusals()[1],
            "component type (anonymous namespace)::Lamp is registered twice, as \"Lamp\" and as \"Light\"");

  // The streamed part is evaluated only if the expectation fails, that is when there is a refusal
  // to show; calling front() on an empty list would be undefined.
  EXPECT_TRUE(platform::TypeRegistry::Get().refusals().empty())
      << "this program has a refused registration: " << platform::TypeRegistry::Get().refusals().front();
}

TEST(Registry, AFieldNamedAsAKeyOfTheComponentsOwnEntryIsRefused) {
  platform::TypeRegistry registry;
  platform::TypeInfo* lamp = registry.Add("Lamp", typeid(Lamp));
  ASSERT_NE(lamp, nullptr);
  // "glow" stands between the two reserved names to show that an ordinary field passes and that
  // the check goes on after its first find. The other members stay null, as the name is what
  // CheckFields has to judge by.
  for (const char* name : {"type", "glow", "enabled"}) lamp->fields.push_back(platform::FieldInfo{name, nullptr, nullptr});
  registry.CheckFields(*lamp);
  EXPECT_EQ(registry.refusals(),
            (std::vector<std::string>{
                "component type \"Lamp\" has a field named \"type\", a key its entry in scene data keeps for "
                "itself: name the field otherwise",
                "component type \"Lamp\" has a field named \"enabled\", a key its entry in scene data keeps for "
                "itself: name the field otherwise"}));
}

TEST(Registry, OperationsAreCalledByNameWithCheckedArguments) {
  World world(enginetest::EngineAssets());
  auto* o = world.CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  std::string error;
  // An operation without an argument is given a null Json.
  EXPECT_TRUE(world.Invoke(*o, "Recorder", "Bump", Json(), &error)) << error;
  // An empty component name leaves it to the world to find a component on the object that has the
  // operation.
  EXPECT_TRUE(world.Invoke(*o, "", "Add", Json(4), &error)) << error;
  EXPECT_EQ(r->count, 5);
  EXPECT_FALSE(world.Invoke(*o, "", "Add", Json("four"), &error));
  EXPECT_NE(error.find("whole number"), std::string::npos) << error;
  EXPECT_FALSE(world.Invoke(*o, "", "Explode", Json(), &error));
  EXPECT_NE(error.find("\"Explode\""), std::string::npos) << error;
  // The refused calls must not have touched the component, so the count is still what Bump and
  // Add(4) made it.
  EXPECT_EQ(r->count, 5);
}

TEST(Registry, ActionListsAreCheckedWhenTheirFileLoads) {
  World world(enginetest::EngineAssets());
  // The button's target B/T is a child listed in the same entry, so targets can be checked only
  // once the children exist as well.
  const std::string good = R"({"name": "B", "components": [
      {"type": "Button", "onClick": [{"target": "B/T", "operation": "Add", "argument": 2}]}],
      "children": [{"name": "T", "components": [{"type": "Recorder"}]}]})";
  EXPECT_EQ(BuildError(world, good), "");
  // The target B exists here but carries nothing except the button, so the error has to be about
  // the operation and not about the target.
  const std::string badOp = R"({"name": "B", "components": [
      {"type": "Button", "onClick": [{"target": "B", "operation": "Launch"}]}]})";
  EXPECT_NE(BuildError(world, badOp).find("no component with the operation \"Launch\""), std::string::npos);
  // Target and operation are both right this time. The text "x" is refused when the file loads,
  // not when the button is first pressed.
  const std::string badArg = R"({"name": "B", "components": [
      {"type": "Button", "onClick": [{"target": "B/T", "operation": "Add", "argument": "x"}]}],
      "children": [{"name": "T", "components": [{"type": "Recorder"}]}]})";
  EXPECT_NE(BuildError(world, badArg).find("bad argument for \"Add\""), std::string::npos);
}

TEST(Registry, TemplatesAndClonesPointAtTheirOwnParts) {
  World world(enginetest::EngineAssets());
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("First", platform::LoadMode::Replace, &error)) << error;

  // Two copies of one template are alive together, so a reference that led into the template or
  // into the other copy would show up in the comparisons below.
  platform::Object* first = world.Instantiate("Pair");
  platform::Object* second = world.Instantiate("Pair");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetComponent<Recorder>()->peer.Get(), first->Find("Inner"));
  EXPECT_EQ(second->GetComponent<Recorder>()->peer.Get(), second->Find("Inner"));
  // References work upwards too: the inner part points back to the root of its own copy.
  EXPECT_EQ(second->Find("Inner")->GetComponent<Recorder>()->peer.Get(), second);

  // A clone copies the live values; references inside it follow the copy, others stay.
  auto* a = world.FindByPath("A")->GetComponent<Recorder>();
  // The count and the partner are changed after instantiation, so the copy can have them only from
  // the live object and not from the template. The partner lies outside the copied tree.
  first->GetComponent<Recorder>()->count = 41;
  first->GetComponent<Recorder>()->partner = platform::ComponentRef<Recorder>(a);
  platform::Object* copy = world.Clone(*first);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Recorder>();
  EXPECT_EQ(copied->count, 41);
  // The peer was inside the copied tree and is redirected to the copy's own Inner; the partner,
  // outside it, still leads to the same component as before.
  EXPECT_EQ(copied->peer.Get(), copy->Find("Inner"));
  EXPECT_EQ(copied->partner.Get(), a);

  // Template files beside the scenes work the same way.
  platform::Object* ball = world.Instantiate("Ball", world.FindByPath("B"));
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->parent(), world.FindByPath("B"));
  EXPECT_EQ(ball->GetComponent<Recorder>()->count, 7);
  // An unknown template name gives null, which callers have to check for.
  EXPECT_EQ(world.Instantiate("Nothing"), nullptr);
}

TEST(Json, ParseErrorsGiveLineAndColumn) {
  std::string error;
  EXPECT_FALSE(Json::Parse("{\n  \"a\": 1,\n  \"b\": ]\n}", &error));
  // The stray bracket stands on the third line. The column is left open, so only the start of the
  // message is compared.
  EXPECT_EQ(error.rfind("line 3, column", 0), 0u) << error;
}

}  // namespace
