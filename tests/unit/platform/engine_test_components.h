#pragma once

// Small components the engine tests put in scenes: they record the hooks they receive.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace enginetest {

// Every hook, as "label.hook", in the order the world called them.
std::vector<std::string>& Calls();

class Recorder : public platform::Component {
 public:
  std::string label;
  int count = 0;
  platform::ObjectRef peer;
  platform::ComponentRef<Recorder> partner;
  std::vector<float> numbers;

  void Note(const std::string& hook) { Calls().push_back(label + "." + hook); }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

  void Bump() { ++count; }
  void Add(int n) { count += n; }

  static void Describe(platform::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Field("count", &Recorder::count);
    t.Field("peer", &Recorder::peer);
    t.Field("partner", &Recorder::partner);
    t.Field("numbers", &Recorder::numbers);
    t.Operation("Bump", &Recorder::Bump);
    t.Operation("Add", &Recorder::Add);
  }
};

// Calls() filtered to the entries that end with one of the given hooks.
std::vector<std::string> CallsOf(std::initializer_list<const char*> hooks);

// A world over the engine test assets (tests/data/engine).
platform::World::Options EngineAssets();

}  // namespace enginetest
