#pragma once

// A machine of the water plant: a meter, a pipe with valves or a tank. A working machine breaks
// when it goes out of view (never while the player watches), unless as many machines as the cap
// allows are broken already; a broken one is marked when it comes into view, and the worker
// mends it by holding the repair button at it with the tool it needs.
//
// While the level's tutorial is pending nothing breaks by going out of view: the machine marked
// as the tutorial's first breaks when the level starts, and the worker's repair behaviour breaks
// the second one after the first repair.
//
// The number broken now is shared by all machines of the level; it starts at 0 with every load
// of the level (when the machines are created, before any of them breaks).

#include <cstdint>

#include "levels/repair/repair_item_type.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"

namespace levels {

class RepairMan;

class Engine : public platform::Component {
 public:
  static constexpr double kErrorSeconds = 1.0;

  platform::ComponentRef<platform::AudioPlayer> soundSource;  // plays while it is being repaired
  platform::ObjectRef errorSprite;       // the wrong tool's sign, shown for a second
  platform::ObjectRef fillBarPos;        // where the repair bar stands
  RepairItemType neededRepairType = RepairItemType::wrench;
  platform::ComponentRef<RepairMan> repairMan;
  platform::ObjectRef engineIndicator;   // the mark over a broken machine in view
  bool shouldBeFirstBrokenForTut = false;
  bool needRepair = false;
  int32_t maxTotalBrokenEngines = 3;

  static int totalBrokenEngines;

  bool NeedRepair() const { return needRepair; }
  platform::Object* GetFillBarPos() const { return fillBarPos.Get(); }
  RepairItemType GetNeededRepairType() const { return neededRepairType; }
  platform::AudioPlayer* GetEngineSoundSource() const { return soundSource.Get(); }

  // Came into view: a broken machine shows its mark and no longer needs an edge arrow.
  virtual void OnCameIntoView();
  virtual void GetRepaired();
  virtual void GetBroken();
  // Every physics step of a repair with the right tool.
  virtual void ProcessRepairing(float stepSeconds) { (void)stepSeconds; }
  virtual void ActivateErrorSprite();
  // Went out of view: a broken machine wants an edge arrow, a working one breaks.
  void OnLeftView();

  void OnCreated() override;
  void OnStarted() override;
  void OnBecameVisible() override { OnCameIntoView(); }
  void OnBecameInvisible() override { OnLeftView(); }

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("soundSource", &Engine::soundSource);
    t.Field("errorSprite", &Engine::errorSprite);
    t.Field("fillBarPos", &Engine::fillBarPos);
    t.Field("neededRepairType", &Engine::neededRepairType);
    t.Field("repairMan", &Engine::repairMan);
    t.Field("engineIndicator", &Engine::engineIndicator);
    t.Field("shouldBeFirstBrokenForTut", &Engine::shouldBeFirstBrokenForTut);
    t.Field("maxTotalBrokenEngines", &Engine::maxTotalBrokenEngines);
    t.Operation("GetBroken", &Engine::GetBroken);
    t.Operation("GetRepaired", &Engine::GetRepaired);
  }

 protected:
  // The shared part of breaking; false when the machine stays as it is (already broken, or the
  // cap is reached). The kinds then show their own damage.
  bool BreakDown();
  // The shared part of mending; false when it was not broken.
  bool Mend();
  // Where the mark and the wrong tool's sign go (a pipe: its leaking valve).
  virtual platform::Object* MarkPlace() const { return nullptr; }
  void ShowIndicator(bool shown);

 private:
  platform::TimerHandle hideError_;
};

}  // namespace levels
