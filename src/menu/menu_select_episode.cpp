/*
 * Shows where the story stands and turns taps into a continued or newly started episode. Active
 * takes a snapshot of the current episode into state, words the play button from it and sets up
 * every assigned episode button; OnClickContune later acts on that same snapshot, so the page must
 * have been activated first. An episode button keeps its index and lock from its last Active and
 * decides by them what a tap does.
 */
#include "menu/menu_select_episode.h"

#include "menu/episode_texts.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "ui/message_box.h"

namespace menu {

KUCHEH_COMPONENT(Menu_SelectEpisode);
KUCHEH_COMPONENT(Menu_SelectEpisode_Button);

// Copies the text in one pass, so a star inside the name is not replaced again: "ep *" with "A*"
// gives "ep A*". Going byte by byte does not break UTF-8 text, as '*' never occurs inside a
// multi-byte character.
std::string ReplaceStars(const std::string& text, const std::string& name) {
  std::string out;
  for (char c : text) {
    if (c == '*') {
      out += name;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

story::Episodes* EpisodeList() {
  story::Episodes* episodes = story::Episodes::Instance();
  if (!episodes) platform::Log("Menu_SelectEpisode: no episode list in this scene");
  return episodes;
}

}  // namespace

void Menu_SelectEpisode_Button::Active(int32_t index, bool isLock, bool isDone) {
  _index = index;
  _isLock = isLock;
  SetShown(_lockObj, isLock);
  SetShown(_tickObj, isDone);
  story::Episodes* episodes = story::Episodes::Instance();
  platform::Text* name = _nameText.Get();
  // An index outside the list leaves the label as it was; the lock and the tick are set either
  // way.
  if (name && episodes && index >= 0 && index < static_cast<int32_t>(episodes->GameEpisodes.size())) {
    name->SetText(episodes->GameEpisodes[index].FarsiName);
  }
}

void Menu_SelectEpisode_Button::OnClick() {
  ui::MessageBox* box = ui::MessageBox::Instance();
  if (!box) {
    platform::Log("Menu_SelectEpisode_Button: no message box");
    return;
  }
  if (_isLock) {
    box->ShowMessage(texts::kLockedLine1, texts::kLockedLine2, nullptr);
    return;
  }
  story::Episodes* episodes = EpisodeList();
  if (!episodes || _index < 0 || _index >= static_cast<int32_t>(episodes->GameEpisodes.size())) return;
  // The answer comes through a callback, so it carries the number alone and looks the list up
  // again, needing neither this button nor the list seen now.
  const int32_t index = _index;
  box->AskMeessage(ReplaceStars(texts::kRestartLine1, episodes->GameEpisodes[index].FarsiName), texts::kRestartLine2,
                   [index](bool yes) {
                     if (!yes) return;
                     if (story::Episodes* list = story::Episodes::Instance()) list->StartNewEpisode(index);
                   });
}

void Menu_SelectEpisode::Active() {
  SetShown(_obj, true);
  story::Episodes* episodes = EpisodeList();
  if (!episodes) return;
  state = episodes->GetCurrentEpisode();
  if (platform::Text* caption = _startButtonText.Get()) {
    // The end of the story is tested first and wins over IsNew. The name fills the stars of
    // whichever text is chosen.
    const std::string& text = state.IsLastEpisode ? freePlayText : (state.IsNew ? newEpisodeText : contuneEpisodeText);
    caption->SetText(ReplaceStars(text, state.FarsiName));
  }
  for (int32_t i = 0; i < static_cast<int32_t>(_buttons.size()); ++i) {
    Menu_SelectEpisode_Button* button = _buttons[i].Get();
    if (!button) continue;
    const bool listed = i < static_cast<int32_t>(episodes->GameEpisodes.size());
    // A button the list has no episode for stays locked rather than pointing at nothing.
    button->Active(i, episodes->IsLocked(i), listed && episodes->GameEpisodes[i].IsDone());
  }
}

void Menu_SelectEpisode::Deactive() { SetShown(_obj, false); }

void Menu_SelectEpisode::OnClickContune() {
  story::Episodes* episodes = EpisodeList();
  if (!episodes) return;
  // A new episode is started by its index; otherwise the episode list itself decides where to
  // continue.
  if (state.IsNew) {
    episodes->StartNewEpisode(state.episodeIndex);
  } else {
    episodes->OnContuneGameClick();
  }
}

}  // namespace menu
