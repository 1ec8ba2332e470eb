#pragma once

// One title of the promotion catalogue, as its store page lists it.

#include <string>

#include "promote/promote_types.h"

namespace promote {

struct GameInfo {
  std::string gameTitle;
  std::string imageUrl;
  std::string cafeUrl;
  std::string myketUrl;
  std::string buttonText;
  bool isAvailable = false;
  bool isNew = false;
  std::string id;     // its package id
  std::string image;  // its picture once loaded (a sprite path), else ""

  // The address its button opens for `market`: "" when the title is not out yet.
  const std::string& UrlFor(Market market) const;
  // Opens that address in the system; nothing when the title is not available.
  void OpenURL(Market market) const;
};

}  // namespace promote
