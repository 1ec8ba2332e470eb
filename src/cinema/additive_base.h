#pragma once

// The root component of every scene loaded on top of the street (a minigame, a scripted scene).
// When it starts it registers with the AdditiveSystem (Init; an override calls the base first),
// and when the scene is over it calls EndAdditive exactly once: true when the player completed
// it. Destroying `MyObject`, the scene's root, is what takes the scene away.
//
// A subclass lists the base's fields and operations in its own Describe with DescribeBase.

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/json.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace cinema {

class AdditiveBase : public platform::Component {
 public:
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::Camera> MyCamera;

  virtual void Init();
  virtual void EndAdditive(bool isDone);
  virtual void EndAdditive();

  void OnStarted() override { Init(); }

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("MyObject", &AdditiveBase::MyObject);
    t.Field("MyCamera", &AdditiveBase::MyCamera);
    // From buttons and scripts: no argument (or false) reports not completed, true completed.
    t.Operation("EndAdditive", std::function<void(T&, const platform::Json&)>(
                                   [](T& self, const platform::Json& done) {
                                     self.EndAdditive(done.IsBool() && done.AsBool());
                                   }));
  }

  static void Describe(platform::TypeBuilder<AdditiveBase>& t) { DescribeBase(t); }
};

}  // namespace cinema
