#pragma once

// The game's JSON value: content files, scripts, reports and web answers all pass through it,
// so game code never sees the parser behind it. Objects keep their members in file order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Members = std::vector<std::pair<std::string, Json>>;
  using Items = std::vector<Json>;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool value) : value_(value) {}
  Json(int value) : value_(Number{static_cast<double>(value), true}) {}
  Json(int64_t value) : value_(Number{static_cast<double>(value), true}) {}
  Json(double value) : value_(Number{value, false}) {}
  Json(float value) : Json(static_cast<double>(value)) {}
  Json(const char* value) : value_(std::string(value)) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(Items items) : value_(std::move(items)) {}
  Json(Members members) : value_(std::move(members)) {}

  static Json MakeArray() { return Json(Items{}); }
  static Json MakeObject() { return Json(Members{}); }

  // Arrays and objects nest at most this deep in parsed text. Converting, comparing, writing and
  // destroying a value all go one call deeper per level, so a hostile file nested tens of
  // thousands of levels deep is refused here instead of running out of stack later.
  static constexpr int kMaxNesting = 512;

  // Parses `text`; on failure returns nothing and sets `error` to "line L, column C: why".
  static std::optional<Json> Parse(std::string_view text, std::string* error);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsNumber() const { return kind() == Kind::Number; }
  bool IsInteger() const;
  bool IsString() const { return kind() == Kind::String; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsObject() const { return kind() == Kind::Object; }

  // Typed reads; each requires the matching kind (check first).
  bool AsBool() const { return std::get<bool>(value_); }
  double AsNumber() const { return std::get<Number>(value_).value; }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  const Items& AsArray() const { return std::get<Items>(value_); }
  Items& AsArray() { return std::get<Items>(value_); }
  const Members& AsObject() const { return std::get<Members>(value_); }
  Members& AsObject() { return std::get<Members>(value_); }

  // Member lookup on an object; null when absent or when this is not an object.
  const Json* Find(std::string_view key) const;
  // Sets (or replaces) a member; turns a null value into an object first.
  Json& Set(std::string key, Json value);
  // Appends to an array; turns a null value into an array first.
  void Push(Json value);

  // Compact (indent < 0) or indented text.
  std::string Dump(int indent = -1) const;

  // The name of a kind, for error messages ("a string", "an object", ...).
  static const char* KindName(Kind kind);

  friend bool operator==(const Json& a, const Json& b);

 private:
  struct Number {
    double value = 0;
    bool integral = false;
  };
  std::variant<std::monostate, bool, Number, std::string, Items, Members> value_;
};

}  // namespace platform
