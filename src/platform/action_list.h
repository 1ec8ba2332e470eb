#pragma once

// Authored action lists: "call operation X of component Y on object Z, with argument A". Buttons,
// animation events and story triggers carry them; each entry is checked when its file loads.

#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/json.h"
#include "platform/object_ref.h"

namespace platform {

struct Action {
  ObjectRef target;
  std::string component;  // registered type name; empty: the first component with the operation
  std::string operation;
  Json argument;
};
using ActionList = std::vector<Action>;

// Runs the actions in order. An action whose target is gone or whose call fails is logged and
// skipped; the rest still run.
void RunActions(const ActionList& actions);

// "" when `target` can run the action, else why not.
std::string CheckAction(Object* target, const std::string& component, const std::string& operation,
                        const Json& argument);

template <>
struct FieldCodec<Action> {
  // {"target": "Path", "component": "Type", "operation": "Name", "argument": any}
  static bool Read(const Json& j, Action& out, LoadContext& ctx);
  static Json Write(const Action& v, WriteContext& ctx);
};

}  // namespace platform
