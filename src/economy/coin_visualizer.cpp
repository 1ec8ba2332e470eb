/*
 * Sends a stream of pooled coins across the UI from a start point to a target and tells the caller
 * when the first one arrives. The entry points reduce their start to a canvas position and meet in
 * `ShowCoinFromUI`, which files the callback under the flight's id and starts `Spawn`. That
 * routine launches free coins one at a time, and each reports back to `Arrived` with the id.
 */
#include "economy/coin_visualizer.h"

#include "economy/coin_system.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/ui/canvas_space.h"
#include "platform/world.h"

namespace economy {

KUCHEH_COMPONENT(CoinVisualizer);

void CoinVisualizer::Describe(platform::TypeBuilder<CoinVisualizer>& t) {
  t.Field("Coins", &CoinVisualizer::Coins);
  t.Field("SpawnDelay", &CoinVisualizer::SpawnDelay);
  t.Field("MoveDuration", &CoinVisualizer::MoveDuration);
}

void CoinVisualizer::OnCreated() {
  Claim();
  Probe("coins.flying", [this] { return platform::Json(static_cast<int64_t>(Flying())); });
}

int32_t CoinVisualizer::Flying() const {
  int32_t n = 0;
  for (const auto& ref : Coins) {
    if (const CoinVisualizer_Coin* coin = ref.Get(); coin && !coin->IsFree()) ++n;
  }
  return n;
}

// Null when every coin is in flight; `Spawn` then goes without.
CoinVisualizer_Coin* CoinVisualizer::GetFreeCoin() const {
  for (const auto& ref : Coins) {
    if (CoinVisualizer_Coin* coin = ref.Get(); coin && coin->IsFree()) return coin;
  }
  return nullptr;
}

platform::Vec2 CoinVisualizer::worldToUISpace(platform::Vec3 worldPos) const {
  const platform::Camera* camera = platform::Camera::Main(world());
  // With no main camera there is nothing to project through, so coins start from the middle of the
  // canvas.
  if (!camera) return platform::CanvasSpace::Size() * 0.5f;
  const platform::Vec3 screen = camera->WorldToScreen(worldPos);
  return platform::CanvasSpace::FromScreen({screen.x, screen.y});
}

void CoinVisualizer::FlyToCoinBoard(const platform::Object& from, int32_t count) {
  CoinVisualizer* visualizer = Instance();
  const CoinSystem* coins = CoinSystem::Instance();
  if (!visualizer || !coins || count <= 0) return;
  const std::optional<platform::Vec2> start = CanvasCentre(from);
  if (!start || !coins->GetWorldCoinPos().Get()) return;
  // The counter gives each flight its own id, so overlapping flights do not replace each other's
  // entry.
  visualizer->ShowCoinFromUI("to the board " + std::to_string(++visualizer->flights_), *start, coins->GetWorldCoinPos(),
                             count, nullptr);
}

void CoinVisualizer::ShowCoin(const std::string& id, platform::Vec3 startWorldPos, platform::ObjectRef target,
                              int32_t count, std::function<void()> onArrived) {
  ShowCoinFromUI(id, worldToUISpace(startWorldPos), target, count, std::move(onArrived));
}

void CoinVisualizer::ShowCoinFromUI(const std::string& id, platform::Vec2 uiPos, platform::ObjectRef target,
                                    int32_t count, std::function<void()> onArrived) {
  // Registered even for a flight of no coins, whose callback then never runs.
  _showCoinDic[id] = std::move(onArrived);
  currentCount = count;
  StartRoutine(Spawn(id, uiPos, target, count));
}

// The id is taken by value because the routine runs on after its caller has returned.
platform::Routine CoinVisualizer::Spawn(std::string id, platform::Vec2 start, platform::ObjectRef target, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // The wait precedes every coin, the first included: a delay of 0.1 s and three coins launch at
    // 0.1, 0.2 and 0.3 s.
    co_await platform::WaitReal(SpawnDelay);
    CoinVisualizer_Coin* coin = GetFreeCoin();
    // A coin that finds the pool empty is skipped, not retried, so a flight may show fewer than
    // `count`.
    if (!coin) continue;
    coin->Active(id, start, target, MoveDuration, [this, watch = Watch()](const std::string& arrived) {
      if (!watch.expired()) Arrived(arrived);
    });
  }
}

void CoinVisualizer::Arrived(const std::string& id) {
  auto it = _showCoinDic.find(id);
  // Later coins of a flight end here, since the first arrival removed the entry.
  if (it == _showCoinDic.end()) return;
  std::function<void()> callback = std::move(it->second);
  // Erased before the call, so the callback can start a new flight under the same id without
  // losing its entry.
  _showCoinDic.erase(it);
  if (callback) callback();
}

}  // namespace economy
