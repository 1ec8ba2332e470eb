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
#include <vector>

#include "platform/load_context.h"

namespace platform {

class World;

class ContentCheck {
 public:
  ContentCheck(std::filesystem::path assets, World& world) : assets_(std::move(assets)), world_(world) {}

  const std::filesystem::path& assets() const { return assets_; }
  // A world to build scenes and templates in without running them.
  World& world() { return world_; }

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
