#pragma once

// What the worker's buttons talk to. A station (counter, shelf, security check) is offered the
// use button when the worker walks into it and answers whether it can be used now; a tool is
// offered the pick-up button.

namespace levels {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnInteract() = 0;
  virtual bool CanInteract() = 0;
};

// A station that reacts when the worker walks away from it (its label goes back to white).
class IInteractCancable {
 public:
  virtual ~IInteractCancable() = default;
  virtual void OnCancleInteraction() = 0;
};

class IPickable {
 public:
  virtual ~IPickable() = default;
  virtual void Pick() = 0;
  // While the tutorial is pending: whether this is the tool the tutorial asks for now.
  virtual bool OfferedInTutorial() const { return true; }
};

}  // namespace levels
