#pragma once

// The component registry. Each component type lists its fields and its named operations once:
//
//   class Counter : public platform::Component {
//    public:
//     int step = 1;
//     platform::ObjectRef label;
//     void Increment();
//     static void Describe(platform::TypeBuilder<Counter>& t) {
//       t.Field("step", &Counter::step);
//       t.Field("label", &Counter::label);
//       t.Operation("Increment", &Counter::Increment);
//     }
//   };
//   KUCHEH_COMPONENT(Counter);   // in the .cpp
//
// A derived component lists its base's fields by calling a template in the base, e.g.
//   template <typename T> static void DescribeBase(platform::TypeBuilder<T>& t) { ... }
//
// The same list loads the component from a scene file, clones it from a template, lets the
// content check verify every reference, and lets scene data (buttons, animation events, action
// lists) and test scripts call the operations by name.

#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"

namespace platform {

struct FieldInfo {
  std::string name;
  std::function<bool(void* record, const Json&, LoadContext&)> read;
  std::function<Json(const void* record, WriteContext&)> write;
};

// Fields of a record or a component, in the order they were listed.
template <typename T>
class FieldList {
 public:
  template <typename C, typename M>
  void Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
    fields_.push_back(FieldInfo{
        std::move(name),
        [member](void* record, const Json& j, LoadContext& ctx) {
          return FieldCodec<M>::Read(j, static_cast<C&>(*static_cast<T*>(record)).*member, ctx);
        },
        [member](const void* record, WriteContext& ctx) {
          return FieldCodec<M>::Write(static_cast<const C&>(*static_cast<const T*>(record)).*member, ctx);
        }});
  }
  // A field that names content files (a path, or a list of paths) checked to exist when the
  // data loads; see LoadContext::CheckAsset for `extensions`.
  template <typename C, typename M>
  void AssetField(std::string name, M C::*member, std::vector<std::string> extensions) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
    static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                  "asset fields hold a path or a list of paths");
    fields_.push_back(FieldInfo{
        std::move(name),
        [member, extensions](void* record, const Json& j, LoadContext& ctx) {
          M& value = static_cast<C&>(*static_cast<T*>(record)).*member;
          if (!FieldCodec<M>::Read(j, value, ctx)) return false;
          if constexpr (std::is_same_v<M, std::string>) {
            return ctx.CheckAsset(value, extensions);
          } else {
            bool ok = true;
            for (const auto& path : value) ok = ctx.CheckAsset(path, extensions) && ok;
            return ok;
          }
        },
        [member](const void* record, WriteContext& ctx) {
          return FieldCodec<M>::Write(static_cast<const C&>(*static_cast<const T*>(record)).*member, ctx);
        }});
  }
  const std::vector<FieldInfo>& fields() const { return fields_; }

 protected:
  std::vector<FieldInfo> fields_;
};

// The keys of a component's entry in scene data that are not its fields: its kind and whether it
// starts enabled. A field of the same name could never be set from a scene, and writing the
// component out (a clone) would put the field's value where its kind belongs.
inline const std::vector<std::string> kComponentEntryKeys{"type", "enabled"};

// Reads an object of field values into `record`; unknown keys are errors (they are typos).
bool ReadFields(const std::vector<FieldInfo>& fields, void* record, const Json& j, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys = {});
Json WriteFields(const std::vector<FieldInfo>& fields, const void* record, WriteContext& ctx);

template <DescribedRecord T>
struct FieldCodec<T> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      FieldList<T> list;
      T::Describe(list);
      return list.fields();
    }();
    return fields;
  }
  static bool Read(const Json& j, T& out, LoadContext& ctx) { return ReadFields(Fields(), &out, j, ctx); }
  static Json Write(const T& v, WriteContext& ctx) { return WriteFields(Fields(), &v, ctx); }
};

struct OperationInfo {
  std::string name;
  // Calls the operation; false with `error` set when the argument does not fit.
  std::function<bool(Component&, const Json& argument, LoadContext&)> invoke;
  // Checks an authored argument without calling anything.
  std::function<bool(const Json& argument, LoadContext&)> check;
};

// The per-frame hooks; the world calls a hook only on components whose type has its own.
enum FrameHook : unsigned { kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4 };
constexpr unsigned kAllFrameHooks = kPhysicsStepHook | kFrameHook | kLateFrameHook;

struct TypeInfo {
  std::string name;
  unsigned frameHooks = kAllFrameHooks;  // FrameHook bits
  std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
  std::function<bool(const Component&)> isInstance;    // true for this type and derived ones
  // The component as the record its fields were listed on (a T*).
  std::function<void*(Component&)> asRecord;
  std::function<const void*(const Component&)> asConstRecord;
  std::vector<FieldInfo> fields;
  std::map<std::string, OperationInfo, std::less<>> operations;

  const OperationInfo* FindOperation(std::string_view op) const;
};

template <typename T>
class TypeBuilder : public FieldList<T> {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // An operation with no argument or one argument of any field kind.
  template <typename C>
  void Operation(std::string name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    Add(std::move(name), [method](Component& c, const Json&, LoadContext&) {
      (static_cast<C&>(static_cast<T&>(c)).*method)();
      return true;
    }, [](const Json&, LoadContext&) { return true; });
  }
  template <typename C, typename A>
  void Operation(std::string name, void (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    Add(std::move(name), [method](Component& c, const Json& j, LoadContext& ctx) {
      Arg value{};
      if (!FieldCodec<Arg>::Read(j, value, ctx)) return false;
      (static_cast<C&>(static_cast<T&>(c)).*method)(value);
      return true;
    }, [](const Json& j, LoadContext& ctx) {
      Arg value{};
      return FieldCodec<Arg>::Read(j, value, ctx);
    });
  }
  // An operation written as a function of the component and its raw argument.
  void Operation(std::string name, std::function<void(T&, const Json&)> fn) {
    Add(std::move(name), [fn](Component& c, const Json& j, LoadContext&) {
      fn(static_cast<T&>(c), j);
      return true;
    }, [](const Json&, LoadContext&) { return true; });
  }

  // Call after the builder is filled: moves the fields into the type.
  void Finish() { info_.fields = this->fields_; }

 private:
  void Add(std::string name, std::function<bool(Component&, const Json&, LoadContext&)> invoke,
           std::function<bool(const Json&, LoadContext&)> check) {
    info_.operations[name] = OperationInfo{name, std::move(invoke), std::move(check)};
  }
  TypeInfo& info_;
};

// One name per type and one type per name: scene data finds a type by its name and code by its
// C++ type, so a second registration of either would hand one type's components out as the
// other's; and no field may take a key the component's entry uses for itself. Registrations run from static initialisers, before anything could report a failure,
// so a refused one is kept in `refusals()`; the program checks them first thing and stops.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  // The new type's entry, or null (and the refusal recorded) when the name or the type is
  // registered already.
  TypeInfo* Add(std::string name, const std::type_info& type);
  // Records a refusal for each field of `type` named as a key of the component's entry
  // (kComponentEntryKeys).
  void CheckFields(const TypeInfo& type);
  std::vector<const TypeInfo*> All() const;
  const std::vector<std::string>& refusals() const { return refusals_; }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, std::string, std::less<>> typeNames_;  // registered name -> C++ type
  std::vector<std::string> refusals_;
};

template <typename T>
concept DescribedComponent = requires(TypeBuilder<T>& t) { T::Describe(t); };

// A type that declares no hook of its own names the member as Component's; one whose override is
// not public cannot be named here and counts as having its own.
template <typename T>
constexpr unsigned FrameHooksOf() {
  unsigned hooks = 0;
  if constexpr (!requires { &T::OnPhysicsStep; }) {
    hooks |= kPhysicsStepHook;
  } else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) {
    hooks |= kPhysicsStepHook;
  }
  if constexpr (!requires { &T::OnFrame; }) {
    hooks |= kFrameHook;
  } else if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) {
    hooks |= kFrameHook;
  }
  if constexpr (!requires { &T::OnLateFrame; }) {
    hooks |= kLateFrameHook;
  } else if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) {
    hooks |= kLateFrameHook;
  }
  return hooks;
}

template <typename T>
bool RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo* added = TypeRegistry::Get().Add(std::move(name), typeid(T));
  if (!added) return false;
  TypeInfo& info = *added;
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  info.frameHooks = FrameHooksOf<T>();
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  info.asRecord = [](Component& c) -> void* { return static_cast<T*>(&c); };
  info.asConstRecord = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
  TypeBuilder<T> builder(info);
  if constexpr (DescribedComponent<T>) T::Describe(builder);
  builder.Finish();
  TypeRegistry::Get().CheckFields(info);
  return true;
}

// The registered type of T (registration happens before main).
template <typename T>
const TypeInfo& TypeOf() {
  const TypeInfo* info = TypeRegistry::Get().Find(typeid(T));
  if (!info) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
  return *info;
}

}  // namespace platform

#define KUCHEH_COMPONENT(Type) \
  [[maybe_unused]] static const bool kucheh_registered_##Type = ::platform::RegisterComponent<Type>(#Type)
#define KUCHEH_COMPONENT_NAMED(Type, Name) \
  [[maybe_unused]] static const bool kucheh_registered_##Type = ::platform::RegisterComponent<Type>(Name)
