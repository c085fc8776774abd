/*
 * Fills and prunes the folder of campaign pictures. Download notes the name, then either finds a
 * cached file that still decodes and calls back at once, or goes on to Fetch, which sends the
 * request and hands the answer to CheckAndSave. CheckAndSave stores and verifies the picture and
 * calls back; when it returns false, Fetch tries once more after a delay. The noted names are what
 * cleanup compares the folder with, so it has to run after the reading's Download calls, or cached
 * files not yet asked for are deleted.
 */
#include "crosspromo/xpromo/image_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <system_error>

#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "crosspromo/xpromo_channel.h"
#include "platform/net/http_client.h"
#include "platform/render/jpeg.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/system/application.h"
#include "platform/system/crash_reporter.h"
#include "platform/ui/sprite.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;

// The random spread keeps pictures that failed together from all being asked for again at the same
// moment.
float imageRetryDelaySeconds() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(2.0f, 4.0f)(generator);
}

void removeImageFile(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// The last header named as a length is, in whatever case and spelling.
const std::string* imageLengthHeader(const platform::HttpResponse& response) {
  const std::string* found = nullptr;
  for (const auto& [name, value] : response.headers) {
    const std::string key = XPromoText::Lower(InvariantText::Trim(name));
    if (key == "content-length" || key == "content length" || key == "contentlength") found = &value;
  }
  return found;
}

}  // namespace

std::string ImageManager::getFileDir() {
  const fs::path data = platform::Application::PersistentDataPath();
  if (data.empty()) return {};
  const fs::path dir = data / "qfxp" / "images";
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  return dir.string();
}

std::string ImageManager::expandImageHash(const std::string& name) { return getFileDir() + "/" + name; }

// The name is checked before a path is built from it, so "../data.json" is false without a look at
// the disk.
bool ImageManager::FileExists(const std::string& name) {
  if (!IsCacheName(name)) return false;
  std::error_code ignored;
  return fs::is_regular_file(expandImageHash(name), ignored);
}

bool ImageManager::IsCacheName(const std::string& name) {
  if (name.size() != 32) return false;
  for (const char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

ImageManager::SpriteRef ImageManager::LoadPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  const auto data = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // The cache name has no extension to tell the format, so PNG is tried first and JPEG when that
  // fails.
  std::optional<platform::PixelBuffer> pixels = platform::DecodePng(data);
  if (!pixels) pixels = platform::DecodeJpeg(data);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
  return platform::Sprite::FromTexture(path, platform::Texture::Create(std::move(*pixels)));
}

void ImageManager::Download(const std::string& imageURL, const std::string& fileHash, Callback callback) {
  // The reader names files by digest; anything else could point outside the folder.
  if (!IsCacheName(fileHash) || getFileDir().empty()) {
    Logger::Error("ImageManager refuses the cache name " + fileHash);
    return;
  }
  // Noted before the outcome is known, so cleanup spares the picture even while its download is
  // still under way.
  downloadedImages.push_back(fileHash);
  const std::string path = expandImageHash(fileHash);
  if (FileExists(fileHash)) {
    // The sprite itself is dropped; decoding only shows that the cached file is still a usable
    // picture.
    if (LoadPicture(path) != nullptr) {
      Logger::Info("Successful load from cache " + imageURL);
      // On a cache hit the callback runs before Download returns, so the caller's state must be
      // ready by then. A standard exception from it is logged and goes no further.
      try {
        if (callback) callback();
      } catch (const std::exception& exception) {
        Logger::Exception(exception);
      }
      return;
    }
    Logger::Info("Failed load from cache " + imageURL + ". Deleting this from cache!");
    removeImageFile(path);
  }
  Fetch(imageURL, fileHash, std::move(callback), true);
}

void ImageManager::Fetch(const std::string& url, const std::string& hash, Callback callback, bool firstTry) {
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  request.url = url;
  // The request and the wait before the retry keep the manager alive until the picture is final.
  std::shared_ptr<ImageManager> self = shared_from_this();
  platform::HttpClient::Instance().Send(
      std::move(request), [self, url, hash, callback = std::move(callback), firstTry](const platform::HttpResponse& response) {
        // Only the first try may schedule another, so one Download sends two requests at most;
        // after the second failure the callback never runs.
        if (self->CheckAndSave(response, url, hash, callback) || !firstTry) return;
        Logger::Info("Image " + url + " failed, retry in 2-4seconds");
        self->DelayedCall(imageRetryDelaySeconds(), [self, url, hash, callback] { self->Fetch(url, hash, callback, false); });
      });
}

// True once the picture is stored under its real name and decodes; a false result has made no
// callback and leaves the retry to Fetch.
bool ImageManager::CheckAndSave(const platform::HttpResponse& response, const std::string& url,
                                const std::string& hash, const Callback& callback) {
  const std::string path = expandImageHash(hash);
  try {
    const bool success = response.Completed() && response.statusCode >= 200 && response.statusCode < 300;
    if (!success) {
      // Cleared first, so these entries describe the latest failure only.
      platform::CrashReporter::ClearTab("webrequest");
      platform::CrashReporter::AddToTab("webrequest", "url", url);
      platform::CrashReporter::AddToTab("webrequest", "error",
                                        response.Completed() ? response.statusLine : response.error);
      Logger::Error("ImageManager download failed!");
      return false;
    }
    // Written beside and moved in, so a crash never leaves half a picture under the real name.
    const std::string temporary = path + ".part";
    {
      // The inner scope closes the file before it is renamed and read back.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
      if (!out) {
        removeImageFile(temporary);
        Logger::Error("ImageManager cannot write " + path);
        return false;
      }
    }
    // Raises on failure, which the handler below turns into false. A .part file left behind is not
    // among the noted names, so a later cleanup deletes it.
    fs::rename(temporary, path);
    const SpriteRef sprite = LoadPicture(path);
    if (const std::string* length = imageLengthHeader(response)) {
      // A length that cannot be parsed counts as 0 and so fails for any body that is not empty. An
      // announced 5000 against 4096 received bytes removes the file and returns false.
      const std::int32_t announced = InvariantText::ParseInt32(*length).value_or(0);
      if (announced < 0 || static_cast<std::size_t>(announced) != response.body.size()) {
        Logger::Error("The image is not fully downloaded - " + *length + " vs " + std::to_string(response.body.size()));
        removeImageFile(path);
        return false;
      }
      Logger::Info("Image is fully downloaded " + url);
    } else {
      Logger::Warn("ImageManager Request w/o Content-Length response header.");
    }
    if (sprite == nullptr) {
      Logger::Error("ImageManager Cannot create a sprite from the downloaded image");
      removeImageFile(path);
      return false;
    }
    Logger::Info("Image is OK as sprite " + url);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
    removeImageFile(path);
    return false;
  }
  // Kept apart from the block above, because an error in the callback must not delete a good
  // picture or cause a second download.
  try {
    if (callback) callback();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  return true;
}

void ImageManager::cleanup() {
  const std::string dir = getFileDir();
  if (dir.empty()) return;
  std::error_code error;
  std::vector<fs::path> unused;
  // Paths are collected first and deleted afterwards, so the folder does not change under the
  // iterator. An error ends the walk, and what was found until then is still deleted.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (std::find(downloadedImages.begin(), downloadedImages.end(), name) == downloadedImages.end()) {
      unused.push_back(it->path());
    }
  }
  for (const fs::path& file : unused) {
    std::error_code ignored;
    // Only what sits in the folder itself goes; a link is removed, never followed.
    if (fs::remove(file, ignored)) Logger::Info("QFXP Deleted file: " + file.filename().string());
  }
}

}  // namespace Quenfold
