#pragma once

// The options page of the main menu: the version line, the music and dialogue switches (on
// means it plays; the setting is the main manager's and stays in the save), the reading
// comforts of conversations (text speed, auto-advance, text size, read aloud; kept in the save,
// conversation/reading_settings.h) and the way to the credits.
//
// Keys as well as taps: Up and Down move a highlight over the rows (`_rows`, top to bottom),
// Return, Space, Left and Right work the highlighted row's switch or button as a tap does. The
// highlight shows from the first such key on.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace menu {

class Menu_Options : public platform::Component {
 public:
  platform::ObjectRef _obj;
  platform::ComponentRef<platform::Text> _versionText;
  platform::ComponentRef<platform::Toggle> _musicToggle;
  platform::ComponentRef<platform::Toggle> _dialogueToggle;
  platform::ComponentRef<platform::Text> _speedValue;
  platform::ComponentRef<platform::Text> _autoValue;
  platform::ComponentRef<platform::Text> _sizeValue;
  platform::ComponentRef<platform::Toggle> _readAloudToggle;
  platform::ObjectRef _readAloudUnavailable;  // shown instead of the switch when nothing can speak
  std::vector<platform::ObjectRef> _rows;
  platform::ComponentRef<platform::UiRect> _highlight;

  void Active();
  void Deactive();
  void OnMusicToggleClick();
  void OnDialoguesToggleClick();
  void OnCreditsClick();
  // Each steps to the next choice and keeps it (one stored value).
  void OnTextSpeedClick();
  void OnAutoAdvanceClick();
  void OnTextSizeClick();
  void OnReadAloudToggleClick();

  // The row the keys work on, -1 before the first key.
  int highlighted() const { return highlighted_; }

  void OnFrame() override;

  // "Version: <version> - <title id>KV3<player id>", or "Version: <version> - offline" while
  // the game has no backend session (both identifiers empty).
  static std::string VersionLine(const std::string& version, const std::string& titleId, const std::string& playerId);

  static void Describe(platform::TypeBuilder<Menu_Options>& t) {
    t.Field("_obj", &Menu_Options::_obj);
    t.Field("_versionText", &Menu_Options::_versionText);
    t.Field("_musicToggle", &Menu_Options::_musicToggle);
    t.Field("_dialogueToggle", &Menu_Options::_dialogueToggle);
    t.Field("_speedValue", &Menu_Options::_speedValue);
    t.Field("_autoValue", &Menu_Options::_autoValue);
    t.Field("_sizeValue", &Menu_Options::_sizeValue);
    t.Field("_readAloudToggle", &Menu_Options::_readAloudToggle);
    t.Field("_readAloudUnavailable", &Menu_Options::_readAloudUnavailable);
    t.Field("_rows", &Menu_Options::_rows);
    t.Field("_highlight", &Menu_Options::_highlight);
    t.Operation("Active", &Menu_Options::Active);
    t.Operation("Deactive", &Menu_Options::Deactive);
    t.Operation("OnMusicToggleClick", &Menu_Options::OnMusicToggleClick);
    t.Operation("OnDialoguesToggleClick", &Menu_Options::OnDialoguesToggleClick);
    t.Operation("OnCreditsClick", &Menu_Options::OnCreditsClick);
    t.Operation("OnTextSpeedClick", &Menu_Options::OnTextSpeedClick);
    t.Operation("OnAutoAdvanceClick", &Menu_Options::OnAutoAdvanceClick);
    t.Operation("OnTextSizeClick", &Menu_Options::OnTextSizeClick);
    t.Operation("OnReadAloudToggleClick", &Menu_Options::OnReadAloudToggleClick);
  }

 private:
  void ShowReading();
  void MoveHighlight(int row);
  void PressRow(int row);
  int highlighted_ = -1;
};

}  // namespace menu
