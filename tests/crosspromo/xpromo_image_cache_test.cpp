/*
 * Runs ImageManager::Download against a loopback server with scripted replies and checks
 * callbacks, request counts, cache files and log lines. A download is named by the MD5 digest of
 * its address, and FileOf gives the file in which that picture is cached. Fetch starts a download
 * and counts its callback in "ready", and PumpRequests then runs frames until server and client
 * are done with it. The server's count runs on through a whole test, so a test with several rounds
 * notes the count before each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/xpromo/image_manager.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "platform/system/crash_reporter.h"
#include "support/net/net_fixture.h"
#include "support/net/picture_host.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;
using qftest::LoopbackServer;
using qftest::PictureHost;
using Reply = LoopbackServer::Reply;
using platform::LogLevel;

class XPromoImageCacheTest : public NetTest {
 protected:
  XPromoImageCacheTest() { server.ExpectClientParameters(false); }

  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
  static std::string FileOf(const std::string& url) { return ImageManager::expandImageHash(XPromoUtils::Md5(url)); }

  // Starts the download; `ready` counts its callbacks.
  void Fetch(ImageManager& manager, const std::string& url) {
    // The callback holds a bare pointer to the fixture, so it must not run after the test has
    // ended.
    manager.Download(url, XPromoUtils::Md5(url), [this] { ++ready; });
  }
  // Frames until the server has had that many requests and the client has finished them.
  void PumpRequests(std::size_t requests) {
    auto& client = platform::HttpClient::Instance();
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= requests && client.InFlightCount() == 0; }));
    Step(2);
  }
  // Past the longest retry wait, without waiting on the network.
  void PastRetryWait() { Step(4 * 60 + 2); }

  // The reply is taken by value: the caller's own stays as it was and the changed copy is
  // returned.
  static Reply WithHeader(Reply reply, std::string name, std::string value) {
    reply.headers.emplace_back(std::move(name), std::move(value));
    return reply;
  }

  LoopbackServer server;
  int ready = 0;
};

// A first try that fails is tried once more after 2-4 s; the second answer is final.
TEST_F(XPromoImageCacheTest, EachAnswerEndsReadyOrFailedWithOneRetry) {
  const std::string png = PictureHost::PngBytes();
  // For a picture of N bytes the header announces N + 1, so the body looks one byte short and the
  // log line reads "N+1 vs N". The header name is spelled in two different cases below and has to
  // be recognised in both.
  const std::string lengthPlusOne = std::to_string(png.size() + 1);
  // "requests" is the total the path must get with the retry counted in, and "ready" tells whether
  // the picture is there in the end.
  struct Case {
    const char* name;
    std::vector<Reply> replies;
    std::size_t requests;
    bool ready;
    std::string logged;  // a line the case must log
  } cases[] = {
      {"picture", {Reply::Ok(png)}, 1, true, "Image is OK as sprite"},
      {"jpeg", {Reply::Ok(PictureHost::JpegBytes())}, 1, true, "Image is fully downloaded"},
      {"no length header", {Reply{200, png, Reply::Kind::Chunked}}, 1, true,
       "ImageManager Request w/o Content-Length response header."},
      {"length one more, then right", {WithHeader(Reply::Ok(png), "ContentLength", lengthPlusOne), Reply::Ok(png)}, 2,
       true, "The image is not fully downloaded - " + lengthPlusOne + " vs " + std::to_string(png.size())},
      {"length one more twice", {WithHeader(Reply::Ok(png), "CONTENTLENGTH", lengthPlusOne)}, 2, false,
       "The image is not fully downloaded"},
      {"cut short", {Reply{200, png, Reply::Kind::CutShort}}, 2, false, "ImageManager download failed!"},
      {"no picture", {Reply::Ok("these bytes are no picture")}, 2, false,
       "ImageManager Cannot create a sprite from the downloaded image"},
      {"missing", {Reply::Status(404)}, 2, false, "ImageManager download failed!"},
      {"server error, then picture", {Reply::Status(503), Reply::Ok(png)}, 2, true, "retry in 2-4seconds"},
  };
  int index = 0;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A path of its own for each case gives a digest of its own, so no file cached by an earlier
    // case can answer.
    const std::string path = "/picture" + std::to_string(index++);
    server.Replies(path, c.replies);
    const std::size_t before = server.RequestCount();
    ready = 0;
    logs.Clear();
    auto manager = std::make_shared<ImageManager>();
    Fetch(*manager, Url(path));
    PumpRequests(before + 1);
    if (c.requests == 2) {
      // Between the two tries the download is undecided: no callback has run and no partial file
      // may lie in the cache, where a later start would take it for the picture.
      EXPECT_EQ(ready, 0);
      EXPECT_FALSE(fs::exists(FileOf(Url(path))));
      // 114 frames, and with the 2 that end PumpRequests 116, just short of the 120 that make 2 s.
      Step(2 * 60 - 6);  // under 2 s: no retry yet
      EXPECT_EQ(server.RequestCount(), before + 1);
      PastRetryWait();
      PumpRequests(before + 2);
      // Leaves time for a third try, so that the count below can show there is none.
      PastRetryWait();
    }
    EXPECT_EQ(server.RequestCount(), before + c.requests);
    EXPECT_EQ(ready, c.ready ? 1 : 0);
    EXPECT_EQ(fs::exists(FileOf(Url(path))), c.ready);
    EXPECT_TRUE(logs.Contains(c.logged)) << c.logged;
    // The list names what was asked for, not what arrived: the digest is there for the failed
    // cases as well.
    EXPECT_EQ(manager->DownloadedImages(), std::vector<std::string>{XPromoUtils::Md5(Url(path))});
    // Once the picture is final nothing keeps the manager.
    std::weak_ptr<ImageManager> released = manager;
    manager.reset();
    EXPECT_TRUE(released.expired());
  }
  // The downloads must have left something in the crash report's tab; what it says is not checked.
  const auto tab = platform::CrashReporter::Tab("webrequest");
  EXPECT_FALSE(tab.empty());
}

TEST_F(XPromoImageCacheTest, CachedPicturesLoadWithoutRequestAndBrokenOnesAreFetchedAgain) {
  server.Replies("/a.png", {Reply::Ok(PictureHost::PngBytes())});
  server.Replies("/b.png", {Reply::Ok(PictureHost::PngBytes())});
  auto manager = std::make_shared<ImageManager>();
  // A zero-byte file left by an earlier start.
  std::ofstream(FileOf(Url("/b.png"))).close();
  ASSERT_TRUE(fs::exists(FileOf(Url("/b.png"))));
  Fetch(*manager, Url("/a.png"));
  Fetch(*manager, Url("/b.png"));
  // No frame has run yet, so the cached file is tried and deleted within the call to Download
  // itself.
  EXPECT_TRUE(logs.Contains("Failed load from cache " + Url("/b.png") + ". Deleting this from cache!"));
  PumpRequests(2);
  EXPECT_EQ(ready, 2);
  EXPECT_GT(fs::file_size(FileOf(Url("/b.png"))), 0u);

  // A second manager knows nothing of the first one's downloads, so what it finds can come from
  // the files on disk alone.
  auto next = std::make_shared<ImageManager>();
  Fetch(*next, Url("/a.png"));
  // The callback ran before Download returned. A caller has to have its own state in place before
  // it asks for a picture.
  EXPECT_EQ(ready, 3);  // at once, from the file
  Step(5);
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(XPromoImageCacheTest, AddressesDifferingInCaseAreTwoFiles) {
  server.Replies("/Pic.png", {Reply::Ok(PictureHost::PngBytes())});
  server.Replies("/pic.png", {Reply::Ok(PictureHost::PngBytes())});
  auto manager = std::make_shared<ImageManager>();
  Fetch(*manager, Url("/Pic.png"));
  Fetch(*manager, Url("/pic.png"));
  PumpRequests(2);
  EXPECT_EQ(ready, 2);
  // The digests themselves differ, so the two pictures stay apart even on a file system that
  // ignores case in names.
  EXPECT_NE(FileOf(Url("/Pic.png")), FileOf(Url("/pic.png")));
  EXPECT_TRUE(fs::exists(FileOf(Url("/Pic.png"))));
  EXPECT_TRUE(fs::exists(FileOf(Url("/pic.png"))));
}

TEST_F(XPromoImageCacheTest, CleanupKeepsOnlyWhatTheReadingAskedFor) {
  server.Replies("/kept.png", {Reply::Ok(PictureHost::PngBytes())});
  const std::string dropped = FileOf(Url("/dropped.png"));
  std::ofstream(dropped) << "old";
  auto manager = std::make_shared<ImageManager>();
  Fetch(*manager, Url("/kept.png"));
  PumpRequests(1);
  // Called once the download is final. The dropped file has a proper digest for a name, and it
  // goes because this manager was not asked for it.
  manager->cleanup();
  EXPECT_TRUE(fs::exists(FileOf(Url("/kept.png"))));
  EXPECT_FALSE(fs::exists(dropped));
  // The log gives the digest, not the address, because the file name is what cleanup has to go by.
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "QFXP Deleted file: " + XPromoUtils::Md5(Url("/dropped.png"))));
}

// A name that is not a digest could leave the folder: nothing is fetched or written for it.
TEST_F(XPromoImageCacheTest, NamesOtherThanDigestsAreRefused) {
  server.Replies("/x.png", {Reply::Ok(PictureHost::PngBytes())});
  auto manager = std::make_shared<ImageManager>();
  // The last name has 32 hex digits but in upper case, and it is refused too: a digest has to be
  // in lower case, as the names of the cache files are.
  for (const char* name : {"../../escaped", "/tmp/escaped", "", "D41D8CD98F00B204E9800998ECF8427E"}) {
    manager->Download(Url("/x.png"), name, [this] { ++ready; });
  }
  // The server has a good reply ready for this path, so a request that slipped through would show
  // up in the count and in "ready".
  Step(5);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(ready, 0);
  EXPECT_TRUE(manager->DownloadedImages().empty());
  EXPECT_FALSE(fs::exists(DataDir() / "escaped"));
}

}  // namespace
}  // namespace Quenfold
