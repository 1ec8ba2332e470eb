#pragma once

// A fork of the story on a question Reza asked or did not ask: while question `Index` of the
// set `Set` is marked asked in the save, the objects of `Asked` are shown and those of
// `NotAsked` hidden, and the other way round otherwise. The marks last across runs, so a fork
// holds after a restart; they are cleared when that part of the story is played again. Looked
// at when the fork is switched on and whenever a question dialogue ends. The content check
// names a set that cannot be read and an index it does not have.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace beats {

class QuestionBranch : public platform::Component {
 public:
  std::string Set;  // "questions/Ep1_Javad"
  int32_t Index = 0;
  std::vector<platform::ObjectRef> Asked;
  std::vector<platform::ObjectRef> NotAsked;

  // Whether the question is marked asked now (false when the set cannot be read).
  bool IsAsked() const;
  void Refresh();

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<QuestionBranch>& t);

 private:
  platform::Connection ended_;
};

}  // namespace beats
