#pragma once

// The steps every scripted beat of the story is made of (README.md in this folder lists the
// beats). A beat is a routine that reads as the writer's list: freeze, talk, wait, raise, reach,
// release. Each step does nothing, logged, when what it needs is missing (no street, no
// conversation system), so a beat played outside the street still runs to its end.
//
//   Raise(e)            adds e to the story's events unless it is there already (not automatic)
//   ReachCheckPoint()   the story's next checkpoint, without reloading the street
//   Freeze(), UnFreeze() the street's nested freeze of the character
//   co_await Talk(path) a conversation asset; resumes when it ends, whatever its result (a
//                        refused conversation goes straight on)
//   co_await PlayScene(name, start, end) a scene on top of the street through the story
//                        controller, with the loading page's texts; resumes with its result

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace beats {

void Raise(const std::string& event);
// Adds the event even when it is there already (the generic scripted scene's end events).
void RaiseAlways(const std::string& event);
bool EventExists(const std::string& event);
void ReachCheckPoint();
void Freeze();
void UnFreeze();

platform::Routine Talk(std::string conversation);
platform::Routine PlayScene(std::string name, std::string startMessage, std::string endMessage, bool* result = nullptr);

// The named bool of an animator, when the animator is set.
void SetFlag(platform::ComponentRef<platform::Animator>& animator, const char* name, bool value);
// Plays the player's clip when the player is set; answers the clip's length in seconds (0 without one).
double PlaySound(platform::ComponentRef<platform::AudioPlayer>& player);

}  // namespace beats
