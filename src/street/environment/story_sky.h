#pragma once

// The sky above the street. During the story's time-passing transition (StartCycle) the clouds
// are scattered across LimitX × LimitY and drift right at speeds drawn from Speeds, a cloud that
// leaves the range coming back at its left end, while the sky's animator plays its "Change"
// (day through dusk and night to the next morning). The cycle ends after 4.5 seconds and calls
// back. A start while a cycle runs joins it (no second cycle; its callback runs at the same end).
// Outside the cycle the sky shows the current checkpoint's time of day (SetTimeOfDay: the
// animator's int "TimeOfDay", 0 day, 1 evening, 2 night); a cycle comes back to it.

#include <functional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "street/controller/street_parts.h"
#include "story/time_of_day.h"

namespace street {

class Story_Sky : public platform::Component {
 public:
  static constexpr double kCycleSeconds = 4.5;

  std::vector<platform::ObjectRef> Clouds;
  std::vector<float> CloudSpeeds;
  platform::Vec2 LimitX{-12, 12};
  platform::Vec2 LimitY{1, 4};
  platform::Vec2 Speeds{1, 3};
  platform::ComponentRef<platform::Animator> SkyAnimator;
  std::function<void()> _end;
  bool isCycling = false;

  void StartCycle(std::function<void()> end);
  void SetTimeOfDay(story::TimeOfDay time);
  story::TimeOfDay timeOfDay() const { return time_; }
  void OnCreated() override { StreetParts::Register(&link_); }
  void OnDestroyed() override { StreetParts::Unregister(&link_); }
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Story_Sky>& t) {
    t.Field("Clouds", &Story_Sky::Clouds);
    t.Field("LimitX", &Story_Sky::LimitX);
    t.Field("LimitY", &Story_Sky::LimitY);
    t.Field("Speeds", &Story_Sky::Speeds);
    t.Field("SkyAnimator", &Story_Sky::SkyAnimator);
    t.Operation("StartCycle", [](Story_Sky& sky, const platform::Json&) { sky.StartCycle({}); });
    t.Operation("SetTimeOfDay", [](Story_Sky& sky, const platform::Json& time) {
      const int n = time.IsNumber() ? static_cast<int>(time.AsNumber()) : 0;
      sky.SetTimeOfDay(static_cast<story::TimeOfDay>(n >= 0 && n <= 2 ? n : 0));
    });
  }

 private:
  void EndCycle();
  story::TimeOfDay time_ = story::TimeOfDay::Day;
  float DrawSpeed();

  // What the story controller sees of the sky.
  class Link : public StorySky {
   public:
    explicit Link(Story_Sky& sky) : sky_(sky) {}
    void PlayCycle(std::function<void()> end) override { sky_.StartCycle(std::move(end)); }

   private:
    Story_Sky& sky_;
  };
  Link link_{*this};
};

}  // namespace street
