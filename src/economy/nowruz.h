#pragma once

// The Nowruz gift: while the backend's seasonal gifts hold "Nowruz", a gift box on the menu
// that the player opens once a day for 500 coins, 21 times in all. The gift list is read once,
// when the component starts; without "Nowruz" the component's object is switched off.
//
// The day (of the year, on the device's local clock) and the count are kept as bare keys of the
// save, each as the negative of its value ("lgcf", "ngcf"). A tap shows the notice; when it is
// closed, the day, the count and the coins are one stored change, so a game that stops with the
// notice open has given nothing and the gift is still there next time. Only the day of the year
// is compared: a gift taken on day 80 keeps day 80 of the next year closed.

#include <cstdint>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace economy {

class Nowruz : public platform::Component, public platform::Singleton<Nowruz> {
 public:
  static constexpr const char* kCountKey = "ngcf";
  static constexpr const char* kLastDayKey = "lgcf";
  static constexpr int32_t EYDI = 500;
  static constexpr int32_t kMostGifts = 21;

  platform::ObjectRef _eydiObj;

  static int32_t gcf();
  static int32_t lgcf();
  // Whether the gift may be taken on `day` of the year.
  static bool Available(int32_t day);

  void OnEydiClick();

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Nowruz>& t);

 private:
  static void Take(int32_t day);
};

}  // namespace economy
