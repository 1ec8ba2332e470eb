#pragma once

// The gift window: it sends the dialled code to the gift service, shows "downloading" while it
// waits, then the gifts one at a time on the gift card, or the no-gifts part, or an error with
// a retry. Every gift answered is kept in the save (KeptGifts) the moment the answer arrives,
// whether the window is still open or not, and leaves it only when collected: the window shows
// the first gift kept, so gifts left when it closed, or when the game stopped, come back first
// the next time it opens.
//
// How an answer ends:
//   a list of gifts      the first kept gift on the card
//   no list ("error")    the no-gifts part (unless gifts kept from before are waiting)
//   malformed            the error part with malformedAnswerErrorMessage and a retry; nothing of
//                        it is kept or granted, what was kept before stays, and the retry asks for
//                        the same dial again (a broken answer may have been a damaged copy)
//   no answer            the error part with the message GetErrorText picks, and a retry

#include <string>
#include <functional>
#include <vector>

#include "online/gifts/gift_answer.h"
#include "online/gifts/gift_section.h"
#include "online/gifts/gift_struct.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/web/web_request.h"

namespace online {

class GiftsWindow : public platform::Component {
 public:
  platform::ObjectRef myObject;
  platform::ObjectRef downloadingObject;
  platform::ObjectRef errorSectionObject;
  platform::ObjectRef noGiftsObject;
  platform::ObjectRef closeButtonObject;
  platform::ComponentRef<GiftSection> giftSection;
  platform::ComponentRef<platform::Text> errorText;

  bool validRequest = false;
  std::string code;
  int currentGiftIndex = 0;  // gifts collected since the window opened
  std::vector<GiftStruct> gifts;  // the kept gifts the window is showing, first on the card

  // Opens the window on `code`: sends it, or with an empty code shows the kept gifts.
  void Activate(const std::string& code);
  // The gift on the card was collected (and granted): it leaves the save and the next shows,
  // or the window closes when none is left.
  void CollectedFirst();
  // The first kept gift on the card again (its collection could not be kept).
  void ShowKeptAgain() { ShowFirstKept(noGiftsObject); }
  void RetryButton_Click();
  void CloseButton_Click();
  void Deactivate();
  bool isOpen() const;

  // Sends `code` (as the kept dial of that code) and keeps what it brings. `successMethod` gets
  // the answer read, `failMethod` the error text of a request that got none; neither is called
  // once this window is gone, but the answer is kept all the same.
  void GetGifts(const std::string& code, std::function<void(const GiftAnswer&)> successMethod,
                std::function<void(const std::string&)> failMethod);
  // The authored message for a request's error text: no internet, server not available, or general.
  static std::string GetErrorText(const std::string& errorText);

  // What the window shows: "closed", "downloading", "error", "noGifts" or "gift".
  std::string Showing() const;
  // How the last answer ended: "none" (none yet), "gifts N", "noGifts", "malformed" or
  // "failed: <the request's error>".
  const std::string& Last() const { return last_; }

  static void Describe(platform::TypeBuilder<GiftsWindow>& t) {
    t.Field("myObject", &GiftsWindow::myObject);
    t.Field("downloadingObject", &GiftsWindow::downloadingObject);
    t.Field("errorSectionObject", &GiftsWindow::errorSectionObject);
    t.Field("noGiftsObject", &GiftsWindow::noGiftsObject);
    t.Field("closeButtonObject", &GiftsWindow::closeButtonObject);
    t.Field("giftSection", &GiftsWindow::giftSection);
    t.Field("errorText", &GiftsWindow::errorText);
    t.Operation("RetryButton_Click", &GiftsWindow::RetryButton_Click);
    t.Operation("CloseButton_Click", &GiftsWindow::CloseButton_Click);
    t.Operation("Deactivate", &GiftsWindow::Deactivate);
  }

 private:
  void ShowOnly(const platform::ObjectRef& part);
  void ShowError(const std::string& message);
  // The first kept gift on the card, or `otherwise` when none is kept.
  void ShowFirstKept(const platform::ObjectRef& otherwise);

  std::string last_ = "none";
  uint64_t serial_ = 0;  // the dial whose answer the window waits for
};

}  // namespace online
