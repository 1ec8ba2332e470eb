// What a minigame's frame costs beside the story street's: the street alone with the character
// walking (its ordinary frame), and each minigame loaded on top of the street as the story plays
// it (the street stays loaded under it), kept going for ever: its end counts are out of reach
// and every lit prompt is pressed as soon as it lights, so the frames cover the slow motion, the
// reactions and, in the runner, the obstacles coming and going. Run them together to compare:
//
//   build/default/bench/bench_minigame_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "minigames/mg_duel.h"
#include "minigames/minigame_dog_system.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street_world.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/story_character_move.h"

namespace {

using benchstreet::BuildStreet;
using benchstreet::kFrame;

void BM_StreetFrame(benchmark::State& state) {
  auto world = BuildStreet();
  auto* move = world->FindComponent<street::Story_CharacterMove>();
  bool right = false;
  for (auto _ : state) {
    if (!move->IsMoving()) {
      right = !right;
      move->MoveToPos(right ? 50.0f : 8.0f, {});
    }
    world->RunFrame(kFrame);
  }
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond);

// Presses whatever prompt is lit, as a player who never misses.
class Player {
 public:
  explicit Player(platform::World& world) {
    for (auto* duel : world.FindComponents<minigames::MG_Duel>()) {
      duel->_winCount = 1 << 30;
      duel->_loseCount = 1 << 30;
      duel_ = duel;
    }
    if ((runner_ = minigames::Minigame_Dog_System::Instnace())) runner_->_winCount = 1 << 30;
  }
  void Press() {
    if (duel_) {
      for (auto& move : duel_->Moves) {
        if (move.Button->isTiming) move.Button->OnClick();
      }
    }
    if (runner_) {
      for (auto* button : {runner_->_jumpButton.Get(), runner_->_cookyButton.Get()}) {
        if (button->isTiming) button->OnClick();
      }
    }
  }

 private:
  minigames::MG_Duel* duel_ = nullptr;
  minigames::Minigame_Dog_System* runner_ = nullptr;
};

void MinigameFrame(benchmark::State& state, const std::string& scene) {
  auto world = BuildStreet();
  std::string error;
  if (!world->LoadSceneNow(scene, platform::LoadMode::Additive, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world->RunFrame(kFrame);
  Player player(*world);
  int frame = 0;
  for (auto _ : state) {
    // A press now and then, late in each prompt, so slow-motion frames are part of the mix.
    if (++frame % 20 == 0) player.Press();
    world->RunFrame(kFrame);
  }
}
BENCHMARK_CAPTURE(MinigameFrame, boxing, std::string("MG_Boxing"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MinigameFrame, cafenet, std::string("MG_Cafenet"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MinigameFrame, dogRunner, std::string("Minigame_Dog"))->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
