/*
 * Lends a fixed set of markers to the zones that ask and queues the rest. A marker is free when it
 * is not in `ActiveVisuals`, so each Active call is paired with an insertion and each Deactive
 * with a removal. Disabling a zone frees its marker and at once serves the queue.
 */
#include "street/zones/story_ip_manager.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/object.h"
#include "platform/state_name.h"
#include "street/controller/story_gameplay.h"
#include "street/zones/interactive_point.h"
#include "street/zones/story_ip_visual.h"

namespace street {

KUCHEH_COMPONENT(Story_IPManager);

void Story_IPManager::OnCreated() {
  Claim();
  Probe("zones.markers", [this] {
    platform::Json::Items names;
    for (const Story_IPVisual* v : ActiveVisuals) {
      if (v->MyPoint) names.emplace_back(v->MyPoint->object().name());
    }
    return platform::Json(std::move(names));
  });
  Probe("zone.current", [] {
    Story_GamePlay* story = Story_GamePlay::Instance();
    // The current zone can be another kind of StoryZone; the cast then gives null, and so does the
    // probe.
    auto* point = story ? dynamic_cast<InteractivePoint*>(story->CurrentPoint) : nullptr;
    return platform::NameOrNull(point);
  });
}

// Zones switched on while the scene loaded, before this pool existed, get their markers now.
void Story_IPManager::OnStarted() {
  // Zones that already have a marker or a place in the queue are passed over by OnEnableIP.
  for (InteractivePoint* ip : world().FindComponents<InteractivePoint>()) {
    if (!ip->IsTrigger && ip->enabled()) OnEnableIP(ip);
  }
}

// Takes the first free marker in authored order. One still playing its going animation already
// counts as free, so Active must be able to restart it.
Story_IPVisual* Story_IPManager::GetFreeVisual() const {
  for (const auto& ref : Visuals) {
    Story_IPVisual* v = ref.Get();
    if (v && std::find(ActiveVisuals.begin(), ActiveVisuals.end(), v) == ActiveVisuals.end()) return v;
  }
  return nullptr;
}

bool Story_IPManager::IsWaiting(const InteractivePoint* ip) const {
  return std::any_of(_reserveList.begin(), _reserveList.end(), [ip](const auto& r) { return r.Get() == ip; });
}

void Story_IPManager::OnEnableIP(InteractivePoint* ip) {
  if (!ip) return;
  // Enabling and starting both ask; one marker per zone.
  if ((ip->Visual && ip->Visual->IsActive && ip->Visual->MyPoint == ip) || IsWaiting(ip)) return;
  // Counts accepted requests, including those that end up waiting.
  EnableCount += 1;
  Story_IPVisual* marker = GetFreeVisual();
  if (!marker) {
    _reserveList.emplace_back(ip);
    return;
  }
  marker->Active(ip->GetPos(), ip);
  // Without this entry GetFreeVisual would hand the same marker to the next zone.
  ActiveVisuals.push_back(marker);
}

// With two markers and zones A, B and C, C waits; when A goes, its marker passes to C in the same
// call. Queue entries whose zone no longer exists are dropped along the way.
void Story_IPManager::OnDisableIP(InteractivePoint* ip) {
  std::erase_if(_reserveList, [ip](const auto& r) { return r.Get() == ip || !r.Get(); });
  for (auto it = ActiveVisuals.begin(); it != ActiveVisuals.end();) {
    if ((*it)->MyPoint == ip) {
      (*it)->Deactive();
      it = ActiveVisuals.erase(it);
    } else {
      ++it;
    }
  }
  if (ip && ip->Visual && ip->Visual->MyPoint == ip) ip->Visual = nullptr;
  GiveFreedMarkers();
}

void Story_IPManager::GiveFreedMarkers() {
  while (!_reserveList.empty()) {
    Story_IPVisual* marker = GetFreeVisual();
    // Checked before the queue is touched, so a zone does not lose its place when no marker is
    // free.
    if (!marker) return;
    InteractivePoint* ip = _reserveList.front().Get();
    _reserveList.erase(_reserveList.begin());
    // An inactive zone leaves the queue without using up the marker, which the next round finds
    // free again.
    if (!ip || !ip->ActiveInScene()) continue;
    marker->Active(ip->GetPos(), ip);
    ActiveVisuals.push_back(marker);
  }
}

// With no controller the answer is no, so taps do nothing.
bool Story_IPManager::CanClick() const {
  Story_GamePlay* story = Story_GamePlay::Instance();
  return story && story->CurrentChracterState == Story_GamePlay::CharacterState::Free;
}

}  // namespace street
