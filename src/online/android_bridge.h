#pragma once

// The game's wrapper of the native Android plug-in com.qrb.nativecode.AndroidNative
// (notifications, a toast, store rating, e-mail, sharing the app, a background timer). Each
// operation forwards its arguments unchanged to the plug-in's static method of that name (one
// is spelled "CancenlAlarm" there). The first bridge created stays across scene loads; a later
// one removes itself. On the desktop the calls are logged and a toast is drawn over the game
// (the "Toast" template).

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace online {

class AndroidBridge : public platform::Component {
 public:
  static constexpr const char* kPluginClass = "com.qrb.nativecode.AndroidNative";
  static inline AndroidBridge* _instance = nullptr;
  static AndroidBridge* Instance() { return _instance; }

  void SendAPK(const std::string& package);
  void Rate(const std::string& link);
  void ShowToast(const std::string& str);
  void SendEmail(const std::string& to, const std::string& subject, const std::string& text);
  void ResetTimer();
  void GetTimer();
  void StartTimerService();
  void StopTimerService();
  void SetAlarm(int32_t id, const std::string& title, const std::string& body, int32_t sec);
  void CancelAlarm(int32_t id);

  // Called by the plug-in by name; the game does nothing with what they say.
  void HasApplication(const std::string& result);
  void SetDeviceID(const std::string& result);
  static void Log(const std::string& l);

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<AndroidBridge>& t) {
    t.Operation("ShowToast", &AndroidBridge::ShowToast);
    t.Operation("Rate", &AndroidBridge::Rate);
    t.Operation("SendAPK", &AndroidBridge::SendAPK);
    t.Operation("HasApplication", &AndroidBridge::HasApplication);
    t.Operation("SetDeviceID", &AndroidBridge::SetDeviceID);
  }

 private:
  void ShowToastOverGame(const std::string& text);

  platform::ObjectId _toast = 0;  // the toast showing, if any
};

}  // namespace online
