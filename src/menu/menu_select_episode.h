#pragma once

// The episode list of the main menu. Opening it reads where the story stands (Episodes): the
// play button says "start episode *", "continue episode *" or, once the story is finished,
// free play; each episode's button is locked until the episode before it is finished and
// shows a tick once it is itself finished. A locked button explains why; an open one asks
// whether to restart the story from that episode's start (all later progress is lost).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "story/episodes.h"

namespace menu {

class Menu_SelectEpisode_Button : public platform::Component {
 public:
  platform::ObjectRef _lockObj;
  platform::ObjectRef _tickObj;
  bool _isLock = false;
  int32_t _index = 0;
  // The episode's name on the button.
  platform::ComponentRef<platform::Text> _nameText;

  void Active(int32_t index, bool isLock, bool isDone);
  void OnClick();

  static void Describe(platform::TypeBuilder<Menu_SelectEpisode_Button>& t) {
    t.Field("_lockObj", &Menu_SelectEpisode_Button::_lockObj);
    t.Field("_tickObj", &Menu_SelectEpisode_Button::_tickObj);
    t.Field("_isLock", &Menu_SelectEpisode_Button::_isLock);
    t.Field("_index", &Menu_SelectEpisode_Button::_index);
    t.Field("_nameText", &Menu_SelectEpisode_Button::_nameText);
    t.Operation("OnClick", &Menu_SelectEpisode_Button::OnClick);
  }
};

class Menu_SelectEpisode : public platform::Component {
 public:
  platform::ComponentRef<platform::Text> _startButtonText;
  std::string newEpisodeText;      // "*": the episode's name
  std::string contuneEpisodeText;  // "*": the episode's name
  std::string freePlayText;
  platform::ObjectRef _obj;
  std::vector<platform::ComponentRef<Menu_SelectEpisode_Button>> _buttons;
  story::Episodes::EpisodeState state;

  void Active();
  void Deactive();
  void OnClickContune();

  static void Describe(platform::TypeBuilder<Menu_SelectEpisode>& t) {
    t.Field("_startButtonText", &Menu_SelectEpisode::_startButtonText);
    t.Field("newEpisodeText", &Menu_SelectEpisode::newEpisodeText);
    t.Field("contuneEpisodeText", &Menu_SelectEpisode::contuneEpisodeText);
    t.Field("freePlayText", &Menu_SelectEpisode::freePlayText);
    t.Field("_obj", &Menu_SelectEpisode::_obj);
    t.Field("_buttons", &Menu_SelectEpisode::_buttons);
    t.Operation("Active", &Menu_SelectEpisode::Active);
    t.Operation("Deactive", &Menu_SelectEpisode::Deactive);
    t.Operation("OnClickContune", &Menu_SelectEpisode::OnClickContune);
  }
};

// Every "*" of `text` replaced by `name`.
std::string ReplaceStars(const std::string& text, const std::string& name);

}  // namespace menu
