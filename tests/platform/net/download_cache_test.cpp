/*
 * Drives the download cache against a loopback server and checks three things after each fetch:
 * what the result says, how many requests reached the server, and what is left on disk. The
 * fixture's fetch helper turns the cache's callback into a return value by stepping frames until
 * it comes. The HTTP client is one shared instance, so it is reset before and after each test and
 * its transfers are cancelled before the engine goes down.
 */
#include "platform/net/download_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/net/http_client.h"
#include "support/engine_fixture.h"
#include "support/net/loopback_server.h"

using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;

namespace {

class DownloadCacheTest : public EngineTest {
 protected:
  DownloadCacheTest() { platform::HttpClient::ResetForTests(); }
  void TearDown() override {
    platform::HttpClient::Instance().CancelAll();
    EngineTest::TearDown();
  }
  ~DownloadCacheTest() override { platform::HttpClient::ResetForTests(); }

  // Fetches and runs frames (waiting on the client's condition, never sleeping) until it answers.
  platform::DownloadCache::Result Fetch(const std::string& path, platform::DownloadCache::Expected expected = {},
                                        platform::DownloadCache::Limits limits = {}) {
    // Filled in by the callback through a reference, so an empty optional means that no answer has
    // come yet.
    std::optional<platform::DownloadCache::Result> result;
    cache.Fetch(Url(path), expected, limits, [&](const platform::DownloadCache::Result& r) { result = r; });
    auto& client = platform::HttpClient::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The answer is delivered while a frame runs, so each pass steps once whether or not the wait
    // saw a completion. The 50 ms cap means a completion missed between reading the count and
    // waiting costs one short wait, not the whole five seconds.
    while (!result && std::chrono::steady_clock::now() < deadline) {
      client.WaitForCompletion(client.CompletedCount(), std::chrono::milliseconds(50));
      Step();
    }
    EXPECT_TRUE(result.has_value());
    // After a time-out the expectation above has already failed the test; the default result lets
    // the caller go on without reading an empty optional.
    return result.value_or(platform::DownloadCache::Result{});
  }
  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
  // Every file in the cache folder, partial ones included.
  int FilesInCache() const {
    int count = 0;
    std::error_code ignored;
    if (!std::filesystem::exists(cache.Folder())) return 0;
    // If the folder can't be opened, the error code overload gives an end iterator and the count
    // stays 0. Each regular file adds 1, since the bool converts to an int.
    for (auto& entry : std::filesystem::directory_iterator(cache.Folder(), ignored)) count += entry.is_regular_file();
    return count;
  }

  // Members go in reverse order, after the destructor body: the client is reset first, then the
  // cache goes, then the server.
  LoopbackServer server;
  platform::DownloadCache cache;
};

TEST_F(DownloadCacheTest, FetchesOnceThenServesTheCachedFile) {
  server.Replies("/pic.png", {Reply::Ok("picture bytes")});
  // "picture bytes" is 13 bytes long, so both the size and the hash match the reply.
  platform::DownloadCache::Expected expected{13, platform::DownloadCache::Sha256Hex("picture bytes")};
  auto first = Fetch("/pic.png", expected);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_FALSE(first.fromCache);
  auto second = Fetch("/pic.png", expected);
  EXPECT_TRUE(second.ok);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(first.path, second.path);
  // The server's own count confirms what fromCache claims: two fetches, one request.
  EXPECT_EQ(server.RequestCount(), 1u);
  std::ifstream in(first.path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "picture bytes");
}

TEST_F(DownloadCacheTest, FailedOrCutShortDownloadsLeaveNoFile) {
  struct Case {
    const char* name;
    Reply reply;
    platform::DownloadCache::Expected expected;
  };
  // Each case fails for one reason: a body cut short, an error status, 3 bytes where 4 are
  // expected, or the hash of "abd" against a body of "abc" with no size given. Each has its own
  // path, so no case can meet another's file.
  for (const Case& c : {Case{"cut", Reply::Of(Reply::Kind::CutShort, 4000), {}},
                        Case{"status", Reply::Status(500, "oops"), {}},
                        Case{"size", Reply::Ok("abc"), {4, ""}},
                        Case{"hash", Reply::Ok("abc"), {std::nullopt, platform::DownloadCache::Sha256Hex("abd")}}}) {
    server.Replies(std::string("/") + c.name, {c.reply});
    auto result = Fetch(std::string("/") + c.name, c.expected);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(result.path)) << c.name;
    // Counts the whole folder, so a leftover under a name other than the result's path is caught
    // too.
    EXPECT_EQ(FilesInCache(), 0) << c.name;
  }
}

TEST_F(DownloadCacheTest, ADamagedCachedFileIsFetchedAgain) {
  server.Replies("/data", {Reply::Ok("12345")});
  platform::DownloadCache::Expected expected{5, platform::DownloadCache::Sha256Hex("12345")};
  auto first = Fetch("/data", expected);
  ASSERT_TRUE(first.ok);
  // "123" has the wrong size; "12346" has the right 5 bytes and only the hash gives it away. Each
  // damage costs one new request, which with the first fetch makes the 3 expected below.
  for (const char* damage : {"123", "12346"}) {
    std::ofstream(first.path, std::ios::binary | std::ios::trunc) << damage;
    EXPECT_FALSE(cache.IsCached(Url("/data"), expected)) << damage;
    auto again = Fetch("/data", expected);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.fromCache) << damage;
    EXPECT_TRUE(cache.IsCached(Url("/data"), expected));
  }
  EXPECT_EQ(server.RequestCount(), 3u);
}

// A cached file larger than any fetch could have stored is never read in: it is fetched again.
TEST_F(DownloadCacheTest, ACachedFilePastTheFetchLimitIsFetchedAgain) {
  const std::size_t past = platform::HttpClient::Instance().GetSettings().maxResponseBytes + 1;
  const std::string big(past, '\0');
  // The hash is the true one for the file made below, so the size alone can rule that file out.
  const platform::DownloadCache::Expected expected{std::nullopt, platform::DownloadCache::Sha256Hex(big)};
  const std::filesystem::path path = cache.PathFor(Url("/big"));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).close();
  // Growing the empty file fills it with zero bytes, the same content as the string hashed above.
  std::filesystem::resize_file(path, past);
  EXPECT_FALSE(cache.IsCached(Url("/big"), expected));
  // A 404 is enough here: the test needs to see a request go out, not a large body come back.
  server.Replies("/big", {Reply::Status(404)});
  auto result = Fetch("/big", expected);
  EXPECT_FALSE(result.fromCache);
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(DownloadCacheTest, ALinkPlantedInTheCacheIsNeverWrittenThrough) {
  server.Replies("/pic.png", {Reply::Ok("picture bytes")});
  const std::filesystem::path victim = DataDir() / "victim";
  std::ofstream(victim) << "someone else's file";
  std::filesystem::create_directories(cache.Folder());
  std::filesystem::path part = cache.PathFor(Url("/pic.png"));
  // The link must sit exactly where the cache writes its partial file; under another name the
  // fetch would not meet it and the test would prove nothing.
  part += ".part";
  std::filesystem::create_symlink(victim, part);
  ASSERT_TRUE(Fetch("/pic.png").ok);
  std::ifstream in(victim, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "someone else's file");
}

TEST_F(DownloadCacheTest, RedirectsAreFollowedOnlyToTheSameHostAndBodiesKeepToTheLimit) {
  auto redirect = [](std::string location) {
    Reply reply = Reply::Status(302);
    reply.headers = {{"Location", std::move(location)}};
    return reply;
  };
  server.Replies("/target", {Reply::Ok("target bytes")});
  server.Replies("/hop", {redirect("/target")});
  // Leads back to this same server under another host name, so a redirect that was followed would
  // show up as a second request.
  server.Replies("/away", {redirect("http://localhost:" + std::to_string(server.Port()) + "/target")});
  server.Replies("/loop", {redirect("/loop")});
  struct Case {
    const char* path;
    platform::DownloadCache::Limits limits;
    bool ok;
    std::size_t requests;
  };
  // The first limit is on body size: "target bytes" is 12 bytes, so 11 fails and 12 passes. The
  // third is the number of redirects: "/loop" with 2 makes the first request and two more, 3 in
  // all, then fails.
  for (const Case& c : {Case{"/hop", {0, 0, 1}, true, 2}, Case{"/hop", {0, 0, 0}, false, 1},
                        Case{"/away", {0, 0, 3}, false, 1}, Case{"/loop", {0, 0, 2}, false, 3},
                        Case{"/target", {11, 0, 0}, false, 1}, Case{"/target", {12, 0, 0}, true, 1}}) {
    SCOPED_TRACE(c.path);
    // Without this, the second "/hop" case could be answered by the file the first one stored,
    // with no request at all.
    cache.DeleteAll();
    const std::size_t before = server.RequestCount();
    auto result = Fetch(c.path, {}, c.limits);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    EXPECT_EQ(server.RequestCount() - before, c.requests);
  }
}

TEST_F(DownloadCacheTest, DeleteAllEmptiesTheCache) {
  server.Replies("/a", {Reply::Ok("a")});
  server.Replies("/b", {Reply::Ok("b")});
  ASSERT_TRUE(Fetch("/a").ok);
  ASSERT_TRUE(Fetch("/b").ok);
  EXPECT_EQ(FilesInCache(), 2);
  cache.DeleteAll();
  EXPECT_EQ(FilesInCache(), 0);
  // Nothing is expected of size or hash, so only the file's absence can make this false.
  EXPECT_FALSE(cache.IsCached(Url("/a"), {}));
}

}  // namespace
