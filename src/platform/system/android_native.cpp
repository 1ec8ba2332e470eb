/*
 * Stands in for the Android plug-in on the desktop: a static call becomes one line of text, is
 * kept in a list and logged, and a toast also goes to a callback. The object sits in an engine
 * system of the world, so each world has its own list.
 */
#include "platform/system/android_native.h"

#include "platform/log.h"

namespace platform::system {

namespace {

class AndroidNativeHolder : public EngineSystem {
 public:
  DesktopAndroidNative native;
};
KUCHEH_ENGINE_SYSTEM(AndroidNativeHolder, 93);

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // A line break is written as a backslash and an n, so the text cannot split the log line.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string DescribeCall(const std::string& className, const std::string& method, const std::vector<NativeArgument>& arguments) {
  std::string line = className + "." + method + "(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) line += ", ";
    if (const auto* text = std::get_if<std::string>(&arguments[i])) {
      line += Quoted(*text);
    } else {
      line += std::to_string(std::get<int32_t>(arguments[i]));
    }
  }
  return line + ")";
}

void DesktopAndroidNative::CallStatic(const std::string& className, const std::string& method,
                                      const std::vector<NativeArgument>& arguments) {
  calls_.push_back(DescribeCall(className, method, arguments));
  Log("android: " + calls_.back());
  // The text must be the first argument; a toast call with a number there is still recorded and
  // logged.
  if (method == "ShowToast" && toast && !arguments.empty()) {
    if (const auto* text = std::get_if<std::string>(&arguments.front())) toast(*text);
  }
}

DesktopAndroidNative& AndroidNativeOf(World& world) {
  auto* holder = world.FindSystem<AndroidNativeHolder>();
  // The new holder is moved into the world, so its pointer is fetched by a second lookup.
  if (!holder) {
    world.AddSystem(std::make_unique<AndroidNativeHolder>());
    holder = world.FindSystem<AndroidNativeHolder>();
  }
  return holder->native;
}

}  // namespace platform::system
