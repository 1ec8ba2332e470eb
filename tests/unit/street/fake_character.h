#pragma once

// The story character as zones and people see it (street_parts.h), standing at an object the
// test moves, without the walking that the real one brings.

#include "platform/object.h"
#include "street/controller/street_parts.h"

namespace streettest {

class FakeCharacter : public street::StoryCharacter {
 public:
  explicit FakeCharacter(platform::Object& body) : body_(body) {
    street::StreetParts::Register(static_cast<street::StoryCharacter*>(this));
  }
  ~FakeCharacter() override { street::StreetParts::Unregister(static_cast<street::StoryCharacter*>(this)); }
  platform::Object& Body() override { return body_; }
  void Activate(platform::Vec3 position) override { body_.SetWorldPosition(position); }
  void SetForward(bool) override {}
  void StopWalking() override {}
  void DropHeldDirections() override {}
  void MoveToPos(float x, std::function<void()> arrived) override {
    body_.transform().position.x = x;
    if (arrived) arrived();
  }
  void LeftDown() override {}
  void LeftUp() override {}
  void RightDown() override {}
  void RightUp() override {}

 private:
  platform::Object& body_;
};

}  // namespace streettest
