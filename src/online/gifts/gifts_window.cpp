/*
 * Drives the gift window as one visible part at a time, with the parts' own visibility as its
 * state, which Showing reads back. Activate either shows what the save already holds or sends the
 * dialled code through GetGifts, whose callbacks end in ShowFirstKept or ShowError. The card is
 * filled from the save and not from the answer object, so an answer must be in KeptGifts before
 * its callback runs. Closing the window or dialling again makes an earlier request's callbacks do
 * nothing here.
 */
#include "online/gifts/gifts_window.h"

#include <algorithm>

#include "online/gifts/fetch_gifts.h"
#include "online/gifts/kept_gifts.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace online {

KUCHEH_COMPONENT(GiftsWindow);

namespace {

// On screen: switched on with every parent, so a part of a closed window does not count.
bool OnScreen(const platform::ObjectRef& ref) {
  const platform::Object* o = ref.Get();
  return o && o->activeInHierarchy();
}

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 127 can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool GiftsWindow::isOpen() const { return OnScreen(myObject); }

// Tests the parts in a fixed order and the first one on screen wins; "open" is left for a window
// with none of them showing.
std::string GiftsWindow::Showing() const {
  if (!isOpen()) return "closed";
  if (OnScreen(downloadingObject)) return "downloading";
  if (OnScreen(errorSectionObject)) return "error";
  const GiftSection* card = giftSection.Get();
  if (card && card->shown()) return "gift";
  if (OnScreen(noGiftsObject)) return "noGifts";
  return "open";
}

// Hides all the parts before showing one, so no two stay up together. An empty reference leaves
// them all hidden, which ShowFirstKept uses before it puts up the card.
void GiftsWindow::ShowOnly(const platform::ObjectRef& part) {
  SetShown(downloadingObject, false);
  SetShown(errorSectionObject, false);
  SetShown(noGiftsObject, false);
  if (GiftSection* card = giftSection.Get()) card->Deactivate();
  SetShown(part, true);
}

void GiftsWindow::Activate(const std::string& dialled) {
  SetShown(myObject, true);
  code = dialled;
  currentGiftIndex = 0;
  SetShown(closeButtonObject, false);
  // With validRequest false, an answer still on its way from an earlier dial cannot replace the
  // kept gifts on screen.
  if (code.empty()) {
    // Opened on the gifts kept from before: nothing to send.
    validRequest = false;
    ShowFirstKept(noGiftsObject);
    SetShown(closeButtonObject, true);
    return;
  }
  ShowOnly(downloadingObject);
  validRequest = true;
  // validRequest alone is not enough: closing and dialling again sets it back to true. If dial 1
  // is pending when dial 2 starts, serial_ is 2, and the late answer carrying 1 is dropped.
  const uint64_t serial = ++serial_;
  auto answered = [this, serial](const GiftAnswer& answer) {
    if (!validRequest || serial != serial_) return;
    SetShown(closeButtonObject, true);
    switch (answer.kind) {
      case GiftAnswer::Kind::Malformed: {
        last_ = "malformed";
        const FetchGifts* settings = FetchGifts::Instance();
        ShowError(settings ? settings->malformedAnswerErrorMessage : "");
        return;
      }
      case GiftAnswer::Kind::Gifts: last_ = "gifts " + std::to_string(answer.gifts.size()); break;
      case GiftAnswer::Kind::NoGifts: last_ = "noGifts"; break;
    }
    ShowFirstKept(noGiftsObject);
  };
  auto failed = [this, serial](const std::string& error) {
    if (!validRequest || serial != serial_) return;
    last_ = "failed: " + error;
    SetShown(closeButtonObject, true);
    ShowError(GetErrorText(error));
  };
  // Comes last because GetGifts calls failMethod before returning when there are no settings; the
  // flag, the serial and the downloading part must be in place by then.
  GetGifts(code, answered, failed);
}

void GiftsWindow::ShowError(const std::string& message) {
  if (platform::Text* label = errorText.Get()) label->SetText(message);
  ShowOnly(errorSectionObject);
}

void GiftsWindow::ShowFirstKept(const platform::ObjectRef& otherwise) {
  gifts = KeptGifts::Waiting();
  // Cuts just the window's copy. The gifts beyond the limit stay in the save and move up as
  // earlier ones are collected.
  if (gifts.size() > static_cast<size_t>(platform::services::kGiftsPerAnswer)) gifts.resize(platform::services::kGiftsPerAnswer);
  if (gifts.empty()) {
    ShowOnly(otherwise);
    return;
  }
  // Must come before the card is activated, since ShowOnly deactivates the card.
  ShowOnly(platform::ObjectRef());
  const FetchGifts* settings = FetchGifts::Instance();
  if (GiftSection* card = giftSection.Get()) card->Activate(gifts.front(), settings ? settings->categories : std::vector<RewardCategory>{});
}

// Removes nothing from the save itself: the collected gift must be gone from KeptGifts before this
// call, or the same one is shown again.
void GiftsWindow::CollectedFirst() {
  ++currentGiftIndex;
  if (KeptGifts::Waiting().empty()) {
    Deactivate();
    return;
  }
  ShowFirstKept(noGiftsObject);
}

// Goes through Activate, so a retry gets a new serial and starts again from the downloading part.
void GiftsWindow::RetryButton_Click() { Activate(code); }
void GiftsWindow::CloseButton_Click() { Deactivate(); }

void GiftsWindow::Deactivate() {
  SetShown(myObject, false);
  validRequest = false;
}

void GiftsWindow::GetGifts(const std::string& dialled, std::function<void(const GiftAnswer&)> successMethod,
                           std::function<void(const std::string&)> failMethod) {
  const FetchGifts* settings = FetchGifts::Instance();
  if (!settings) {
    platform::Log("GiftsWindow: no gift phone settings; nothing is sent");
    if (failMethod) failMethod("no gift service");
    return;
  }
  settings->Send(world(), dialled, [alive = Watch(), successMethod, failMethod](const GiftAnswer* answer, const std::string& error) {
    // The callback can outlive the window, so the watch is tested before the stored functions run;
    // those capture the window's raw pointer.
    if (alive.expired()) return;
    if (answer) {
      if (successMethod) successMethod(*answer);
    } else if (failMethod) {
      failMethod(error);
    }
  });
}

std::string GiftsWindow::GetErrorText(const std::string& errorText) {
  const FetchGifts* settings = FetchGifts::Instance();
  if (!settings) return "";
  // Compared in its exact form, before lower-casing, and ahead of the looser substring tests
  // below.
  if (errorText == FetchGifts::kNotKeptError) return settings->notSavedErrorMessage;
  const std::string error = Lower(errorText);
  // An offline game is a phone without a line: the same as no internet.
  if (error.find("resolve") != std::string::npos || error == platform::services::kOfflineError) {
    return settings->noInternetErrorMessage;
  }
  if (error.find("couldn't connect") != std::string::npos || error.find("not found") != std::string::npos ||
      error.find("notfound") != std::string::npos) {
    return settings->serverNotAvailableErrorMessage;
  }
  return settings->generalErrorMessage;
}

}  // namespace online
