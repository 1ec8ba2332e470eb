// Any file opened as the save: it is refused with a reason or opened, read and written.

#include "fuzz_support.h"
#include "platform/settings/settings_store.h"

KUCHEH_FUZZ_QUIET_SETUP()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::Folder() / "save.db";
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix, ignored);
  fuzz::WriteFile(path, data, size);
  std::string error;
  if (auto store = platform::SettingsStore::Open(path, &error)) {
    for (const auto& entry : store->List()) (void)store->GetString(entry.key, "");
    store->SetInt("-Coin", 5);
    store->SetString("name", "کوچه");
    store->DeleteKey("name");
  }
  return 0;
}
