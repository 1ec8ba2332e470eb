/*
 * Passes the game's requests to static methods of the Android plug-in and draws a toast in the
 * game when the native layer asks for one through its toast hook. One bridge owns both the static
 * instance and that hook: it takes them in OnCreated and gives them up in OnDestroyed. The toast
 * on screen is tracked by object id, so a replaced or destroyed one is simply not found later.
 */
#include "online/android_bridge.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/system/android_native.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace online {

KUCHEH_COMPONENT(AndroidBridge);

namespace {

using platform::system::NativeArgument;

// How long a toast stays over the game, in real time (Android's short toast).
constexpr double kToastSeconds = 2.0;

void Call(platform::World& world, const char* method, std::vector<NativeArgument> arguments = {}) {
  platform::system::AndroidNativeOf(world).CallStatic(AndroidBridge::kPluginClass, method, arguments);
}

}  // namespace

void AndroidBridge::OnCreated() {
  // A bridge already being destroyed does not count as the holder, so a new one can take over from
  // it. A real duplicate removes its whole object and touches neither the instance nor the hook.
  if (_instance && _instance != this && !_instance->destroying()) {
    world().Destroy(&object());
    return;
  }
  _instance = this;
  world().KeepAcrossLoads(&object());
  // The hook belongs to the native layer and could be called after this bridge is gone, so the
  // watch is checked before `this` is used.
  platform::system::AndroidNativeOf(world()).toast = [alive = Watch(), this](const std::string& text) {
    if (!alive.expired()) ShowToastOverGame(text);
  };
}

void AndroidBridge::OnDestroyed() {
  // A duplicate ends here too, as does a bridge whose place was taken; neither may clear what the
  // current holder set up.
  if (_instance != this) return;
  _instance = nullptr;
  platform::system::AndroidNativeOf(world()).toast = nullptr;
}

void AndroidBridge::SendAPK(const std::string& package) { Call(world(), "SendAPK", {package}); }
void AndroidBridge::Rate(const std::string& link) { Call(world(), "Rate", {link}); }
void AndroidBridge::ShowToast(const std::string& str) { Call(world(), "ShowToast", {str}); }
void AndroidBridge::SendEmail(const std::string& to, const std::string& subject, const std::string& text) {
  Call(world(), "SendEmail", {to, subject, text});
}
void AndroidBridge::ResetTimer() { Call(world(), "ResetTimer"); }
void AndroidBridge::GetTimer() { Call(world(), "GetTimer"); }
void AndroidBridge::StartTimerService() { Call(world(), "StartTimerService"); }
void AndroidBridge::StopTimerService() { Call(world(), "StopTimerService"); }
void AndroidBridge::SetAlarm(int32_t id, const std::string& title, const std::string& body, int32_t sec) {
  Call(world(), "SetAlarm", {id, title, body, sec});
}
void AndroidBridge::CancelAlarm(int32_t id) { Call(world(), "CancenlAlarm", {id}); }

void AndroidBridge::HasApplication(const std::string& result) { (void)(result == "1"); }
void AndroidBridge::SetDeviceID(const std::string&) {}
void AndroidBridge::Log(const std::string& l) { platform::Log("AndroidBridge: " + l); }

void AndroidBridge::ShowToastOverGame(const std::string& text) {
  // One toast at a time: a new one replaces the one showing.
  if (platform::Object* old = world().FindObject(_toast)) world().Destroy(old);
  platform::Object* toast = world().Instantiate("Toast");
  if (!toast) {
    platform::Log("AndroidBridge: no Toast template to show \"" + text + "\"");
    return;
  }
  // Without this a scene change within the two seconds would cut the toast short.
  world().KeepAcrossLoads(toast);
  _toast = toast->id();
  if (platform::Object* line = toast->Find("Panel/Line")) {
    if (auto* label = line->GetComponent<platform::Text>()) label->SetText(text);
  }
  // The timer holds its own toast's id and does not read _toast. If B replaces A after one second,
  // A's timer fires a second later, finds no A and leaves B its full time. Real time keeps it
  // independent of the game's clock.
  After(kToastSeconds, [this, id = toast->id()] {
    if (platform::Object* o = world().FindObject(id)) world().Destroy(o);
  }, platform::TimeKind::Real);
}

}  // namespace online
