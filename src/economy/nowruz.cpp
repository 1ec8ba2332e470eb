/*
 * Offers a daily gift and books it in the save. OnStarted decides whether the gift shows,
 * OnEydiClick hides it and puts up the notice, and Take writes the day, the count and the coins.
 * Available is the one test behind all three steps.
 */
#include "economy/nowruz.h"

#include <algorithm>
#include <string>

#include "core/math_helper.h"
#include "core/settings_access.h"
#include "economy/coin_system.h"
#include "online/server_system.h"
#include "platform/device_clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "ui/message_box.h"

namespace economy {

KUCHEH_COMPONENT(Nowruz);

namespace {
// "* coins, your Eidi for today from Uncle Nowruz!" / "Come tomorrow and take the next one!"
constexpr const char* kLine1 =
    "!\ufeaf\ufeed\ufead\ufeee\ufee7 \ufeee\ufee4\ufecb \ufeaf\ufe8d \ufe95\ufeaf\ufeed\ufeae\ufee3\ufe8d \u0649\ufeaa\ufbff\ufecb "
    "\ufeea\ufedc\ufeb3 \ufe8e\ufe97 *";
constexpr const char* kLine2 = "!\ufeae\ufbff\ufb95\ufe91 \ufeed\ufead \u0649\ufeaa\ufecc\ufe91 \ufe8e\ufbff\ufe91 \ufe8d\ufea9\ufeae\ufed3";

int32_t Today() { return platform::DeviceLocalNow().DayOfYear(); }
}  // namespace

void Nowruz::Describe(platform::TypeBuilder<Nowruz>& t) {
  t.Field("_eydiObj", &Nowruz::_eydiObj);
  t.Operation("OnEydiClick", &Nowruz::OnEydiClick);
}

// Turns the stored negative back into a count: -3 reads as 3, and a missing key as 0.
int32_t Nowruz::gcf() { return -core::settings::GetInt(kCountKey, 0); }
int32_t Nowruz::lgcf() { return -core::settings::GetInt(kLastDayKey, 0); }
// With day 80 stored, day 80 is closed and day 81 open; after 20 gifts one more is allowed, after
// 21 none.
bool Nowruz::Available(int32_t day) { return lgcf() != day && gcf() < kMostGifts; }

void Nowruz::OnCreated() {
  Claim();
  Probe("nowruz.gifts", [] { return platform::Json(gcf()); });
  Probe("nowruz.shown", [this] {
    const platform::Object* gift = _eydiObj.Get();
    return platform::Json(gift && gift->activeInHierarchy());
  });
}

void Nowruz::OnStarted() {
  const online::ServerSystem* server = online::ServerSystem::Instance();
  // A missing server counts as no season, so the object is switched off then too.
  const bool season = server && std::find(server->Gifts.begin(), server->Gifts.end(), "Nowruz") != server->Gifts.end();
  if (!season) {
    object().SetActive(false);
    return;
  }
  SetShown(_eydiObj, Available(Today()));
}

void Nowruz::OnEydiClick() {
  // The day is fixed at the tap and handed to Take, so a notice closed after midnight still books
  // the day it was opened.
  const int32_t day = Today();
  SetShown(_eydiObj, false);
  if (!Available(day)) return;
  std::string line = kLine1;
  line.replace(line.find('*'), 1, core::MathHelper::GetStringWithComma(EYDI));
  ui::MessageBox* box = ui::MessageBox::Instance();
  if (!box) {
    Take(day);
    return;
  }
  box->ShowMessage(line, kLine2, [day] { Take(day); });
}

void Nowruz::Take(int32_t day) {
  // Asked twice for one day (two boxes on two menus), the second gives nothing.
  if (!Available(day)) return;
  CoinSystem* coins = CoinSystem::Instance();
  auto change = core::settings::Transaction();
  core::settings::SetInt(kLastDayKey, -day);
  // gcf() is already positive, so after two gifts the stored -2 becomes -3.
  core::settings::SetInt(kCountKey, -(gcf() + 1));
  if (coins) coins->AddCoin(EYDI, false);
  if (!change.Commit()) platform::Log("Nowruz: the gift could not be saved; it is offered again at the next start");
}

}  // namespace economy
