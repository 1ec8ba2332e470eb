/*
 * Runs a workplace level: its start marks the market game as played if MainManager was armed for
 * that, and its exits go back through MainManager::PlayStory or load a scene directly.
 */
#include "core/gameplay.h"

#include "core/main_manager.h"
#include "core/scenes.h"
#include "platform/log.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(Gameplay);

namespace {

void BackToStory() {
  if (MainManager* manager = MainManager::Instance()) {
    manager->PlayStory();
  } else {
    platform::Log("Gameplay: no main manager to return to the story with");
  }
}

}  // namespace

void Gameplay::Start() {
  // When the base start refuses, the played mark stays as it was.
  if (!RunBaseStart()) return;
  if (MainManager* manager = MainManager::Instance()) {
    if (manager->checkStartMarketGame) manager->MarketGamePlayed = true;
  }
}

void Gameplay::LoadMainMenu() { BackToStory(); }

void Gameplay::LoadPrisonScene() { BackToStory(); }

void Gameplay::LoadCurrentScene() { Scenes::Load(MyScene, true); }

void Gameplay::LoadLevel(int32_t levelIndex) { world().LoadScene(levelIndex, platform::LoadMode::Replace); }

}  // namespace core
