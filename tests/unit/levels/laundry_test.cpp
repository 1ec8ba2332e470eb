// The prison laundry played through its components: the counter's orders (one to three
// treatments, never one twice, their pay), a garment through several machines to its label and
// its cart, what the machines refuse, and the tutorial's fixed order and label.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "level_world.h"
#include "levels/item_reciever.h"
#include "levels/laundry/laundry_game_item.h"
#include "levels/laundry/laundry_item_actor.h"
#include "levels/laundry/laundry_order.h"
#include "levels/laundry/order_sprite.h"
#include "levels/mover.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace {

using leveltest::LevelWorld;
using levels::ItemType;
using levels::LaundryActionType;
using levels::LaundryGameItem;
using levels::LaundryItemActor;
using levels::LaundryOrder;

// The laundry's treatments as the scene pays them: [5 × min, 5 × max).
struct Pay {
  // The range is half open: low can be paid, high cannot. A wash at {20, 35} pays 20 to 34 coins.
  int low, high;
};
// The default branch stands for sewing, but it would also answer for LaundryActionType::none, so
// pass a real treatment.
Pay TreatmentPay(LaundryActionType action) {
  switch (action) {
    case LaundryActionType::wash: return {20, 35};
    case LaundryActionType::dryClean: return {25, 40};
    default: return {30, 45};
  }
}
// The label's pay comes on top of the order's, once, when the last treatment is done. With the
// upper end left out, it adds 15 to 24 coins.
constexpr Pay kLabelPay{15, 25};

// Gives the scene path of the machine, used both to look up its component and to build paths below
// it such as "/FillBar". Whatever is neither wash nor dryClean falls through to the sewing
// machine.
const char* MachineFor(LaundryActionType action) {
  switch (action) {
    case LaundryActionType::wash: return "WashingMachine";
    case LaundryActionType::dryClean: return "DryCleaner";
    default: return "SewingMachine";
  }
}
// Type none would also come out as CartRed, so a test must check that the garment has a label
// before it asks for its cart.
const char* CartFor(ItemType type) {
  return type == ItemType::type1 ? "CartBlue" : type == ItemType::type2 ? "CartOrange" : "CartRed";
}

// Boots a level of its own for each test. The accessors look their object up by path on every call
// and throw if the object or component is missing, so a renamed scene object ends the test with
// the path in the message.
struct Laundry {
  explicit Laundry(bool tutorialDone) : level("GamePlay_1", tutorialDone) {}
  LaundryOrder& counter() { return *level.Get<LaundryOrder>("Counter"); }
  LaundryGameItem& garment() { return *level.Get<LaundryGameItem>("Garment"); }
  LaundryItemActor& machine(LaundryActionType action) { return *level.Get<LaundryItemActor>(MachineFor(action)); }
  levels::Mover& mover() { return *level.Get<levels::Mover>("Worker"); }
  bool dirty() { return level.Get<platform::Animator>("Worker")->GetBool("Dirty"); }
  // Takes the waiting garment at the counter.
  void Take() {
    // A failed ASSERT leaves this helper, not the test that called it, so the test's later
    // expectations still run and may fail as a consequence.
    ASSERT_TRUE(counter().CanInteract());
    counter().OnInteract();
    ASSERT_EQ(level.player().GetCurrentItem(), &garment());
  }
  // Puts the carried garment through `action`'s machine and waits until the worker may go on.
  void Treat(LaundryActionType action) {
    // CanInteract is asked first because OnInteract is called directly here, without the button
    // that would normally stand between the player and the machine.
    ASSERT_TRUE(machine(action).CanInteract());
    machine(action).OnInteract();
    // 1.3 s is 39 frames at 30 a second. It covers the second of treatment and the short pause
    // after it, so on return the garment is back in hand and the worker can walk.
    level.Seconds(1.3);
  }
  LevelWorld level;
};

// Draws 900 orders without anyone taking the garment and checks each for its customer, treatments,
// pay and icons, then checks how evenly the three order sizes came up.
TEST(Laundry, EachCustomerAsksForOneToThreeTreatmentsEquallyOftenNeverOneTwiceAndPaysTheirDraws) {
  Laundry laundry(true);
  // A fixed seed makes the 900 draws the same on each run, so the count limits at the end cannot
  // fail by chance.
  laundry.level.world->random().Seed(7);
  std::array<int, 4> bySize{};
  // -1 matches no customer index, so the first round has no earlier face to differ from.
  int lastCustomer = -1;
  for (int round = 0; round < 900; ++round) {
    laundry.counter().SelectAnItem();
    int customer = -1, shown = 0;
    for (int i = 0; i < 3; ++i) {
      if (laundry.level.Active("Customers/Customer" + std::to_string(i + 1))) {
        customer = i;
        ++shown;
      }
    }
    ASSERT_EQ(shown, 1) << "one inmate at the hatch, round " << round;
    ASSERT_NE(customer, lastCustomer) << "a new face for every garment, round " << round;
    lastCustomer = customer;
    const auto& asked = laundry.garment().laundryActionsTypes;
    // A set drops duplicates, so it is as large as the list just when no treatment occurs twice.
    const std::set<LaundryActionType> distinct(asked.begin(), asked.end());
    ASSERT_EQ(distinct.size(), asked.size()) << "round " << round << " asked for a treatment twice";
    ASSERT_GE(asked.size(), 1u);
    ASSERT_LE(asked.size(), 3u);
    ++bySize[asked.size()];

    // Sums the least and the most the order can pay. Wash with sew gives 20 + 30 = 50 and 34 + 44
    // = 78.
    int low = 0, high = 0;
    for (LaundryActionType action : asked) {
      low += TreatmentPay(action).low;
      // Every treatment has its own draw with its own excluded upper end, so 1 comes off per
      // treatment, not once per order. That makes high a reachable sum, hence the ASSERT_LE below.
      high += TreatmentPay(action).high - 1;
    }
    const int pay = laundry.garment().CoinAmount();
    ASSERT_GE(pay, low) << "round " << round;
    ASSERT_LE(pay, high) << "round " << round;
    ASSERT_EQ(laundry.garment().Type(), ItemType::none) << "no shelf before the treatments";

    // The panel for that many is the one shown, its slots show the treatments in order, and
    // the slots it has no use for show nothing.
    for (int k = 1; k <= 3; ++k) {
      // Panels are numbered from 1 by order size, while the icon slots below are numbered from 0.
      ASSERT_EQ(laundry.level.Active("Counter/Panels/Panel" + std::to_string(k)), k == static_cast<int>(asked.size()));
    }
    for (size_t slot = 0; slot < 3; ++slot) {
      const std::string icon = "Counter/Icons/Icon" + std::to_string(slot);
      auto* order = laundry.level.Get<levels::OrderSprite>(icon);
      auto* sprite = laundry.level.Get<platform::SpriteRenderer>(icon);
      // The size test comes first so that asked is not indexed past its end. With two treatments,
      // slot 2 must hold none and have its renderer off.
      ASSERT_EQ(order->type, slot < asked.size() ? asked[slot] : LaundryActionType::none);
      ASSERT_EQ(sprite->enabled(), slot < asked.size()) << icon;
      ASSERT_FALSE(laundry.level.Active(icon + "/Check"));
    }
  }
  for (int k = 1; k <= 3; ++k) {
    // An even split of 900 orders over three sizes is 300 each; the limits allow 251 to 349.
    EXPECT_GT(bySize[k], 250) << k << " treatments";
    EXPECT_LT(bySize[k], 350) << k << " treatments";
  }
}

TEST(Laundry, AGarmentOfSeveralTreatmentsIsLabelledAfterItsLastAndPaysEverythingAtItsCart) {
  Laundry laundry(true);
  // Seeded so that the redrawing below, which goes on until an order has exactly two treatments,
  // runs the same way each time.
  laundry.level.world->random().Seed(11);
  while (laundry.garment().laundryActionsTypes.size() != 2) laundry.counter().SelectAnItem();
  // A copy is needed: each finished treatment is taken off the garment's own list, so a reference
  // would no longer have the second treatment at index 1.
  const auto asked = laundry.garment().laundryActionsTypes;
  const int orderPay = laundry.garment().CoinAmount();
  laundry.Take();
  EXPECT_TRUE(laundry.dirty());

  // Calls the machine directly instead of Treat, because the checks that follow look at the middle
  // of the wait.
  laundry.machine(asked[0]).OnInteract();
  EXPECT_FALSE(laundry.mover().canMove) << "the worker waits at the machine";
  EXPECT_TRUE(laundry.level.Active(std::string(MachineFor(asked[0])) + "/FillBar"));
  laundry.level.Seconds(1.1);
  EXPECT_FALSE(laundry.level.Active(std::string(MachineFor(asked[0])) + "/FillBar"));
  EXPECT_EQ(laundry.level.player().GetCurrentItem(), &laundry.garment()) << "given back after a second";
  EXPECT_FALSE(laundry.mover().canMove) << "and a moment more before walking on";
  // Together with the 1.1 s before, this makes the 1.3 s that Treat waits.
  laundry.level.Seconds(0.2);
  EXPECT_TRUE(laundry.mover().canMove);
  EXPECT_EQ(laundry.garment().laundryActionsTypes, std::vector<LaundryActionType>{asked[1]});
  EXPECT_TRUE(laundry.level.Active("Counter/Icons/Icon0/Check"));
  EXPECT_FALSE(laundry.level.Active("Counter/Icons/Icon1/Check"));
  EXPECT_EQ(laundry.garment().Type(), ItemType::none) << "not labelled while a treatment is left";
  EXPECT_FALSE(laundry.level.Active("Worker/Bubble"));
  EXPECT_TRUE(laundry.dirty());

  // The machine it was not asked for costs the same second and changes nothing.
  LaundryActionType other = LaundryActionType::wash;
  // Two of the three treatments were asked for, so exactly one passes the test and replaces the
  // starting value. For an order of wash and sew, that is dryClean.
  for (LaundryActionType a : {LaundryActionType::wash, LaundryActionType::dryClean, LaundryActionType::sew}) {
    if (a != asked[0] && a != asked[1]) other = a;
  }
  laundry.machine(other).OnInteract();
  EXPECT_FALSE(laundry.mover().canMove);
  laundry.level.Seconds(1.3);
  EXPECT_EQ(laundry.garment().laundryActionsTypes, std::vector<LaundryActionType>{asked[1]});
  EXPECT_EQ(laundry.garment().CoinAmount(), orderPay);
  EXPECT_FALSE(laundry.level.Active("Counter/Icons/Icon1/Check"));

  laundry.Treat(asked[1]);
  EXPECT_TRUE(laundry.garment().laundryActionsTypes.empty());
  EXPECT_TRUE(laundry.level.Active("Counter/Icons/Icon1/Check"));
  EXPECT_FALSE(laundry.dirty()) << "clean after the last treatment";
  EXPECT_TRUE(laundry.level.Active("Worker/Bubble"));
  const ItemType label = laundry.garment().Type();
  // Must hold before CartFor is used, which would send an unlabelled garment to CartRed.
  ASSERT_TRUE(label == ItemType::type1 || label == ItemType::type2 || label == ItemType::type3);
  const int pay = laundry.garment().CoinAmount();
  // An order worth 60 must now be worth 75 to 84.
  EXPECT_GE(pay, orderPay + kLabelPay.low);
  EXPECT_LT(pay, orderPay + kLabelPay.high);

  int customers = 0;
  // Connected before the cart is used, since the delivery is reported during OnInteract.
  laundry.level.player().OnItemDelivered.Connect([&] { ++customers; });
  auto* cart = laundry.level.Get<levels::ItemReciever>(CartFor(label));
  ASSERT_TRUE(cart->CanInteract());
  cart->OnInteract();
  // Compared with the amount read before the delivery, because by now the same garment object
  // already carries the next customer's order and pay.
  EXPECT_EQ(laundry.level.player().playerWallet()->roundIncome, pay) << "every treatment and the label at once";
  EXPECT_EQ(customers, 1);
  EXPECT_TRUE(laundry.dirty()) << "the next customer's garment is dirty again";
  EXPECT_FALSE(laundry.level.Active("Worker/Bubble"));
  EXPECT_FALSE(laundry.garment().laundryActionsTypes.empty());
  EXPECT_FALSE(laundry.level.Active("Counter/Icons/Icon0/Check"));
}

TEST(Laundry, MachinesRefuseEmptyHandsAndALabelledGarmentAndOfferTheirOwnIconOtherwise) {
  Laundry laundry(true);
  auto& washer = laundry.machine(LaundryActionType::wash);
  auto* button = laundry.level.Get<platform::Image>("Canvas/Use/Icon");
  EXPECT_FALSE(washer.CanInteract()) << "nothing carried";

  laundry.Take();
  // Copied for the loop below: Treat shortens the garment's list, which would upset a loop running
  // over that list itself.
  const auto asked = laundry.garment().laundryActionsTypes;
  EXPECT_FALSE(laundry.counter().CanInteract()) << "the hands are full";
  auto& sewing = laundry.machine(LaundryActionType::sew);
  ASSERT_TRUE(sewing.CanInteract()) << "offered whether or not the garment needs it";
  // Asking the machine whether it can be used is also what puts its icon on the button; cancelling
  // puts the general one back. CanInteract is therefore not a pure question.
  EXPECT_EQ(button->sprite, sewing.actionIcon);
  sewing.OnCancleInteraction();
  EXPECT_EQ(button->sprite, sewing.interactIcon);

  for (LaundryActionType action : asked) laundry.Treat(action);
  ASSERT_NE(laundry.garment().Type(), ItemType::none);
  for (LaundryActionType action : {LaundryActionType::wash, LaundryActionType::dryClean, LaundryActionType::sew}) {
    EXPECT_FALSE(laundry.machine(action).CanInteract()) << MachineFor(action) << " takes a labelled garment";
  }
}

// Outside the tutorial a cart accepts a garment that still needs treatment. The delivery then
// counts as finished, with the signal sent and the hands emptied, but it earns nothing and shows
// the error sign.
TEST(Laundry, AGarmentBroughtToACartBeforeItsLabelPaysNothingAndIsGone) {
  Laundry laundry(true);
  laundry.Take();
  int customers = 0;
  laundry.level.player().OnItemDelivered.Connect([&] { ++customers; });
  auto* cart = laundry.level.Get<levels::ItemReciever>("CartBlue");
  ASSERT_TRUE(cart->CanInteract());
  cart->OnInteract();
  EXPECT_EQ(laundry.level.player().playerWallet()->roundIncome, 0);
  EXPECT_TRUE(laundry.level.Active("CartBlue/Error"));
  EXPECT_FALSE(laundry.level.player().HasItem());
  EXPECT_EQ(customers, 1);
}

TEST(Laundry, WhileTheTutorialIsPendingTheOrderIsTheFirstTreatmentAloneAndTheLabelTheFirstEntry) {
  Laundry laundry(false);
  // No seed is set: the tutorial's order has to come out the same whatever the random draws are.
  for (int round = 0; round < 20; ++round) {
    laundry.counter().SelectAnItem();
    ASSERT_EQ(laundry.garment().laundryActionsTypes, std::vector<LaundryActionType>{LaundryActionType::wash});
    ASSERT_TRUE(laundry.level.Active("Counter/Panels/Panel1"));
  }
  laundry.Take();
  // Outside the tutorial this machine would be offered too, at the cost of a wasted second.
  EXPECT_FALSE(laundry.machine(LaundryActionType::sew).CanInteract()) << "a machine the garment does not need";
  EXPECT_FALSE(laundry.machine(LaundryActionType::dryClean).CanInteract());
  EXPECT_FALSE(laundry.level.Get<levels::ItemReciever>("CartOrange")->CanInteract()) << "no label yet";
  laundry.Treat(LaundryActionType::wash);
  EXPECT_EQ(laundry.garment().Type(), ItemType::type2) << "the labels' first entry";
  EXPECT_EQ(laundry.level.Get<platform::SpriteRenderer>("Worker/Bubble/Icon")->sprite,
            "art/levels/laundry/tag_2.svg");
}

TEST(Laundry, AnOrderNeverAsksForMoreThanTheSceneCanShow) {
  Laundry laundry(true);
  auto& counter = laundry.counter();
  // Removes the panel for three, so the largest order that can be shown drops to two.
  counter.dialoguePanels.pop_back();
  EXPECT_EQ(counter.MostTreatments(), 2);
  // If orders of three were still drawn a third of the time, 60 rounds would miss them with a
  // chance of (2/3)^60, about 3 in 100 billion.
  for (int round = 0; round < 60; ++round) {
    counter.SelectAnItem();
    ASSERT_LE(laundry.garment().laundryActionsTypes.size(), 2u);
  }
  // Asks for a size beyond the panel list. The expected answer is an empty current panel and
  // nothing shown, not a read past the list's end.
  counter.SelectDialogueBox(3);
  EXPECT_FALSE(counter.currentDialoguePanel.Get()) << "no panel for three";
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(laundry.level.Active("Counter/Panels/Panel" + std::to_string(k)));
}

}  // namespace
