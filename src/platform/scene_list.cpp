/*
 * Keeps the books on loaded scenes: a vector holds the scenes in load order, and a map holds root
 * ids by scene handle. Only the handle joins the two, so roots can be filed under a handle that is
 * not listed as loaded, as the kept objects are. Lookups and removals never add a map entry;
 * AddRoot does. Load requests gather until TakeRequests hands them over, and the build list is
 * read from disk at most once.
 */
#include "platform/scene_list.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/resources.h"

namespace platform {

void RemoveIds(std::vector<ObjectId>& list, const std::vector<ObjectId>& gone) {
  // Each id costs a search here, against one pass plus a set below. For a list of 100, 6 ids are
  // searched for (96 < 100) and 7 use the set (112).
  if (gone.size() * 16 < list.size()) {
    for (ObjectId id : gone) {
      if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
    }
    return;
  }
  const std::unordered_set<ObjectId> set(gone.begin(), gone.end());
  std::erase_if(list, [&](ObjectId id) { return set.count(id) > 0; });
}

bool SceneList::IsLoaded(int handle) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const LoadedScene& s) { return s.handle == handle; });
}

void SceneList::Add(LoadedScene scene) {
  const bool replaces = scene.mode == LoadMode::Replace;
  const int handle = scene.handle;
  scenes_.push_back(std::move(scene));
  // RemoveAll leaves active_ at its old handle, so a handle no longer listed counts as no active
  // scene.
  if (replaces || active_ < 0 || !IsLoaded(active_)) active_ = handle;
}

void SceneList::Remove(int handle) {
  std::erase_if(scenes_, [&](const LoadedScene& s) { return s.handle == handle; });
  roots_.erase(handle);
  if (active_ == handle) active_ = scenes_.empty() ? -1 : scenes_.front().handle;
}

void SceneList::RemoveAll() {
  // Erasing by handle instead of clearing the map spares the roots filed under kKeptScene.
  for (const auto& scene : scenes_) roots_.erase(scene.handle);
  scenes_.clear();
}

std::vector<int> SceneList::EmptyAdditiveScenes() const {
  std::vector<int> out;
  for (const auto& scene : scenes_) {
    if (scene.mode == LoadMode::Additive && Roots(scene.handle).empty()) out.push_back(scene.handle);
  }
  return out;
}

std::string SceneList::activeName() const {
  for (const auto& s : scenes_) {
    if (s.handle == active_) return s.name;
  }
  return "";
}

const std::vector<ObjectId>& SceneList::Roots(int handle) const {
  // Gives the returned reference something lasting to refer to when the handle has no roots.
  static const std::vector<ObjectId> kNone;
  auto it = roots_.find(handle);
  return it == roots_.end() ? kNone : it->second;
}

void SceneList::AddRoot(int handle, ObjectId id) { roots_[handle].push_back(id); }

void SceneList::RemoveRoot(int handle, ObjectId id) {
  if (auto it = roots_.find(handle); it != roots_.end()) std::erase(it->second, id);
}

void SceneList::RemoveRoots(const std::vector<std::pair<int, ObjectId>>& roots) {
  if (roots.empty()) return;
  std::map<int, std::vector<ObjectId>> byScene;
  for (const auto& [handle, id] : roots) byScene[handle].push_back(id);
  for (const auto& [handle, ids] : byScene) {
    if (auto it = roots_.find(handle); it != roots_.end()) RemoveIds(it->second, ids);
  }
}

std::vector<LoadRecord> SceneList::TakeRequests() {
  auto loads = std::move(requested_);
  // A moved-from vector is valid but not promised to be empty.
  requested_.clear();
  return loads;
}

const std::vector<std::string>& SceneList::BuildList(const std::filesystem::path& scenesFolder) {
  if (buildListRead_) return buildList_;
  // Set before the read, so a missing or malformed file is logged once and later calls get the
  // empty list.
  buildListRead_ = true;
  std::string error;
  auto json = Resources::ReadJsonFile(scenesFolder / "build.json", &error);
  const Json* scenes = json ? json->Find("scenes") : nullptr;
  if (!scenes || !scenes->IsArray()) {
    Log("build list: " + (error.empty() ? std::string("assets/scenes/build.json has no \"scenes\" list") : error));
    return buildList_;
  }
  for (const Json& s : scenes->AsArray()) {
    if (s.IsString()) buildList_.push_back(s.AsString());
  }
  return buildList_;
}

void SceneList::RecordKept(ObjectId root, int fromHandle) {
  for (const auto& s : scenes_) {
    // kKeptScene matches no listed scene, so keeping a root again from there leaves its first
    // recorded name.
    if (s.handle == fromHandle) keptFrom_[root] = s.name;
  }
}

std::string SceneList::KeptFrom(ObjectId root) const {
  auto it = keptFrom_.find(root);
  return it == keptFrom_.end() ? "" : it->second;
}

}  // namespace platform
