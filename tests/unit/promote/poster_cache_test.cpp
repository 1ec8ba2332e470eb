// The poster cache: a file's name comes from a web address, so no address may name a file
// outside the cache folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "promote/poster_cache.h"

#include "../support/temp_folder.h"

namespace promote {
namespace {

namespace fs = std::filesystem;

// The length is given so that exactly the eight signature bytes are taken. What follows is no real
// image data, so being accepted rests on the signature and not on decoding the picture.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";

// The address is split at its slashes first and percent escapes are decoded afterwards: "%61.png"
// becomes "a.png", while "..%2f..%2fsettings.db" decodes to a name with slashes in it and is
// refused, not cut down to "settings.db". Query and fragment are dropped before the name is
// judged.
TEST(PosterCache, TakesTheLastSegmentOfAnAddressOnlyWhenItIsAPlainFileName) {
  struct Case {
    const char* address;
    std::optional<std::string> name;
  } cases[] = {
      {"http://host/Products/Posters/noon_dagh.png", "noon_dagh.png"},
      {"/Products/Posters/a-b_c.png?v=3#top", "a-b_c.png"},
      {"plain.png", "plain.png"},
      {"http://host/Posters/%61.png", "a.png"},
      {"http://host/../../evil.png", "evil.png"},  // the steps before the name never reach the disk
      {"http://host/Posters/..", std::nullopt},
      {"http://host/Posters/.", std::nullopt},
      {"http://host/Posters/", std::nullopt},
      {"http://host/Posters/%2e%2e", std::nullopt},
      {"http://host/Posters/..%2f..%2fsettings.db", std::nullopt},
      {"http://host/Posters/a%5c..%5cb.png", std::nullopt},
      {"C:\\Windows\\..", std::nullopt},
      {"/etc/passwd/", std::nullopt},
      {"http://host/.hidden.png", std::nullopt},
      {"http://host/a%00.png", std::nullopt},
      {"http://host/پوستر.png", std::nullopt},
      {"http://host/with space.png", std::nullopt},
      {"http://host/%zz.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PosterCache::FileName(c.address), c.name) << c.address;
  // The limit is inclusive: a name of kMaxNameBytes is accepted and one byte more is refused.
  EXPECT_FALSE(PosterCache::FileName("http://host/" + std::string(PosterCache::kMaxNameBytes + 1, 'a')));
  EXPECT_TRUE(PosterCache::FileName("http://host/" + std::string(PosterCache::kMaxNameBytes, 'a')));
}

TEST(PosterCache, KeepsOnlyPngPicturesAndOnlyInsideItsFolders) {
  testsupport::TempFolder folder{"kucheh-posters"};
  const PosterCache cache(folder.path() / "data");
  // FileFor only works out the path. The test makes no folder under the temporary one, so the
  // cache has to create it before the picture can be written.
  const auto file = cache.FileFor(PosterCache::Kind::Banner, "/Products/Posters/wide.png");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->parent_path(), folder.path() / "data" / "KestoNarvAdsPoster");
  std::string error;
  // A server may answer with an error page in place of a picture. It must be refused before
  // anything is written, so that no file is left under the picture's name.
  EXPECT_FALSE(cache.Store(*file, "<html>not a picture</html>", &error));
  EXPECT_FALSE(fs::exists(*file));
  ASSERT_TRUE(cache.Store(*file, kPng, &error)) << error;
  EXPECT_TRUE(PosterCache::HasPicture(*file));
  EXPECT_EQ(SpritePathOf(*file), "file://" + file->string());
  // A path that is not one of the two folders is refused even when handed in directly.
  EXPECT_FALSE(cache.Store(folder.path() / "data" / "settings.db", kPng, &error));
  // The path starts in a folder under data, but ".." leads back to data/x.png. Comparing only the
  // beginning of the path would let it through.
  EXPECT_FALSE(cache.Store(folder.path() / "data" / "KestoNarvAds" / ".." / "x.png", kPng, &error));
  EXPECT_FALSE(fs::exists(folder.path() / "data" / "x.png"));
  EXPECT_FALSE(fs::exists(folder.path() / "data" / "settings.db"));
}

TEST(PosterCache, ALinkPlantedInTheCacheIsReplacedNotFollowed) {
  testsupport::TempFolder folder{"kucheh-posters"};
  const PosterCache cache(folder.path());
  const fs::path outside = folder.path() / "outside.txt";
  // The stream is a temporary, so the text is written and the file closed by the end of this
  // statement, before the link is made.
  std::ofstream(outside) << "keep me";
  fs::create_directories(cache.Folder(PosterCache::Kind::Title));
  const fs::path file = cache.Folder(PosterCache::Kind::Title) / "icon.png";
  fs::create_symlink(outside, file);
  EXPECT_FALSE(PosterCache::HasPicture(file));
  std::string error;
  // Opening the path for writing would follow the link and overwrite outside.txt. Store must put a
  // new file in the link's place, which the untouched text read back below confirms.
  ASSERT_TRUE(cache.Store(file, kPng, &error)) << error;
  EXPECT_FALSE(fs::is_symlink(file));
  std::ifstream in(outside);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");
}

}  // namespace
}  // namespace promote
