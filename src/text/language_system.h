#pragma once

// Gives a scene the word tables: once started, MyStringTable is the game's table.

#include "platform/component.h"
#include "platform/type_registry.h"
#include "text/string_table.h"

namespace text {

class LanguageSystem : public platform::Component {
 public:
  StringTable* MyStringTable = nullptr;

  void OnStarted() override { MyStringTable = &StringTable::Instance(); }
};

}  // namespace text
