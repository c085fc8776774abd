/*
 * Exercises loading assets from bundle files and clearing the download cache, using real files
 * under the test's data directory. WriteBundle puts a small bundle on disk, then the tests read it
 * back through AssetBundleLoader or directly through platform::AssetBundle. The loader is a shared
 * instance that remembers opened bundles by name, so the fixture resets it around each test. The
 * cache cleaner test works through a scene component instead and needs a frame step before its
 * effect can be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/assets/asset_bundle_loader.h"
#include "core/assets/download_cache_cleaner.h"
#include "core/util/exceptions.h"
#include "platform/net/download_cache.h"
#include "platform/scene/scene_object.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class AssetBundlesTest : public CoreTest {
 protected:
  // Reset on both sides: a bundle opened by an earlier test would otherwise answer for the same
  // name here, and one opened here would leak into the next test.
  AssetBundlesTest() { AssetBundleLoader::ResetForTests(); }
  ~AssetBundlesTest() override { AssetBundleLoader::ResetForTests(); }

  // Returns the folder, not the file, because LoadAsset takes the bundle name and its folder
  // separately. The two fixed entries give tests an asset of another type and an empty payload to
  // ask for.
  std::filesystem::path WriteBundle(const std::string& folder, const std::string& name, const std::string& payload) {
    std::filesystem::path dir = DataDir() / folder;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::AssetBundle::Write(dir / name, {{"TextAsset", "images/a.bytes", payload},
                                                          {"Other", "images/b", "x"},
                                                          {"TextAsset", "empty", ""}}));
    return dir;
  }
};

TEST_F(AssetBundlesTest, ABundleIsOpenedOnceAndKeptByName) {
  // The explicit length of 10 keeps the leading zero byte; built from the literal alone, the
  // string would end there and be empty.
  std::filesystem::path first = WriteBundle("one", "pics", std::string("\0\n\xff binary", 10));
  std::filesystem::path second = WriteBundle("two", "pics", "other bundle");
  auto& loader = AssetBundleLoader::Instance();
  auto asset = loader.LoadAsset<platform::TextAsset>("pics", first.string(), "images/a.bytes");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->Text(), std::string("\0\n\xff binary", 10));
  // Gone from disk, and named with another path: the cached bundle still answers.
  std::filesystem::remove(first / "pics");
  // The second folder holds "other bundle", so getting the first payload back proves that the name
  // alone selects the cached bundle.
  auto again = loader.LoadAsset<platform::TextAsset>("pics", second.string(), "images/a.bytes");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text(), asset->Text());
  EXPECT_EQ(loader.LoadAsset<platform::TextAsset>("pics", first.string(), "empty")->Text(), "");
  // Missing asset, or one of another type: none.
  EXPECT_EQ(loader.LoadAsset<platform::TextAsset>("pics", first.string(), "images/b"), nullptr);
  EXPECT_EQ(loader.LoadAsset<platform::TextAsset>("pics", first.string(), "nothing"), nullptr);
}

TEST_F(AssetBundlesTest, AMissingBundleRaisesAndIsTriedAgainLater) {
  auto& loader = AssetBundleLoader::Instance();
  std::filesystem::path dir = DataDir() / "late";
  try {
    loader.LoadAsset<platform::TextAsset>("late", dir.string(), "images/a.bytes");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Missing late asset bundle!");
  }
  // The failed attempt must leave nothing remembered under "late", or this second load would fail
  // even with the file in place.
  WriteBundle("late", "late", "now here");
  EXPECT_EQ(loader.LoadAsset<platform::TextAsset>("late", dir.string(), "images/a.bytes")->Text(), "now here");
}

TEST_F(AssetBundlesTest, MalformedBundleFilesAreRefused) {
  std::filesystem::path dir = DataDir() / "bad";
  std::filesystem::create_directories(dir);
  // In order: no header, a size of 99 with far fewer bytes left, a size that is not a number, and
  // a size of 3 followed by four bytes.
  for (const std::string& content : {std::string("not a bundle"), std::string("QFBUNDLE 1\nTextAsset 99 a\nshort\n"),
                                     std::string("QFBUNDLE 1\nTextAsset x a\n\n"),
                                     std::string("QFBUNDLE 1\nTextAsset 3 a\nabcd")}) {
    // The stream is a temporary, so it is closed at the end of this statement and the content is
    // on disk before the load below.
    std::ofstream(dir / "b", std::ios::binary | std::ios::trunc) << content;
    EXPECT_EQ(platform::AssetBundle::LoadFromFile(dir / "b"), nullptr) << content;
  }
}

TEST_F(AssetBundlesTest, AnEntryThatWouldReadBackAsAnotherIsNotWritten) {
  const std::filesystem::path file = DataDir() / "unwritable";
  // An entry's header line is type, size, path. A blank in the type would shift the fields and a
  // newline would end the line early, while the path comes last and may hold blanks.
  for (const platform::AssetBundle::Entry& entry : {platform::AssetBundle::Entry{"Text Asset", "a", "x"},
                                                    platform::AssetBundle::Entry{"Text\nAsset", "a", "x"},
                                                    platform::AssetBundle::Entry{"TextAsset", "a\nb", "x"}}) {
    EXPECT_FALSE(platform::AssetBundle::Write(file, {entry})) << entry.type << " " << entry.path;
  }
  ASSERT_TRUE(platform::AssetBundle::Write(file, {{"TextAsset", "a path with blanks", "x"}}));
  EXPECT_NE(platform::AssetBundle::LoadFromFile(file)->Find("a path with blanks", "TextAsset"), nullptr);
}

TEST_F(AssetBundlesTest, TheCleanerEmptiesTheDownloadCacheOnlyWhenAsked) {
  auto& cache = platform::DownloadCache::Instance();
  for (bool clean : {false, true}) {
    std::filesystem::create_directories(cache.Folder());
    std::ofstream(cache.Folder() / "entry") << "kept";
    auto* object = platform::SceneObject::Create("cleaner");
    // The flag is set before the step that starts the component. The object from the first pass
    // stays in the scene with its flag false, so it cannot account for the removal in the second
    // pass.
    object->AddComponent<DownloadCacheCleaner>()->cleanCacheAtStart = clean;
    Step();
    EXPECT_EQ(std::filesystem::exists(cache.Folder() / "entry"), !clean);
  }
}

}  // namespace
}  // namespace Quenfold
