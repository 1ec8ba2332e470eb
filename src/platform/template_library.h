#pragma once

// The templates the world can place: those a loaded scene carries in its "templates" (gone with
// the scene) and those of assets/templates/<Name>.json (read on first use, kept for the run).

#include <map>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace platform {

class Resources;

class TemplateLibrary {
 public:
  // Keeps the named entries of a scene's "templates" until `ForgetScene(sceneHandle)`.
  void AddFromScene(const std::string& file, const Json& templates, int sceneHandle);
  void ForgetScene(int sceneHandle);
  // The template named `name`, from a loaded scene or else the templates folder; null when there
  // is none (an unreadable file is logged). `file` receives where it came from.
  const Json* Find(std::string_view name, const Resources& resources, std::string* file);

 private:
  struct Source {
    std::string file;
    Json json;
    int sceneHandle;  // -1 for template files, which stay available
  };
  std::map<std::string, Source, std::less<>> templates_;
};

}  // namespace platform
