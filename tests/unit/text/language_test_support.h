#pragma once

// Shared by the language tests: a save in a fresh folder, and the log lines written meanwhile.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings/settings_store.h"

#include "../support/temp_folder.h"

namespace language_test {

class TempSave {
 public:
  TempSave() { Reopen(); }
  ~TempSave() { store_.reset(); }
  TempSave(const TempSave&) = delete;
  TempSave& operator=(const TempSave&) = delete;

  // Closes and opens the same file, as a later run of the game does.
  void Reopen() {
    store_.reset();
    std::string error;
    store_ = platform::SettingsStore::Open(folder_ / "settings.db", &error);
    if (!store_) throw std::runtime_error(error);
  }
  platform::SettingsStore* store() const { return store_.get(); }

 private:
  testsupport::TempFolder folder_{"kucheh-language"};
  std::unique_ptr<platform::SettingsStore> store_;
};

// Collects log lines for its lifetime.
class LogCapture {
 public:
  LogCapture() : previous_(platform::SetLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogCapture() { platform::SetLogSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace language_test
