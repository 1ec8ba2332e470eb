/*
 * Holds the codec parts that need no template: number lists, colours, and the component check run
 * on resolved references.
 */
#include "platform/field_codec.h"

#include <cstdlib>

#include "platform/object.h"
#include "platform/type_registry.h"

namespace platform {
namespace detail {

// `out` must have room for `max` floats. A bad item stops the loop with earlier ones already
// stored, so callers pass a local array and copy it on success. The item count is not returned;
// entries left out keep the caller's defaults.
bool ReadFloats(const Json& j, float* out, size_t min, size_t max, LoadContext& ctx) {
  if (!j.IsArray() || j.AsArray().size() < min || j.AsArray().size() > max) {
    ctx.Fail("expected a list of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
             " numbers");
    return false;
  }
  const auto& items = j.AsArray();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].IsNumber() || !std::isfinite(items[i].AsNumber())) {
      ctx.Fail("item " + std::to_string(i) + " is not a number");
      return false;
    }
    out[i] = static_cast<float>(items[i].AsNumber());
  }
  return true;
}

}  // namespace detail

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
  if (j.IsString()) {
    const std::string& s = j.AsString();
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) {
      ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
      return false;
    }
    // Two hex digits become 0 to 1: in "#FF8000", channel(3) reads "80", 128 / 255, about 0.502.
    // Without a fourth pair alpha is 1.
    auto channel = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (!detail::ReadFloats(j, v, 3, 4, ctx)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// `target` must not be null. The first match ends the search.
std::string CheckHasComponent(Object* target, const std::type_info& type, bool (*matches)(const Component&)) {
  for (const auto& c : target->components()) {
    if (matches(*c)) return "";
  }
  // An unregistered type is named by its implementation-defined type_info name.
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  return "object \"" + target->Path() + "\" has no " + (info ? info->name : std::string(type.name())) + " component";
}

}  // namespace platform
