/*
 * Carries a gift code from the dial to the reward. Send keeps the dial in KeptGifts, posts it to
 * the gift service and hands the gifts of the answer back to KeptGifts. The card in the gifts
 * window raises a signal when a gift is collected, and OnCardCollected grants it and removes it
 * from the kept ones. Dials still kept at the start are sent again.
 */
#include "online/gifts/fetch_gifts.h"

#include "core/settings_access.h"
#include "online/gifts/kept_gifts.h"
#include "online/gifts/phone.h"
#include "online/server_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace online {

KUCHEH_COMPONENT(FetchGifts);

void FetchGifts::Describe(platform::TypeBuilder<FetchGifts>& t) {
  t.Field("webserviceUrl", &FetchGifts::webserviceUrl);
  t.Field("categories", &FetchGifts::categories);
  t.Field("noInternetErrorMessage", &FetchGifts::noInternetErrorMessage);
  t.Field("serverNotAvailableErrorMessage", &FetchGifts::serverNotAvailableErrorMessage);
  t.Field("notSavedErrorMessage", &FetchGifts::notSavedErrorMessage);
  t.Field("generalErrorMessage", &FetchGifts::generalErrorMessage);
  t.Field("malformedAnswerErrorMessage", &FetchGifts::malformedAnswerErrorMessage);
  t.Field("phone", &FetchGifts::phone);
  t.Operation("Activate", &FetchGifts::Activate);
}

void FetchGifts::OnCreated() {
  Claim();
  // Read through the keypad and the window, which may not have been shown yet.
  Probe("gifts.waiting", [] { return platform::Json(static_cast<int64_t>(KeptGifts::Waiting().size())); });
  Probe("gifts.window", [this] {
    const Phone* keypad = phone.Get();
    const GiftsWindow* window = keypad ? keypad->giftsWindow.Get() : nullptr;
    return platform::Json(window ? window->Showing() : "closed");
  });
  Probe("gifts.last", [this] {
    const Phone* keypad = phone.Get();
    const GiftsWindow* window = keypad ? keypad->giftsWindow.Get() : nullptr;
    return platform::Json(window ? window->Last() : "none");
  });
  Probe("phone.screen", [this] {
    const Phone* keypad = phone.Get();
    return platform::Json(keypad ? keypad->screen() : "");
  });
  if (Phone* keypad = phone.Get()) keypad->Hide();
}

void FetchGifts::OnStarted() {
  ListenToTheCard();
  ResendUnanswered();
}

// Connects once. `initialized` is set after keypad, window and card have all been found, so a call
// that misses one changes nothing and a later call tries again. A second connection would run
// OnCardCollected twice for one tap, granting the gift twice and removing two kept gifts.
void FetchGifts::ListenToTheCard() {
  if (initialized) return;
  const Phone* keypad = phone.Get();
  GiftsWindow* window = keypad ? keypad->giftsWindow.Get() : nullptr;
  GiftSection* card = window ? window->giftSection.Get() : nullptr;
  if (!card) return;
  initialized = true;
  cardCollected_ = card->OnCollected.Connect(*this, [this](int category, int item) { OnCardCollected(category, item); });
}

// The connected handler captures `this`, so it must not outlive the component.
void FetchGifts::OnDestroyed() { cardCollected_.Disconnect(); }

void FetchGifts::Activate() {
  Phone* keypad = phone.Get();
  if (!keypad) {
    platform::Log("FetchGifts: no keypad to open");
    return;
  }
  ListenToTheCard();
  keypad->ActivatePhone();
  // Gifts given before and not yet collected are the first thing the phone shows.
  if (!KeptGifts::Waiting().empty()) {
    if (GiftsWindow* window = keypad->giftsWindow.Get()) window->Activate("");
  }
}

void FetchGifts::OnCardCollected(int category, int item) {
  // The grant and the gift's removal from the kept ones are one stored change: a gift is never
  // dropped without being given, nor given twice. When the save refuses it, the gift stays on
  // its card (the store's notice tells the player) and can be collected again.
  auto change = core::settings::Transaction();
  // Listeners have to add the reward inside these calls; one that gave it later would fall outside
  // the stored change.
  Phone::FireEvent(category, item);
  OnCollected.Raise(category, item);
  // Takes no category or item, so the gift on the card has to be the first of the kept ones.
  KeptGifts::CollectFirst();
  const bool kept = change.Commit();
  Phone* keypad = phone.Get();
  GiftsWindow* window = keypad ? keypad->giftsWindow.Get() : nullptr;
  if (!kept) {
    platform::Log("FetchGifts: the gift could not be saved; it stays to be collected");
    // The card hid itself before raising its signal, so the window has to bring the gift back.
    if (window) window->ShowKeptAgain();
    return;
  }
  if (window) window->CollectedFirst();
}

void FetchGifts::Send(platform::World& world, const std::string& code, Done done) const {
  auto* services = platform::services::Services::Of(world);
  const std::optional<KeptGifts::Dial> kept = KeptGifts::Send(code);
  if (!kept) {
    platform::Log("FetchGifts: the dial could not be kept in the save; it is not sent");
    // Posted instead of called, so that `done` does not run while the caller is still inside Send.
    if (done) world.Post([done] { done(nullptr, kNotKeptError); });
    return;
  }
  const KeptGifts::Dial& dial = *kept;
  // A search fixed at position 0 is a prefix test: "/gifts" fails both and is resolved by the
  // service, a full address is used as it stands. A path without services leaves the url empty,
  // but that request is refused below and not sent.
  const bool ownAddress = webserviceUrl.rfind("http://", 0) == 0 || webserviceUrl.rfind("https://", 0) == 0;
  std::string url = ownAddress ? webserviceUrl : (services ? services->Url("gifts", webserviceUrl) : "");
  platform::web::FormFields fields{{"email", code}, {"request", dial.request}};
  // The server counts a code's uses per player too: one player gets a code's gifts once.
  if (const ServerSystem* backend = ServerSystem::Instance(); backend && !backend->BackendPlayerID.empty()) {
    fields.emplace_back("player", backend->BackendPlayerID);
  }
  auto request = platform::web::PostForm(url, fields);
  // Captures the request and `done` but not `this`, which is how an answer is still kept after the
  // component is gone.
  auto answered = [request = dial.request, done](platform::web::Response response) {
    if (!response.ok()) {
      platform::Log("FetchGifts: no answer: " + response.error + (response.detail.empty() ? "" : " (" + response.detail + ")"));
      KeptGifts::Unanswered(request);
      if (done) done(nullptr, response.error);
      return;
    }
    const GiftAnswer answer = ReadGiftAnswer(response.body);
    // A malformed answer is filed as unanswered, yet `done` gets it with an empty error, so a
    // caller has to look at `kind` as well. An answer without gifts counts as answered, with an
    // empty list.
    if (answer.kind == GiftAnswer::Kind::Malformed) {
      platform::Log("FetchGifts: the gift answer cannot be read (" + answer.problem + "); nothing of it is kept");
      KeptGifts::Unanswered(request);
    } else {
      KeptGifts::Answered(request, answer.gifts);
    }
    if (done) done(&answer, "");
  };
  // With no services the same handler gets an offline error, so the dial is filed as unanswered
  // just as after a failed request.
  if (!services) {
    platform::web::Response refused;
    refused.error = platform::services::kOfflineError;
    world.Post([answered, refused] { answered(refused); });
    return;
  }
  services->Send(world, "gifts", std::move(request), answered);
}

void FetchGifts::ResendUnanswered() {
  auto* services = platform::services::Services::Of(world());
  if (!services || services->offline()) return;
  // Nobody waits for these answers, hence the null `done`; gifts they bring are kept and shown
  // when the phone is next opened.
  for (const KeptGifts::Dial& dial : KeptGifts::Dials()) Send(world(), dial.code, nullptr);
}

}  // namespace online
