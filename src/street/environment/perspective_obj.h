#pragma once

// Parallax for the street's layers, evaluated late in the frame, after the camera has moved.
// `Target` is what the layer answers to (the main camera's object when not set), `MyTransform`
// what moves (this object when not set).
//   PerspectiveObj           moves by (last target x − target x) × Ratio whenever the target
//                            has moved more than 0.005 since the last move;
//   PerspectiveObj_Fix       stands at startX + (startX − target x) × Ratio, clamped to
//                            MinX … MaxX (world x);
//   PerspectiveObj_FixLocal  the same in local x.
// A negative Ratio follows the camera part of the way (far layers), a positive one moves
// against it (the foreground).

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace street {

class PerspectiveBase : public platform::Component {
 public:
  platform::ObjectRef Target;
  platform::ObjectRef MyTransform;
  float Ratio = 0;

  platform::Object* FindTarget() const;
  platform::Object& Moved() const;

  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("Target", &PerspectiveBase::Target);
    t.Field("MyTransform", &PerspectiveBase::MyTransform);
    t.Field("Ratio", &PerspectiveBase::Ratio);
  }
};

class PerspectiveObj : public PerspectiveBase {
 public:
  float lastX = 0;
  float temp = 0;

  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<PerspectiveObj>& t) { DescribeBase(t); }
};

class PerspectiveObj_Fix : public PerspectiveBase {
 public:
  float MaxX = 10;
  float MinX = -10;
  float lastX = 0;
  float startX = 0;
  float temp1 = 0;
  float temp2 = 0;

  // The authoring shortcut: a range of 10 either side of where the layer stands now.
  void SetRange();
  void OnStarted() override;
  void OnLateFrame() override { Apply(); }

  template <typename T>
  static void DescribeFix(platform::TypeBuilder<T>& t) {
    DescribeBase(t);
    t.Field("MaxX", &PerspectiveObj_Fix::MaxX);
    t.Field("MinX", &PerspectiveObj_Fix::MinX);
    t.Operation("SetRange", &PerspectiveObj_Fix::SetRange);
  }
  static void Describe(platform::TypeBuilder<PerspectiveObj_Fix>& t) { DescribeFix(t); }

 protected:
  virtual float OwnX() const;
  virtual void PutX(float x);
  void Apply();
};

class PerspectiveObj_FixLocal : public PerspectiveObj_Fix {
 public:
  static void Describe(platform::TypeBuilder<PerspectiveObj_FixLocal>& t) { DescribeFix(t); }

 protected:
  float OwnX() const override;
  void PutX(float x) override;
};

}  // namespace street
