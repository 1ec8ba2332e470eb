// Prints src/text/persian_bidi_table.h: the direction class of every character, the mirrored
// glyph of the characters that have one and the paired brackets, for laying out a line of
// right-to-left text.
//
// Everything is read from the Unicode character database (UnicodeData.txt, BidiMirroring.txt,
// BidiBrackets.txt); characters it does not list take the defaults the database gives for
// their block (right to left in the Hebrew and Arabic-script blocks, left to right elsewhere).
//
// Built with the project (tools/CMakeLists.txt); the output is committed and a test checks it
// is what this program makes now. By hand:
//   g++ -std=c++20 -O1 -Isrc tools/gen_bidi_table.cpp -o /tmp/gen_bidi_table
//   /tmp/gen_bidi_table /usr/share/unicode > src/text/persian_bidi_table.h

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "text/persian_bidi_class.h"

namespace {

using text::BidiClass;

constexpr unsigned kCodeSpace = 0x110000;
constexpr unsigned kLowEnd = 0x900;                        // direct table below this
constexpr unsigned kFormsFirst = 0xFB50, kFormsLast = 0xFEFF;  // Arabic presentation forms
// General punctuation: the zero-width non-joiner, which Persian words are full of, and the
// typographic spaces, dashes and quotes.
constexpr unsigned kPunctuationFirst = 0x2000, kPunctuationLast = 0x206F;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "gen_bidi_table: " << why << "\n";
  std::exit(1);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line.substr(0, line.find('#')));
  while (std::getline(in, field, ';')) {
    const size_t a = field.find_first_not_of(' ');
    const size_t b = field.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? "" : field.substr(a, b - a + 1));
  }
  return out;
}

unsigned Hex(const std::string& s) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str(), &end, 16);
  if (s.empty() || *end != '\0' || v >= kCodeSpace) Fail("bad code point \"" + s + "\"");
  return static_cast<unsigned>(v);
}

BidiClass ClassNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(text::kBidiClassNames); ++i) {
    if (name == text::kBidiClassNames[i]) return static_cast<BidiClass>(i);
  }
  Fail("unknown direction class \"" + name + "\"");
}

std::ifstream Open(const std::string& dir, const char* name) {
  std::ifstream in(dir + "/" + name);
  if (!in) Fail(std::string("cannot read ") + dir + "/" + name);
  return in;
}

std::vector<BidiClass> Classes(const std::string& dir) {
  std::vector<BidiClass> cls(kCodeSpace, BidiClass::L);
  auto fill = [&](unsigned a, unsigned b, BidiClass c) {
    for (unsigned k = a; k <= b; ++k) cls[k] = c;
  };
  // Defaults for characters not yet assigned, by block.
  for (auto [a, b] : {std::pair{0x0590u, 0x05FFu}, {0x07C0u, 0x085Fu}, {0xFB1Du, 0xFB4Fu}, {0x10800u, 0x10CFFu},
                      {0x10D40u, 0x10EBFu}, {0x10F00u, 0x10F2Fu}, {0x10F70u, 0x10FFFu}, {0x1E800u, 0x1EC6Fu},
                      {0x1ED50u, 0x1EDFFu}, {0x1EF00u, 0x1EFFFu}}) {
    fill(a, b, BidiClass::R);
  }
  for (auto [a, b] : {std::pair{0x0600u, 0x07BFu}, {0x0860u, 0x08FFu}, {0xFB50u, 0xFDCFu}, {0xFDF0u, 0xFDFFu},
                      {0xFE70u, 0xFEFFu}, {0x10D00u, 0x10D3Fu}, {0x10EC0u, 0x10EFFu}, {0x10F30u, 0x10F6Fu},
                      {0x1EC70u, 0x1ECBFu}, {0x1ED00u, 0x1ED4Fu}, {0x1EE00u, 0x1EEFFu}}) {
    fill(a, b, BidiClass::AL);
  }
  fill(0x20A0, 0x20CF, BidiClass::ET);
  fill(0x2060, 0x206F, BidiClass::BN);
  fill(0xFDD0, 0xFDEF, BidiClass::BN);
  fill(0xFFF0, 0xFFF8, BidiClass::BN);
  fill(0xE0000, 0xE0FFF, BidiClass::BN);
  for (unsigned plane = 0; plane < 0x11; ++plane) fill(plane * 0x10000 + 0xFFFE, plane * 0x10000 + 0xFFFF, BidiClass::BN);

  std::ifstream in = Open(dir, "UnicodeData.txt");
  std::string line;
  unsigned rangeFirst = 0;
  size_t count = 0;
  while (std::getline(in, line)) {
    const auto f = Fields(line);
    if (f.size() < 5) continue;
    const unsigned cp = Hex(f[0]);
    const BidiClass c = ClassNamed(f[4]);
    if (f[1].find(", First>") != std::string::npos) {
      rangeFirst = cp;
      continue;
    }
    if (f[1].find(", Last>") != std::string::npos) {
      fill(rangeFirst, cp, c);
    } else {
      cls[cp] = c;
    }
    ++count;
  }
  if (count < 30000) Fail("UnicodeData.txt looks truncated");
  return cls;
}

std::map<unsigned, unsigned> Mirrors(const std::string& dir) {
  std::ifstream in = Open(dir, "BidiMirroring.txt");
  std::map<unsigned, unsigned> m;
  std::string line;
  while (std::getline(in, line)) {
    const auto f = Fields(line);
    if (f.size() < 2 || f[0].empty()) continue;
    m[Hex(f[0])] = Hex(f[1]);
  }
  if (m.size() < 300) Fail("BidiMirroring.txt looks truncated");
  return m;
}

struct Bracket {
  unsigned pair;
  bool open;
};

std::map<unsigned, Bracket> Brackets(const std::string& dir) {
  std::ifstream in = Open(dir, "BidiBrackets.txt");
  std::map<unsigned, Bracket> m;
  std::string line;
  while (std::getline(in, line)) {
    const auto f = Fields(line);
    if (f.size() < 3 || f[0].empty()) continue;
    if (f[2] != "o" && f[2] != "c") Fail("bad bracket type \"" + f[2] + "\"");
    m[Hex(f[0])] = {Hex(f[1]), f[2] == "o"};
  }
  if (m.size() < 100) Fail("BidiBrackets.txt looks truncated");
  return m;
}

void PrintBytes(const std::vector<BidiClass>& cls, unsigned first, unsigned last) {
  for (unsigned cp = first; cp <= last; ++cp) {
    if ((cp - first) % 24 == 0) std::printf("    ");
    std::printf("%u,", static_cast<unsigned>(cls[cp]));
    std::printf((cp - first) % 24 == 23 || cp == last ? "\n" : " ");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: gen_bidi_table UNICODE_DATA_DIR");
  const std::string dir = argv[1];
  const std::vector<BidiClass> cls = Classes(dir);
  const auto mirrors = Mirrors(dir);
  // The layout looks for mirror images only among neutral punctuation.
  for (const auto& [ch, mirror] : mirrors) {
    if (cls[ch] != BidiClass::ON) Fail("mirrored character " + std::to_string(ch) + " is not neutral");
  }
  const auto brackets = Brackets(dir);

  std::printf(
      "#pragma once\n\n"
      "// Generated by tools/gen_bidi_table.cpp from the Unicode character database; do not edit by\n"
      "// hand. Classes are the numbers of text::BidiClass.\n\n"
      "#include <cstdint>\n\n"
      "#include \"text/persian_bidi_class.h\"\n\n"
      "namespace text::detail {\n\n");
  std::printf("inline constexpr char32_t kBidiLowEnd = 0x%04X;\n", kLowEnd);
  std::printf("inline constexpr char32_t kBidiFormsFirst = 0x%04X, kBidiFormsLast = 0x%04X;\n", kFormsFirst,
              kFormsLast);
  std::printf("inline constexpr char32_t kBidiPunctuationFirst = 0x%04X, kBidiPunctuationLast = 0x%04X;\n\n",
              kPunctuationFirst, kPunctuationLast);
  std::printf("// U+0000 to U+%04X.\ninline constexpr uint8_t kBidiLow[] = {\n", kLowEnd - 1);
  PrintBytes(cls, 0, kLowEnd - 1);
  std::printf("};\n\n// The Arabic presentation forms, U+%04X to U+%04X.\ninline constexpr uint8_t kBidiForms[] = {\n",
              kFormsFirst, kFormsLast);
  PrintBytes(cls, kFormsFirst, kFormsLast);
  std::printf("};\n\n// General punctuation, U+%04X to U+%04X.\ninline constexpr uint8_t kBidiPunctuation[] = {\n",
              kPunctuationFirst, kPunctuationLast);
  PrintBytes(cls, kPunctuationFirst, kPunctuationLast);
  std::printf("};\n\n");

  std::printf(
      "struct BidiRange {\n  char32_t first;\n  BidiClass cls;\n};\n\n"
      "// From U+%04X on: each entry holds until the next one begins.\n"
      "inline constexpr BidiRange kBidiRanges[] = {\n",
      kLowEnd);
  size_t ranges = 0;
  for (unsigned cp = kLowEnd; cp < kCodeSpace; ++cp) {
    if (cp != kLowEnd && cls[cp] == cls[cp - 1]) continue;
    std::printf("%s{0x%04X, BidiClass::%s},", ranges % 4 == 0 ? "    " : " ", cp,
                text::kBidiClassNames[static_cast<unsigned>(cls[cp])]);
    if (++ranges % 4 == 0) std::printf("\n");
  }
  std::printf("%s};\n\n", ranges % 4 == 0 ? "" : "\n");

  std::printf(
      "struct BidiMirror {\n  char32_t ch, mirror;\n};\n\n"
      "// Characters drawn with another glyph in right-to-left text, by code point.\n"
      "inline constexpr BidiMirror kBidiMirrors[] = {\n");
  size_t k = 0;
  for (const auto& [ch, mirror] : mirrors) {
    std::printf("%s{0x%04X, 0x%04X},", k % 6 == 0 ? "    " : " ", ch, mirror);
    if (++k % 6 == 0) std::printf("\n");
  }
  std::printf("%s};\n\n", k % 6 == 0 ? "" : "\n");

  std::printf(
      "struct BidiBracket {\n  char32_t ch, pair;\n  bool open;\n};\n\n"
      "// Paired brackets, by code point.\n"
      "inline constexpr BidiBracket kBidiBrackets[] = {\n");
  k = 0;
  for (const auto& [ch, b] : brackets) {
    std::printf("%s{0x%04X, 0x%04X, %s},", k % 4 == 0 ? "    " : " ", ch, b.pair, b.open ? "true" : "false");
    if (++k % 4 == 0) std::printf("\n");
  }
  std::printf("%s};\n\n}  // namespace text::detail\n", k % 4 == 0 ? "" : "\n");
  return 0;
}
