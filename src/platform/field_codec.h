#pragma once

// How each kind of authored value is read from JSON and written back. A component type lists
// its fields once (type_registry.h) and these codecs do the rest: loading from a scene file,
// cloning a template and checking content all use them.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <typeinfo>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "platform/load_context.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"

namespace platform {

template <typename T, typename Enable = void>
struct FieldCodec;  // bool Read(const Json&, T&, LoadContext&); Json Write(const T&, WriteContext&)

// Enumerations are written by name when they name their values:
//   template <> struct EnumNames<SceneEnum> { static std::span<const char* const> Get(); };
// (the i-th name is the name of value i). Integers are always accepted too.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Get(); };

template <typename T>
class FieldList;

// A plain record of authored values describes its fields with a static Describe function.
template <typename T>
concept DescribedRecord = requires(FieldList<T>& list) { T::Describe(list); } && !std::is_abstract_v<T>;

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, LoadContext& ctx) {
    if (j.IsBool()) {
      out = j.AsBool();
      return true;
    }
    ctx.Fail("expected true or false, found " + std::string(Json::KindName(j.kind())));
    return false;
  }
  static Json Write(bool v, WriteContext&) { return Json(v); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.IsInteger()) {
      ctx.Fail("expected a whole number, found " + (j.IsNumber() ? j.Dump() : std::string(Json::KindName(j.kind()))));
      return false;
    }
    const double v = j.AsNumber();
    if (v < static_cast<double>(std::numeric_limits<T>::min()) || v > static_cast<double>(std::numeric_limits<T>::max())) {
      ctx.Fail("number " + j.Dump() + " is out of range");
      return false;
    }
    out = static_cast<T>(v);
    return true;
  }
  static Json Write(T v, WriteContext&) { return Json(static_cast<int64_t>(v)); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.IsNumber() || !std::isfinite(j.AsNumber())) {
      ctx.Fail("expected a number, found " + std::string(Json::KindName(j.kind())));
      return false;
    }
    out = static_cast<T>(j.AsNumber());
    return true;
  }
  static Json Write(T v, WriteContext&) { return Json(static_cast<double>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.IsString()) {
      ctx.Fail("expected a string, found " + std::string(Json::KindName(j.kind())));
      return false;
    }
    out = j.AsString();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return Json(v); }
};

namespace detail {
bool ReadFloats(const Json& j, float* out, size_t min, size_t max, LoadContext& ctx);
}

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {out.x, out.y};
    if (!detail::ReadFloats(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
  }
  static Json Write(const Vec2& v, WriteContext&) { return Json(Json::Items{Json(v.x), Json(v.y)}); }
};

template <>
struct FieldCodec<Vec3> {
  // [x, y] or [x, y, z]; a missing z stays 0.
  static bool Read(const Json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!detail::ReadFloats(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static Json Write(const Vec3& v, WriteContext&) { return Json(Json::Items{Json(v.x), Json(v.y), Json(v.z)}); }
};

template <>
struct FieldCodec<Color> {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  static bool Read(const Json& j, Color& out, LoadContext& ctx);
  static Json Write(const Color& v, WriteContext&) {
    return Json(Json::Items{Json(v.r), Json(v.g), Json(v.b), Json(v.a)});
  }
};

template <>
struct FieldCodec<ObjectRef> {
  // A path from the file's roots ("Canvas/Button"), a path from the holder ("./Label",
  // "../Other"), "#id" for an object authored with that id, "Scene:Root/Child" for an object of
  // another scene (found when used), or null / "" for none.
  static bool Read(const Json& j, ObjectRef& out, LoadContext& ctx) {
    if (j.IsNull() || (j.IsString() && j.AsString().empty())) {
      out = ObjectRef();
      return true;
    }
    if (!j.IsString()) {
      ctx.Fail("expected an object path, found " + std::string(Json::KindName(j.kind())));
      return false;
    }
    ctx.Defer(&out, j.AsString());
    return true;
  }
  static Json Write(const ObjectRef& v, WriteContext& ctx) {
    if (std::string far = v.SceneReferenceText(); !far.empty()) return Json(far);
    if (!v.Get()) return Json();
    return Json(ctx.RefText(v.id()));
  }
};

// "" when `target` carries a component that `matches`, else a message naming the type.
std::string CheckHasComponent(Object* target, const std::type_info& type, bool (*matches)(const Component&));

template <typename T>
struct FieldCodec<ComponentRef<T>> {
  static bool Read(const Json& j, ComponentRef<T>& out, LoadContext& ctx) {
    if (j.IsNull() || (j.IsString() && j.AsString().empty())) {
      out = ComponentRef<T>();
      return true;
    }
    if (!j.IsString()) {
      ctx.Fail("expected an object path, found " + std::string(Json::KindName(j.kind())));
      return false;
    }
    ctx.Defer(&out.object(), j.AsString(), [](Object* target) {
      return CheckHasComponent(target, typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    });
    return true;
  }
  static Json Write(const ComponentRef<T>& v, WriteContext& ctx) {
    return FieldCodec<ObjectRef>::Write(v.object(), ctx);
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.IsArray()) {
      ctx.Fail("expected a list, found " + std::string(Json::KindName(j.kind())));
      return false;
    }
    // Sized first so that deferred references into the elements stay valid.
    out.assign(j.AsArray().size(), T{});
    bool ok = true;
    for (size_t i = 0; i < out.size(); ++i) {
      ctx.Push("[" + std::to_string(i) + "]");
      ok = FieldCodec<T>::Read(j.AsArray()[i], out[i], ctx) && ok;
      ctx.Pop();
    }
    return ok;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::MakeArray();
    for (const auto& item : v) out.Push(FieldCodec<T>::Write(item, ctx));
    return out;
  }
};

// A value that may be left out: absent or null is none, anything else is read as a T. Records
// read this way tell "not written" from a written default, and check what they need after.
template <typename T>
struct FieldCodec<std::optional<T>> {
  static bool Read(const Json& j, std::optional<T>& out, LoadContext& ctx) {
    if (j.IsNull()) {
      out.reset();
      return true;
    }
    T value{};
    if (!FieldCodec<T>::Read(j, value, ctx)) return false;
    out = std::move(value);
    return true;
  }
  static Json Write(const std::optional<T>& v, WriteContext& ctx) {
    return v ? FieldCodec<T>::Write(*v, ctx) : Json();
  }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, LoadContext& ctx) {
    if constexpr (NamedEnum<E>) {
      if (j.IsString()) {
        const auto names = EnumNames<E>::Get();
        for (size_t i = 0; i < names.size(); ++i) {
          if (j.AsString() == names[i]) {
            out = static_cast<E>(i);
            return true;
          }
        }
        ctx.Fail("unknown value \"" + j.AsString() + "\"");
        return false;
      }
    }
    int64_t v = 0;
    if (!FieldCodec<int64_t>::Read(j, v, ctx)) return false;
    // A number is only a value of the enumeration when it names one: a named enumeration knows
    // its count, any other must at least fit its underlying type, so a stray number in a content
    // file is reported instead of becoming a value no switch expects.
    if constexpr (NamedEnum<E>) {
      const auto count = static_cast<int64_t>(EnumNames<E>::Get().size());
      if (v < 0 || v >= count) {
        ctx.Fail("value " + std::to_string(v) + " is out of range (0 to " +
                 std::to_string(count - 1) + ")");
        return false;
      }
    } else {
      using U = std::underlying_type_t<E>;
      if (!std::in_range<U>(v)) {
        ctx.Fail("value " + std::to_string(v) + " is out of range");
        return false;
      }
    }
    out = static_cast<E>(v);
    return true;
  }
  static Json Write(E v, WriteContext&) {
    if constexpr (NamedEnum<E>) {
      const auto names = EnumNames<E>::Get();
      const auto i = static_cast<size_t>(v);
      if (i < names.size()) return Json(names[i]);
    }
    return Json(static_cast<int64_t>(v));
  }
};

// Raw JSON values pass through as they are (operation arguments, free-form settings).
template <>
struct FieldCodec<Json> {
  static bool Read(const Json& j, Json& out, LoadContext&) {
    out = j;
    return true;
  }
  static Json Write(const Json& v, WriteContext&) { return v; }
};

}  // namespace platform
