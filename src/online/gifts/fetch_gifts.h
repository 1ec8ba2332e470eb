#pragma once

// The gift phone's settings and its link to the menu: where the gift service is, how each kind
// of gift looks, the messages of a failed request, and the keypad. A collected gift is told
// through Phone::OnCollected and then the static OnCollected(category, item), which the menu
// turns into coins or gems.
//
// webserviceUrl is a path on the game's "gifts" service (kucheh-server's /gifts by default) or
// a full http(s) address of a gift service of its own.

#include <string>
#include <functional>
#include <vector>

#include "online/gifts/gift_answer.h"
#include "online/gifts/reward_category.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace online {

class Phone;

class FetchGifts : public platform::Component, public platform::Singleton<FetchGifts> {
 public:
  std::string webserviceUrl = "/gifts";
  std::vector<RewardCategory> categories;
  std::string noInternetErrorMessage;
  std::string serverNotAvailableErrorMessage;
  std::string generalErrorMessage;
  // Shown when the service answered a gift list that cannot be read (nothing of it is granted).
  std::string malformedAnswerErrorMessage;
  // Shown when the dial could not be kept in the save, so it was not sent.
  std::string notSavedErrorMessage;
  // The error a dial that was not sent reports.
  static constexpr const char* kNotKeptError = "not kept in the save";
  platform::ComponentRef<Phone> phone;

  bool initialized = false;
  static inline platform::Signal<int, int> OnCollected;

  // Opens the keypad (the menu's phone button).
  void Activate();
  // Sends the dial of `code` (kept in the save first) and keeps what it brings. `done` gets the
  // answer read, or null and the error of a request that got none. It runs on the game thread,
  // also when this component is gone by then (the answer is kept all the same).
  using Done = std::function<void(const GiftAnswer* answer, const std::string& error)>;
  void Send(platform::World& world, const std::string& code, Done done) const;

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<FetchGifts>& t);

 private:
  // The gift card tells this component first of a collection: it is granted before the window
  // lets it go. From the start, or the first Activate.
  void ListenToTheCard();
  void ResendUnanswered();
  void OnCardCollected(int category, int item);
  platform::Connection cardCollected_;
};

}  // namespace online
