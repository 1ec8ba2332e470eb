// The language choice: kept in the save under its historical key, applied at start, told to
// listeners, and turned into layout flags for each text.

#include <gtest/gtest.h>

#include "../support/signal_watcher.h"
#include "language_test_support.h"
#include "platform/object.h"
#include "platform/world.h"
#include "text/language_handler.h"
#include "../support/frames.h"

namespace {

using text::LanguageHandler;
using Language = LanguageHandler::Language;

// One run of the game: a world over the save with a handler that has started.
class GameRun {
 public:
  // The authored language is set after the component is added but before any frame runs, so it
  // stands in for the scene's value that the first start reads. A null store gives a run without a
  // save.
  explicit GameRun(platform::SettingsStore* store, Language authored = Language::Persian) : world_(Options(store)) {
    handler_ = world_.CreateObject("Language")->AddComponent<LanguageHandler>();
    handler_->CurrentLanguage = authored;
  }
  // One frame is what starts the handler; until then the tests see it created but not started.
  void Start() { world_.RunFrame(kFrame); }
  LanguageHandler& handler() { return *handler_; }

 private:
  static platform::World::Options Options(platform::SettingsStore* store) {
    platform::World::Options o;
    o.assets = KUCHEH_TEST_DATA_DIR "/language";
    o.settings = store;
    return o;
  }
  // The world owns the component, so handler_ is a plain pointer that is good only while world_
  // lives.
  platform::World world_;
  LanguageHandler* handler_;
};

class LanguageHandlerTest : public ::testing::Test {
 protected:
  // As a fixture member the save outlives every GameRun in a test body, which matters because the
  // world is given only a raw pointer to the store.
  language_test::TempSave save;
  // The fallback of -100 keeps a missing key apart from a stored 0, which is Persian. The key's
  // spelling has to stay as it is, or existing saves would no longer be found.
  int32_t Stored() const { return save.store()->GetInt("Languege", -100); }
};

TEST_F(LanguageHandlerTest, FirstRunStoresTheDefaultAndSaysItWasTheFirst) {
  ASSERT_FALSE(save.store()->HasKey("Languege"));
  GameRun run(save.store());
  run.Start();
  EXPECT_TRUE(run.handler().FirstTimeInitLanguage);
  EXPECT_EQ(run.handler().CurrentLanguage, Language::Persian);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(LanguageHandler::Instance(), &run.handler());
}

TEST_F(LanguageHandlerTest, FirstRunStoresTheSceneDefaultWhenItIsNotPersian) {
  GameRun run(save.store(), Language::German);
  run.Start();
  EXPECT_TRUE(run.handler().FirstTimeInitLanguage);
  // German is stored as 3, which shows that a first run writes the authored language and not a
  // fixed 0.
  EXPECT_EQ(Stored(), 3);
}

TEST_F(LanguageHandlerTest, LaterRunAppliesTheStoredChoiceOverTheSceneDefault) {
  {
    // This run sits in its own block because Reopen destroys the store its world points to; the
    // world has to be gone by then.
    GameRun first(save.store());
    first.Start();
    first.handler().ChangeLangauge(Language::English);
  }
  save.Reopen();
  GameRun later(save.store(), Language::Persian);
  later.Start();
  EXPECT_FALSE(later.handler().FirstTimeInitLanguage);
  EXPECT_EQ(later.handler().CurrentLanguage, Language::English);
  EXPECT_FALSE(later.handler().GetTranslatedText("x").RTLRequired);
}

TEST_F(LanguageHandlerTest, StoredValueOutsideTheLanguagesIsUsedAsItIsAndNotShaped) {
  // A number that is no language is neither replaced by the authored default nor written over: 7
  // stays in the field and in the save. Only Persian sets the layout flags, so both are false.
  save.store()->SetInt("Languege", 7);
  GameRun run(save.store());
  run.Start();
  EXPECT_FALSE(run.handler().FirstTimeInitLanguage);
  EXPECT_EQ(static_cast<int32_t>(run.handler().CurrentLanguage), 7);
  EXPECT_EQ(Stored(), 7);
  const auto t = run.handler().GetTranslatedText("x");
  EXPECT_FALSE(t.RTLRequired);
  EXPECT_FALSE(t.IsAlignRight);
}

TEST_F(LanguageHandlerTest, ReadingTheSavedLanguageSetsOrClearsTheFirstRunFlag) {
  GameRun run(save.store());
  // SavedLanguage is more than a read: with no key it answers Persian and raises the first-run
  // flag, and once a value is stored it lowers the flag again. No frame is run, so the flag comes
  // from these calls alone.
  EXPECT_EQ(run.handler().SavedLanguage(), Language::Persian);
  EXPECT_TRUE(run.handler().FirstTimeInitLanguage);
  run.handler().SetSavedLanguage(Language::Spanish);
  EXPECT_EQ(run.handler().SavedLanguage(), Language::Spanish);
  EXPECT_FALSE(run.handler().FirstTimeInitLanguage);
}

TEST_F(LanguageHandlerTest, SaveWritesTheCurrentLanguage) {
  GameRun run(save.store());
  run.Start();
  // Setting the field goes around ChangeLangauge, so it is Save that has to take the stored number
  // from the first run's 0 to 2.
  run.handler().CurrentLanguage = Language::French;
  run.handler().Save();
  EXPECT_EQ(Stored(), 2);
}

TEST_F(LanguageHandlerTest, TranslatedTextKeepsTheTextAndFlagsOnlyPersian) {
  GameRun run(save.store());
  run.Start();
  const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // salam, in logical order
  struct Case {
    Language language;
    bool rightToLeft;
  };
  for (const Case c : {Case{Language::Persian, true}, Case{Language::English, false}, Case{Language::French, false},
                       Case{Language::German, false}, Case{Language::Spanish, false}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    run.handler().ChangeLangauge(c.language);
    // The flags follow the language and not the text: Latin and empty strings are flagged under
    // Persian too. The text comes back byte for byte, since shaping is not done here.
    for (const std::string& id : {persian, std::string("Hello"), std::string()}) {
      const auto t = run.handler().GetTranslatedText(id);
      EXPECT_EQ(t.Text, id);
      EXPECT_EQ(t.RTLRequired, c.rightToLeft);
      EXPECT_EQ(t.IsAlignRight, c.rightToLeft);
    }
  }
}

TEST_F(LanguageHandlerTest, ListenersHearTheStartAndEveryChangeWithTheNewLanguage) {
  save.store()->SetInt("Languege", 1);
  GameRun run(save.store());
  // The watcher must connect before Start, because starting already raises the signal, here with
  // the stored English (1) and not the authored Persian. Choosing Persian twice raises it twice,
  // so listeners cannot take a notice to mean that the language differs.
  testsupport::SignalWatcher heard(run.handler().OnChangeLanguage);
  run.Start();
  run.handler().ChangeLangauge(Language::Persian);
  run.handler().ChangeLangauge(Language::Persian);
  EXPECT_EQ(heard.raises(), (std::vector<Language>{Language::English, Language::Persian, Language::Persian}));
  EXPECT_EQ(Stored(), 0);
}

TEST_F(LanguageHandlerTest, RemovedListenersAreNotCalledEvenWhenRemovedDuringTheNotice) {
  GameRun run(save.store());
  run.Start();
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference and disconnects it in the
  // middle of a raise. Listeners run in the order they connected, so the second is dropped before
  // its turn in that same raise.
  platform::Connection second;
  platform::Connection first = run.handler().OnChangeLanguage.Connect([&](Language) {
    calls.push_back("first");
    second.Disconnect();
  });
  second = run.handler().OnChangeLanguage.Connect([&](Language) { calls.push_back("second"); });
  run.handler().ChangeLangauge(Language::English);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

  first.Disconnect();
  run.handler().ChangeLangauge(Language::Persian);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(LanguageHandlerWithoutSave, EveryStartIsAFirstRunAndNothingBreaks) {
  // With no store there is nothing to read, so the authored English stays and the run counts as a
  // first one; later changes live in memory only.
  GameRun run(nullptr, Language::English);
  run.Start();
  EXPECT_TRUE(run.handler().FirstTimeInitLanguage);
  EXPECT_EQ(run.handler().CurrentLanguage, Language::English);
  run.handler().ChangeLangauge(Language::Persian);
  EXPECT_TRUE(run.handler().GetTranslatedText("x").RTLRequired);
}

TEST(LanguageHandlerInstance, IsClearedWhenItsObjectIsDestroyed) {
  {
    GameRun run(nullptr);
    run.Start();
    // Checked inside the block so that the null afterwards proves a clearing, not an instance that
    // was never set. A pointer left behind would dangle into later tests.
    ASSERT_NE(LanguageHandler::Instance(), nullptr);
  }
  EXPECT_EQ(LanguageHandler::Instance(), nullptr);
}

}  // namespace
