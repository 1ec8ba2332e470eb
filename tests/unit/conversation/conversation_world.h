/*
 * Gives conversation tests a running world and short builders for the data they play. Line and
 * Narration make single dialogue entries, Cast joins them into a conversation with a fixed cast,
 * and the fixture then steps the world frame by frame while the test taps and looks at the two
 * panels. The system and panel pointers belong to the world, so they are valid only while it
 * lives.
 */
#pragma once

// A world on the game's assets with the conversation panels of the street (the ConversationUI
// template) and the Persian shaper, and conversations written in the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversation/conversation_data.h"
#include "conversation/conversation_system.h"
#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "text/persian_lang.h"

namespace talktest {

using conversation::ConversationData;
using conversation::ConversationSystem;
using conversation::ConversationVision;
using conversation::VisionAlign;

inline ConversationData::Dialogue Line(int avatar, VisionAlign side, std::string text, std::string face = "Normal") {
  ConversationData::Dialogue d;
  d.AvatarIndex = avatar;
  d.Vision = side;
  d.DialogueID = std::move(text);
  d.FaceModeAnim = std::move(face);
  return d;
}

// A line nobody speaks: index -1 points at no cast member, and WithoutAvatar is set along with it.
inline ConversationData::Dialogue Narration(std::string text) {
  ConversationData::Dialogue d;
  d.AvatarIndex = -1;
  d.WithoutAvatar = true;
  d.DialogueID = std::move(text);
  return d;
}

class ConversationWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  // The shaper and the panel template are both in place before the first frame, and the system is
  // looked up only after that frame has run.
  ConversationWorld() {
    platform::Screen::Reset();
    world.CreateObject("Persian")->AddComponent<text::PersianLang>();
    world.Instantiate("ConversationUI");
    world.RunFrame(kFrame);
    system = ConversationSystem::Instance();
  }
  ~ConversationWorld() override { platform::Screen::Reset(); }

  // Speaker indices 0, 1 and 2 are valid here, in the order of Avatars.
  std::shared_ptr<ConversationData> Cast(std::initializer_list<ConversationData::Dialogue> lines) {
    auto data = std::make_shared<ConversationData>();
    data->Avatars = {"Avatar_Reza", "Avatar_Javad", "Avatar_Farid"};
    data->Dialogues = lines;
    return data;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
  }
  // Rounds to the nearest frame, because the cast alone truncates: 0.5 s is about 15 frames, and a
  // quotient of 14.999 would otherwise run only 14.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  void Tap() {
    system->OnClickOnScreen();
    world.RunFrame(kFrame);
  }
  ConversationVision* Right() const { return system->RightVision.Get(); }
  ConversationVision* Left() const { return system->LeftVision.Get(); }
  bool Waiting(ConversationVision* v) const { return v->messageShowEnd; }
  // Runs until the current panel waits for a tap.
  bool RunToWaiting(int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      // No current panel counts as not waiting yet, so the loop goes on. The check comes before
      // the frame, so a panel that already waits costs no frame.
      if (ConversationVision* v = system->currentVision(); v && v->messageShowEnd) return true;
      world.RunFrame(kFrame);
    }
    return false;
  }

  // Owns everything the tests point at, including the object behind system.
  platform::World world;
  ConversationSystem* system = nullptr;
};

}  // namespace talktest
