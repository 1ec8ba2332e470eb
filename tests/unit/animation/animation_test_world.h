#pragma once

// What the animation tests share: a world over tests/data/animation, a picture that records what
// animators set on it, a component that records the operations events call, and the log lines
// written meanwhile.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"
#include "platform/world.h"

namespace animtest {

class AnimTestVisual : public platform::Component, public platform::AnimatedVisual {
 public:
  platform::Color color{1, 1, 1, 1};
  int frame = 0;
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  platform::Color GetColor() const override { return color; }
  void SetColor(platform::Color c) override { color = c; }
  int GetFrame() const override { return frame; }
  void SetFrame(int f) override { frame = f; }
};

class AnimTestListener : public platform::Component {
 public:
  std::vector<std::string> notes;
  void Note(const std::string& text) { notes.push_back(text); }
  void TurnOff() { object().SetActive(false); }
  static void Describe(platform::TypeBuilder<AnimTestListener>& t) {
    t.Operation("Note", &AnimTestListener::Note);
    t.Operation("TurnOff", &AnimTestListener::TurnOff);
  }
};

// Collects log lines for the life of the fixture.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  // How many lines contain `part`.
  int Count(const std::string& part) const;

 private:
  std::vector<std::string> lines_;
  platform::LogSink previous_;
};

platform::World::Options TestWorldOptions();

}  // namespace animtest
