#pragma once

// The Android native plug-in as the game reaches it: static calls by class and Java method name
// with their arguments in order, nothing coming back. On Android this is the JNI call; on the
// desktop (the implementation here) each call is written to the log, and the toast, the one
// call a player would see, is handed to whoever shows toasts over the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/world.h"

namespace platform::system {

using NativeArgument = std::variant<std::string, int32_t>;

class AndroidNative {
 public:
  virtual ~AndroidNative() = default;
  virtual void CallStatic(const std::string& className, const std::string& method,
                          const std::vector<NativeArgument>& arguments) = 0;
};

// "com.qrb.nativecode.AndroidNative.SetAlarm(3, \"title\", \"body\", 60)": a call as the log shows it.
std::string DescribeCall(const std::string& className, const std::string& method, const std::vector<NativeArgument>& arguments);

class DesktopAndroidNative : public AndroidNative {
 public:
  // Called with the text of every "ShowToast" call.
  std::function<void(const std::string&)> toast;
  // The calls made so far, as DescribeCall writes them.
  const std::vector<std::string>& calls() const { return calls_; }

  void CallStatic(const std::string& className, const std::string& method,
                  const std::vector<NativeArgument>& arguments) override;

 private:
  std::vector<std::string> calls_;
};

// The plug-in of `world` (the desktop one), made on first use.
DesktopAndroidNative& AndroidNativeOf(World& world);

}  // namespace platform::system
