/*
 * Keeps a street piece moving at its own speed and sends it ahead of its friend once it has been
 * passed. OnFrame moves the piece first and then tests its end, so the test uses this frame's
 * position. With the default speed of 0 the piece stands still and only the passing point moves.
 */
#include "minigames/minigame_dog_chunk.h"

#include "platform/object.h"
#include "platform/world.h"

namespace minigames {

KUCHEH_COMPONENT(Minigame_Dog_Chunk);

void Minigame_Dog_Chunk::Describe(platform::TypeBuilder<Minigame_Dog_Chunk>& t) {
  t.Field("_transform", &Minigame_Dog_Chunk::_transform);
  t.Field("_end", &Minigame_Dog_Chunk::_end);
  t.Field("_friend", &Minigame_Dog_Chunk::_friend);
  t.Field("_deactivePointTransform", &Minigame_Dog_Chunk::_deactivePointTransform);
  t.Field("_speed", &Minigame_Dog_Chunk::_speed);
}

platform::Vec3 Minigame_Dog_Chunk::GetEnd() const {
  const platform::Object* end = _end.Get();
  return end ? end->WorldPosition() : platform::Vec3{};
}

void Minigame_Dog_Chunk::GoBack() {
  platform::Object* self = _transform.Get();
  const Minigame_Dog_Chunk* other = _friend.Get();
  if (!self || !other) return;
  // Near end meets far end, so no gap opens: a friend ending at x 40 puts this piece at 40.
  self->SetWorldPosition(other->GetEnd());
}

void Minigame_Dog_Chunk::OnFrame() {
  platform::Object* self = _transform.Get();
  const platform::Object* point = _deactivePointTransform.Get();
  if (!self) return;
  platform::Vec3 p = self->WorldPosition();
  p.x += _speed * static_cast<float>(world().clock().frameTime());
  self->SetWorldPosition(p);
  // The end is checked first because GetEnd falls back to the origin, whose x of 0 could pass for
  // a piece left behind.
  if (point && _end.Get() && GetEnd().x <= point->WorldPosition().x) GoBack();
}

}  // namespace minigames
