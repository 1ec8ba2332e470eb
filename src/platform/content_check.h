#pragma once

// The content check (`kucheh validate`): every kind of content (scenes, templates, data assets,
// animators, sounds, videos, language tables, the fonts list...) joins it once, from its own
// code, with the folders or files of the assets it looks after and a check of them:
//   KUCHEH_CONTENT_KIND(Animators, 30, {"animators"}, CheckAnimators);   // in the .cpp
// A check reports every broken thing it finds, each message naming the file and the place in it
// (object path and field), and goes on; the run lists them all. Kinds run in order (lower
// first); JSON files that no kind owns are data assets, each of which must parse.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/load_context.h"
#include "platform/object.h"
#include "platform/type_registry.h"

namespace platform {

class World;

class ContentCheck {
 public:
  ContentCheck(std::filesystem::path assets, World& world) : assets_(std::move(assets)), world_(world) {}

  const std::filesystem::path& assets() const { return assets_; }
  // A world to build scenes and templates in without running them.
  World& world() { return world_; }

  // Where a kind checks what the components of a scene say of one another: each scene file
  // that holds a component of type T is built without running, and `inspect` sees the file and
  // the scene's roots. A scene that does not build is passed over, since the scenes' own kind
  // reports why.
  using SceneInspector = std::function<void(const std::filesystem::path& file, const std::vector<Object*>& roots)>;
  template <typename T>
  void ForScenesHolding(const SceneInspector& inspect) {
    ForScenesHolding(TypeOf<T>().name, inspect);
  }
  // The same for the registered type named `typeName`.
  void ForScenesHolding(std::string_view typeName, const SceneInspector& inspect);

  // One broken thing: "file: place: why".
  void Problem(std::string message) { problems_.push_back(std::move(message)); }
  // Every error of a reading context, and the references into other scenes it met.
  void Problems(const LoadContext& ctx);
  void Checked(size_t files = 1) { checked_ += files; }

  const std::vector<std::string>& problems() const { return problems_; }
  size_t checked() const { return checked_; }
  // References into other scenes met so far; the scenes' kind checks them against the files of
  // the scenes they name once every file has been read.
  const std::vector<LoadContext::SceneReference>& sceneReferences() const { return sceneReferences_; }

 private:
  std::filesystem::path assets_;
  World& world_;
  std::vector<std::string> problems_;
  std::vector<LoadContext::SceneReference> sceneReferences_;
  size_t checked_ = 0;
};

// A component as a message names its place: "Counter/Bubble (SpriteRenderer)".
inline std::string Place(const Component& c) { return c.object().Path() + " (" + c.type().name + ")"; }

// Every component of T on `roots` and below them, switched on or not, each object's before its
// children's: what a kind looks at in the roots ForScenesHolding hands it.
template <typename T>
std::vector<T*> ComponentsBelow(const std::vector<Object*>& roots) {
  std::vector<T*> out;
  std::vector<Object*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    Object* object = stack.back();
    stack.pop_back();
    for (T* c : object->GetComponents<T>()) out.push_back(c);
    const std::vector<Object*> children = object->children();
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return out;
}

using ContentChecker = std::function<void(ContentCheck&)>;

// `owns`: paths relative to the assets folder, a folder ("audio") or a file ("fonts.json").
bool RegisterContentKind(std::string name, int order, std::vector<std::string> owns, ContentChecker check);

// True when a kind owns `relative` (a path inside the assets folder).
bool IsOwnedContent(const std::filesystem::path& relative);

// Runs every kind's check over `check.assets()`.
void RunContentChecks(ContentCheck& check);

}  // namespace platform

#define KUCHEH_CONTENT_KIND(Name, Order, Owns, Check)                                        \
  [[maybe_unused]] static const bool kucheh_content_kind_##Name = ::platform::RegisterContentKind( \
      #Name, Order, std::vector<std::string> Owns, Check)
