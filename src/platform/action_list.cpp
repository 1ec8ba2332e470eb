/*
 * Reads, checks, writes and runs authored lists of operations on objects. Reading copies an
 * action's fields and hands its target path to the load context, together with CheckAction as the
 * test for the object found. RunActions then invokes the entries in order through each target's
 * world. Nested runs share one stack of running lists, by which a list already under way is
 * recognised.
 */
#include "platform/action_list.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace platform {

std::string CheckAction(Object* target, const std::string& component, const std::string& operation,
                        const Json& argument) {
  const Component* chosen = nullptr;
  const OperationInfo* op = nullptr;
  // The first component offering the operation is taken. A component name narrows the search to
  // those that pass the type's isInstance test, and one without the operation is passed over.
  for (const auto& c : target->components()) {
    if (!component.empty() && !TypeRegistry::Get().Find(component)) return "unknown component type \"" + component + "\"";
    if (!component.empty() && !TypeRegistry::Get().Find(component)->isInstance(*c)) continue;
    if (const OperationInfo* found = c->type().FindOperation(operation)) {
      chosen = c.get();
      op = found;
      break;
    }
  }
  if (!chosen) {
    return "object \"" + target->Path() + "\" has no " + (component.empty() ? "component" : component) +
           " with the operation \"" + operation + "\"";
  }
  // A context of its own catches the argument's errors, so that the first can be returned as text.
  LoadContext check("argument");
  if (!op->check(argument, check)) return "bad argument for \"" + operation + "\": " + check.firstError();
  return "";
}

bool FieldCodec<Action>::Read(const Json& j, Action& out, LoadContext& ctx) {
  if (!j.IsObject()) {
    ctx.Fail("expected an action object {target, component, operation, argument}");
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : j.AsObject()) {
    if (key != "target" && key != "component" && key != "operation" && key != "argument") {
      ctx.Fail("unknown action field \"" + key + "\"");
      // Reading goes on after an unknown field, so further errors in the same action are reported
      // too, but the result stays false.
      ok = false;
    }
  }
  const Json* target = j.Find("target");
  const Json* operation = j.Find("operation");
  if (!target || !target->IsString() || target->AsString().empty()) {
    ctx.Fail("an action needs a \"target\" object path");
    return false;
  }
  if (!operation || !operation->IsString() || operation->AsString().empty()) {
    ctx.Fail("an action needs an \"operation\" name");
    return false;
  }
  if (const Json* component = j.Find("component")) {
    if (!component->IsString()) {
      ctx.Fail("\"component\" must be a type name");
      return false;
    }
    out.component = component->AsString();
  }
  out.operation = operation->AsString();
  if (const Json* argument = j.Find("argument")) out.argument = *argument;
  // The check owns copies of the three values, so it does not depend on `j` or on later changes to
  // `out`.
  ctx.Defer(&out.target, target->AsString(),
            [component = out.component, op = out.operation, arg = out.argument](Object* o) {
              return CheckAction(o, component, op, arg);
            });
  return ok;
}

Json FieldCodec<Action>::Write(const Action& v, WriteContext& ctx) {
  Json out = Json::MakeObject();
  out.Set("target", FieldCodec<ObjectRef>::Write(v.target, ctx));
  // Left out when empty, as a null argument is below; Read accepts both fields as absent.
  if (!v.component.empty()) out.Set("component", v.component);
  out.Set("operation", v.operation);
  if (!v.argument.IsNull()) out.Set("argument", v.argument);
  return out;
}

namespace {

// The lists running now, innermost last, with the action each is at. An action may change the
// widget whose change runs that same list (a toggle's list switching the toggle, two sliders
// setting each other): running the list again inside itself would never end.
struct RunningList {
  const ActionList* list;
  // Null until the first At call.
  const Action* at;
};
// One stack for all calls and without a lock, so lists must not run on two threads at once.
std::vector<RunningList>& Running() {
  static std::vector<RunningList> running;
  return running;
}

// Ties the stack entry to a scope, so it is popped on every way out, an exception included. A copy
// would pop twice, hence the deleted copying.
class RunGuard {
 public:
  explicit RunGuard(const ActionList& list) { Running().push_back({&list, nullptr}); }
  ~RunGuard() { Running().pop_back(); }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  void At(const Action& action) { Running().back().at = &action; }
};

std::string Describe(const Action& action) {
  const Object* target = action.target.Get();
  return "\"" + action.operation + "\" on \"" + (target ? target->Path() : std::string("a removed object")) + "\"";
}

}  // namespace

void RunActions(const ActionList& actions) {
  for (const RunningList& r : Running()) {
    // Lists are told apart by address: a different list with equal contents may run inside this
    // one.
    if (r.list != &actions) continue;
    // The innermost entry holds the action that led back here. If A runs B and B runs A, the
    // message names B's action.
    Log("content error: an action list ran again from inside itself, through " + Describe(*Running().back().at) +
        "; the inner run is skipped");
    return;
  }
  // The guard and the loop point into `actions`, so the list must stay alive and unchanged until
  // the run ends.
  RunGuard guard(actions);
  for (const Action& a : actions) {
    guard.At(a);
    // Looked up at each step, since an earlier action in the list may have removed the object.
    Object* target = a.target.Get();
    if (!target) {
      Log("action " + a.operation + ": its target is gone");
      continue;
    }
    std::string error;
    if (!target->world().Invoke(*target, a.component, a.operation, a.argument, &error)) Log("action: " + error);
  }
}

}  // namespace platform
