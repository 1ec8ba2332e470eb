#include "platform/type_registry.h"

#include <algorithm>

namespace platform {

bool ReadFields(const std::vector<FieldInfo>& fields, void* record, const Json& j, LoadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
  if (!j.IsObject()) {
    ctx.Fail("expected an object of fields, found " + std::string(Json::KindName(j.kind())));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : j.AsObject()) {
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
    if (field == fields.end()) {
      std::string known;
      for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      ctx.Fail("unknown field \"" + key + "\"" + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
      ok = false;
      continue;
    }
    ctx.Push("." + key);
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
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  auto it = byTypeId_.find(type.name());
  return it == byTypeId_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& type) {
  auto& slot = byName_[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  byTypeId_[type.name()] = slot.get();
  return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace platform
