#pragma once

// Faramarz's basement at the end of the tunnel, a scene on top of the street: a conversation,
// the video of what the torch finds there (not skippable), the basement as it is after, a last
// conversation; then the end event, the next checkpoint, and the ending scene, behind the black
// page ("E03_Story_Zendan", the prison yard on the day Reza walks out).

#include <string>
#include <vector>

#include "cinema/additive_base.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace beats {

class E03_Story_Zirzamin : public cinema::AdditiveBase {
 public:
  static constexpr const char* kEndingScene = "E03_Story_Zendan";

  std::string _startCon, _endCon;
  std::string _clip;
  std::vector<platform::ObjectRef> _beforeClipObjs, _afterClipObjs;
  std::string _endEvent;

  void Init() override;

  static void Describe(platform::TypeBuilder<E03_Story_Zirzamin>& t);

 private:
  platform::Routine Play();
};

}  // namespace beats
