#pragma once

// A way from the street into a scene of its own, behind the black page: the prison gate leads
// back to the ending ("E03_Story_Zendan") when the story stands at its last day in the prison,
// as it does for a player who left the ending before it was over.

#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace beats {

class Story_SceneDoor : public platform::Component {
 public:
  std::string Scene;
  void Load();
  static void Describe(platform::TypeBuilder<Story_SceneDoor>& t);
};

}  // namespace beats
