/*
 * Passes an obstacle's zone contacts to the runner's system and hides the obstacle once it has
 * been passed. OnStarted wires the two zones, Active puts the obstacle into the street, and
 * OnFrame takes it out again and tells the system, which may then place another. Whether it is in
 * play is read from the object's visibility, with no flag of its own.
 */
#include "minigames/minigame_dog_obstacle.h"

#include <array>

#include "minigames/minigame_dog_system.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace platform {
std::span<const char* const> EnumNames<minigames::Minigame_Dog_Obstacle::Type>::Get() {
  // The order must follow the enum's values: 0 is Jump, 1 is Cooky.
  static constexpr std::array<const char*, 2> kNames{"Jump", "Cooky"};
  return kNames;
}
}  // namespace platform

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_Obstacle);

void Minigame_Dog_Obstacle::Describe(platform::TypeBuilder<Minigame_Dog_Obstacle>& t) {
  t.Field("_obj", &Minigame_Dog_Obstacle::_obj);
  t.Field("_transform", &Minigame_Dog_Obstacle::_transform);
  t.Field("_trigger", &Minigame_Dog_Obstacle::_trigger);
  t.Field("_startTrigger", &Minigame_Dog_Obstacle::_startTrigger);
  t.Field("_deactivePointTransform", &Minigame_Dog_Obstacle::_deactivePointTransform);
  t.Field("_end", &Minigame_Dog_Obstacle::_end);
  t.Field("MyType", &Minigame_Dog_Obstacle::MyType);
}

void Minigame_Dog_Obstacle::OnStarted() {
  // The handlers keep a reference and not a bare pointer, and look the obstacle and the system up
  // at each contact; if either is gone, the contact is ignored.
  const platform::ComponentRef<Minigame_Dog_Obstacle> self(this);
  if (Minigame_Dog_Trigger* warning = _startTrigger.Get()) {
    warning->OnEnter.Connect(*this, [self] {
      Minigame_Dog_System* system = Minigame_Dog_System::Instnace();
      if (Minigame_Dog_Obstacle* o = self.Get(); o && system) system->OnWarning(*o);
    });
  }
  if (Minigame_Dog_Trigger* impact = _trigger.Get()) {
    impact->OnEnter.Connect(*this, [self] {
      Minigame_Dog_System* system = Minigame_Dog_System::Instnace();
      if (Minigame_Dog_Obstacle* o = self.Get(); o && system) system->OnImpact(*o);
    });
  }
}

void Minigame_Dog_Obstacle::Active(platform::Vec3 pos) {
  // Moved before it is shown: the zones lie below _obj and would otherwise appear at the old place
  // first.
  if (platform::Object* t = _transform.Get()) t->SetWorldPosition(pos);
  platform::SetShown(_obj, true);
}

void Minigame_Dog_Obstacle::Deactive() { platform::SetShown(_obj, false); }

bool Minigame_Dog_Obstacle::IsOut() const { return platform::Shown(_obj); }

void Minigame_Dog_Obstacle::OnFrame() {
  if (!IsOut()) return;
  const platform::Object* end = _end.Get();
  const platform::Object* point = _deactivePointTransform.Get();
  if (!end || !point || end->WorldPosition().x > point->WorldPosition().x) return;
  // Hidden before the system is told, because OnExitObstacle may pick this same obstacle and show
  // it further on; hiding it afterwards would remove the new placement.
  Deactive();
  if (Minigame_Dog_System* system = Minigame_Dog_System::Instnace()) system->OnExitObstacle();
}

}  // namespace minigames
