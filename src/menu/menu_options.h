#pragma once

// The options page of the main menu: the version line, the music and dialogue switches (on
// means it plays; the setting is the main manager's and stays in the save) and the way to the
// credits.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace menu {

class Menu_Options : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ComponentRef<platform::Text> _versionText;
  platform::ComponentRef<platform::Toggle> _musicToggle;
  platform::ComponentRef<platform::Toggle> _dialogueToggle;

  void Active();
  void Deactive();
  void OnMusicToggleClick();
  void OnDialoguesToggleClick();
  void OnCreditsClick();

  // "Version: <version> - <title id>KV3<player id>", or "Version: <version> - offline" while
  // the game has no backend session (both identifiers empty).
  static std::string VersionLine(const std::string& version, const std::string& titleId, const std::string& playerId);

  static void Describe(platform::TypeBuilder<Menu_Options>& t) {
    t.Field("_obj", &Menu_Options::_obj);
    t.Field("_versionText", &Menu_Options::_versionText);
    t.Field("_musicToggle", &Menu_Options::_musicToggle);
    t.Field("_dialogueToggle", &Menu_Options::_dialogueToggle);
    t.Operation("Active", &Menu_Options::Active);
    t.Operation("Deactive", &Menu_Options::Deactive);
    t.Operation("OnMusicToggleClick", &Menu_Options::OnMusicToggleClick);
    t.Operation("OnDialoguesToggleClick", &Menu_Options::OnDialoguesToggleClick);
    t.Operation("OnCreditsClick", &Menu_Options::OnCreditsClick);
  }
};

}  // namespace menu
