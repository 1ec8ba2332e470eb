/*
 * Drives the settings store on real SQLite files in temporary folders and checks what is left
 * after closing, damage, refusal or a full disk. The usual path is to write, let the store close,
 * open the same file again and compare, so a value held in memory alone does not pass. Other tests
 * shape the file first, byte by byte or with direct SQL, and then look at the error, the log or
 * the names in the folder. Log capture and the file size limit act on the whole process until
 * their destructors undo them, so their scopes decide which calls they cover.
 */
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "platform/settings/settings_file.h"
#include "platform/settings/sqlite_handle.h"
#include "platform/settings/wal_checkpointer.h"
#include "settings_test_folder.h"

namespace {

// What the store tells the game's log while it lives.
class LogLines {
 public:
  // The sink holds a pointer to this object, so the object has to stay where it was built for as
  // long as the sink is installed.
  LogLines()
      : previous_(platform::SetLogSink([this](std::string_view line) { text_ += std::string(line) + "\n"; })) {}
  // The old sink is put back in the destructor's body, before the members are destroyed, so no
  // line can be appended to a text that is already gone.
  ~LogLines() { platform::SetLogSink(std::move(previous_)); }
  // The reference follows the text as it grows; tests that need the log as it stood at one moment
  // take a copy.
  const std::string& Text() const { return text_; }

 private:
  // Declared ahead of previous_ because members are built in this order: setting previous_
  // installs the sink, and the text must exist by then.
  std::string text_;
  platform::LogSink previous_;
};

using platform::SettingsStore;
using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;
using Type = SettingsStore::ValueType;

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A failed open is
// recorded and null is returned, so callers that want to stop there check the pointer themselves.
std::unique_ptr<SettingsStore> OpenOrFail(const std::filesystem::path& path) {
  std::string error;
  auto store = SettingsStore::Open(path, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

// Floats are compared by their bits: with == a lost sign on -0.0 would go unnoticed, since -0.0 ==
// 0.0 is true.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The type says which of the three value members counts; the other two are filled in but not
// looked at.
struct ValueCase {
  const char* key;
  Type type;
  int32_t int_value;
  float float_value;
  std::string string_value;
  std::string text;  // what List() shows
};

void Write(SettingsStore& store, const ValueCase& c) {
  switch (c.type) {
    case Type::Int: store.SetInt(c.key, c.int_value); break;
    case Type::Float: store.SetFloat(c.key, c.float_value); break;
    case Type::String: store.SetString(c.key, c.string_value); break;
  }
}

// The fallbacks -7, -7.0f and "fallback" equal none of the values in ValueCases, so a read that
// fell back cannot be taken for the stored value.
void ExpectHolds(const SettingsStore& store, const ValueCase& c) {
  SCOPED_TRACE(c.key);
  ASSERT_TRUE(store.HasKey(c.key));
  switch (c.type) {
    case Type::Int: EXPECT_EQ(store.GetInt(c.key, -7), c.int_value); break;
    case Type::Float: EXPECT_EQ(Bits(store.GetFloat(c.key, -7.0f)), Bits(c.float_value)); break;
    case Type::String: EXPECT_EQ(store.GetString(c.key, "fallback"), c.string_value); break;
  }
}

std::vector<ValueCase> ValueCases() {
  using std::numeric_limits;
  // The keys must differ, as the test compares the number of entries with the number of cases. The
  // texts are short decimals that still lead back to the same float: 0.1f is shown as 0.1 and the
  // smallest float as 1e-45. The string with a zero byte needs its length of 3 given, or it would
  // end after the "a".
  return {
      {"-Coin", Type::Int, 1000, 0, "", "1000"},
      {"int-zero", Type::Int, 0, 0, "", "0"},
      {"int-min", Type::Int, numeric_limits<int32_t>::min(), 0, "", "-2147483648"},
      {"int-max", Type::Int, numeric_limits<int32_t>::max(), 0, "", "2147483647"},
      {"float-tenth", Type::Float, 0, 0.1f, "", "0.1"},
      {"float-negative-zero", Type::Float, 0, -0.0f, "", "-0"},
      {"float-smallest", Type::Float, 0, numeric_limits<float>::denorm_min(), "", "1e-45"},
      {"float-largest", Type::Float, 0, numeric_limits<float>::max(), "", "3.4028235e+38"},
      {"float-infinite", Type::Float, 0, -numeric_limits<float>::infinity(), "", "-inf"},
      {"string-empty", Type::String, 0, 0, "", ""},
      {"string-persian", Type::String, 0, 0, "کوچه", "کوچه"},
      {"string-zero-byte", Type::String, 0, 0, std::string("a\0b", 3), std::string("a\0b", 3)},
      {"string-long", Type::String, 0, 0, std::string(100000, 'x'), std::string(100000, 'x')},
  };
}

TEST(SettingsStore, EveryTypeRoundTripsInMemoryAndAcrossReopen) {
  TempFolder folder;
  const auto path = folder / "settings.db";
  const auto cases = ValueCases();
  {
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    // Everything is written before anything is checked, so a write that disturbed another key
    // would be found.
    for (const auto& c : cases) Write(*store, c);
    for (const auto& c : cases) ExpectHolds(*store, c);
  }
  auto store = OpenOrFail(path);
  ASSERT_NE(store, nullptr);
  for (const auto& c : cases) ExpectHolds(*store, c);

  const auto entries = store->List();
  ASSERT_EQ(entries.size(), cases.size());
  // The strict comparison demands ascending order and rules out a key listed twice.
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].key, entries[i].key);
  for (const auto& c : cases) {
    // Entries are sorted by key and the cases are not, so each case looks for its own entry.
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.key == c.key; });
    ASSERT_NE(it, entries.end()) << c.key;
    EXPECT_EQ(it->type, c.type) << c.key;
    EXPECT_EQ(it->text, c.text) << c.key;
  }
}

// SQLite has no NaN: the store writes NULL and reads it back as a NaN float.
TEST(SettingsStore, NanFloatSurvivesReopen) {
  TempFolder folder;
  // The store is a temporary and closes at the end of this statement, before the next line opens
  // the file again.
  OpenOrFail(folder / "s.db")->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  auto store = OpenOrFail(folder / "s.db");
  // The fallback is an ordinary number, so a NaN here can come only from the stored entry.
  EXPECT_TRUE(std::isnan(store->GetFloat("f", 1.0f)));
}

TEST(SettingsStore, GetOfAnotherTypeOrMissingKeyReturnsFallback) {
  TempFolder folder;
  auto store = OpenOrFail(folder / "s.db");
  EXPECT_EQ(store->GetInt("-Coin", 1000), 1000);
  // Reading with a fallback does not create the key.
  EXPECT_FALSE(store->HasKey("-Coin"));

  store->SetInt("k", 7);
  EXPECT_EQ(store->GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("k", "fb"), "fb");
  // Asking for the wrong type returned the fallbacks and left the int as it was.
  EXPECT_EQ(store->GetInt("k", 0), 7);

  // Writing another type replaces the entry, type included, on disk too.
  store->SetString("k", "seven");
  // The old store is closed by hand first. With the assignment alone the new one would open while
  // the old one still held the file.
  store.reset();
  store = OpenOrFail(folder / "s.db");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k", ""), "seven");
  // A single entry shows that the string took the place of the int and was not added beside it.
  ASSERT_EQ(store->List().size(), 1u);
  EXPECT_EQ(store->List()[0].type, Type::String);
}

TEST(SettingsStore, DeletesOneKeyOrAllAndKeepsThatAcrossReopen) {
  TempFolder folder;
  const auto path = folder / "s.db";
  {
    auto store = OpenOrFail(path);
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that does not exist must do no harm: the remaining keys are checked after the
    // reopen.
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = OpenOrFail(path);
    EXPECT_FALSE(store->HasKey("b"));
    // An absent key gives the fallback again, so the deletion reached the file and not just the
    // memory.
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetString("c", ""), "3");
    store->DeleteAll();
    EXPECT_TRUE(store->List().empty());
  }
  EXPECT_TRUE(OpenOrFail(path)->List().empty());
}

TEST(SettingsStore, CreatesMissingFoldersAndLeavesOnlyTheStoreBehind) {
  TempFolder folder;
  // Neither "a" nor "b" exists yet, so opening has to make more than one level of folders.
  const auto path = folder.path() / "a" / "b" / "settings.db";
  OpenOrFail(path)->SetInt("x", 1);
  EXPECT_EQ(OpenOrFail(path)->GetInt("x", 0), 1);
  // A closed store is one file: no journal and no half-made temporary file remains.
  std::set<std::string> names;
  // Both stores above were temporaries and are closed by now, so the folder shows what a closed
  // store leaves.
  for (const auto& e : std::filesystem::directory_iterator(path.parent_path())) {
    names.insert(e.path().filename().string());
  }
  EXPECT_EQ(names, std::set<std::string>{"settings.db"});
  EXPECT_EQ(platform::CheckSettingsFileIntegrity(path), "ok");
}

// Byte offsets in the SQLite header, patched to fake another program's file or a newer save.
void PatchBigEndian32(std::string* bytes, std::size_t offset, uint32_t value) {
  // The highest byte goes first, with shifts of 24, 16, 8 and 0: the value 1 becomes the bytes 0,
  // 0, 0, 1.
  for (int i = 0; i < 4; ++i) (*bytes)[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

TEST(SettingsStore, RefusesFilesThatAreNotOursAndLeavesThemUntouched) {
  TempFolder folder;
  const auto store_path = folder / "valid.db";
  OpenOrFail(store_path)->SetInt("-Coin", 5);
  // Read after the store has closed, when the file holds everything and no journal is left beside
  // it. The file is then removed, so that only the cases' own files are in the folder.
  const std::string valid = ReadBytes(store_path);
  std::filesystem::remove(store_path);
  // The SQLite header takes 100 bytes, so the offsets 60 and 68 patched below lie inside it.
  ASSERT_GE(valid.size(), 100u);

  std::string foreign = valid;
  PatchBigEndian32(&foreign, 68, 0);  // application_id of a plain SQLite database
  std::string newer = valid;
  PatchBigEndian32(&newer, 60, platform::settings_file::kFormatVersion + 1);  // user_version

  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The 40 bytes of "cut-header" start like a real database but end inside the header. The last
  // two cases are complete databases in which one header number is changed.
  const Case cases[] = {
      {"text", "coins=5\nname=Kucheh\n", "not an SQLite database"},
      {"empty", "", "the file is empty"},
      {"cut-header", valid.substr(0, 40), "not an SQLite database"},
      {"foreign", foreign, "another program"},
      {"newer", newer, "newer version of Kucheh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / (std::string(c.name) + ".db");
    WriteBytes(path, c.bytes);
    // Listed after the case's file is written, so that file is part of the list and anything that
    // opening adds makes the two lists differ.
    const auto before = folder.Names();

    std::string error;
    EXPECT_EQ(SettingsStore::Open(path, &error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The message has to fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(folder.Names(), before);  // no journal or lock file was made beside it
  }
}

// A file that starts like one of ours but whose pages are damaged is refused by SQLite itself,
// after it has looked into the file; nothing of that look stays beside the file.
TEST(SettingsStore, RefusesADamagedStoreAndLeavesNothingBesideIt) {
  TempFolder folder;
  const auto store_path = folder / "valid.db";
  {
    auto store = OpenOrFail(store_path);
    // 200 values of 100 bytes come to 20000 bytes, enough to spread the table over several pages
    // of 4096 bytes; the size is checked below, before the pages are damaged.
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  const std::string valid = ReadBytes(store_path);
  std::filesystem::remove(store_path);
  ASSERT_GT(valid.size(), 3 * 4096u);

  std::string scrambled = valid;
  // The first page stays whole, so the header still looks right and the damage lies in the pages
  // after it. The formula gives the same bytes in every run: 7 at offset 4096, then 138.
  for (std::size_t i = 4096; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(i * 131 + 7);
  std::string schema_lost = valid;
  // Here the 100 bytes of the header are kept and the rest of the first page is overwritten, which
  // is where SQLite keeps its table of the schema.
  for (std::size_t i = 100; i < 4096; ++i) schema_lost[i] = '\xff';
  struct Case {
    const char* name;
    std::string bytes;
  };
  // "cut" keeps the first page and ten bytes of the second, so the file is shorter than its header
  // says.
  const Case cases[] = {{"cut", valid.substr(0, 4096 + 10)}, {"scrambled", scrambled}, {"schema", schema_lost}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / (std::string(c.name) + ".db");
    WriteBytes(path, c.bytes);
    const auto before = folder.Names();
    std::string error;
    EXPECT_EQ(SettingsStore::Open(path, &error), nullptr);
    // No fixed reason is expected, since the refusal comes from SQLite and differs with the
    // damage; the path must be in the message in each case.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(folder.Names(), before);
  }
}

// A game killed while making its very first save leaves the temporary file (named after its
// process) and its journals. The next open removes those of dead processes only.
TEST(SettingsStore, OpeningClearsWhatADeadCreationLeft) {
  // A child that exits at once supplies a process number that was real and is now free. It has to
  // be waited for: until then it remains as a zombie and its number still counts as taken.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  // The parent process is alive and is not this one, whose own number would be in the name of the
  // temporary file made here.
  const std::string alive = std::to_string(::getppid());

  for (bool saveExists : {false, true}) {
    SCOPED_TRACE(saveExists ? "the save exists" : "first creation");
    TempFolder folder;
    const auto path = folder / "settings.db";
    if (saveExists) OpenOrFail(path)->SetInt("-Coin", 3);
    // Eight leftovers. The four to be removed are the dead process's file and its -journal, -wal
    // and -shm. The other four each miss on one point: a living process, an extra ending, no
    // process number, or the name of another store.
    for (const std::string& name :
         {"settings.db.new-" + dead, "settings.db.new-" + dead + "-journal", "settings.db.new-" + dead + "-wal",
          "settings.db.new-" + dead + "-shm", "settings.db.new-" + alive, "settings.db.new-" + dead + ".txt",
          std::string("settings.db.new-notes"), "other.db.new-" + dead}) {
      WriteBytes(folder / name, "left over");
    }
    // Opens the store, or creates it in the first round, and closes it at once; the clearing
    // happens on the way.
    OpenOrFail(path);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"settings.db", "settings.db.new-" + alive,
                                                     "settings.db.new-" + dead + ".txt", "settings.db.new-notes",
                                                     "other.db.new-" + dead}));
  }
}

// SQLite says "unable to open database file" when it is the folder that cannot take the
// journal; the message names the folder.
TEST(SettingsStore, AFolderThatCannotBeWrittenIsBlamedForTheSave) {
  // Root may write whatever the permissions say, so the open would succeed and the test would
  // prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, where folder permissions do not stop writes";
  TempFolder folder;
  const auto locked = folder / "locked";
  std::filesystem::create_directory(locked);
  // Made while the folder can still be written, so that both an existing save and a new one are
  // tried.
  OpenOrFail(locked / "existing.db")->SetInt("-Coin", 1);
  // Reading and entering remain allowed: the existing file can be found, but nothing can be
  // created beside it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  for (const char* name : {"existing.db", "new.db"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_EQ(SettingsStore::Open(locked / name, &error), nullptr);
    EXPECT_NE(error.find("its folder \"" + locked.string() + "\" cannot be written"), std::string::npos) << error;
  }
  // Given back so that the folder can be emptied again. The checks in the loop are EXPECTs, which
  // do not leave the test before this line.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(SettingsStore, RefusesAFolderInPlaceOfTheFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "settings.db");
  std::string error;
  EXPECT_EQ(SettingsStore::Open(folder / "settings.db", &error), nullptr);
  EXPECT_NE(error.find("settings.db"), std::string::npos) << error;
}

TEST(SettingsStore, SkipsRowsEditedIntoValuesItCannotHold) {
  TempFolder folder;
  const auto path = folder / "s.db";
  // Makes the file and its table through the store and closes it, so that the rows below can be
  // added with plain SQL.
  OpenOrFail(path)->SetInt("good", 1);
  {
    // The braces close this direct connection before the store opens the file.
    std::string error;
    auto db = platform::sqlite::Open(path.string(), SQLITE_OPEN_READWRITE, &error);
    ASSERT_NE(db, nullptr) << error;
    // Seven of the eight rows cannot be held: a type name that is unknown or is a number,
    // 4294967296, which is 2 to the power of 32 and too big for an int32, text in an int and in a
    // float row, 1e300, which is beyond a float, and a number in a string row. The last row is
    // fine, as SQLite may hand back a whole 3 for a float.
    ASSERT_TRUE(
        platform::sqlite::Exec(db.get(),
                               "INSERT INTO settings VALUES"
                               "('unknown-type', 'bool', 1), ('numbered-type', 0, 1),"
                               "('int-too-big', 'int', 4294967296), ('int-as-text', 'int', '12'),"
                               "('float-as-text', 'float', 'x'), ('float-too-big', 'float', 1e300),"
                               "('string-as-number', 'string', 5), ('float-from-int', 'float', 3)",
                               &error))
        << error;
  }
  // Installed before the store is opened, because the unreadable rows are reported while it reads
  // the file.
  LogLines captured;
  auto store = OpenOrFail(path);
  const std::string log = captured.Text();
  ASSERT_NE(store, nullptr);
  EXPECT_NE(log.find("ignored 7 unreadable entries"), std::string::npos) << log;
  EXPECT_EQ(store->GetInt("good", 0), 1);
  EXPECT_EQ(store->GetFloat("float-from-int", 0.0f), 3.0f);
  // The two are "good" and "float-from-int"; the ignored rows are not listed.
  EXPECT_EQ(store->List().size(), 2u);

  // A write to such a key replaces the row the store could not read.
  store->SetString("int-as-text", "now a string");
  store.reset();
  EXPECT_EQ(OpenOrFail(path)->GetString("int-as-text", ""), "now a string");
}

// Forces the next journal write to fail as on a full disk: the process may not grow any file
// past its current journal size.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is set. Its default action would end the process at the
  // first write past the limit; ignored, the write returns an error, as it does on a full disk.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    // Only the soft limit is lowered. The hard limit stays, and so the destructor may raise the
    // soft one again without special rights.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the old handler returns, so there is no moment in which a write
  // past the limit could end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST(SettingsStore, FailedWriteKeepsThePreviousValueAndSaysWhy) {
  TempFolder folder;
  const auto path = folder / "s.db";
  auto store = OpenOrFail(path);
  store->SetInt("-Coin", 5);
  store->SetString("name", "a");
  // Measured while the store is open, since the journal is gone after it closes. With this as the
  // limit, a write that makes the journal longer fails.
  const auto journal_size = std::filesystem::file_size(path.string() + "-wal");

  LogLines captured;
  {
    // The limit ends with these braces, so the checks and the later writes run without it.
    FileSizeLimit full_disk(journal_size);
    store->SetInt("-Coin", 6);
    store->SetString("name", std::string(20000, 'x'));
    // Deleting has to go through the journal like any other write, so these two calls fail as well
    // and must leave the keys in place.
    store->DeleteKey("name");
    store->DeleteAll();
  }
  const std::string log = captured.Text();

  // Reads must agree with the file: a value that could not be saved is not shown as if it had
  // been.
  EXPECT_EQ(store->GetInt("-Coin", 0), 5);
  EXPECT_EQ(store->GetString("name", ""), "a");
  EXPECT_NE(log.find("could not save \"-Coin\" to \"" + path.string() + "\""), std::string::npos)
      << log;
  EXPECT_NE(log.find("could not delete \"name\""), std::string::npos) << log;
  EXPECT_NE(log.find("could not delete the keys"), std::string::npos) << log;

  // Once there is room again, writing works and the failed values never reach the disk.
  store->SetString("name", "b");
  // Closing and opening again shows what is on the disk: the 5 from before the failure and the "b"
  // written after it.
  store.reset();
  store = OpenOrFail(path);
  EXPECT_EQ(store->GetInt("-Coin", 0), 5);
  EXPECT_EQ(store->GetString("name", ""), "b");
}

// One action's writes are one change: seen at once by reads, kept together or not at all.
TEST(SettingsStore, ATransactionKeepsAllItsWritesOrNone) {
  TempFolder folder;
  const auto path = folder / "s.db";
  auto store = OpenOrFail(path);
  store->SetInt("-Coin", 1000);
  store->SetString("-CoinCheck", "old");
  int rolledBack = 0;
  std::vector<std::string> failures;
  // The counters follow this store object; the one opened at the end of the test has no handlers.
  store->OnRolledBack.Connect([&] { ++rolledBack; });
  store->OnWriteFailed.Connect([&](const std::string& line) { failures.push_back(line); });

  // Kept: an inner transaction joins the outer one, and only the outer commit writes.
  store->BeginTransaction();
  EXPECT_TRUE(store->SetInt("-Coin", 900));
  store->BeginTransaction();
  store->SetString("-CoinCheck", "new");
  store->SetInt("-JavadBuyDone0", 1);
  // The inner commit reports success although nothing is on the disk yet, and the transaction is
  // still open after it. Only the commit that matches the first Begin writes.
  EXPECT_TRUE(store->CommitTransaction());
  EXPECT_TRUE(store->InTransaction());
  EXPECT_EQ(store->GetInt("-Coin", 0), 900) << "reads see the writes before the commit";
  // Deleting and writing the same key inside one transaction is allowed, and the last step counts:
  // the key ends as "newer".
  store->DeleteKey("-CoinCheck");
  store->SetString("-CoinCheck", "newer");
  EXPECT_TRUE(store->CommitTransaction());
  EXPECT_FALSE(store->InTransaction());

  // Rolled back at the inner level: the whole change goes, and the outer commit says so.
  store->BeginTransaction();
  store->SetInt("-Coin", 100);
  store->BeginTransaction();
  store->DeleteAll();
  store->RollbackTransaction();
  // The inner rollback takes back the outer level's 100 as well as the DeleteAll, so the coin
  // count is 900 again before the outer commit.
  EXPECT_EQ(store->GetInt("-Coin", 0), 900) << "undone at once";
  EXPECT_EQ(store->GetString("-CoinCheck", ""), "newer");
  // A write after the inner rollback still belongs to the change that has been given up, so the
  // outer commit returns false and "-Gem" is gone.
  store->SetInt("-Gem", 5);
  EXPECT_FALSE(store->CommitTransaction());
  EXPECT_FALSE(store->HasKey("-Gem"));
  // Values were taken back twice: at the inner rollback, and at the outer commit, which dropped
  // "-Gem".
  EXPECT_EQ(rolledBack, 2);
  EXPECT_TRUE(failures.empty()) << "a rollback is not a failure of the disk";

  // The disk refuses the commit: nothing of it is kept, in memory or in the file.
  const auto journal_size = std::filesystem::file_size(path.string() + "-wal");
  {
    LogLines captured;
    FileSizeLimit full_disk(journal_size);
    store->BeginTransaction();
    store->SetInt("-Coin", 1);
    // The long string makes sure that the commit needs more journal than the limit allows. The two
    // small writes around it have to fail with it, which is why the message speaks of 3 changes.
    store->SetString("-CoinCheck", std::string(20000, 'c'));
    store->SetInt("-FaridBuyDone1", 1);
    EXPECT_FALSE(store->CommitTransaction());
    EXPECT_NE(captured.Text().find("could not save 3 changes"), std::string::npos) << captured.Text();
  }
  // The failed commit is reported once for the whole transaction, not once for each of its writes,
  // and raises the rollback count from 2 to 3.
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(rolledBack, 3);
  EXPECT_EQ(store->GetInt("-Coin", 0), 900);
  EXPECT_EQ(store->GetString("-CoinCheck", ""), "newer");
  EXPECT_FALSE(store->HasKey("-FaridBuyDone1"));

  // A transaction left open when the store closes was never kept.
  store->BeginTransaction();
  store->SetInt("-Coin", 2);
  // Closes the store with the transaction still open; the 2 must not be found afterwards.
  store.reset();
  store = OpenOrFail(path);
  EXPECT_EQ(store->GetInt("-Coin", 0), 900);
  EXPECT_EQ(store->GetString("-CoinCheck", ""), "newer");
  EXPECT_EQ(store->GetInt("-JavadBuyDone0", 0), 1);
  EXPECT_FALSE(store->HasKey("-Gem"));
  EXPECT_EQ(platform::CheckSettingsFileIntegrity(path), "ok");
}

// A game that never calls Checkpoint() and writes in a tight loop still gets its journal
// restarted; without that the journal would hold one 4 KiB frame per write.
TEST(SettingsStore, JournalStaysBoundedWithoutExplicitCheckpoints) {
  TempFolder folder;
  const auto path = folder / "s.db";
  const std::string journal = path.string() + "-wal";
  auto store = OpenOrFail(path);
  // Without restarts 4000 writes of one 4096-byte frame would come to about 16.4 million bytes.
  // The limit checked below is half of that, so the journal must have been restarted along the
  // way.
  constexpr int kWrites = 4000;
  std::uintmax_t largest = 0;
  for (int i = 0; i < kWrites; ++i) {
    store->SetInt("key" + std::to_string(i % 50), i);
    // The size is sampled at every hundredth write and once more after the loop, which covers the
    // writes since the last sample.
    if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(journal));
  }
  largest = std::max(largest, std::filesystem::file_size(journal));
  EXPECT_LT(largest, kWrites * 4096u / 2) << "journal grew to " << largest << " bytes";
  // The last write is number 3999, and 3999 % 50 is 49, so key49 must hold 3999.
  EXPECT_EQ(store->GetInt("key49", 0), kWrites - 1);
}

// Bytes 12-15 of the journal header count its restarts, each one after a complete checkpoint.
uint32_t JournalRestarts(const std::filesystem::path& store) {
  const std::string header = ReadBytes(store.string() + "-wal").substr(0, 16);
  // A journal that is missing its full header counts as not restarted.
  if (header.size() < 16) return 0;
  uint32_t count = 0;
  // The bytes are put together highest first: 0, 0, 1, 2 gives 258. The cast to unsigned char
  // keeps a byte of 128 or more from turning negative and setting the higher bits.
  for (int i = 12; i < 16; ++i) count = (count << 8) | static_cast<unsigned char>(header[i]);
  return count;
}

TEST(WalCheckpointer, PassCopiesTheWholeJournalSoTheNextWriteRestartsIt) {
  TempFolder folder;
  const auto path = folder / "s.db";
  auto store = OpenOrFail(path);
  // Fills the journal, so that the pass has something to copy.
  for (int i = 0; i < 10; ++i) store->SetInt("key" + std::to_string(i), i);

  std::string error;
  // This checkpointer works on the same file while the store stays open, as it would beside a
  // running game.
  auto checkpointer = platform::WalCheckpointer::Start(path.string(), &error);
  ASSERT_NE(checkpointer, nullptr) << error;
  // Request() does not wait for the pass, which runs on another thread; hence the loop below.
  checkpointer->Request();
  // Waits for the pass to happen at all; the limit only keeps a broken thread from hanging.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (checkpointer->Passes() == 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(checkpointer->Passes(), 1u);

  // Read after the pass and before the write, because the pass itself does not restart the
  // journal: the next write does, and only if everything had been copied. The count then goes up
  // by exactly one.
  const uint32_t before = JournalRestarts(path);
  store->SetInt("key0", 100);
  EXPECT_EQ(JournalRestarts(path), before + 1);
  // The checkpointer is ended before the store whose file it works on. The last check shows that
  // the value written into the restarted journal was kept.
  checkpointer.reset();
  store.reset();
  EXPECT_EQ(OpenOrFail(path)->GetInt("key0", 0), 100);
}

}  // namespace
