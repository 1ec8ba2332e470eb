#pragma once

// The story's short beats in the street, each bound to a zone's actions or to the street's
// start (docs/story.md says where each plays):
//   C21               a sound as Reza reaches a place, and its event (the knock behind the door)
//   E01_StartMessage  the first workday: its button sends Reza to Javad's counter; the street
//                     that comes back after a level entered from it raises its end event and
//                     moves the story on
//   E01_End           the first episode's last notice
//   E02_C19           the locked door gives way in a cloud of dust
//   E02_C33           the tape played to its end
//   E02_C35           the gun scene: Yavar draws, then breaks down
//   E02_End           the second episode marked finished, and the episode list
//   E03_C15           the ending in the prison yard: Reza walks out; the story is finished
//   Story_ConversatonTest  plays its conversation half a second after it starts (for trying one out)

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/type_registry.h"

namespace street {
class InteractivePoint;
}

namespace beats {

class C21 : public platform::Component {
 public:
  platform::ComponentRef<platform::AudioPlayer> _audio;
  std::string _playEvent;
  void OnEnter();
  static void Describe(platform::TypeBuilder<C21>& t);
};

class E01_StartMessage : public platform::Component {
 public:
  std::string StartEvent, EndEvent;
  void OnPlayMarketClick();
  void OnStarted() override;
  static void Describe(platform::TypeBuilder<E01_StartMessage>& t);
};

class E01_End : public platform::Component {
 public:
  // The notice, in display form: «قسمت اول تمام شد.» and «قسمت دوم، «در و خاک»، از همین‌جا
  // شروع می‌شود.» (the second episode follows at once, so the game has no update to wait for).
  static constexpr const char* kLine1 = ".ﺪﺷ ﻡﺎﻤﺗ ﻝﻭﺍ ﺖﻤﺴﻗ";
  static constexpr const char* kLine2 = ".ﺩﻮﺷ‌ﯽﻣ ﻉﻭﺮﺷ ﺎﺟ‌ﻦﯿﻤﻫ ﺯﺍ ،«ﮎﺎﺧ ﻭ ﺭﺩ» ،ﻡﻭﺩ ﺖﻤﺴﻗ";
  void OnEnd();
  static void Describe(platform::TypeBuilder<E01_End>& t);

 private:
  platform::Routine Notice();
};

class E02_C19 : public platform::Component {
 public:
  std::string Clip;  // not used
  std::string EndEvent;
  platform::ObjectRef Dust;  // switched on: its animator plays the cloud
  platform::ObjectRef Door;
  platform::ComponentRef<street::InteractivePoint> IP;
  platform::ComponentRef<platform::AudioPlayer> Sfx;
  void Play();
  static void Describe(platform::TypeBuilder<E02_C19>& t);
};

class E02_C33 : public platform::Component {
 public:
  platform::ComponentRef<platform::AudioPlayer> Audio;
  platform::ComponentRef<street::InteractivePoint> Point;
  std::string Event;
  void OnPlay();
  static void Describe(platform::TypeBuilder<E02_C33>& t);
};

class E02_C35 : public platform::Component {
 public:
  platform::ComponentRef<street::InteractivePoint> Point;
  std::string C01, C02;
  platform::ComponentRef<platform::Animator> _gunAnimator, _yavarAnimator;
  std::string EndEvent;
  void OnPlay();
  static void Describe(platform::TypeBuilder<E02_C35>& t);

 private:
  platform::Routine Run();
};

class E02_End : public platform::Component {
 public:
  void OnEnd();
  static void Describe(platform::TypeBuilder<E02_End>& t);

 private:
  platform::Routine Leave();
};

class E03_C15 : public platform::Component {
 public:
  // «آفرین، داستان بازی رو تموم کردی!»
  static constexpr const char* kLine1 = "!ﯼﺩﺮﮐ ﻡﻮﻤﺗ ﻭﺭ ﯼﺯﺎﺑ ﻥﺎﺘﺳﺍﺩ ﻦﯾﺮﻓﺁ";
  std::string _data;
  std::string _endEvent;
  platform::ComponentRef<platform::Animator> _animator;
  void OnEnter();
  void OnEnd();
  static void Describe(platform::TypeBuilder<E03_C15>& t);

 private:
  platform::Routine Run();
};

class Story_ConversatonTest : public platform::Component {
 public:
  std::string testConversation;
  void OnStarted() override;
  static void Describe(platform::TypeBuilder<Story_ConversatonTest>& t);
};

}  // namespace beats
