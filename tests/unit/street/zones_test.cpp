// The street's interaction zones: each job type's answers, chains of jobs and what the last job
// decides (checkpoint, environment refresh), the marker pool with its waiting zones, the edge
// arrows' scale and edge, and the naming rules of end events.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../story/story_world.h"
#include "core/main_manager.h"
#include "core/story_hooks.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "street/controller/story_gameplay.h"
#include "street/controller/story_shop_page.h"
#include "street/controller/street_parts.h"
#include "street/people/people_content_check.h"
#include "street/people/story_npc.h"
#include "street/zones/interactive_point.h"
#include "street/zones/story_ip_manager.h"
#include "street/zones/story_ip_visual.h"
#include "street/zones/story_item_arrows.h"
#include "street/zones/zone_end_events.h"
#include "ui/message_box.h"
#include "../support/test_wallet.h"
#include "fake_character.h"

namespace {

using street::InteractivePoint;
using JobType = InteractivePoint::JobType;

using testsupport::Wallet;

// Stands in for the street's environments and records the index of each ShowEnvironment call. A
// test creates one before it selects a zone, and its destructor takes it out of StreetParts again
// when the test body ends.
class Environments : public street::StoryEnvironments {
 public:
  Environments() { street::StreetParts::Register(static_cast<street::StoryEnvironments*>(this)); }
  ~Environments() override { street::StreetParts::Unregister(static_cast<street::StoryEnvironments*>(this)); }
  void ShowEnvironment(int index) override { shown.push_back(index); }
  // One entry per call, in call order, so the size tells how often the environment was refreshed
  // and the last entry is what is on show.
  std::vector<int> shown;
};

// By default the job raises no named end and leaves the checkpoint alone. Fields beyond these
// three keep the Job's own defaults, so a test sets the item, conversation or scene itself.
InteractivePoint::Job MakeJob(JobType type, const std::string& end = "", bool reach = false) {
  InteractivePoint::Job job;
  job.Type = type;
  job.EndTrigger = end;
  job.ReachCheckPoint = reach;
  return job;
}

// Holds a street with a story controller, a shop page and a message box, all wired by hand. Tests
// select a zone through the story and then answer on the page or the box as the player would. The
// pointers below are borrowed from objects of the world, so they must not be used once it is gone.
class Zones : public storytest::StoryWorld {
 protected:
  Zones() {
    Load("Street");
    platform::Object* root = world->CreateObject("Story");
    story = root->AddComponent<street::Story_GamePlay>();
    story->SetEnabled(false);  // its start brings up the core; the tests drive it directly
    platform::Object* page = world->CreateObject("Shop");
    shop = page->AddComponent<street::Story_ShopPage>();
    shop->_object = platform::ObjectRef(page);
    shop->_textTitle = platform::ComponentRef<platform::Text>(world->CreateObject("Title", page)->AddComponent<platform::Text>());
    shop->_textPrice = platform::ComponentRef<platform::Text>(world->CreateObject("Price", page)->AddComponent<platform::Text>());
    // The page starts switched off, so a later IsOpen() can only come from a Buy job that opened
    // it.
    page->SetActive(false);
    story->ShopPage = platform::ComponentRef<street::Story_ShopPage>(shop);
    platform::Object* boxRoot = world->CreateObject("MessageBox");
    platform::Object* dialog = world->CreateObject("Dialog", boxRoot);
    box = boxRoot->AddComponent<ui::MessageBox>();
    box->MyObject = platform::ObjectRef(dialog);
    box->CenterLineText = platform::ComponentRef<platform::Text>(world->CreateObject("Center", dialog)->AddComponent<platform::Text>());
    // The box starts closed for the same reason: the work test takes an open box as proof that the
    // job asked its question.
    box->Deactive();
    world->CreateObject("Camera")->AddComponent<platform::Camera>()->main = true;
  }

  // A tap zone at `x` with the given jobs, switched on after its jobs are set.
  InteractivePoint* Zone(const std::string& name, float x, std::vector<InteractivePoint::Job> jobs, bool trigger = false) {
    platform::Object* o = world->CreateObject(name);
    // Adding the component to an active object would enable the zone while its job list is still
    // empty. Keep the object off until Jobs and IsTrigger are filled in.
    o->SetActive(false);
    o->transform().position = {x, 0, 0};
    auto* ip = o->AddComponent<InteractivePoint>();
    ip->Jobs = std::move(jobs);
    ip->IsTrigger = trigger;
    o->SetActive(true);
    return ip;
  }

  // A marker pool of `n` markers and an arrow pool of `arrows` arrows.
  street::Story_IPManager* Pool(int n, int arrows = 1) {
    platform::Object* layer = world->CreateObject("Arrows");
    arrowPool = layer->AddComponent<street::Story_ItemArrows>();
    for (int i = 0; i < arrows; ++i) {
      platform::Object* a = world->CreateObject("Arrow" + std::to_string(i), layer);
      auto* arrow = a->AddComponent<street::Story_ItemArrow>();
      arrow->_myRect = platform::ComponentRef<platform::UiRect>(a->AddComponent<platform::UiRect>());
      platform::Object* body = world->CreateObject("Body", a);
      // A single body serves as the arrow's object, visual and transform, which is enough here
      // because the tests read only the edge and the anchored rect.
      arrow->_object = platform::ObjectRef(body);
      arrow->_visualRect = platform::ObjectRef(body);
      arrow->_transform = platform::ObjectRef(body);
      body->SetActive(false);
      arrowPool->_arrows.emplace_back(arrow);
    }
    platform::Object* m = world->CreateObject("Markers");
    auto* manager = m->AddComponent<street::Story_IPManager>();
    for (int i = 0; i < n; ++i) {
      platform::Object* marker = world->CreateObject("Marker" + std::to_string(i), m);
      auto* v = marker->AddComponent<street::Story_IPVisual>();
      platform::Object* body = world->CreateObject("Body", marker);
      v->MyObject = platform::ObjectRef(body);
      v->MyRect = platform::ComponentRef<platform::UiRect>(body->AddComponent<platform::UiRect>());
      v->Button = platform::ComponentRef<platform::Button>(body->AddComponent<platform::Button>());
      // The body is off while the marker is free. The give-back test reads this same switch to see
      // that a marker has gone.
      body->SetActive(false);
      manager->Visuals.emplace_back(v);
    }
    return manager;
  }

  // Selects a zone as a tap does. The test of a trigger zone calls SetCurrentZone itself with true
  // instead.
  void Select(InteractivePoint* ip) {
    story->SetCurrentZone(ip, false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  int checkpoint() { return data().CurrentCheckPoint(); }

  street::Story_GamePlay* story = nullptr;
  street::Story_ShopPage* shop = nullptr;
  ui::MessageBox* box = nullptr;
  // Stays null until Pool() has run, so only tests that build a pool may use it.
  street::Story_ItemArrows* arrowPool = nullptr;
};

TEST_F(Zones, AConversationThenABuyReachesTheCheckpointOnlyWhenBoughtAndReleasesTheZoneEitherWay) {
  for (bool buy : {true, false}) {
    SCOPED_TRACE(buy ? "bought" : "cancelled");
    Wallet wallet(1000);
    // The two rounds share one world and its events, so each needs its own event name. With
    // "buy_bread" in both, the cancelled round would find the event left by the bought one.
    auto buyJob = MakeJob(JobType::Buy, buy ? "buy_bread" : "buy_milk", true);
    buyJob.Item.Name = buy ? "Bread" : "Milk";
    buyJob.Item.CoinPrice = 300;
    // No conversation system here: the conversation job is refused and the chain goes on.
    auto talk = MakeJob(JobType::Conversation, "talk_end");
    talk.Conversation = "conversations/Missing";
    InteractivePoint* ip = Zone(buy ? "Baker" : "Milkman", 0, {talk, buyJob});
    // Read anew in each round, because the bought round has already moved the checkpoint on by
    // one.
    const int before = checkpoint();
    int ends = 0;
    ip->OnEnd.Connect([&] { ++ends; });
    Select(ip);
    EXPECT_TRUE(ip->IsSelected);
    EXPECT_EQ(story->CurrentChracterState, street::Story_GamePlay::CharacterState::Freeze);
    ASSERT_TRUE(shop->IsOpen()) << "the conversation's refusal went on to the purchase";
    EXPECT_FALSE(events().IsExistEvent("talk_end"));
    // No frame is run between the click and the checks: the answer must finish the job, the chain
    // and the release of the zone within the call. Buying leaves 1000 - 300 = 700 coins,
    // cancelling leaves 1000.
    buy ? shop->OnBuyClick() : shop->OnCancelClick();
    EXPECT_EQ(checkpoint(), buy ? before + 1 : before);
    EXPECT_EQ(events().IsExistEvent(buyJob.EndTrigger), buy);
    EXPECT_EQ(wallet.coins, buy ? 700 : 1000);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ip->IsSelected);
    EXPECT_EQ(story->CurrentPoint, nullptr);
    // Freezes are counted, so zero means that each one taken for the chain was given back,
    // whichever way it ended.
    EXPECT_EQ(story->freezeDepth(), 0u);
  }
}

TEST_F(Zones, TheSellerLooksAtRezaWhileThePageIsOpenAndBackWhenThePurchaseEndsBoughtOrCancelled) {
  platform::Object* rezaBody = world->CreateObject("Reza");
  // Reza at 3 is to the left of the seller at 6. A negative x scale is a body facing left, so the
  // seller's scale has to go from 1 to below zero while the page is open.
  rezaBody->transform().position.x = 3;
  streettest::FakeCharacter reza(*rezaBody);
  platform::Object* sellerBody = world->CreateObject("Seller");
  sellerBody->transform().position = {6, 0, 0};
  auto* seller = sellerBody->AddComponent<street::Story_NPC>();
  seller->Name = "Grocer";
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "bought" : "cancelled");
    Wallet wallet(1000);
    // Sets the facing that the seller must return to, so that a round does not depend on how the
    // one before it left the body.
    sellerBody->transform().scale = {1, 1, 1};
    auto job = MakeJob(JobType::Buy, buy ? "buy_salt" : "buy_sugar", false);
    job.Item.Name = buy ? "Salt" : "Sugar";
    job.Item.CoinPrice = 10;
    job.Item.Npc = "Grocer";
    job.Item.FailConversation = "conversations/Missing";
    // Two purchases from the same seller one after another.
    auto second = job;
    // Everything but the end event is copied, so the same seller is used twice in one chain. The
    // seller may turn back in between, but must face Reza again by the time the second page is
    // open.
    second.EndTrigger = buy ? "buy_pepper" : "buy_flour";
    InteractivePoint* ip = Zone(buy ? "SaltShop" : "SugarShop", 6, {job, second});
    Select(ip);
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_LT(sellerBody->transform().scale.x, 0) << "turned to Reza, on its left";
    buy ? shop->OnBuyClick() : shop->OnCancelClick();
    // The first answer opens the second page directly, even when it was a cancel: a purchase that
    // is not made does not stop the jobs after it.
    ASSERT_TRUE(shop->IsOpen()) << "the second purchase";
    EXPECT_LT(sellerBody->transform().scale.x, 0) << "turned again for the next one";
    buy ? shop->OnBuyClick() : shop->OnCancelClick();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(seller->looking());
    EXPECT_GT(sellerBody->transform().scale.x, 0) << "facing as it did before";
    EXPECT_EQ(story->CurrentPoint, nullptr);
  }
}

TEST_F(Zones, ASellersPurchasePaidBeforeARestartIsNotSoldAgain) {
  auto* main = world->CreateObject("Main")->AddComponent<core::MainManager>();
  Wallet wallet(1000);
  auto buyJob = MakeJob(JobType::Buy, "buy_kettle", true);
  buyJob.Item.Name = "Kettle";
  buyJob.Item.CoinPrice = 300;
  // From and SellerIndex together name the record that a purchase leaves in MainManager, here
  // Javad's number 1. The second zone reuses the same job and so meets that same record.
  buyJob.Item.From = InteractivePoint::Seller::Javad;
  buyJob.Item.SellerIndex = 1;
  InteractivePoint* first = Zone("Javad", 0, {buyJob});
  Select(first);
  ASSERT_TRUE(shop->IsOpen());
  shop->OnBuyClick();
  EXPECT_EQ(wallet.coins, 700);
  EXPECT_TRUE(main->GetJavadBuyDone(1));

  // The restart lost the checkpoint's events, so the same purchase is offered once more.
  const int before = checkpoint();
  InteractivePoint* again = Zone("JavadAgain", 0, {buyJob});
  Select(again);
  EXPECT_FALSE(shop->IsOpen()) << "what the player owns is not offered for sale";
  EXPECT_EQ(wallet.coins, 700);
  EXPECT_TRUE(events().IsExistEvent("buy_kettle"));
  // The job counts as successful without a page or a payment: the checkpoint moves by one more and
  // the coins stay at 700. If it failed instead, a player who had already paid could not get past
  // this step.
  EXPECT_EQ(checkpoint(), before + 1);
  EXPECT_EQ(story->freezeDepth(), 0u);
}

TEST_F(Zones, NoToGoingToWorkLeavesTheStoryAtItsStepAndTheZoneForAnotherTry) {
  // The way every workplace step is authored: the question, then the step's end reaching the
  // checkpoint. Saying no must not move the story on as if the work were done.
  InteractivePoint* ip = Zone("Work", 0, {MakeJob(JobType::GoMarketGamePlay, "go_work"), MakeJob(JobType::Custom, "work_done", true)});
  const int before = checkpoint();
  // The second round selects the same zone again. It passes only if the first refusal released the
  // zone and left its jobs ready to start from the beginning, with the question asked anew.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    Select(ip);
    ASSERT_TRUE(box->IsOpen());
    box->OnNoClick();
    EXPECT_EQ(checkpoint(), before);
    EXPECT_FALSE(events().IsExistEvent("go_work"));
    // Unlike a refused conversation or a cancelled purchase, a No ends the chain on the spot. Were
    // the second job run, it would succeed and reach the checkpoint, since a custom job has
    // nothing to wait for.
    EXPECT_FALSE(events().IsExistEvent("work_done"));
    EXPECT_EQ(story->CurrentPoint, nullptr);
    EXPECT_EQ(story->freezeDepth(), 0u);
  }
}

TEST_F(Zones, CustomJobsRaiseTheirEndAndRunTheirActionsAndARefusedSceneEndsTheChainUnsuccessfully) {
  Environments envs;
  auto custom = MakeJob(JobType::Custom, "door_knocked");
  platform::Object* lamp = world->CreateObject("Lamp");
  auto* lampButton = lamp->AddComponent<platform::Button>();
  platform::Action act;
  // The action switches the lamp's button to not interactable. That is a change the test can read
  // back, and it shows that the job's actions were carried out as well as its event.
  act.target = platform::ObjectRef(lamp);
  act.component = "Button";
  act.operation = "SetInteractable";
  act.argument = platform::Json(false);
  custom.SuccesfullEndEvent.push_back(act);
  // Nothing plays scenes on top here, so the scene reports that it did not end well.
  auto scene = MakeJob(JobType::ShowAdditive, "scene_done", true);
  scene.AdditiveScene = "Additive_Nothing";
  scene.RefreshEnvAfterEndTrigger = true;
  InteractivePoint* ip = Zone("Door", 0, {custom, scene}, true);
  const int before = checkpoint();
  story->SetCurrentZone(ip, true);
  EXPECT_TRUE(events().IsExistEvent("door_knocked"));
  EXPECT_FALSE(events().IsExistEvent("scene_done"));
  EXPECT_EQ(checkpoint(), before) << "the last job failed";
  // Two rules part here: the checkpoint needs the last job to succeed, while the refresh needs
  // only its flag. The custom job before it has no such flag, so exactly one refresh is recorded.
  EXPECT_EQ(envs.shown.size(), 1u) << "the refresh follows the last job's flag, whatever its result";
  EXPECT_FALSE(lampButton->interactable) << "the custom job's actions ran";
}

TEST_F(Zones, TheLastJobReachesTheCheckpointAndTheEnvironmentShowsTheNewOne) {
  Environments envs;
  auto last = MakeJob(JobType::Custom, "", true);
  last.RefreshEnvAfterEndTrigger = true;
  // Both jobs carry the checkpoint flag. If each flag counted, the story would end at 2 rather
  // than 1.
  InteractivePoint* ip = Zone("Gate", 0, {MakeJob(JobType::Custom, "first_done", true), last});
  Select(ip);
  ASSERT_EQ(envs.shown.size(), 1u);
  // The expected index is read after the chain, from the checkpoint just reached. The story
  // therefore has to advance before it refreshes, or the environment of the old step would be
  // shown.
  EXPECT_EQ(envs.shown.back(), data().GetCurrentCheckpoint()->EnvironmentIndex);
  EXPECT_EQ(checkpoint(), 1) << "only the last job's flag counts";
  EXPECT_EQ(story->freezeDepth(), 0u);
}

TEST_F(Zones, NearPositionsClampToTheBandAroundTheZone) {
  InteractivePoint* ip = Zone("Near", 10, {MakeJob(JobType::Custom)});
  // Only the size of the offset matters for the band, not its sign: around 10 it runs from 8.5 to
  // 11.5. Coming from 13 gives 11.5, from 7 gives 8.5, and 9 is already inside and stays.
  ip->NearPos = {-1.5f, 0, 0};
  const struct {
    float from, to;
  } cases[] = {{13, 11.5f}, {9, 9}, {7, 8.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ip->GetNearPos({c.from, 2, 3}).x, c.to) << c.from;
  // Only x is clamped; the height is the one passed in, not the zone's.
  EXPECT_FLOAT_EQ(ip->GetNearPos({13, 2, 3}).y, 2);
}

TEST_F(Zones, RezaStandsBesideTheZonesPersonFromEitherSideAndFacesThem) {
  auto talk = MakeJob(JobType::Custom);
  talk.Npc = "Grocer";
  InteractivePoint* ip = Zone("Shop", 18.3f, {talk});
  ip->NearPos = {1.2f, 0, 0};
  platform::Object* grocer = world->CreateObject("Grocer");
  grocer->transform().position = {19.6f, 0, 0};
  grocer->AddComponent<street::Story_NPC>()->Name = "Grocer";
  // The band is 17.1 to 19.5 and the grocer stands at 19.6, with 1.2 to be kept on either side.
  // From 10 the band's edge at 17.1 is far enough away. From 25 the band would give 19.5, almost
  // on top of him, so Reza stops at 19.6 + 1.2 = 20.8. From 19.2 he steps back to 19.6 - 1.2 =
  // 18.4, from 19.9 out to 20.8, and at 18 he need not move.
  const struct {
    float from, to;
  } cases[] = {{10, 17.1f}, {25, 20.8f}, {19.2f, 18.4f}, {19.9f, 20.8f}, {18, 18}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ip->GetNearPos({c.from, 0, 0}).x, c.to) << c.from;
  EXPECT_FLOAT_EQ(ip->Position().x, 19.6f) << "he faces the grocer, not the zone's middle";
  // A hidden person counts neither for the distance nor for the facing. From 25 the result is the
  // band's edge, 18.3 + 1.2 = 19.5, and Position() is the zone's own again.
  grocer->SetActive(false);
  EXPECT_FLOAT_EQ(ip->GetNearPos({25, 0, 0}).x, 19.5f) << "nobody shown: the band alone";
  EXPECT_FLOAT_EQ(ip->Position().x, 18.3f);
}

TEST_F(Zones, AZoneEnabledWhileEveryMarkerIsInUseGetsTheFirstOneThatFreesUp) {
  street::Story_IPManager* manager = Pool(4);
  std::vector<InteractivePoint*> zones;
  for (int i = 0; i < 5; ++i) zones.push_back(Zone("Z" + std::to_string(i), static_cast<float>(i), {MakeJob(JobType::Custom)}));
  Frames(1);
  EXPECT_EQ(manager->ActiveVisuals.size(), 4u);
  EXPECT_EQ(zones[4]->Visual, nullptr) << "the pool holds four";
  EXPECT_TRUE(manager->IsWaiting(zones[4]));
  EXPECT_EQ(world->states().Read("zones.markers"), platform::Json(platform::Json::Items{"Z0", "Z1", "Z2", "Z3"}));
  // The handover happens inside this call, with no frame run in between: switching Z1 off frees
  // its marker, and Z4, the one zone waiting, takes it.
  zones[1]->object().SetActive(false);
  ASSERT_NE(zones[4]->Visual, nullptr) << "the waiting zone took the freed marker";
  EXPECT_TRUE(zones[4]->Visual->IsActive);
  EXPECT_EQ(zones[4]->Visual->MyPoint, zones[4]);
  EXPECT_EQ(zones[1]->Visual, nullptr);
  // Tapping the handed-over marker selects its new zone.
  zones[4]->Visual->OnClick();
  EXPECT_EQ(story->CurrentPoint, nullptr) << "a custom job ends at once and lets go";
  // The count stands at five although Z1 is off by now, so do not read it as the number of zones
  // switched on.
  EXPECT_EQ(manager->EnableCount, 5);
  // A waiting zone that goes first is not handed a marker later.
  InteractivePoint* late = Zone("Late", 9, {MakeJob(JobType::Custom)});
  EXPECT_TRUE(manager->IsWaiting(late));
  // Going off must also take the zone out of the queue. Otherwise Z0's marker, freed next, would
  // go to a zone that is no longer there, and four markers would stay active instead of three.
  late->object().SetActive(false);
  EXPECT_FALSE(manager->IsWaiting(late));
  zones[0]->object().SetActive(false);
  EXPECT_EQ(late->Visual, nullptr);
  EXPECT_EQ(manager->ActiveVisuals.size(), 3u);
}

TEST_F(Zones, AGivenBackMarkerSwitchesOffWithinTwoSeconds) {
  Pool(1);
  InteractivePoint* ip = Zone("Z", 0, {MakeJob(JobType::Custom)});
  Frames(1);
  // Kept in a local because a zone's Visual is cleared once its marker is given back, and the
  // marker is still needed for the last check.
  street::Story_IPVisual* marker = ip->Visual;
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->MyObject.Get()->activeSelf());
  ip->object().SetActive(false);
  EXPECT_FALSE(marker->MyObject.Get()->activeSelf()) << "without a going animation it goes at once";
}

TEST_F(Zones, AnOffScreenMarkerBorrowsAnArrowAtItsEdgeAndGivesItBackOnScreen) {
  Pool(2, 1);
  InteractivePoint* right = Zone("Right", 100, {MakeJob(JobType::GoMarketGamePlay)});
  InteractivePoint* left = Zone("Left", -100, {MakeJob(JobType::Custom)});
  // Both zones are far off screen, on opposite sides, and the pool has a single arrow. The zone
  // made first gets it, and the other goes without until it is returned.
  Frames(2);
  ASSERT_NE(right->Visual, nullptr);
  street::Story_ItemArrow* arrow = arrowPool->_arrows[0].Get();
  ASSERT_EQ(right->Visual->_arrow, arrow);
  EXPECT_EQ(left->Visual->_arrow, nullptr) << "one arrow in the pool";
  EXPECT_TRUE(arrow->onRightEdge);
  EXPECT_EQ(arrow->_myRect.Get()->anchorMin, (platform::Vec2{1, 0.5f}));
  // The arrow is anchored at the middle of the right edge, so a negative offset moves it inwards.
  // On the left edge the same inset is +56.
  EXPECT_FLOAT_EQ(arrow->_myRect.Get()->anchoredPosition.x, -56);
  right->object().transform().position = {0, 0, 0};
  Frames(1);
  EXPECT_EQ(right->Visual->_arrow, nullptr);
  EXPECT_EQ(left->Visual->_arrow, arrow) << "the freed arrow goes to the other off-screen marker";
  // The frame before moved the arrow to its new marker. It takes one more for the arrow to be
  // placed at that marker's edge, so checking the position earlier would still find the right one.
  Frames(1);
  EXPECT_FALSE(arrow->onRightEdge);
  EXPECT_FLOAT_EQ(arrow->_myRect.Get()->anchoredPosition.x, 56);
  arrowPool->SetItemArrowsAlpha(0);
}

TEST(ItemArrow, ScaleShrinksWithDistanceAndTheAngleTurnsTowardsTheTarget) {
  // The scale falls evenly from 4 at no distance to 2 at the maximum and stays there beyond it. At
  // 5 of 10 it is halfway, 3, and the sign of dx makes no difference.
  const struct {
    float dx, maxDistance, scale;
  } scales[] = {{0, 10, 4}, {-5, 10, 3}, {5, 10, 3}, {-30, 10, 2}, {10, 10, 2}};
  for (const auto& c : scales) EXPECT_FLOAT_EQ(street::ArrowScale(c.dx, c.maxDistance), c.scale) << c.dx;
  // Angles are in degrees for an arrow that points left when unturned: a target below needs 90 and
  // one above -90. No distance at all gives 0.
  const struct {
    float dx, dy, angle;
  } angles[] = {{-1, 0, 0}, {1, 0, 180}, {0, -1, 90}, {0, 1, -90}, {0, 0, 0}};
  for (const auto& c : angles) EXPECT_NEAR(street::ArrowAngle(c.dx, c.dy), c.angle, 1e-4) << c.dx << "," << c.dy;
}

TEST(ZoneEndEvents, PurchasesAndConversationsEndWithTheirConventionalNames) {
  EXPECT_EQ(street::BuyEndEvent("Bread"), "buy_bread");
  // The folder is dropped, the rest is put in lower case and "_end" is added. A purchase gets
  // "buy_" in front of the item's name in lower case.
  EXPECT_EQ(street::ConversationEndEvent("conversations/Ep1_JavadCounter"), "ep1_javadcounter_end");
  const auto problems = [](const char* text) {
    std::string error;
    auto j = platform::Json::Parse(text, &error);
    EXPECT_TRUE(j) << error;
    return street::ZoneEndEventProblems(*j);
  };
  // An empty end is accepted for a Custom job, which has no conventional name to be held to.
  EXPECT_TRUE(problems(R"({"Jobs": [
    {"Type": "Buy", "EndTrigger": "buy_bread", "Item": {"Name": "Bread"}},
    {"Type": "Conversation", "EndTrigger": "ep1_javad_end", "Conversation": "conversations/Ep1_Javad"},
    {"Type": "Custom", "EndTrigger": ""}]})").empty());
  // Each job breaks one rule, and the problems come back in job order: wrong case, a conversation
  // without its end, a purchase without an item name to build the event from, and a custom name
  // with capitals and a space.
  const auto found = problems(R"({"Jobs": [
    {"Type": "Buy", "EndTrigger": "Buy_Bread", "Item": {"Name": "Bread"}},
    {"Type": "Conversation", "EndTrigger": "", "Conversation": "conversations/Ep1_Javad"},
    {"Type": "Buy", "Item": {}},
    {"Type": "Custom", "EndTrigger": "Door Open"}]})");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_NE(found[0].find("Jobs[0] EndTrigger: \"Buy_Bread\" should be \"buy_bread\""), std::string::npos);
  EXPECT_NE(found[1].find("should be \"ep1_javad_end\""), std::string::npos);
  EXPECT_NE(found[2].find("Item.Name"), std::string::npos);
  EXPECT_NE(found[3].find("Jobs[3] EndTrigger"), std::string::npos);
}

TEST(ZonePeople, AJobNamesOnlyAPersonOfTheStreet) {
  std::string error;
  auto point = platform::Json::Parse(R"({"Jobs": [
    {"Type": "Conversation", "Npc": "Javad"},
    {"Type": "Buy", "Item": {"Name": "Tea", "Npc": "Jawad"}},
    {"Type": "Conversation", "Npc": ""},
    {"Type": "Conversation", "Npc": "Nobody"}]})", &error);
  ASSERT_TRUE(point) << error;
  // A person can be named on the job itself or on its Item, and both places are looked at. An
  // empty name means nobody and passes, so only jobs 1 and 3 are reported. Names have to match
  // exactly: "Jawad" is not taken for "Javad".
  const auto found = street::ZonePeopleProblems(*point, {"Javad", "Farid"});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("Jobs[1].Item.Npc: no person of the street is named \"Jawad\""), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("Jobs[3].Npc"), std::string::npos) << found[1];
  EXPECT_TRUE(street::ZonePeopleProblems(*point, {"Javad", "Jawad", "Nobody"}).empty());
}

}  // namespace
