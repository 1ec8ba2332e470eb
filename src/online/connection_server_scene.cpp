#include "online/connection_server_scene.h"

#include "core/scenes.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace online {

KUCHEH_COMPONENT(ConnectionServerScene);

void ConnectionServerScene::Start() {
  if (!RunBaseStart()) return;
  Connect();
}

bool ConnectionServerScene::ErrorShown() const {
  const platform::Object* page = ErrorPage.Get();
  return page && page->activeSelf();
}

void ConnectionServerScene::Connect() {
  if (_leaving) return;
  SetShown(ConnectingObj, true);
  SetShown(ErrorPage, false);
  ServerSystem* system = ServerSystem::Instance();
  auto alive = Watch();
  auto onError = [this, alive](ServerSystem::Error error) {
    if (alive.expired()) return;
    SetShown(ConnectingObj, false);
    SetShown(ErrorPage, true);
    if (platform::Text* text = ErrorText.Get()) {
      text->SetText(error == ServerSystem::Error::NoInternet ? kNoInternetText : kFailedToConnectText);
    }
  };
  if (!system) {
    platform::Log("ConnectionServerScene: no backend connection in this run");
    onError(ServerSystem::Error::FailedToConnect);
    return;
  }
  system->Connect(
      [this, alive] {
        if (alive.expired()) return;
        SetShown(ConnectingObj, false);
        SetShown(ErrorPage, false);
        OnContinueClick();
      },
      onError);
}

void ConnectionServerScene::OnContinueClick() {
  if (_leaving) return;
  _leaving = true;
  // Once a run, on the way in: the check reads the remote configuration in use (the one just
  // fetched, or the one kept from the last run) and a forced version seen before, so it also
  // runs when the player goes on without the connection. With no update it shows nothing.
  if (ServerSystem* system = ServerSystem::Instance()) system->CheckForUpdate();
  core::Scenes::Load(core::SceneEnum::Menu, true);
}

void ConnectionServerScene::OnFrame() {
  const platform::Input& input = world().input();
  if (ErrorShown() && (input.WasKeyPressed("Return") || input.WasKeyPressed("Space"))) Connect();
}

}  // namespace online
