/*
 * Keeps the coin and gem balances in the save and turns each successful grant or charge into a
 * change on the HUD boards. A grant or charge reads the balance, stores the new one, then hands
 * both values to `ShowChange`, which starts a count and a floating number. `OnFrame` advances the
 * counts in `Lerps` and eases the board widths towards the targets that `SetBoardText` sets.
 * Storing comes first throughout, so a board is not animated towards a balance the save refused.
 * Charges that the balance cannot cover go through `RefuseCharge` to the shop or a notice.
 */
#include "economy/coin_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/math_helper.h"
#include "core/rounding.h"
#include "core/user_data.h"
#include "online/event_collector.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"
#include "ui/main_music.h"
#include "ui/message_box.h"

namespace economy {

KUCHEH_COMPONENT(CoinSystem);

namespace {

// "discount %" as the boards show it (display form), the percentage written after it.
constexpr const char* kDiscountWord = "\uFED2\uFBFF\uFED4\uFEA8\uFE97 %";

// Balances stay inside the stored 32-bit range whatever is granted.
int32_t Saturated(int64_t value) {
  // The sum must arrive already widened to 64 bits, or it would overflow before the clamp. A
  // balance of 2,147,483,000 plus 1,000 comes in as 2,147,484,000 and leaves as 2,147,483,647.
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// `AddCoin`, `UseCoin`, `UseGem` and `SetState` are registered through wrappers that fix the
// arguments scene data does not give: the grant is not muted, the charges carry no result callback
// and the state change may click.
void CoinSystem::Describe(platform::TypeBuilder<CoinSystem>& t) {
  t.Field("_discount", &CoinSystem::_discount);
  t.Field("CoinPos", &CoinSystem::CoinPos);
  t.Field("Sfx", &CoinSystem::Sfx);
  t.Field("CoinBoardTransform", &CoinSystem::CoinBoardTransform);
  t.Field("GemBoardTransform", &CoinSystem::GemBoardTransform);
  t.Field("BoardMinSize", &CoinSystem::BoardMinSize);
  t.Field("BoardMaxSize", &CoinSystem::BoardMaxSize);
  t.Field("EechLetterSize", &CoinSystem::EechLetterSize);
  t.Field("CoinText", &CoinSystem::CoinText);
  t.Field("GemText", &CoinSystem::GemText);
  t.Field("CoinBoardEndTransform", &CoinSystem::CoinBoardEndTransform);
  t.Field("GemBoardEndTransform", &CoinSystem::GemBoardEndTransform);
  t.Field("DiscountBoard", &CoinSystem::DiscountBoard);
  t.Field("DiscountBoardText", &CoinSystem::DiscountBoardText);
  t.Field("AddNumbers", &CoinSystem::AddNumbers);
  t.Field("BaseAnimator", &CoinSystem::BaseAnimator);
  t.Field("LerpDuration", &CoinSystem::LerpDuration);
  t.Field("NotEnoughCoinLine", &CoinSystem::NotEnoughCoinLine);
  t.Field("NotEnoughGemLine", &CoinSystem::NotEnoughGemLine);
  t.Field("ShopClosedLine", &CoinSystem::ShopClosedLine);
  t.Operation("AddCoin", &CoinSystem::AddCoinOperation);
  t.Operation("AddGem", &CoinSystem::AddGem);
  t.Operation("UseCoin", &CoinSystem::UseCoinOperation);
  t.Operation("UseGem", &CoinSystem::UseGemOperation);
  t.Operation("SetCoin", &CoinSystem::SetCoin);
  t.Operation("SetGem", &CoinSystem::SetGem);
  t.Operation("SetState", &CoinSystem::SetStateOperation);
  t.Operation("OnClickCoinBoard", &CoinSystem::OnClickCoinBoard);
  t.Operation("OnClickGemBoard", &CoinSystem::OnClickGemBoard);
  t.Operation("OnDiscountPrice", &CoinSystem::OnDiscountPrice);
}

// ---- Lifecycle ----

void CoinSystem::OnCreated() {
  Claim();
  core::StoryHooks::RegisterCoins(this);
  // The balance is checked before anything shows it, so a tampered one is never on a board.
  if (platform::SettingsStore* store = world().settings()) {
    // Without a settings store `check_` stays empty, and `Coin` and `StoreCoin` fall back to the
    // plain user data.
    check_.emplace(*store, COIN_PREFS_NAME, kStartCoins);
    verdict_ = check_->VerifyAtStart();
    switch (*verdict_) {
      case CoinCheck::Verdict::Mended:
        platform::Log("CoinSystem: the coin balance did not match its check; it is now " +
                      core::MathHelper::GetStringWithComma(Coin()));
        break;
      case CoinCheck::Verdict::Rekeyed:
        platform::Log("CoinSystem: the coin check's key file was missing or from another copy of the save; a new "
                      "key checks the balance as found");
        break;
      case CoinCheck::Verdict::Unchecked:
        platform::Log("CoinSystem: the coin balance is not checked: " + check_->problem());
        break;
      default: break;
    }
  }
  // A purchase, a gift or a level's pay that the save could not keep is undone in memory: the
  // boards go back to the balances that are kept.
  if (platform::SettingsStore* store = world().settings()) {
    // The stored balances may have moved back without passing through `AddCoin` or `UseCoin`, so
    // the boards have to read them again here.
    store->OnRolledBack.Connect(*this, [this] { ShowStoredBalances(); });
  }
  // Sets the text and the target widths. The sizes are then copied straight from the targets, so
  // the boards start at their proper width instead of easing to it over the first frames.
  SetBoardText(kCoinBoard, Coin());
  SetBoardText(kGemBoard, Gem());
  if (platform::UiRect* board = CoinBoardTransform.Get()) board->sizeDelta.x = coinBoardTargetX;
  if (platform::UiRect* board = GemBoardTransform.Get()) board->sizeDelta.x = gemBoardTargetX;
  _currentState = VisibilityState::IsHidden;
  if (platform::Animator* animator = BaseAnimator.Get()) animator->SetBool("IsShowen", false);

  Probe("coins", [this] { return platform::Json(static_cast<int64_t>(Coin())); });
  Probe("gems", [this] { return platform::Json(static_cast<int64_t>(Gem())); });
  // The board number trails the balance while a count runs, which is why the two have separate
  // probes.
  Probe("coins.board", [this] { return platform::Json(static_cast<int64_t>(CoinBoardNumber())); });
  Probe("gems.board", [this] { return platform::Json(static_cast<int64_t>(GemBoardNumber())); });
  Probe("coins.shown", [this] { return platform::Json(IsVisible()); });
  Probe("coins.check", [this] { return verdict_ ? platform::Json(VerdictName(*verdict_)) : platform::Json(); });
  // A grant's number is preferred over a charge's when both slots are taken. The probe is null
  // while the chosen number is not up.
  Probe("coins.floating", [this] {
    const CoinSystem_AddNumber* n = AN_AC.Get() ? AN_AC.Get() : AN_UC.Get();
    return n && n->IsUp() ? platform::Json(static_cast<int64_t>(n->number())) : platform::Json();
  });
  Probe("coins.discountBoard", [this] {
    const platform::Object* board = DiscountBoard.Get();
    return board && board->activeSelf() && DiscountBoardText ? platform::Json(DiscountBoardText->text) : platform::Json();
  });
}

void CoinSystem::OnStarted() {
  // The board starts hidden, so the factor read below only has to be applied when it is under 1.
  if (platform::Object* board = DiscountBoard.Get()) board->SetActive(false);
  // The backend's price factor, now and whenever it is read again.
  if (online::ServerSystem* server = online::ServerSystem::Instance()) {
    // The signal covers later readings; the direct check after it covers a factor the server read
    // before this component started.
    server->OnDiscountPrice.Connect(*this, [this](float factor) { OnDiscountPrice(factor); });
    if (server->GetDiscount() < 1) OnDiscountPrice(server->GetDiscount());
  }
}

void CoinSystem::OnDestroyed() { core::StoryHooks::UnregisterCoins(this); }

// ---- Balances ----

int32_t CoinSystem::Coin() const {
  return check_ ? check_->Read() : core::UserData::GetInt(COIN_PREFS_NAME, kStartCoins);
}

bool CoinSystem::StoreCoin(int32_t value) {
  return check_ ? check_->Write(value) : core::UserData::SetInt(COIN_PREFS_NAME, value);
}

int32_t CoinSystem::Gem() const { return core::UserData::GetInt(GEM_PREFS_NAME, kStartGems); }
bool CoinSystem::StoreGem(int32_t value) { return core::UserData::SetInt(GEM_PREFS_NAME, value); }

// A grant or charge the save refuses changes nothing and shows nothing; the store's own notice
// tells the player that progress is not being kept, and a charge answers false.
bool CoinSystem::AddCoin(int32_t value, bool mute) {
  // `before` is taken ahead of the write because both the count and the floating number need the
  // old balance. `mute` silences the sound only; the board still counts.
  const int32_t before = Coin();
  if (!StoreCoin(Saturated(int64_t{before} + value))) return false;
  // Reports the amount asked for, while the board shows the difference between the stored
  // balances. The two differ when the sum was clamped.
  ReportGrant(CurrencyType::Coin, value);
  ShowChange(kCoinBoard, before, Coin(), !mute, AN_AC);
  return true;
}

void CoinSystem::AddGem(int32_t value) {
  const int32_t before = Gem();
  if (!StoreGem(Saturated(int64_t{before} + value))) return;
  ReportGrant(CurrencyType::Gem, value);
  ShowChange(kGemBoard, before, Gem(), true, AN_AG);
}

void CoinSystem::UseCoin(int32_t value, bool showStoreNotEnough, std::function<void(bool)> onResult) {
  const int32_t before = Coin();
  // A charge equal to the balance goes through: 50 coins pay a price of 50 and leave 0, while a
  // price of 51 gives -1 and is refused. The subtraction is done in 64 bits so that it cannot
  // wrap.
  if (int64_t{before} - value < 0) {
    RefuseCharge(CurrencyType::Coin, showStoreNotEnough, onResult);
    return;
  }
  // The balance was sufficient but the save refused the write, so the caller hears false and no
  // shop or notice is opened from here.
  if (!StoreCoin(Saturated(int64_t{before} - value))) {
    if (onResult) onResult(false);
    return;
  }
  ShowChange(kCoinBoard, before, Coin(), true, AN_UC);
  // Called last, so the callback already finds the new balance stored and its change on the board.
  if (onResult) onResult(true);
}

void CoinSystem::UseGem(int32_t value, bool showStoreNotEnough, std::function<void(bool)> onResult) {
  const int32_t before = Gem();
  // Same rule as for coins: the balance may reach 0 but a charge may not take it below.
  if (int64_t{before} - value < 0) {
    RefuseCharge(CurrencyType::Gem, showStoreNotEnough, onResult);
    return;
  }
  if (!StoreGem(Saturated(int64_t{before} - value))) {
    if (onResult) onResult(false);
    return;
  }
  ShowChange(kGemBoard, before, Gem(), true, AN_UG);
  if (onResult) onResult(true);
}

void CoinSystem::ShowStoredBalances() {
  // Running counts are dropped first; otherwise the next frame would write a counted value over
  // the restored one. Their completion callbacks are dropped with them.
  Lerps.clear();
  SetBoardText(kCoinBoard, Coin());
  SetBoardText(kGemBoard, Gem());
}

void CoinSystem::RefuseCharge(CurrencyType currency, bool showStoreNotEnough,
                              const std::function<void(bool)>& onResult) {
  // The caller hears first, so the shop (or the notice) comes up over whatever it does next.
  if (onResult) onResult(false);
  if (showStoreNotEnough) {
    OpenShop(currency, currency == CurrencyType::Coin ? NotEnoughCoinLine : NotEnoughGemLine);
  }
}

// With a shop registered only the tab matters and `refusalLine` is not shown. Without one, a
// refused charge gives its own line plus the closed line, and a tap on a board, which passes an
// empty line, gives the closed line alone.
void CoinSystem::OpenShop(CurrencyType tab, const std::string& refusalLine) {
  if (shop_) {
    shop_->ShowTab(tab);
    return;
  }
  // No shop in this build yet: the player is told why nothing opens.
  ui::MessageBox* box = ui::MessageBox::Instance();
  if (!box) {
    platform::Log("CoinSystem: no shop and no message box; the refusal is not shown");
    return;
  }
  if (refusalLine.empty()) {
    box->ShowMessage(ShopClosedLine, "", nullptr);
  } else {
    box->ShowMessage(refusalLine, ShopClosedLine, nullptr);
  }
}

void CoinSystem::OnClickCoinBoard() { OpenShop(CurrencyType::Coin, ""); }
void CoinSystem::OnClickGemBoard() { OpenShop(CurrencyType::Gem, ""); }

void CoinSystem::ReportGrant(CurrencyType currency, int32_t value) {
  if (online::EventCollector* collector = online::EventCollector::Instance()) {
    collector->AddCurrency(currency, online::EventCollector::ResourceItem::Reward, value, "none");
  }
}

// ---- The boards ----

void CoinSystem::ShowChange(Board board, int32_t before, int32_t after, bool playSound,
                            platform::ComponentRef<CoinSystem_AddNumber>& slot) {
  // A hidden board takes the new number at once, with no sound, count or floating number.
  if (_currentState == VisibilityState::IsHidden) {
    SetBoardText(board, after);
    return;
  }
  if (playSound) {
    if (platform::AudioPlayer* sfx = Sfx.Get()) sfx->Play();
  }
  goLerp(board, before, after, nullptr);
  // A slot keeps its number until that number's animation ends, so a second change of the same
  // kind reuses the label and its amount is added. Grants of 50 and 30 close together read as +80.
  if (!slot.Get()) {
    CoinSystem_AddNumber* free = GetFree();
    // With every label busy the change gets no floating number, but the count started above still
    // runs.
    if (!free) return;
    slot = platform::ComponentRef<CoinSystem_AddNumber>(free);
  }
  // The callback outlives this call, so `slot` must refer to a member such as `AN_AC`, never a
  // local. The watch keeps the callback from writing into that member after the component is gone.
  auto* slotField = &slot;
  const platform::ObjectRef anchor = board == kCoinBoard ? CoinBoardEndTransform : GemBoardEndTransform;
  slot->Active(after - before, anchor, [slotField, watch = Watch()] {
    if (!watch.expired()) *slotField = {};
  });
}

CoinSystem_AddNumber* CoinSystem::GetFree() const {
  for (const auto& ref : AddNumbers) {
    CoinSystem_AddNumber* number = ref.Get();
    if (number && !number->IsUp()) return number;
  }
  return nullptr;
}

void CoinSystem::goLerp(int32_t index, int32_t start, int32_t end, std::function<void()> result) {
  // A stopped clock gives a count no frame time to advance on, so the final number is written
  // directly.
  if (world().clock().timeScale() <= 0) {
    SetBoardText(index, end);
    return;
  }
  // One count per board: two would write different numbers to the same label in one frame. The
  // newer one replaces the older, whose callback is dropped.
  std::erase_if(Lerps, [index](const lerpClass& l) { return l.index == index; });
  lerpClass lerp;
  lerp.index = index;
  lerp.lerpStart = start;
  lerp.lerpTarget = end;
  lerp.lerpCurrent = start;
  lerp.goLerp_result = std::move(result);
  Lerps.push_back(std::move(lerp));
}

void CoinSystem::OnFrame() {
#ifndef NDEBUG
  // Development builds only: money for trying things out.
  if (world().input().WasKeyPressed("LeftAlt")) AddCoin(1000, false);
  if (world().input().WasKeyPressed("RightControl")) AddGem(1000);
#endif
  const double scale = world().clock().timeScale();
  // Undoes the time scale in the frame time: at scale 0.5 the ratio is 2, so a scaled 0.01 s
  // counts as 0.02 s. A scale of 0 would divide by zero and uses 1 instead.
  timeScaleRatio = scale > 0 ? static_cast<float>(1 / scale) : 1;
  // The boards are read in real time: a slowed game does not slow its count.
  const float dt = static_cast<float>(world().clock().frameTime()) * timeScaleRatio;
  // A completion callback may start another count, so the list is walked by index.
  for (size_t i = 0; i < Lerps.size(); ++i) {
    if (Lerps[i].isDone) continue;
    lerpClass& l = Lerps[i];
    l.lerpT += dt;
    // A duration of zero or less finishes the count on its first frame instead of dividing by it.
    l.lerpF = LerpDuration > 0 ? l.lerpT / LerpDuration : 1;
    const int32_t index = l.index;
    if (l.lerpF < 1) {
      const double f = std::clamp(l.lerpF, 0.0f, 1.0f);
      // The difference is taken in double so that distant balances cannot overflow. Counting from
      // 1,000 to 1,050 over 1 second, a quarter of a second gives 1,012.5, shown as 1,012.
      l.lerpCurrent = core::RoundHalfToEven(l.lerpStart + (static_cast<double>(l.lerpTarget) - l.lerpStart) * f);
      SetBoardText(index, l.lerpCurrent);
    } else {
      l.lerpCurrent = l.lerpTarget;
      l.isDone = true;
      SetBoardText(index, l.lerpCurrent);
      // The callback is moved out before it runs, because a count it starts can erase or
      // reallocate the entries of `Lerps`. `l` must not be used after this call.
      if (auto result = std::move(Lerps[i].goLerp_result)) result();
    }
  }
  // Finished entries are removed only after the walk, so the loop itself does not shift the
  // indices it is using.
  std::erase_if(Lerps, [](const lerpClass& l) { return l.isDone; });
  MoveBoardWidth(CoinBoardTransform.Get(), coinBoardTargetX, dt);
  MoveBoardWidth(GemBoardTransform.Get(), gemBoardTargetX, dt);
}

// Sets the label at once but only the target of the width. With the default sizes "1,250" needs 5
// × 24 = 120 and is raised to the minimum of 150, while "1,000,000" needs 216.
void CoinSystem::SetBoardText(int32_t index, int32_t value) {
  boardNumbers_[index] = value;
  const std::string text = core::MathHelper::GetStringWithComma(value);
  // Digits, commas and a minus sign: one byte a character.
  const float width = std::min(BoardMaxSize, std::max(BoardMinSize, EechLetterSize * static_cast<float>(text.size())));
  if (index == kCoinBoard) {
    if (platform::Text* label = CoinText.Get()) label->SetText(text);
    coinBoardTargetX = width;
  } else {
    if (platform::Text* label = GemText.Get()) label->SetText(text);
    gemBoardTargetX = width;
  }
}

void CoinSystem::MoveBoardWidth(platform::UiRect* board, float target, float dt) {
  if (!board || std::abs(board->sizeDelta.x - target) <= 1) return;
  // Covers a share of the remaining distance each frame: at 0.02 s that is a tenth, so a board
  // going from 150 to 250 first moves 10. The clamp stops a frame longer than 0.2 s from
  // overshooting.
  board->sizeDelta.x += (target - board->sizeDelta.x) * std::clamp(dt * 5, 0.0f, 1.0f);
}

// ---- Discount and visibility ----

void CoinSystem::OnDiscountPrice(float factor) {
  _discount = factor;
  platform::Object* board = DiscountBoard.Get();
  // Written as a negation so that a factor that is not a number hides the board too.
  if (!(factor < 1)) {
    if (board) board->SetActive(false);
    return;
  }
  char percent[32];
  // A factor of 0.75 gives "25". Seven significant digits hide the small float error of the
  // subtraction, and `%g` drops trailing zeros.
  std::snprintf(percent, sizeof percent, "%.7g", static_cast<double>((1 - factor) * 100.0f));
  if (platform::Text* text = DiscountBoardText.Get()) text->SetText(std::string(kDiscountWord) + percent);
  if (board) board->SetActive(true);
}

void CoinSystem::SetState(VisibilityState state, bool click) {
  // Only a real change clicks; setting the current state again is silent but still writes the
  // animator's flag.
  if (click && state != _currentState) {
    if (ui::MainMusic* music = ui::MainMusic::Instance()) music->Click();
  }
  _currentState = state;
  if (platform::Animator* animator = BaseAnimator.Get()) animator->SetBool("IsShowen", state == VisibilityState::IsShowen);
}

void CoinSystem::HideAtOnce() {
  // The flag is cleared before the jump, so the animator enters "Hidden" with a parameter that
  // agrees with it.
  SetState(VisibilityState::IsHidden, false);
  if (platform::Animator* animator = BaseAnimator.Get()) animator->Play("Hidden");
}

}  // namespace economy

namespace platform {
std::span<const char* const> EnumNames<economy::CoinSystem::VisibilityState>::Get() {
  // The order follows the enum's values, 0 and 1, so each name sits at the index of its value.
  static constexpr std::array<const char*, 2> kNames = {"IsShowen", "IsHidden"};
  return kNames;
}
}  // namespace platform
