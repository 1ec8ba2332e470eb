/*
 * Turns a list of shots into a camera view for any progress from 0 to 1. UpdateByTimeLine finds
 * the stretch between two shots that holds the progress, LerpShot blends its two ends, and Place
 * writes position, turn and zoom to the camera. Shots are read through GetPos, GetRot and GetZoom
 * at each update, so one tied to the street's camera follows it while the flight runs. The
 * authoring operations go the other way and copy the camera's view into a shot.
 */
#include "cinema/cam_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cinema/cam_clip_player.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

// Listed in the order of the enumerator values, Time 0 and Distance 1.
std::span<const char* const> platform::EnumNames<cinema::CamClip::MoveType>::Get() {
  static constexpr const char* kNames[] = {"Time", "Distance"};
  return kNames;
}

namespace cinema {

KUCHEH_COMPONENT(CamClip);

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

platform::Vec3 Lerp(platform::Vec3 a, platform::Vec3 b, float f) { return a + (b - a) * f; }

}  // namespace

float Quaternion::PlaneDegrees() const { return 2.0f * std::atan2(z, w) * kDegrees; }

Quaternion Quaternion::FromPlaneDegrees(float degrees) {
  const float half = degrees / kDegrees / 2.0f;
  return {0, 0, std::sin(half), std::cos(half)};
}

void CamClip::Describe(platform::TypeBuilder<CamClip>& t) {
  t.Field("Obj", &CamClip::Obj);
  t.Field("CamT", &CamClip::CamT);
  t.Field("Cam", &CamClip::Cam);
  t.Field("Debug_Shot", &CamClip::Debug_Shot);
  t.Field("Shots", &CamClip::Shots);
  t.Field("IsDebugTimeLine", &CamClip::IsDebugTimeLine);
  t.Field("TimeLine", &CamClip::TimeLine);
  t.Field("DistanceMode_FullTime", &CamClip::DistanceMode_FullTime);
  t.Field("StartWithBlack", &CamClip::StartWithBlack);
  t.Field("EndWithBlack", &CamClip::EndWithBlack);
  t.Field("CurrentMode", &CamClip::CurrentMode);
  t.Operation("Play", &CamClip::Play);
  t.Operation("Active", &CamClip::Active);
  t.Operation("Deactive", &CamClip::Deactive);
  t.Operation("AddShot", &CamClip::AddShot);
  t.Operation("EditShot", &CamClip::EditShot);
  t.Operation("SetShotDebug", &CamClip::SetShotDebug);
  t.Operation("UpdateByTimeLine", &CamClip::UpdateByTimeLine);
}

void CamClip::OnCreated() {
  // The clip's camera must not take the view before the clip plays. The root may be this
  // component's own object; switching it off then still leaves the clip playable, since the
  // player calls Active() on it.
  if (platform::Object* root = Obj.Get(); root && root != &object()) root->SetActive(false);
}

void CamClip::Play() {
  if (CamClipPlayer* player = CamClipPlayer::Instance()) {
    player->Play(this, {});
  } else {
    platform::Log("CamClip \"" + object().Path() + "\" has no CamClipPlayer to play it");
  }
}

void CamClip::Active() {
  if (platform::Object* root = Obj.Get()) root->SetActive(true);
}

void CamClip::Deactive() {
  if (platform::Object* root = Obj.Get()) root->SetActive(false);
}

// The clip's own camera is skipped because it is also marked main and lies deeper: while the clip
// plays, a GoToMainCamera shot would otherwise read the very view being flown. On equal depth the
// first one found stays; null means no street camera is active, and the shot getters then fall
// back to their stored values.
platform::Camera* CamClip::StoryCamera() const {
  const platform::Camera* own = Cam.Get();
  platform::Camera* best = nullptr;
  for (platform::Camera* c : world().FindComponents<platform::Camera>()) {
    if (c == own || !c->activeAndEnabled() || !c->IsMain()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

platform::Vec3 CamClip::Shot::GetPos(const CamClip& clip) const {
  if (!GoToMainCamera) return Pos;
  const platform::Camera* main = clip.StoryCamera();
  return main ? main->object().WorldPosition() : Pos;
}

Quaternion CamClip::Shot::GetRot(const CamClip& clip) const {
  if (!GoToMainCamera) return Rot;
  const platform::Camera* main = clip.StoryCamera();
  return main ? Quaternion::FromPlaneDegrees(main->object().transform().rotation.z) : Rot;
}

float CamClip::Shot::GetZoom(const CamClip& clip) const {
  if (!GoToMainCamera) return Zoom;
  const platform::Camera* main = clip.StoryCamera();
  return main ? main->orthographicSize : Zoom;
}

// The last shot's TimeToNext is not counted, as no stretch follows it: shots with 2, 3 and 1 last
// 5 seconds. Writing the bound as i + 1 keeps an empty list from wrapping below zero.
float CamClip::GetFullDuration() const {
  switch (CurrentMode) {
    case MoveType::Distance:
      return DistanceMode_FullTime;
    case MoveType::Time: {
      float sum = 0;
      for (size_t i = 0; i + 1 < Shots.size(); ++i) sum += Shots[i].TimeToNext;
      return sum;
    }
  }
  return 1;
}

// CamT wins over the camera's own object, so the object that is moved and the camera that is
// zoomed may differ.
platform::Object* CamClip::CameraObject() const {
  if (platform::Object* t = CamT.Get()) return t;
  if (const platform::Camera* cam = Cam.Get()) return &cam->object();
  return nullptr;
}

void CamClip::Place(platform::Vec3 pos, Quaternion rot, float zoom) {
  if (platform::Object* t = CameraObject()) {
    t->SetWorldPosition(pos);
    t->transform().rotation.z = rot.PlaneDegrees();
  }
  if (platform::Camera* cam = Cam.Get()) cam->SetOrthographicSize(zoom);
}

void CamClip::SetShot(const Shot& shot) { Place(shot.GetPos(*this), shot.GetRot(*this), shot.GetZoom(*this)); }

void CamClip::LerpShot(const Shot& s1, const Shot& s2, float f) {
  // The finite test comes first because clamping a NaN gives a NaN back.
  f = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
  // From 10 to 350 degrees the product below is about -0.98, so the blend turns 20 degrees through
  // 0 instead of 340 through 180.
  const Quaternion a = s1.GetRot(*this), b = s2.GetRot(*this);
  // The shorter way round: a quaternion and its negation are the same turn.
  const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (sign * b.x - a.x) * f, a.y + (sign * b.y - a.y) * f, a.z + (sign * b.z - a.z) * f,
               a.w + (sign * b.w - a.w) * f};
  // Blending the components shortens the quaternion, so it is brought back to length 1. Halfway
  // from 0 to 90 degrees, z = 0.354 and w = 0.854 become 0.383 and 0.924, which is 45 degrees. A
  // zero length is left alone to avoid dividing by it.
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length > 0) q = {q.x / length, q.y / length, q.z / length, q.w / length};
  Place(Lerp(s1.GetPos(*this), s2.GetPos(*this), f), q,
        s1.GetZoom(*this) + (s2.GetZoom(*this) - s1.GetZoom(*this)) * f);
}

// Time mode with stretches of 2 and 3 seconds at f = 0.6 gives a target of 3: the first stretch is
// passed, and the second is entered at (3 - 2) / 3, a third of the way. Lengths are measured anew
// each call because a GoToMainCamera shot may have moved.
void CamClip::UpdateByTimeLine(float f) {
  if (Shots.empty()) return;
  if (Shots.size() == 1) {
    SetShot(Shots[0]);
    return;
  }
  f = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
  _distances.clear();
  float total = 0;
  for (size_t i = 0; i + 1 < Shots.size(); ++i) {
    const float segment = CurrentMode == MoveType::Distance
                              ? (Shots[i + 1].GetPos(*this) - Shots[i].GetPos(*this)).Length()
                              : Shots[i].TimeToNext;
    // A negative time counts as zero, so the running sum never goes backwards.
    _distances.push_back(std::max(0.0f, segment));
    total += _distances.back();
  }
  const float target = f * total;
  float passed = 0;
  for (size_t i = 0; i < _distances.size(); ++i) {
    const float segment = _distances[i];
    if (target <= passed + segment) {
      // A stretch of no length (two shots in one place, or a whole clip of them) is arrived at,
      // not divided by.
      LerpShot(Shots[i], Shots[i + 1], segment > 0 ? (target - passed) / segment : 1.0f);
      return;
    }
    passed += segment;
  }
  // Rounding left the target past the sum: the flight is at its last shot.
  SetShot(Shots.back());
}

// Without a camera object or camera, the new shot keeps its default values. Debug_Shot moves to
// the new shot, so a following EditShot changes that one.
void CamClip::AddShot() {
  Shot shot;
  if (const platform::Object* t = CameraObject()) {
    shot.Pos = t->WorldPosition();
    shot.Rot = Quaternion::FromPlaneDegrees(t->transform().rotation.z);
  }
  if (const platform::Camera* cam = Cam.Get()) shot.Zoom = cam->orthographicSize;
  Shots.push_back(shot);
  Debug_Shot = static_cast<int32_t>(Shots.size()) - 1;
}

// Name, TimeToNext and GoToMainCamera are kept. On a GoToMainCamera shot the values stored here
// show only when no street camera is found.
void CamClip::EditShot() {
  if (Debug_Shot < 0 || static_cast<size_t>(Debug_Shot) >= Shots.size()) return;
  Shot& shot = Shots[static_cast<size_t>(Debug_Shot)];
  if (const platform::Object* t = CameraObject()) {
    shot.Pos = t->WorldPosition();
    shot.Rot = Quaternion::FromPlaneDegrees(t->transform().rotation.z);
  }
  if (const platform::Camera* cam = Cam.Get()) shot.Zoom = cam->orthographicSize;
}

void CamClip::SetShotDebug() {
  if (Debug_Shot < 0 || static_cast<size_t>(Debug_Shot) >= Shots.size()) return;
  SetShot(Shots[static_cast<size_t>(Debug_Shot)]);
}

}  // namespace cinema
