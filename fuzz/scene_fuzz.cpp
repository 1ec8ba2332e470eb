// Scene files: the content check, then, for a file it accepts, a load into a fresh world and a
// few frames of play, so that components meet whatever values the file gives their fields.

#include "fuzz_support.h"
#include "platform/load_context.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace {

std::filesystem::path Assets() { return fuzz::Folder() / "assets"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // A copy of the game's assets, so that the scene under test finds the templates, sounds and
  // animators the real scenes use.
  std::filesystem::copy(KUCHEH_ASSETS_DIR, Assets(), std::filesystem::copy_options::recursive);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<platform::SettingsStore> settings = [] {
    std::string error;
    auto store = platform::SettingsStore::Open(fuzz::Folder() / "settings.db", &error);
    if (!store) ::abort();
    return store;
  }();
  const auto file = Assets() / "scenes" / "Fuzz.json";
  fuzz::WriteFile(file, data, size);
  platform::World::Options options;
  options.assets = Assets();
  options.settings = settings.get();
  platform::World world(options);
  platform::LoadContext check(file.string());
  std::string error;
  if (world.CheckScene(file, check) && world.LoadSceneNow("Fuzz", platform::LoadMode::Replace, &error)) {
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(1.0 / 30);
  }
  return 0;
}
