#pragma once

// The page that asks whether to buy a story item with coins: its picture, its name, "buy with
// * coins" and two buttons. Buy spends the coins through the coin system; a short balance keeps
// the page open and, when nothing else (the coin shop) opens for the player, a notice says why,
// so no refusal is silent. The caller hears true after a purchase and false after Cancel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace street {

class Story_ShopPage : public platform::Component {
 public:
  platform::ObjectRef _object;
  platform::ComponentRef<platform::Image> _iconImage;
  platform::ComponentRef<platform::Text> _textTitle;
  platform::ComponentRef<platform::Text> _textPrice;
  platform::ComponentRef<platform::Text> _textBuy;
  std::vector<platform::ObjectRef> sparklesTransform;
  float rotateSpeed = 90;
  // Display forms: the price line ("*" is the price) and the notice of a refused purchase.
  std::string PriceLine = "ﻪﻜﺳ * ﺎﺑ ﺪﯾﺮﺧ";
  std::string NotEnoughLine1;
  std::string NotEnoughLine2;
  // The buy button's caption when a purchase names none (the rent names its own: «بپرداز»).
  std::string DefaultBuyText;

  // `paid` (may be empty) stores what the purchase gives: it runs inside the charge's stored
  // change, so the coins are never taken without it nor it given without the coins. `buyText`
  // (display form) captions the buy button for this purchase; empty: `DefaultBuyText`.
  void Ask(const std::string& sprite, const std::string& title, int32_t price, std::function<void(bool)> onResult,
           std::function<void()> paid = nullptr, const std::string& buyText = "");
  void Deactive();
  bool IsOpen() const;
  void OnBuyClick();
  void OnCancelClick();
  int32_t price() const { return _price; }

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Story_ShopPage>& t) {
    t.Field("_object", &Story_ShopPage::_object);
    t.Field("_iconImage", &Story_ShopPage::_iconImage);
    t.Field("_textTitle", &Story_ShopPage::_textTitle);
    t.Field("_textPrice", &Story_ShopPage::_textPrice);
    t.Field("_textBuy", &Story_ShopPage::_textBuy);
    t.Field("sparklesTransform", &Story_ShopPage::sparklesTransform);
    t.Field("rotateSpeed", &Story_ShopPage::rotateSpeed);
    t.Field("PriceLine", &Story_ShopPage::PriceLine);
    t.Field("NotEnoughLine1", &Story_ShopPage::NotEnoughLine1);
    t.Field("NotEnoughLine2", &Story_ShopPage::NotEnoughLine2);
    t.Field("DefaultBuyText", &Story_ShopPage::DefaultBuyText);
    t.Operation("OnBuyClick", &Story_ShopPage::OnBuyClick);
    t.Operation("OnCancelClick", &Story_ShopPage::OnCancelClick);
    t.Operation("Deactive", &Story_ShopPage::Deactive);
  }

 private:
  void Refused(size_t pagesBefore, bool messageBefore);
  std::function<void(bool)> _end;
  std::function<void()> _paid;
  int32_t _price = 0;
};

}  // namespace street
