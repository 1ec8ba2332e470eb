/*
 * Checks the text command's "shape" sub-command, which prints two lines for a text: its display
 * form, then the code points of that form. One test starts the built binary through a shell; the
 * others call RunTextCommand in the test process with string streams and look at the exit code,
 * the output and the errors. Input comes either from arguments or from a file that the fixture
 * writes to the temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/commands.h"
#include "persian_test_util.h"
#include "platform/utf8.h"

namespace {

// The UTF-8 of U+0633 U+0644 U+0627 U+0645 and of its display form U+FEE1 U+FEFC U+FEB3.
const std::string kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
// Three characters for four letters, as lam and alef merge into U+FEFC; the last letter comes
// first because this is visual order.
const std::string kSalamShown = "\xEF\xBB\xA1\xEF\xBB\xBC\xEF\xBA\xB3";

// The "--" lets -1.5 through as a text; without it the command takes it for an option and fails.
// Errors are merged into the output by 2>&1, so a stray message breaks the comparison too.
TEST(PersianTextCommand, BinaryPrintsDisplayFormAndCodePoints) {
  const std::string command = std::string("'") + KUCHEH_BINARY + "' text shape -- '" + kSalam + "' -1.5 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr) << command;
  std::string output;
  char buf[256];
  // Reads to the end before pclose, and appends by length because fread doesn't terminate the
  // buffer.
  for (size_t got; (got = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, got);
  const int status = pclose(pipe);
  EXPECT_EQ(output, kSalamShown + "\nU+FEE1 U+FEFC U+FEB3\n1.5-\nU+0031 U+002E U+0035 U+002D\n");
  // This is the wait status from pclose, which is 0 only if the command exited normally with code
  // 0.
  EXPECT_EQ(status, 0);
}

// The two streams are kept apart so that a test can require one of them to be empty.
struct CommandRun {
  int code;
  std::string out, err;
};

CommandRun RunText(const app::Args& args) {
  std::ostringstream out, err;
  const int code = app::RunTextCommand(args, out, err);
  return {code, out.str(), err.str()};
}

class PersianTextCommandFiles : public ::testing::Test {
 protected:
  // The temporary stream is closed at the end of its statement, so the content is on disk before
  // the path is returned. Binary mode keeps "\r\n" and damaged bytes as given.
  std::filesystem::path Write(const std::string& name, const std::string& content) {
    const auto path = std::filesystem::path(::testing::TempDir()) / ("kucheh_text_" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
};

// Four lines give four pairs: the carriage return is dropped, the empty line gives two empty
// lines, and the last line counts although no line feed ends it.
TEST_F(PersianTextCommandFiles, ShapesEachLine) {
  const auto path = Write("lines.txt", kSalam + "\r\nab 12\n\n\xFF");
  const CommandRun r = RunText({"shape", "--file", path.string()});
  EXPECT_EQ(r.code, app::kExitOk) << r.err;
  EXPECT_EQ(r.out, kSalamShown + "\nU+FEE1 U+FEFC U+FEB3\n" +
                       "ab 12\nU+0061 U+0062 U+0020 U+0031 U+0032\n" +
                       "\n\n" +
                       "\xEF\xBF\xBD\nU+FFFD\n");
  EXPECT_EQ(r.err, "");
}

// No lines means no pairs, whereas an empty argument still prints one.
TEST_F(PersianTextCommandFiles, EmptyFilePrintsNothing) {
  const CommandRun r = RunText({"shape", "--file", Write("empty.txt", "").string()});
  EXPECT_EQ(r.code, app::kExitOk);
  EXPECT_EQ(r.out, "");
}

// Each mistake must leave the output empty, so nothing is printed before the arguments and the
// file have been checked.
TEST_F(PersianTextCommandFiles, BadArgumentsExitWithTwo) {
  const std::string file = Write("one.txt", "a\n").string();
  struct Case {
    app::Args args;
    std::string message;
  };
  for (const Case& c : {
           Case{{}, "missing sub-command"},
           Case{{"show", "x"}, "unknown sub-command"},
           Case{{"shape"}, "no text"},
           Case{{"shape", "--"}, "no text"},
           Case{{"shape", "--file"}, "--file needs a path"},
           Case{{"shape", "-1.5"}, "unknown option \"-1.5\""},
           Case{{"shape", "--file", file, "--file", file}, "--file given twice"},
           Case{{"shape", "--file", file, "text"}, "not both"},
           Case{{"shape", "--file", "/nonexistent/kucheh/texts.txt"}, "cannot open"},
           Case{{"shape", "--file", ::testing::TempDir()}, "is a directory"},
       }) {
    const CommandRun r = RunText(c.args);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.code, app::kExitBadInput) << joined;
    // Only part of the message is compared, so the rest of its wording is free to change.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << joined << "-> " << r.err;
    EXPECT_EQ(r.out, "") << joined;
  }
}

// What content writers store: each case's display form, and its code points on the next line.
TEST(PersianTextCommand, ShowsMixedLinesAsTheyReadOnScreen) {
  struct Case {
    const char* what;
    std::u16string text, shown;
  };
  // "bazi" (game) shaped and in visual order; "toman" likewise.
  const std::u16string bazi = u"\uFBFC\uFEAF\uFE8E\uFE91", toman = u"\uFEE5\uFE8E\uFEE3\uFEEE\uFE97";
  // In "bazi" the alef doesn't join forward, so the third letter is isolated (U+FEAF) and so is
  // the yeh after it (U+FBFC).
  for (const Case& c : {
           Case{"latin word", u"\u06A9\u0648\u0686\u0647 Kucheh", u"Kucheh \uFEEA\uFB7C\uFEEE\uFB90"},
           Case{"latin words with their spaces", u"\u0628\u0627\u0632\u06CC Kucheh game", u"Kucheh game " + bazi},
           Case{"ascii digits", u"\u0628\u0627\u0632\u06CC 1404", u"1404 " + bazi},
           Case{"persian digits", u"\u0628\u0627\u0632\u06CC \u06F1\u06F4\u06F0\u06F4", u"\u06F1\u06F4\u06F0\u06F4 " + bazi},
           Case{"arabic-indic digits", u"\u0628\u0627\u0632\u06CC \u0661\u0664\u0660\u0664",
                u"\u0661\u0664\u0660\u0664 " + bazi},
           Case{"grouped number", u"1,000 \u062A\u0648\u0645\u0627\u0646", toman + u" 1,000"},
           Case{"grouped persian number", u"\u06F1\u066C\u06F0\u06F0\u06F0 \u062A\u0648\u0645\u0627\u0646",
                toman + u" \u06F1\u066C\u06F0\u06F0\u06F0"},
           Case{"brackets", u"\u0628\u0627\u0632\u06CC (OK)", u"(OK) " + bazi},
           Case{"diacritic", u"\u0628\u064E\u0628", u"\uFE90\uFE91\u064E"},
           Case{"sign before a number", u"-1.5", u"1.5-"},
           Case{"lines top to bottom", u"\u0633\u0644\u0627\u0645\nKucheh 1", u"\uFEE1\uFEFC\uFEB3\nKucheh 1"},
       }) {
    const CommandRun r = RunText({"shape", "--", platform::Utf16ToUtf8(c.text)});
    EXPECT_EQ(r.code, app::kExitOk) << c.what;
    std::string points = text_test::CodePoints(c.shown);
    // A text of two lines in one argument is still one pair: both lines are shown first, then a
    // single list of code points with U+000A in it.
    EXPECT_EQ(r.out, platform::Utf16ToUtf8(c.shown) + "\n" + points + "\n") << c.what;
  }
}

// An empty argument counts as a text and does not fail with "no text".
TEST(PersianTextCommand, EmptyArgumentIsAnEmptyText) {
  const CommandRun r = RunText({"shape", ""});
  EXPECT_EQ(r.code, app::kExitOk);
  EXPECT_EQ(r.out, "\n\n");
}

}  // namespace
