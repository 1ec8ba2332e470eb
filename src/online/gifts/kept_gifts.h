#pragma once

// What the gift phone keeps in the save, so nothing the player was given is lost:
//   - the gifts answered and not yet collected, oldest first. They stay through closing the
//     gift window, leaving the menu and restarting the game, until each is collected;
//   - the dials sent and not yet answered, each with the request id the service knows it by. A
//     dial whose answer was lost (no connection, the time limit, a broken answer, the game
//     closed first) is asked again with the same id, and the service answers it again without
//     counting another use of the code. A dial is given up after kMostTries unanswered tries.
// Both live under one save key ("GiftPhone", a JSON text) and change in one write: an answer's
// gifts are kept and its dial settled at once, so a dial is never answered into the save twice.
// A save whose value cannot be read counts as holding nothing (and says so in the log).

#include <optional>
#include <string>
#include <vector>

#include "online/gifts/gift_struct.h"

namespace online {

class KeptGifts {
 public:
  static constexpr const char* kSaveKey = "GiftPhone";
  static constexpr int kMostTries = 5;

  struct Dial {
    std::string code;
    std::string request;
    int tries = 0;
  };

  static std::vector<GiftStruct> Waiting();
  static std::vector<Dial> Dials();

  // The unanswered dial of `code` (the same request id as before), or a new one; either way kept
  // in the save, with one more try counted, before it is sent. Nothing when the save refused it:
  // a dial that could not be kept is not sent, since the service would count the code's use and
  // its answer could be lost.
  static std::optional<Dial> Send(const std::string& code);
  // The dial `request` was answered: its gifts join the waiting ones and the dial is settled.
  static void Answered(const std::string& request, const std::vector<GiftStruct>& gifts);
  // The dial `request` was not answered this time; given up once it has been tried kMostTries.
  static void Unanswered(const std::string& request);
  // The first waiting gift was collected (inside the change that grants it). False when the save
  // refused it.
  static bool CollectFirst();

 private:
  struct Kept {
    std::vector<GiftStruct> waiting;
    std::vector<Dial> dials;
  };
  static Kept Read();
  static bool Write(const Kept& kept);
};

}  // namespace online
