/*
 * Converts between JSON text and the Json value, with nlohmann's ordered parser doing the reading
 * and writing. Parse checks the nesting depth first, lets the library build its own tree, and
 * copies that tree into Json; Dump goes the opposite way. Both conversions and the comparison
 * recurse once per level, which is why the depth check comes before them. Objects are plain
 * vectors of members, so lookups search in order and member order survives a round trip.
 */
#include "platform/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Ordered = nlohmann::ordered_json;

Json FromParser(const Ordered& j) {
  switch (j.type()) {
    case Ordered::value_t::null:
    case Ordered::value_t::discarded: return Json();
    case Ordered::value_t::boolean: return Json(j.get<bool>());
    case Ordered::value_t::number_integer: return Json(j.get<int64_t>());
    // Unsigned values up to INT64_MAX stay marked as integers; from 9223372036854775808 on they no
    // longer fit int64_t and become plain doubles.
    case Ordered::value_t::number_unsigned: {
      auto u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) return Json(static_cast<int64_t>(u));
      return Json(static_cast<double>(u));
    }
    case Ordered::value_t::number_float: return Json(j.get<double>());
    case Ordered::value_t::string: return Json(j.get<std::string>());
    case Ordered::value_t::array: {
      Json::Items items;
      items.reserve(j.size());
      for (const auto& item : j) items.push_back(FromParser(item));
      return Json(std::move(items));
    }
    case Ordered::value_t::object: {
      Json::Members members;
      members.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), FromParser(it.value()));
      return Json(std::move(members));
    }
    case Ordered::value_t::binary: return Json();
  }
  return Json();
}

Ordered ToParser(const Json& j) {
  switch (j.kind()) {
    case Json::Kind::Null: return nullptr;
    case Json::Kind::Bool: return j.AsBool();
    case Json::Kind::Number:
      // Whole numbers are written without a fraction, so a value read as 3.0 comes out as 3.
      if (j.IsInteger()) return static_cast<int64_t>(j.AsNumber());
      // JSON has no notation for infinity or NaN, so both are written as null.
      if (!std::isfinite(j.AsNumber())) return nullptr;
      return j.AsNumber();
    case Json::Kind::String: return j.AsString();
    case Json::Kind::Array: {
      Ordered out = Ordered::array();
      for (const auto& item : j.AsArray()) out.push_back(ToParser(item));
      return out;
    }
    case Json::Kind::Object: {
      Ordered out = Ordered::object();
      for (const auto& [key, value] : j.AsObject()) out[key] = ToParser(value);
      return out;
    }
  }
  return nullptr;
}

std::string Position(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where `text` first opens more arrays and objects than Json::kMaxNesting, found without
// parsing (the parser would build the whole deep value first). Text that is not valid JSON may
// be judged here or by the parser; either way it is refused.
std::optional<size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skipping the character after a backslash keeps an escaped quote from ending the string;
        // otherwise brackets inside the text would be counted as nesting.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > Json::kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  if (auto at = TooDeepAt(text)) {
    if (error) {
      *error = Position(text, *at) + ": arrays and objects nested more than " + std::to_string(kMaxNesting) +
               " levels deep";
    }
    return std::nullopt;
  }
  try {
    return FromParser(Ordered::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from one and Position from zero, hence the step back by one; a byte
    // of 0 is kept at 0 so that the unsigned subtraction cannot wrap.
    if (error) {
      std::string why = e.what();
      // The parser's own message repeats its position; keep only the reason.
      if (auto colon = why.rfind(": "); colon != std::string::npos) why = why.substr(colon + 2);
      *error = Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + why;
    }
    return std::nullopt;
  } catch (const std::exception& e) {
    // Errors that carry no byte offset end here, such as a number too large for a double (1e999),
    // so the message has no line and column.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool Json::IsInteger() const {
  if (!IsNumber()) return false;
  const auto& n = std::get<Number>(value_);
  // A number not built from an integer also counts when it is finite and has no fraction: 2.0
  // does, 2.5 does not. The bound of 9.0e15 lies just under 2^53, below which a double holds every
  // whole number exactly.
  return n.integral || (std::isfinite(n.value) && n.value == std::floor(n.value) && std::fabs(n.value) < 9.0e15);
}

// The pointer leads into the member vector, so adding a member may leave it dangling.
const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [k, v] : AsObject()) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Replacing keeps the member's place, while a new key goes to the end. On a value neither null nor
// an object, AsObject throws std::bad_variant_access. The returned reference may dangle after the
// next new member, since the vector can reallocate.
Json& Json::Set(std::string key, Json value) {
  if (IsNull()) value_ = Members{};
  auto& members = AsObject();
  for (auto& [k, v] : members) {
    if (k == key) {
      v = std::move(value);
      return v;
    }
  }
  members.emplace_back(std::move(key), std::move(value));
  return members.back().second;
}

void Json::Push(Json value) {
  if (IsNull()) value_ = Items{};
  AsArray().push_back(std::move(value));
}

std::string Json::Dump(int indent) const {
  // Text beyond ASCII is written as it is, and invalid UTF-8 is replaced with U+FFFD instead of
  // making the library throw.
  return ToParser(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* Json::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

bool operator==(const Json& a, const Json& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Json::Kind::Null: return true;
    case Json::Kind::Bool: return a.AsBool() == b.AsBool();
    // Only the value is compared, not the integral mark, so 1 equals 1.0; NaN equals nothing,
    // itself included.
    case Json::Kind::Number: return a.AsNumber() == b.AsNumber();
    case Json::Kind::String: return a.AsString() == b.AsString();
    case Json::Kind::Array: return a.AsArray() == b.AsArray();
    case Json::Kind::Object: {
      // Member order does not matter for equality.
      const auto& am = a.AsObject();
      const auto& bm = b.AsObject();
      // With equal sizes and no repeated keys, finding each member of one in the other is enough;
      // there is no need to search the other way.
      if (am.size() != bm.size()) return false;
      for (const auto& [k, v] : am) {
        const Json* other = b.Find(k);
        if (!other || !(*other == v)) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace platform
