#pragma once

// What the tutorial needs of the worker's movement: to hold the worker still while a text is
// being read. The level's mover implements it.

namespace tutorial {

class TutorialMover {
 public:
  virtual ~TutorialMover() = default;
  virtual void MoverInTuturial(bool value) = 0;
};

}  // namespace tutorial
