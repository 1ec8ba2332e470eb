#include "street/controller/story_shop_page.h"

#include "core/math_helper.h"
#include "core/settings_access.h"
#include "core/story_hooks.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "ui/back_page.h"
#include "ui/message_box.h"

namespace street {

KUCHEH_COMPONENT(Story_ShopPage);

namespace {
// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would never end. With "$" and a line
// break, "a$b$c" becomes three lines.
std::string Replace(std::string s, std::string_view what, std::string_view with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
  return s;
}
}  // namespace

void Story_ShopPage::Ask(const std::string& sprite, const std::string& title, int32_t price,
                         std::function<void(bool)> onResult, std::function<void()> paid,
                         const std::string& buyText) {
  _end = std::move(onResult);
  _paid = std::move(paid);
  if (platform::Image* icon = _iconImage.Get()) icon->SetSprite(sprite);
  _price = price;
  if (platform::Text* t = _textTitle.Get()) t->SetText(Replace(title, "$", "\n"));
  if (platform::Text* t = _textPrice.Get()) t->SetText(Replace(PriceLine, "*", core::MathHelper::GetStringWithComma(price)));
  // A page authored without a caption of its own keeps the one its button has.
  const std::string& caption = buyText.empty() ? DefaultBuyText : buyText;
  if (platform::Text* t = _textBuy.Get(); t && !caption.empty()) t->SetText(caption);
  if (platform::Object* o = _object.Get()) o->SetActive(true);
}

void Story_ShopPage::Deactive() {
  if (platform::Object* o = _object.Get()) o->SetActive(false);
}

bool Story_ShopPage::IsOpen() const {
  const platform::Object* o = _object.Get();
  return o && o->activeSelf();
}

// The charge and what it buys are one stored change. When the save refuses it, nothing is
// charged or given, the store's notice says that progress could not be saved, and the page stays
// open for another try or a cancel.
void Story_ShopPage::OnBuyClick() {
  core::CoinService* coins = core::StoryHooks::Coins();
  const ui::MessageBox* box = ui::MessageBox::Instance();
  const bool messageBefore = box && box->IsOpen();
  const size_t pagesBefore = ui::BackPage::OpenCount();
  if (!coins) {
    platform::Log("Story_ShopPage: no coin system; the purchase is refused");
    Refused(pagesBefore, messageBefore);
    return;
  }
  auto change = core::settings::Transaction();
  bool paid = false;
  coins->UseCoin(_price, true, [&paid](bool ok) { paid = ok; });
  if (!paid) {
    change.Rollback();
    Refused(pagesBefore, messageBefore);
    return;
  }
  if (auto give = _paid) give();
  if (!change.Commit()) {
    platform::Log("Story_ShopPage: the purchase could not be saved; nothing was charged");
    return;
  }
  Deactive();
  if (auto end = _end) end(true);
}

void Story_ShopPage::Refused(size_t pagesBefore, bool messageBefore) {
  // The coin system may have opened its shop or a notice of its own: then the player sees why.
  const ui::MessageBox* box = ui::MessageBox::Instance();
  // With 1 page open before, 2 now means something new is explaining the refusal; still 1, and no
  // newly opened message box, means the notice below is needed.
  if (ui::BackPage::OpenCount() > pagesBefore || (box && box->IsOpen() && !messageBefore)) return;
  if (ui::MessageBox* notice = ui::MessageBox::Instance()) {
    notice->ShowMessage(NotEnoughLine1, NotEnoughLine2, nullptr);
  } else {
    platform::Log("Story_ShopPage: the purchase was refused and there is no message box to say so");
  }
}

void Story_ShopPage::OnCancelClick() {
  Deactive();
  if (auto end = _end) end(false);
}

void Story_ShopPage::OnFrame() {
  if (!IsOpen()) return;
  // Scaled by frame time so the speed does not depend on the frame rate: at 90, a frame time of
  // 0.02 turns each sparkle by 1.8.
  const float turn = rotateSpeed * static_cast<float>(world().clock().frameTime());
  for (const platform::ObjectRef& ref : sparklesTransform) {
    if (platform::Object* o = ref.Get()) o->transform().rotation.z += turn;
  }
}

}  // namespace street
