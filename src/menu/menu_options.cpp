/*
 * Fills the options page from the backend's state and the main manager's mute flags when it opens,
 * and writes a flag back when its switch is tapped. The page keeps no copy of a setting: Active
 * reads the manager, and the two toggle handlers write to it and then refresh the mixer. A switch
 * and its flag are opposites, so both directions negate. An unassigned widget is skipped without
 * stopping the others.
 */
#include "menu/menu_options.h"

#include "core/main_manager.h"
#include "menu/menu.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"

namespace menu {

KUCHEH_COMPONENT(Menu_Options);

std::string Menu_Options::VersionLine(const std::string& version, const std::string& titleId,
                                      const std::string& playerId) {
  // One identifier is enough to leave the offline form: "1.2" with "T" and no player gives
  // "Version: 1.2 - TKV3".
  if (titleId.empty() && playerId.empty()) return "Version: " + version + " - offline";
  return "Version: " + version + " - " + titleId + "KV3" + playerId;
}

void Menu_Options::Active() {
  if (platform::Object* root = _obj.Get()) root->SetActive(true);
  if (platform::Text* version = _versionText.Get()) {
    // The backend's identifiers once it is online; "offline" until then.
    const online::ServerSystem* server = online::ServerSystem::Instance();
    const bool online = server && server->CurrentState == online::ServerSystem::State::Online;
    version->SetText(VersionLine(KUCHEH_VERSION, online ? server->TitleId() : "", online ? server->BackendPlayerID : ""));
  }
  core::MainManager* manager = core::MainManager::Instance();
  // The page is already open with its version line here, so a missing manager costs only the state
  // of the switches.
  if (!manager) {
    platform::Log("Menu_Options: no main manager; the switches show nothing saved");
    return;
  }
  // Shown without acting: opening the page changes no setting.
  if (platform::Toggle* music = _musicToggle.Get()) music->SetIsOnWithoutNotify(!manager->AudioVolume_Musics_Mute());
  if (platform::Toggle* dialogue = _dialogueToggle.Get()) {
    dialogue->SetIsOnWithoutNotify(!manager->AudioVolume_Dialogues_Mute());
  }
}

void Menu_Options::Deactive() {
  if (platform::Object* root = _obj.Get()) root->SetActive(false);
}

void Menu_Options::OnMusicToggleClick() {
  core::MainManager* manager = core::MainManager::Instance();
  platform::Toggle* music = _musicToggle.Get();
  if (!manager || !music) return;
  // A switch that is on stores mute as false. The flag is stored before the mixer is refreshed.
  manager->SetAudioVolume_Musics_Mute(!music->isOn);
  manager->RefreshAudioMixer();
}

void Menu_Options::OnDialoguesToggleClick() {
  core::MainManager* manager = core::MainManager::Instance();
  platform::Toggle* dialogue = _dialogueToggle.Get();
  if (!manager || !dialogue) return;
  manager->SetAudioVolume_Dialogues_Mute(!dialogue->isOn);
  manager->RefreshAudioMixer();
}

void Menu_Options::OnCreditsClick() {
  if (Menu* menu = Menu::Instance()) menu->ShowCredits();
}

}  // namespace menu
