// The gift phone's keypad, from the menu's template: a screen that holds 20 characters, a paste
// that holds the screen for 0.75 s and takes only what can be dialled, and the key sounds.

#include <gtest/gtest.h>

#include <memory>

#include "online/gifts/gifts_window.h"
#include "online/gifts/phone.h"
#include "platform/desktop/clipboard.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace online {
namespace {

class Keypad : public ::testing::Test {
 protected:
  // The phone comes from its template and gets a frame before it is activated and another after,
  // so the tests start on a phone that is ready for input.
  Keypad() {
    std::string error;
    store = platform::SettingsStore::Open(folder.path() / "save.db", &error);
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
    world->Instantiate("GiftPhone");
    world->RunFrame(kFrame);
    phone = world->FindComponent<Phone>(true);
    phone->ActivatePhone();
    world->RunFrame(kFrame);
  }
  void Frames(double seconds) {
    // Adding a half rounds to the nearest frame, so 0.6 s gives 18 frames even if the product
    // falls just below 18.
    for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) world->RunFrame(kFrame);
  }
  std::string Shown() const { return phone->screenText->text; }
  bool PasteShown() const { return phone->pasteButtonObject.Get()->activeInHierarchy(); }

  static constexpr double kFrame = 1.0 / 30;
  // The world holds a plain pointer to the store, so the store is declared before it and outlives
  // it. The folder with the save outlives both.
  testsupport::TempFolder folder{"kucheh-keypad"};
  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;
  Phone* phone = nullptr;
};

TEST_F(Keypad, TheScreenHoldsTwentyCharactersAndAPasteTakesOnlyWhatCanBeDialled) {
  // The keys repeat after 12, so the 20 that fit are one full round and then 0 to 7. The last five
  // clicks change nothing.
  for (int i = 0; i < 25; ++i) phone->KeypadButton_Click(std::string(1, "0123456789*#"[i % 12]));
  EXPECT_EQ(phone->screen(), "0123456789*#01234567");
  phone->KeypadButton_Click("x");
  EXPECT_EQ(phone->screen().size(), 20u);
  // Latin, Persian and Arabic-Indic digits are taken, in their order; the rest is dropped, and
  // a paste is not held to the screen's 20.
  platform::Clipboard::SetText("+98 (912) 345-67*# code: ۱۲٣ ok");
  phone->PasteButton_Click();
  // The 20 characters already there are followed by the 15 taken from the paste, which makes 35.
  EXPECT_EQ(phone->screen(), "0123456789*#01234567" "9891234567*#123");
  EXPECT_EQ(Shown(), "۰۱۲۳۴۵۶۷۸۹*#۰۱۲۳۴۵۶۷۹۸۹۱۲۳۴۵۶۷*#۱۲۳") << "the screen shows Persian digits";
  phone->BackSpaceButton_Click();
  EXPECT_EQ(phone->screen().back(), '2');
  phone->ResetButton_Click();
  EXPECT_EQ(phone->screen(), "");
  phone->BackSpaceButton_Click();
  EXPECT_EQ(phone->screen(), "");
}

TEST_F(Keypad, HoldingTheScreenShowsThePasteButtonAfterThreeQuartersOfASecond) {
  EXPECT_FALSE(PasteShown());
  phone->ScreenText_Touched();
  Frames(0.6);
  phone->ScreenText_Detouched();
  // Together with the 0.6 s above this goes well past 0.75 s, so a hold that kept counting after
  // the release would show the button.
  Frames(0.5);
  EXPECT_FALSE(PasteShown()) << "let go before 0.75 s";
  phone->ScreenText_Touched();
  Frames(0.8);
  EXPECT_TRUE(PasteShown());
  platform::Clipboard::SetText("12");
  phone->PasteButton_Click();
  EXPECT_FALSE(PasteShown());
  EXPECT_EQ(phone->screen(), "12");
}

TEST_F(Keypad, EachKeySoundsAtItsPitch) {
  struct Case {
    const char* key;
    float pitch;
  };
  // The digits fit 0.85 plus 0.015 for each step: 5 gives 0.925 and 9 gives 0.985. Star and hash
  // sound like 0.
  for (const Case& c : {Case{"0", 0.85f}, Case{"5", 0.925f}, Case{"9", 0.985f}, Case{"*", 0.85f}, Case{"#", 0.85f}}) {
    phone->KeypadButton_Click(c.key);
    EXPECT_FLOAT_EQ(phone->dialButtonSoundEffect->pitch, c.pitch) << c.key;
  }
}

TEST_F(Keypad, ClosesOnlyWhileNoGiftWindowIsOpenAndDialsNothingWhenEmpty) {
  phone->DialButton_Click();
  EXPECT_FALSE(phone->giftsWindow->isOpen()) << "an empty screen dials nothing";
  phone->KeypadButton_Click("7");
  phone->DialButton_Click();
  ASSERT_TRUE(phone->giftsWindow->isOpen());
  // The gift window is open, so this click must leave the phone on. The same click works below,
  // once that window has been closed.
  phone->CloseButton_Click();
  EXPECT_TRUE(phone->object().activeInHierarchy());
  phone->giftsWindow->CloseButton_Click();
  phone->CloseButton_Click();
  EXPECT_FALSE(phone->object().activeInHierarchy());
}

}  // namespace
}  // namespace online
