/*
 * Trails a target along x and picks the walk or run pose from the speed the body really shows, not
 * from the authored one. Each frame OnFrame looks for the stop event, faces the target, records
 * the body in a short history, eases closer when too far off, and measures speed against the
 * oldest record. Once stopped_ is set, nothing here clears it.
 */
#include "street/people/story_npc_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "street/controller/street_parts.h"
#include "street/people/story_npc.h"

namespace street {

KUCHEH_COMPONENT(Story_NPC_Follower);

namespace {
constexpr float kWalkAbove = 0.5f;
constexpr float kRunAbove = 9.0f;

bool Raised(const std::string& name) {
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  return events && events->IsExistEvent(name);
}

bool Blank(const std::string& s) {
  // An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
  // keeps negative char values out of isspace, where they are undefined.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

platform::Object& Story_NPC_Follower::Body() const {
  if (platform::Object* body = _transform.Get()) return *body;
  return object();
}

bool Story_NPC_Follower::following() const { return !stopped_ && !Blank(_stopEvent); }

void Story_NPC_Follower::OnFrame() {
  if (stopped_ || Blank(_stopEvent)) return;
  platform::Object* target = _target.Get();
  if (!target) {
    if (StoryCharacter* character = StreetParts::Character()) target = &character->Body();
  }
  if (!target) return;
  if (Raised(_stopEvent)) {
    // For good: the event stays raised for the rest of the street's life.
    stopped_ = true;
    speed_ = 0;
    if (platform::Animator* a = _animator.Get()) {
      a->SetBool("Walk", false);
      a->SetBool("Run", false);
    }
    return;
  }
  platform::Object& body = Body();
  const float targetX = target->WorldPosition().x;
  float x = body.WorldPosition().x;
  FaceBody(body, targetX > x);

  const float now = static_cast<float>(world().clock().gameTime());
  if (!primed_) {
    // A history that begins now, so the first frames do not read a walk from the origin.
    lastPos.fill(body.WorldPosition());
    lpt.fill(now);
    primed_ = true;
  }
  // Shifts from the oldest end, so no entry is overwritten before it has been copied on.
  for (size_t i = lastPos.size() - 1; i > 0; --i) {
    lastPos[i] = lastPos[i - 1];
    lpt[i] = lpt[i - 1];
  }
  lastPos[0] = body.WorldPosition();
  lpt[0] = now;

  if (std::abs(targetX - x) > _minDistance) {
    // With the body at 4, the target at 10 and a distance of 1.5, the goal is 8.5; speed 2 and a
    // 0.02 s frame give f 0.04 and x 4.18. The clamp keeps a long frame from overshooting the
    // goal.
    const float goal = targetX > x ? targetX - _minDistance : targetX + _minDistance;
    const float f = std::clamp(_speed * static_cast<float>(world().clock().frameTime()), 0.0f, 1.0f);
    x += (goal - x) * f;
    SetWorldX(body, x);
  }
  const float span = now - lpt.back();
  // On the first frame all the times are equal, so the span is 0 and the speed reads 0.
  speed_ = span > 0 ? std::abs(lastPos.back().x - x) / span : 0;
  if (platform::Animator* a = _animator.Get()) {
    a->SetBool("Run", speed_ > kRunAbove);
    a->SetBool("Walk", speed_ > kWalkAbove);
  }
}

}  // namespace street
