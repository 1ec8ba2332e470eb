#pragma once

// The page between the splash and the menu that waits for the backend connection: a connecting
// indicator while the connection runs (the core's own attempt, joined, or a new one), then the
// menu; or an error panel saying why, with a retry (Return or Space) and a way on to the menu
// without the connection (Escape, through the panel's back page). Nothing in the game needs the
// connection, so the page never keeps a player out. On its way to the menu, either way, it runs
// the update check, which asks only when an update is published (or was forced before).

#include "core/scene_controller.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace online {

class ConnectionServerScene : public core::SceneController {
 public:
  // Ready for display. "دستگاه به اینترنت متصل نیست" / "در ارتباط با سرور مشکلی پیش آمد"
  static constexpr const char* kNoInternetText = "ﺖﺴﯿﻧ ﻞﺼﺘﻣ ﺖﻧﺮﺘﻨﯾﺍ ﻪﺑ ﻩﺎﮕﺘﺳﺩ";
  static constexpr const char* kFailedToConnectText = "ﺪﻣﺁ ﺶﯿﭘ ﯽﻠﻜﺸﻣ ﺭﻭﺮﺳ ﺎﺑ ﻁﺎﺒﺗﺭﺍ ﺭﺩ";

  platform::ComponentRef<platform::Text> ErrorText;
  platform::ObjectRef ConnectingObj;
  platform::ObjectRef ErrorPage;

  void Start() override;
  // Shows the connecting state and runs the connection; also the error panel's retry.
  void Connect();
  // The way on to the menu, after the update check; also the error panel's, with every online
  // feature at its offline default.
  void OnContinueClick();

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<ConnectionServerScene>& t) {
    DescribeBase(t);
    t.Field("ErrorText", &ConnectionServerScene::ErrorText);
    t.Field("ConnectingObj", &ConnectionServerScene::ConnectingObj);
    t.Field("ErrorPage", &ConnectionServerScene::ErrorPage);
    t.Operation("Connect", &ConnectionServerScene::Connect);
    t.Operation("OnContinueClick", &ConnectionServerScene::OnContinueClick);
  }

 private:
  bool ErrorShown() const;
  // The page asks for the menu once: a second tap while the page fades does not start another.
  bool _leaving = false;
};

}  // namespace online
