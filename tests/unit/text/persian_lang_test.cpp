// PersianLang as the rest of the game reaches it: through Instance, from creation until the
// component goes away.

#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/world.h"
#include "text/persian_lang.h"
#include "platform/utf8.h"
#include "../support/frames.h"

namespace {

using text::PersianLang;

std::string Utf8(std::u16string_view s) { return platform::Utf16ToUtf8(s); }

class PersianLangTest : public ::testing::Test {
 protected:
  // Reads no member, so the initializer of world may call it while the fixture is still being
  // built.
  platform::World::Options Options() {
    platform::World::Options o;
    o.assets = KUCHEH_TEST_DATA_DIR "/language";
    return o;
  }
  platform::World world{Options()};

  PersianLang* Add(const std::string& name) {
    return world.CreateObject(name)->AddComponent<PersianLang>();
  }
};

TEST_F(PersianLangTest, StartedInstanceShapesAndReversesText) {
  PersianLang* lang = Add("Lang");
  world.RunFrame(kFrame);
  ASSERT_EQ(PersianLang::Instance(), lang);
  ASSERT_NE(lang->convertor, nullptr);
  // "salam": initial seen, final lam-alef ligature, isolated meem, in visual order.
  EXPECT_EQ(lang->GetText(Utf8(u"\u0633\u0644\u0627\u0645")), Utf8(u"\uFEE1\uFEFC\uFEB3"));
  // The beh comes first in logical order and so ends up rightmost, in its isolated form, while the
  // Latin word and the number after it keep their own reading order.
  EXPECT_EQ(lang->GetText(Utf8(u"\u0628 Kucheh 12")), Utf8(u"Kucheh 12 \uFE8F"));
  EXPECT_EQ(lang->GetText(""), "");
}

TEST_F(PersianLangTest, TutorialTextShowsItsLinesTopToBottomUnderOneEmptyLine) {
  PersianLang* lang = Add("Lang");
  world.RunFrame(kFrame);
  // GetLines cuts at each $ and writes the pieces last first, each with a newline after it.
  EXPECT_EQ(lang->GetLines("ab$cd"), "cd\nab\n");
  EXPECT_EQ(lang->GetLines("ab"), "ab\n");
  EXPECT_EQ(lang->GetText(lang->GetLines(Utf8(u"\u0628 1$$2 \u0628"))), Utf8(u"\n1 \uFE8F\n\n\uFE8F 2"));
}

TEST_F(PersianLangTest, TextAskedForBeforeTheFirstFrameIsStillShaped) {
  PersianLang* lang = Add("Lang");
  ASSERT_FALSE(lang->started());
  // No frame has run, so shaping must not depend on the component's start. Lam and alef alone give
  // the isolated ligature.
  EXPECT_EQ(lang->GetText(Utf8(u"\u0644\u0627")), Utf8(u"\uFEFB"));
}

TEST_F(PersianLangTest, DestroyingTheInstanceLeavesNoneBehind) {
  platform::Object* o = world.CreateObject("Lang");
  o->AddComponent<PersianLang>();
  world.RunFrame(kFrame);
  world.Destroy(o);
  // The extra frame lets a removal that is put off until the frame take place before the check.
  world.RunFrame(kFrame);
  EXPECT_EQ(PersianLang::Instance(), nullptr);
}

TEST_F(PersianLangTest, DestroyingAnOlderCopyKeepsTheCurrentInstance) {
  platform::Object* older = world.CreateObject("Old");
  older->AddComponent<PersianLang>();
  // The copy added last becomes the instance. The older one may clear it on leaving only if it
  // still is the instance, or this check would find null.
  PersianLang* newer = Add("New");
  world.RunFrame(kFrame);
  world.Destroy(older);
  world.RunFrame(kFrame);
  EXPECT_EQ(PersianLang::Instance(), newer);
}

// Does without the fixture, whose world would outlive the test body; here the world has to end
// before the last check.
TEST(PersianLangWithoutWorld, InstanceIsClearedWhenTheWorldEnds) {
  {
    platform::World::Options o;
    o.assets = KUCHEH_TEST_DATA_DIR "/language";
    platform::World world(o);
    world.CreateObject("Lang")->AddComponent<PersianLang>();
    world.RunFrame(kFrame);
    ASSERT_NE(PersianLang::Instance(), nullptr);
  }
  EXPECT_EQ(PersianLang::Instance(), nullptr);
}

}  // namespace
