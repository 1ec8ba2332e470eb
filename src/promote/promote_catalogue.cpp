/*
 * Turns the catalogue's text into a banner and a list of titles, or refuses it with a reason.
 * ReadCatalogue first rejects bytes that are not text, then pulls lines strictly in order through
 * Reader, which sits on Lines and turns a missing line or a bad number into an error. The position
 * in Lines is the sole parsing state: one line read too many or too few shifts each later value
 * into the wrong field.
 */
#include "promote/promote_catalogue.h"

#include <charconv>

#include "platform/utf8.h"

namespace promote {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the text a line at a time, as the maker's tools write it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  int number() const { return number_; }

  std::optional<std::string> Next() {
    if (AtEnd()) return std::nullopt;
    size_t end = text_.find('\n', pos_);
    // The last line may lack its line end. `pos_` then lands one past the size, which AtEnd still
    // takes as the end.
    if (end == std::string_view::npos) end = text_.size();
    // A blank line inside the text comes back as an empty value and is not skipped, since values
    // are known by position alone.
    std::string line(Trim(text_.substr(pos_, end - pos_)));
    pos_ = end + 1;
    ++number_;
    return line;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// The whole text must be digits: "007" gives 7, while "12a", "" and a value too large for int give
// nothing.
std::optional<int> ReadCount(const std::string& text, int max) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  // from_chars takes a leading "-"; a count never has one, and "+" or spaces are refused by it.
  if (text.empty() || text.front() == '-' || ec != std::errc() || stop != end || value > max) return std::nullopt;
  return value;
}

bool IsSeparatorEnd(const std::string& line) { return !line.empty() && line.front() == '*'; }

}  // namespace

// Works on bytes without a locale, so UTF-8 bytes outside ASCII pass unchanged.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsOwnBundle(const std::string& id, const std::string& bundleID) { return LowerAscii(id) == LowerAscii(bundleID); }

namespace {

class Reader {
 public:
  Reader(std::string_view text, std::string* error) : lines_(text), error_(error) {}

  // The next line of a block; false (and the error) when the file ends inside it.
  bool Field(std::string& out, const char* what) {
    auto line = lines_.Next();
    if (!line) return Fail(std::string("the file ends where ") + what + " should be");
    out = std::move(*line);
    return true;
  }

  bool Number(int& out, const char* what, int max) {
    std::string text;
    if (!Field(text, what)) return false;
    auto value = ReadCount(text, max);
    if (!value) return Fail(std::string(what) + " is not a number from 0 to " + std::to_string(max) + ": \"" + text + "\"");
    out = *value;
    return true;
  }

  // Returns false in each case so that callers can return its result directly.
  bool Fail(const std::string& why) {
    if (error_) *error_ = "line " + std::to_string(lines_.number() + (lines_.AtEnd() ? 1 : 0)) + ": " + why;
    return false;
  }

  Lines lines_;
  std::string* error_;
};

// Text a person wrote: UTF-8, no control characters but tabs and line ends. A binary answer
// (a picture, a proxy's garbage) can otherwise pass for a short catalogue.
std::optional<size_t> FirstByteThatIsNoText(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t c = platform::NextCodePoint(text, i);
    // The decoder gives U+FFFD for malformed bytes, but the text may also hold that character
    // itself. Comparing the three source bytes tells them apart, and only the malformed case is
    // refused.
    const bool replaced = c == 0xFFFD && text.substr(at, 3) != "\xEF\xBF\xBD";
    if (replaced || (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return at;
  }
  return std::nullopt;
}

}  // namespace

// Blank text is no error: neither loop runs, and the result has a default banner and no titles.
// `error` may be null.
std::optional<PromoteCatalogue> ReadCatalogue(std::string_view text, const std::string& bundleID, std::string* error) {
  if (auto at = FirstByteThatIsNoText(text)) {
    if (error) *error = "byte " + std::to_string(*at) + ": the answer is not text";
    return std::nullopt;
  }
  // Blank lines at the very end are an editor's, not a title block.
  Reader in(Trim(text).empty() ? std::string_view() : text.substr(0, text.find_last_not_of(" \t\r\n") + 1), error);
  PromoteCatalogue catalogue;
  // Each block is read into this same banner, which is how a later one replaces an earlier one and
  // how an unknown type keeps the previous value.
  BannerInfo& b = catalogue.banner;

  while (!in.lines_.AtEnd()) {
    std::string typeText;
    if (!in.Field(b.bannerTitle, "the banner's title") || !in.Field(b.bundle, "the banner's bundle")) return std::nullopt;
    if (in.lines_.AtEnd()) break;  // the type line may be the last: the banners stop there
    // The result can be ignored: the check just above has made sure that a line is left.
    in.Field(typeText, "the banner's type");
    // The digit is the enum's value, '2' - '0' = 2 being FreeCoin, so the enum's numbers are part
    // of the file format.
    if (typeText == "0" || typeText == "1" || typeText == "2") b.bannerType = static_cast<BannerInfo::Type>(typeText[0] - '0');
    // Ending here leaves the remaining fields at their defaults, or as the previous block set
    // them.
    if (in.lines_.AtEnd()) break;
    std::string separator;
    // `||` evaluates left to right and stops at the first failure, so the order of these calls is
    // the order of the lines in the file, and the error names the first bad one.
    if (!in.Number(b.repeat, "repeat", INT32_MAX) || !in.Number(b.repeatTime, "repeatTime", INT32_MAX) ||
        !in.Field(b.bannerDesc, "the banner's text") || !in.Field(b.buttonText, "the banner's button text") ||
        !in.Field(b.imageUrl_landscape, "the landscape picture") || !in.Field(b.imageUrl_portrait, "the portrait picture") ||
        !in.Field(b.imageUrl_topBanner, "the store strip picture") || !in.Field(b.cafeUrl, "the CafeBazaar link") ||
        !in.Field(b.myketUrl, "the Myket link") || !in.Field(b.baseUrl, "the web link") ||
        !in.Number(b.rewardCoin, "rewardCoin", kMaxRewardCoin) || !in.Field(b.rewardID, "the reward id") ||
        !in.Field(separator, "the banner's separator")) {
      return std::nullopt;
    }
    if (IsSeparatorEnd(separator)) break;
  }

  while (!in.lines_.AtEnd()) {
    GameInfo g;
    std::string isNew, isAvailable;
    if (!in.Field(g.gameTitle, "a title's name") || !in.Field(g.id, "a title's id") || !in.Field(isNew, "a title's new mark") ||
        !in.Field(g.imageUrl, "a title's picture") || !in.Field(g.cafeUrl, "a title's CafeBazaar link") ||
        !in.Field(g.myketUrl, "a title's Myket link") || !in.Field(isAvailable, "a title's availability")) {
      return std::nullopt;
    }
    g.isNew = isNew == "1";
    g.isAvailable = isAvailable == "1";
    // This line is either the separator or the button's text. When the text ends here there is no
    // line at all, and the title is kept with an empty buttonText.
    if (auto line = in.lines_.Next(); line && !IsSeparatorEnd(*line)) {
      g.buttonText = std::move(*line);
      in.lines_.Next();  // its separator, whatever it says
    }
    // Checked only after the block is fully read, so the next title starts at the right line. A
    // title left out does not count towards kMaxGames.
    if (IsOwnBundle(g.id, bundleID)) continue;
    // Tested before the push: 60 titles are accepted, and a 61st refuses the whole catalogue.
    if (catalogue.games.size() == kMaxGames) {
      in.Fail("more than " + std::to_string(kMaxGames) + " titles");
      return std::nullopt;
    }
    catalogue.games.push_back(std::move(g));
  }
  return catalogue;
}

}  // namespace promote
