#pragma once

// The pool of floating markers of the street's tap zones. A zone that comes up asks for a marker
// and a zone that goes gives its marker back. The pool is authored (a fixed number of markers);
// a zone that comes up while every marker is in use waits in `_reserveList` and takes the first
// marker that frees up, so no active zone is left without a way to be tapped.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace street {

class InteractivePoint;
class Story_IPVisual;

class Story_IPManager : public platform::Component, public platform::Singleton<Story_IPManager> {
 public:
  std::vector<platform::ComponentRef<Story_IPVisual>> Visuals;
  std::vector<Story_IPVisual*> ActiveVisuals;
  // Zones waiting for a marker, oldest first.
  std::vector<platform::ComponentRef<InteractivePoint>> _reserveList;
  int32_t EnableCount = 0;
  int32_t DisableCount = 0;

  Story_IPVisual* GetFreeVisual() const;
  void OnEnableIP(InteractivePoint* ip);
  void OnDisableIP(InteractivePoint* ip);
  bool CanClick() const;
  bool IsWaiting(const InteractivePoint* ip) const;

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Story_IPManager>& t) { t.Field("Visuals", &Story_IPManager::Visuals); }

 private:
  void GiveFreedMarkers();
};

}  // namespace street
