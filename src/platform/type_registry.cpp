/*
 * Holds the table of registered component types and moves records to and from JSON through their
 * field lists. A registration calls Add, fills the returned entry, then passes it to CheckFields;
 * later lookups go through Find, by name or by C++ type. ReadFields and WriteFields know nothing
 * of the record's type: it stays a void pointer that each field's own closures cast back.
 */
#include "platform/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>


namespace platform {
namespace {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so free must be its deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

bool ReadFields(const std::vector<FieldInfo>& fields, void* record, const Json& j, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
  if (!j.IsObject()) {
    ctx.Fail("expected an object of fields, found " + std::string(Json::KindName(j.kind())));
    return false;
  }
  // A bad field does not end the loop, so one load reports them all; fields the JSON leaves out
  // keep the value they had.
  bool ok = true;
  for (const auto& [key, value] : j.AsObject()) {
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    auto field = std::find_if(fields.begin(), fields.end(), [&key = key](const FieldInfo& f) { return f.name == key; });
    if (field == fields.end()) {
      std::string known;
      for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      ctx.Fail("unknown field \"" + key + "\"" + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
      ok = false;
      continue;
    }
    ctx.Push("." + key);
    // The read stands left of && so that it still runs after an earlier failure.
    ok = field->read(record, value, ctx) && ok;
    ctx.Pop();
  }
  return ok;
}

Json WriteFields(const std::vector<FieldInfo>& fields, const void* record, WriteContext& ctx) {
  Json out = Json::MakeObject();
  for (const auto& f : fields) out.Set(f.name, f.write(record, ctx));
  return out;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
  auto it = operations.find(op);
  return it == operations.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so static initialisers in different source files can register in whatever
  // order they run.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  auto it = byType_.find(std::type_index(type));
  return it == byType_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::Add(std::string name, const std::type_info& type) {
  std::string refusal;
  if (auto it = typeNames_.find(name); it != typeNames_.end()) {
    refusal = "component type name \"" + name + "\" is registered twice, by " + it->second + " and by " +
              ReadableTypeName(type);
  } else if (const TypeInfo* known = Find(type)) {
    refusal = "component type " + ReadableTypeName(type) + " is registered twice, as \"" + known->name +
              "\" and as \"" + name + "\"";
  }
  // Nothing has been stored yet, so a refusal leaves the first registration as it was.
  if (!refusal.empty()) {
    refusals_.push_back(std::move(refusal));
    return nullptr;
  }
  auto& slot = byName_[name];
  // byName_ owns the entry on the heap; byType_ and callers borrow the pointer, which stays valid
  // as the map grows.
  slot = std::make_unique<TypeInfo>();
  slot->name = name;
  byType_[std::type_index(type)] = slot.get();
  typeNames_[std::move(name)] = ReadableTypeName(type);
  return slot.get();
}

void TypeRegistry::CheckFields(const TypeInfo& type) {
  for (const auto& field : type.fields) {
    if (std::find(kComponentEntryKeys.begin(), kComponentEntryKeys.end(), field.name) == kComponentEntryKeys.end()) continue;
    refusals_.push_back("component type \"" + type.name + "\" has a field named \"" + field.name +
                        "\", a key its entry in scene data keeps for itself: name the field otherwise");
  }
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  // The map is sorted by name, so the result does not depend on registration order.
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace platform
