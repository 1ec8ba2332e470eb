#pragma once

// Shows the coin and gem boards for as long as its object is active: a screen that shows the
// balances (the street, the menu's second page) carries one. When the object goes (switched off,
// or its scene replaced) the boards are hidden again, quietly, since no tap made them go; with its
// scene they go at once, so no frame of the next scene shows them.

#include "platform/component.h"
#include "platform/type_registry.h"

namespace economy {

class CoinBoardsShown : public platform::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace economy
