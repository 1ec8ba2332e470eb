// The save wipe: every key goes when the component starts, not before.

#include "core/settings_clean.h"

#include <gtest/gtest.h>

#include "core/user_data.h"
#include "platform/object.h"
#include "store_world.h"

namespace {

class SettingsCleanTest : public coretest::StoreWorld {};

TEST_F(SettingsCleanTest, DeletesPrefixedAndBareKeysWhenItStarts) {
  core::UserData::SetInt("Coin", 5);
  store->SetInt("EasyListC", 1);
  store->SetString("Languege", "fa");
  world->CreateObject("Cleaner")->AddComponent<core::SettingsClean>();
  EXPECT_EQ(store->List().size(), 3u);
  world->RunFrame(1.0 / 30.0);
  EXPECT_TRUE(store->List().empty());

  Reopen();
  EXPECT_TRUE(store->List().empty());
}

}  // namespace
