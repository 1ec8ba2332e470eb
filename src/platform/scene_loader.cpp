/*
 * Turns authored JSON into objects and live objects back into JSON. Build works in two phases: a
 * Builder walks the entries depth first, merging templates, making objects and reading their
 * fields, and once every object exists Resolve fills the references deferred in the load context
 * and runs their checks. A build is all or nothing: a failed entry or a new error in the context
 * makes it discard every object it made. Most problems do not stop the walk, so one run can report
 * several. Write produces the entry shape that Build reads, which is how a clone is made.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <map>

#include "platform/object.h"
#include "platform/type_registry.h"
#include "platform/world.h"

namespace platform {
namespace {

const std::vector<std::string> kObjectKeys = {"name",  "id",       "active",     "tag",      "layer", "position",
                                              "rotation", "scale", "components", "children", "template",
                                              // notes for content writers (the plain texts of Persian labels); not read
                                              "comment"};

// How deep objects may sit below a root, and how many one build may make in all. A template
// placing other templates multiplies: a handful of them, each placing the next twice, would
// otherwise ask for billions of objects while staying within the depth.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxObjects = SceneLoader::kMaxObjects;

// The state of one build. The ids, the object count and the chain of templates are shared by all
// its entries, so an "id" must be unique across the whole load and not just below one root. The
// world and the context are borrowed and must outlive the builder.
class Builder {
 public:
  Builder(World& world, LoadContext& ctx, bool runtime) : world_(world), ctx_(ctx), runtime_(runtime) {}

  // `parentPath` is the path of `parent` ("" for a root), kept as the entries go down so that
  // each object's path for messages costs one join, not a walk up the hierarchy.
  Object* BuildEntry(const Json& entry, Object* parent, const std::string& parentPath, int depth) {
    // After the limit is hit, the entries still to come return at once, so the error is reported
    // one time and not once for each remaining entry.
    if (tooMany_) return nullptr;
    // Roots are built at depth 0, so an object at depth 64 is still accepted and one at depth 65
    // fails.
    if (depth > kMaxDepth) {
      ctx_.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
      return nullptr;
    }
    if (!entry.IsObject()) {
      ctx_.Fail("an object entry must be a JSON object");
      return nullptr;
    }
    // Counted before the object is made: with 19999 built one more is allowed, with 20000 the
    // entry is refused. Objects from every root and template count together.
    if (built_.size() >= kMaxObjects) {
      tooMany_ = true;
      ctx_.Fail("more than " + std::to_string(kMaxObjects) + " objects in one load (templates placing templates?)");
      return nullptr;
    }
    // Holds the merged entry for the rest of the call, because e may point at it and the children
    // are read through e after the fields.
    Json merged;
    const Json* e = &entry;
    // Its destructor takes the template name off again on every return path. The name stays on the
    // list while the children are built, so a template met inside itself is found, yet a later
    // sibling may place the same template.
    Placing placing(placing_);
    if (const Json* tpl = entry.Find("template")) {
      if (!tpl->IsString()) {
        ctx_.Fail("\"template\" must be a template name");
        return nullptr;
      }
      const std::string& name = tpl->AsString();
      // With A placing B and B placing A again, placing_ holds A and B when the second A arrives,
      // and the message shows the chain A > B > A.
      if (std::find(placing_.begin(), placing_.end(), name) != placing_.end()) {
        std::string chain;
        for (const auto& outer : placing_) chain += outer + " > ";
        ctx_.Fail("the template \"" + name + "\" places itself (" + chain + name + ")");
        return nullptr;
      }
      std::string file;
      const Json* source = world_.FindTemplateJson(name, &file);
      if (!source) {
        ctx_.Fail("no template named \"" + name + "\"");
        return nullptr;
      }
      merged = Merge(*source, entry);
      e = &merged;
      placing.Enter(name);
    }
    for (const auto& [key, value] : e->AsObject()) {
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
        ctx_.Fail("unknown object key \"" + key + "\"");
        return nullptr;
      }
    }
    const Json* name = e->Find("name");
    // A slash would make the object unreachable by path, since names are joined with "/" here and
    // Lookup splits a reference at it.
    if (!name || !name->IsString() || name->AsString().empty() || name->AsString().find('/') != std::string::npos) {
      ctx_.Fail("every object needs a \"name\" without \"/\"");
      return nullptr;
    }
    auto owned = std::make_unique<Object>(world_, world_.NewObjectId(), name->AsString());
    // Taken before ownership moves to the world; the object itself stays where it is, so the
    // pointer remains good.
    Object* object = owned.get();
    world_.Adopt(std::move(owned), parent);
    // Recorded before any field is read, so an object whose fields turn out broken is still
    // discarded with the rest.
    built_.push_back(object->id());
    const std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    ctx_.Push(path);

    ReadObjectFields(*e, *object);
    // References such as "#play" are looked up in this map. When an id comes twice, emplace keeps
    // the first object and the second use becomes an error.
    if (const Json* id = e->Find("id")) {
      if (!id->IsString() || id->AsString().empty()) {
        ctx_.Fail("\"id\" must be a non-empty string");
      } else if (!ids_.emplace(id->AsString(), object).second) {
        ctx_.Fail("the id \"" + id->AsString() + "\" is used twice");
      }
    }
    if (const Json* components = e->Find("components")) BuildComponents(*components, *object);
    // Popped before the children are built, because each child pushes its own full path and not
    // just its name.
    ctx_.Pop();
    if (const Json* children = e->Find("children")) {
      if (!children->IsArray()) {
        ctx_.Fail("\"children\" must be a list");
        return nullptr;
      }
      // The results can be ignored: a child that fails has put an error in the context, and Build
      // compares the error count at the end.
      for (const Json& child : children->AsArray()) BuildEntry(child, object, path, depth + 1);
    }
    // A broken field leaves the object in place, so that references to it still resolve and
    // every other problem of the file is found too; the caller counts the context's errors.
    return object;
  }

  // Goes on past a reference that finds nothing, so all the missing ones are reported. Errors use
  // the place stored with the reference, as the walk that met it is over by now. The slots lie
  // inside the built objects, so nothing may be discarded before this has run.
  bool Resolve(const std::vector<Object*>& roots) {
    bool ok = true;
    for (auto& d : ctx_.deferred()) {
      Object* target = Lookup(d.text, d.holder, roots);
      if (!target) {
        ctx_.FailAt(d.where, "no object at \"" + d.text + "\"");
        ok = false;
        continue;
      }
      *d.slot = ObjectRef(target);
    }
    // Checks run once every reference is in place, since a check may look at other objects.
    for (auto& d : ctx_.deferred()) {
      // An empty slot was already reported by the first loop.
      if (!d.check || !d.slot->Get()) continue;
      if (auto why = d.check(d.slot->Get()); !why.empty()) {
        ctx_.FailAt(d.where, why);
        ok = false;
      }
    }
    return ok;
  }

  std::vector<ObjectId>& built() { return built_; }

 private:
  // Lists are joined, not matched by type or name: a template with components [A] placed with
  // components [B] gives [A, B], while a "position" in the entry replaces the template's. A
  // "components" or "children" value that is no array replaces the template's list and is then
  // refused where it is read.
  static Json Merge(const Json& base, const Json& over) {
    Json out = base;
    for (const auto& [key, value] : over.AsObject()) {
      if (key == "template") continue;
      if ((key == "components" || key == "children") && value.IsArray()) {
        Json list = base.Find(key) && base.Find(key)->IsArray() ? *base.Find(key) : Json::MakeArray();
        for (const auto& item : value.AsArray()) list.Push(item);
        out.Set(key, list);
      } else {
        out.Set(key, value);
      }
    }
    return out;
  }

  bool ReadObjectFields(const Json& e, Object& o) {
    bool ok = true;
    auto read = [&](const char* key, auto& slot) {
      if (const Json* v = e.Find(key)) {
        ctx_.Push(std::string(".") + key);
        // Read stands to the left of && so that it runs even after an earlier field failed.
        ok = FieldCodec<std::remove_reference_t<decltype(slot)>>::Read(*v, slot, ctx_) && ok;
        ctx_.Pop();
      }
    };
    // These three go through setters, so they are read into locals first. An absent key leaves the
    // value given here: active, the tag the object already has, and layer 0.
    bool active = true;
    std::string tag = o.tag();
    int layer = 0;
    read("active", active);
    read("tag", tag);
    read("layer", layer);
    read("position", o.transform().position);
    read("rotation", o.transform().rotation);
    read("scale", o.transform().scale);
    o.SetActive(active);
    o.SetTag(tag);
    o.SetLayer(layer);
    return ok;
  }

  // A bad entry is reported and skipped, and the components after it are still built, so one pass
  // finds the problems of the whole list.
  bool BuildComponents(const Json& list, Object& o) {
    if (!list.IsArray()) {
      ctx_.Fail("\"components\" must be a list");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list.AsArray().size(); ++i) {
      const Json& entry = list.AsArray()[i];
      const Json* type = entry.Find("type");
      if (!type || !type->IsString()) {
        ctx_.Fail("component " + std::to_string(i) + " needs a \"type\"");
        ok = false;
        continue;
      }
      const TypeInfo* info = TypeRegistry::Get().Find(type->AsString());
      if (!info || !info->create) {
        ctx_.Fail("unknown component type \"" + type->AsString() + "\"");
        ok = false;
        continue;
      }
      // The component must exist before its fields are read, because asRecord hands the reader the
      // live instance to fill.
      Component* c = world_.AddComponent(o, *info);
      ctx_.Push(info->name);
      // Relative references such as "./Icon" start from the object that holds the component, so
      // the context has to know it while the fields are read.
      ctx_.SetHolder(&o);
      if (const Json* enabled = entry.Find("enabled")) {
        bool value = true;
        if (FieldCodec<bool>::Read(*enabled, value, ctx_)) c->SetEnabled(value); else ok = false;
      }
      ok = ReadFields(info->fields, info->asRecord(*c), entry, ctx_, kComponentEntryKeys) && ok;
      ctx_.SetHolder(nullptr);
      ctx_.Pop();
    }
    return ok;
  }

  // The start of the text picks the kind of search: "#play" is an authored id, "@12" the number of
  // a live object, "./Icon" a path from the holder. Anything else is a path from a root:
  // "Menu/Play" looks for a root named Menu, then for Play below it. Null means not found.
  Object* Lookup(const std::string& text, const Object* holder, const std::vector<Object*>& roots) {
    if (text.empty()) return nullptr;
    if (text[0] == '#') {
      auto it = ids_.find(text.substr(1));
      return it == ids_.end() ? nullptr : it->second;
    }
    if (text[0] == '@') {
      if (!runtime_) return nullptr;
      // stoull throws when the text is no number or is too large, and both count as not found.
      try {
        return world_.FindObject(std::stoull(text.substr(1)));
      } catch (...) {
        return nullptr;
      }
    }
    if (text == "." || text == ".." || text.rfind("./", 0) == 0 || text.rfind("../", 0) == 0) {
      return holder ? holder->Find(text) : nullptr;
    }
    const auto slash = text.find('/');
    const std::string first = text.substr(0, slash);
    for (Object* root : roots) {
      // Roots may share a name, so when the rest of the path is missing below one of them the next
      // is tried.
      if (root->name() != first) continue;
      if (slash == std::string::npos) return root;
      if (Object* found = root->Find(text.substr(slash + 1))) return found;
    }
    // The live world comes last, so an object of this build wins over an older one at the same
    // path.
    return runtime_ ? world_.FindByPath(text) : nullptr;
  }

  // The templates being placed around the entry being built, outermost first, so that a
  // template found inside itself is an error at once. Leaves the list as it found it.
  class Placing {
   public:
    explicit Placing(std::vector<std::string>& names) : names_(names) {}
    // An entry without a template, or one refused before Enter, added no name and must not remove
    // an outer one.
    ~Placing() {
      if (entered_) names_.pop_back();
    }
    void Enter(const std::string& name) {
      names_.push_back(name);
      entered_ = true;
    }

   private:
    std::vector<std::string>& names_;
    bool entered_ = false;
  };

  World& world_;
  LoadContext& ctx_;
  bool runtime_;
  std::vector<std::string> placing_;
  bool tooMany_ = false;
  std::vector<ObjectId> built_;
  std::map<std::string, Object*> ids_;
};

}  // namespace

bool SceneLoader::Build(World& world, const Json& entries, LoadContext& ctx, Built& out, bool runtime) {
  ctx.SetAssetsRoot(&world.resources().root());
  Builder builder(world, ctx, runtime);
  // The context may arrive with errors from earlier work; only those added from here on fail this
  // build.
  const size_t errorsBefore = ctx.errors().size();
  bool ok = entries.IsArray();
  if (!ok) ctx.Fail("\"objects\" must be a list of object entries");
  std::vector<Object*> roots;
  if (ok) {
    for (const Json& entry : entries.AsArray()) {
      Object* root = builder.BuildEntry(entry, nullptr, "", 0);
      if (root) roots.push_back(root);
      ok = root && ok;
    }
    // Run even when an entry has failed, so that broken references are reported along with the
    // other errors.
    ok = builder.Resolve(roots) && ok;
  }
  ok = ok && ctx.errors().size() == errorsBefore;
  out.all = builder.built();
  if (!ok) {
    world.Discard(out.all);
    // Clears the ids and pointers of objects that are gone. The count comes from the builder's own
    // list, which is still whole because out.all was a copy.
    out = {};
    out.made = builder.built().size();
    return false;
  }
  out.made = out.all.size();
  out.roots = roots;
  return true;
}

// Looks at the top level only and stops at the first problem. The entries in "objects" are left to
// Build, which also refuses a value that is not a list.
bool SceneLoader::CheckSceneFile(const Json& scene, LoadContext& ctx) {
  if (!scene.IsObject()) {
    ctx.Fail("a scene file must be a JSON object");
    return false;
  }
  for (const auto& [key, value] : scene.AsObject()) {
    if (key != "name" && key != "objects" && key != "templates" && key != "comment") {
      ctx.Fail("unknown scene key \"" + key + "\"");
      return false;
    }
  }
  if (const Json* templates = scene.Find("templates")) {
    if (!templates->IsArray()) {
      ctx.Fail("\"templates\" must be a list of object entries");
      return false;
    }
    for (const Json& t : templates->AsArray()) {
      const Json* name = t.Find("name");
      if (!name || !name->IsString() || name->AsString().empty()) {
        ctx.Fail("every template needs a \"name\"");
        return false;
      }
    }
  }
  return true;
}

namespace {

// Passes the root of the whole written tree down unchanged, so the fresh WriteContext made for
// each object still knows which tree is being written. No "id" or "template" key is written: the
// result spells out the object as it stands now.
Json WriteObject(const Object& o, const Object& root) {
  Json out = Json::MakeObject();
  WriteContext wctx(&root);
  wctx.SetHolder(&o);
  out.Set("name", o.name());
  out.Set("active", o.activeSelf());
  out.Set("tag", o.tag());
  out.Set("layer", o.layer());
  out.Set("position", FieldCodec<Vec3>::Write(o.transform().position, wctx));
  out.Set("rotation", FieldCodec<Vec3>::Write(o.transform().rotation, wctx));
  out.Set("scale", FieldCodec<Vec3>::Write(o.transform().scale, wctx));
  Json components = Json::MakeArray();
  for (const auto& c : o.components()) {
    // Components and children already marked for destruction are left out, so a clone does not
    // bring them back.
    if (c->destroying()) continue;
    const TypeInfo& type = c->type();
    Json entry = WriteFields(type.fields, type.asConstRecord(*c), wctx);
    Json withType = Json::MakeObject();
    withType.Set("type", type.name);
    withType.Set("enabled", c->enabled());
    for (auto& [key, value] : entry.AsObject()) withType.Set(key, value);
    components.Push(withType);
  }
  out.Set("components", components);
  Json children = Json::MakeArray();
  for (const Object* child : o.children()) {
    if (!child->destroying()) children.Push(WriteObject(*child, root));
  }
  out.Set("children", children);
  return out;
}

}  // namespace

Json SceneLoader::Write(const Object& root) { return WriteObject(root, root); }

}  // namespace platform
