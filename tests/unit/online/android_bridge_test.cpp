/*
 * Builds small worlds over the game's assets, adds AndroidBridge components and checks what they
 * leave behind. Calls to the bridge end up as text in the world's AndroidNative log, so the first
 * test can compare them without a device. The other two tests run frames by hand, because a
 * surplus bridge and a toast are only looked for after the world has advanced.
 */
#include "online/android_bridge.h"

#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/system/android_native.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace {

using online::AndroidBridge;

platform::World::Options ShippedAssets() {
  platform::World::Options o;
  o.assets = KUCHEH_ASSETS_DIR;
  return o;
}

TEST(AndroidBridge, ForwardsEachOperationToThePluginsStaticMethodWithItsArguments) {
  platform::World world(ShippedAssets());
  auto* bridge = world.CreateObject("Bridge")->AddComponent<AndroidBridge>();
  bridge->SendAPK("com.kucheh.game");
  bridge->Rate("bazaar://details?id=com.kucheh.game");
  bridge->SendEmail("a@b.ir", "سلام", "line \"one\"\nline two");
  bridge->ResetTimer();
  bridge->GetTimer();
  bridge->StartTimerService();
  bridge->StopTimerService();
  bridge->SetAlarm(3, "title", "body", -60);
  bridge->CancelAlarm(3);
  const std::string c = "com.qrb.nativecode.AndroidNative.";
  // The log is compared as one ordered list, so an extra, lost or reordered call fails too.
  // Strings are logged in quotes with inner quotes and line breaks escaped, while numbers stay
  // bare.
  EXPECT_EQ(platform::system::AndroidNativeOf(world).calls(),
            (std::vector<std::string>{c + "SendAPK(\"com.kucheh.game\")", c + "Rate(\"bazaar://details?id=com.kucheh.game\")",
                                      c + "SendEmail(\"a@b.ir\", \"سلام\", \"line \\\"one\\\"\\nline two\")",
                                      c + "ResetTimer()", c + "GetTimer()", c + "StartTimerService()",
                                      c + "StopTimerService()", c + "SetAlarm(3, \"title\", \"body\", -60)",
                                      c + "CancenlAlarm(3)"}));
}

TEST(AndroidBridge, TheFirstStaysAndALaterOneRemovesItself) {
  platform::World world(ShippedAssets());
  auto* first = world.CreateObject("First")->AddComponent<AndroidBridge>();
  world.CreateObject("Second")->AddComponent<AndroidBridge>();
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(AndroidBridge::Instance(), first);
  EXPECT_EQ(world.FindByPath("Second"), nullptr);
  EXPECT_NE(world.FindByPath("First"), nullptr);
}

TEST(AndroidBridge, AToastIsDrawnOverTheGameForTwoSecondsAndANewOneReplacesIt) {
  platform::World world(ShippedAssets());
  auto* bridge = world.CreateObject("Bridge")->AddComponent<AndroidBridge>();
  bridge->ShowToast("first");
  bridge->ShowToast("second");
  world.RunFrame(1.0 / 30);
  int toasts = 0;
  // A toast that has been replaced may still be among the roots while it is being destroyed, so it
  // is not counted.
  for (platform::Object* root : world.AllRoots()) toasts += root->name() == "Toast" && !root->destroying();
  EXPECT_EQ(toasts, 1);
  world.RunFrame(1.0 / 30);
  auto* line = world.FindByPath("Toast/Panel/Line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<platform::Text>()->GetText(), "second");
  // With the two frames above this makes 72 frames, or 2.4 s, which is past the toast's two
  // seconds.
  for (int i = 0; i < 70; ++i) world.RunFrame(1.0 / 30);
  EXPECT_EQ(world.FindByPath("Toast"), nullptr);
}

}  // namespace
