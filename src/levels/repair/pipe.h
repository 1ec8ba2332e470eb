#pragma once

// A pipe run with hand wheels. A broken pipe leaks steam at one of its valves, never at the same
// valve twice running; repairing it turns that valve's wheel shut. A pipe needs at least two
// valves for that (`kucheh validate` refuses fewer); one that has a single valve anyway leaks
// there every time rather than looking for another forever.

#include <cstdint>
#include <vector>

#include "levels/repair/engine.h"

namespace levels {

class Pipe : public Engine {
 public:
  struct Valve {
    platform::ObjectRef valveSpriteTransform;  // the wheel that turns
    platform::ObjectRef smoke;                 // the leak
    platform::ObjectRef indicatorPosition;     // where the mark and the wrong tool's sign go

    static void Describe(platform::FieldList<Valve>& f) {
      f.Field("valveSpriteTransform", &Valve::valveSpriteTransform);
      f.Field("smoke", &Valve::smoke);
      f.Field("indicatorPosition", &Valve::indicatorPosition);
    }
  };

  float rotateSpeed = 360;  // degrees a second while the wheel is turned
  std::vector<Valve> valves;
  int32_t currentValve = 0;
  int32_t lastValveIndex = 0;

  void GetBroken() override;
  void GetRepaired() override;
  void ProcessRepairing(float stepSeconds) override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Pipe>& t);

 protected:
  platform::Object* MarkPlace() const override;

 private:
  const Valve* Current() const;
  int32_t DrawValve();
};

}  // namespace levels
