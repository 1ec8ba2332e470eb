#pragma once

// The world's record of its scenes: which are loaded and in what order, the active one, the
// roots of each, the loads asked for and the loads done, and the build order of the scene files.
// It holds ids only; the world owns the objects and runs the loads.

#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/object_ref.h"

namespace platform {

enum class LoadMode { Replace, Additive };

struct LoadedScene {
  int handle = 0;
  std::string name;
  LoadMode mode = LoadMode::Replace;
};

struct LoadRecord {
  std::string name;
  LoadMode mode;
};

// Takes `gone` out of `list`, keeping the order of the rest: a few by finding each, many in one
// pass, so neither a single removal from a long list nor a whole scene leaving costs more than
// the list's length.
void RemoveIds(std::vector<ObjectId>& list, const std::vector<ObjectId>& gone);

class SceneList {
 public:
  // The objects kept across loads form a scene of their own that is never listed as loaded.
  static constexpr int kKeptScene = 0;

  // ---- Loaded scenes ----
  int NewHandle() { return nextHandle_++; }
  const std::vector<LoadedScene>& loaded() const { return scenes_; }
  bool IsLoaded(int handle) const;
  // Lists a scene just loaded; it becomes the active one when it replaced the others or when no
  // loaded scene is active.
  void Add(LoadedScene scene);
  // Forgets a scene and its roots; the first loaded scene becomes active when it was.
  void Remove(int handle);
  // Forgets every loaded scene (the kept objects stay).
  void RemoveAll();
  // Additive scenes whose last root is gone: destroying the root of a scene loaded on top is how
  // it is taken away.
  std::vector<int> EmptyAdditiveScenes() const;

  int active() const { return active_; }
  std::string activeName() const;
  // Where an object made without a parent goes: the active scene, or the kept objects.
  int activeOrKept() const { return active_ >= 0 ? active_ : kKeptScene; }

  // ---- Roots ----
  const std::vector<ObjectId>& Roots(int handle) const;
  void AddRoot(int handle, ObjectId id);
  void RemoveRoot(int handle, ObjectId id);
  // Removes many roots in one pass over each scene's list.
  void RemoveRoots(const std::vector<std::pair<int, ObjectId>>& roots);
  // A root about to be kept remembers the name of the loaded scene it came from, so that
  // "Scene:Path" still finds it once that scene has been replaced.
  void RecordKept(ObjectId root, int fromHandle);
  // That name, or "" for a root that was never kept from a loaded scene.
  std::string KeptFrom(ObjectId root) const;

  // ---- Loads ----
  void Request(LoadRecord load) { requested_.push_back(std::move(load)); }
  // The loads asked for so far, in order; the list starts again empty.
  std::vector<LoadRecord> TakeRequests();
  void RecordLoad(LoadRecord load) { history_.push_back(std::move(load)); }
  const std::vector<LoadRecord>& history() const { return history_; }

  // Scene names in build order, read once from `scenesFolder`/build.json.
  const std::vector<std::string>& BuildList(const std::filesystem::path& scenesFolder);

 private:
  std::vector<LoadedScene> scenes_;             // in load order
  std::map<int, std::vector<ObjectId>> roots_;  // per scene handle, in order
  std::map<ObjectId, std::string> keptFrom_;
  int nextHandle_ = kKeptScene + 1;
  int active_ = -1;
  std::vector<LoadRecord> history_;
  std::vector<LoadRecord> requested_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
};

}  // namespace platform
