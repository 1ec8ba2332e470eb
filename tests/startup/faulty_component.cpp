// A build of `kucheh` with a scene beat that throws a moment after it starts: a scripted run of
// it must fail, naming the beat, instead of passing.

#include <stdexcept>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace faulty {

class FaultyBeat : public platform::Component {
 public:
  void OnStarted() override { StartRoutine(Play()); }

 private:
  static platform::Routine Play() {
    co_await platform::Wait(0.2);
    throw std::runtime_error("beat boom");
  }
};
KUCHEH_COMPONENT(FaultyBeat);

}  // namespace faulty
