// A build of `kucheh` with one component type too many: a second type registered under the
// name the engine's image already has. Such a build must refuse to start.

#include "platform/component.h"
#include "platform/type_registry.h"

namespace clashing {

class Image : public platform::Component {
 public:
  int frame = 0;
  static void Describe(platform::TypeBuilder<Image>& t) { t.Field("frame", &Image::frame); }
};
KUCHEH_COMPONENT(Image);

}  // namespace clashing
