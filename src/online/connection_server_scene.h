#pragma once

// The page between the splash and the menu that waits for the backend connection: a connecting
// indicator while the connection runs (the core's own attempt, joined, or a new one), then the
// menu; or an error panel saying why, with a retry (Return or Space) and a way on to the menu
// without the connection (Escape, through the panel's back page). Nothing in the game needs the
// connection, so the page never keeps a player out.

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
  // The error panel's way on: the menu, with every online feature at its offline default.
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
