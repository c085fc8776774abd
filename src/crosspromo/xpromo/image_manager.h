#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_model.h"

namespace platform {
class Sprite;
struct HttpResponse;
}  // namespace platform

namespace Quenfold {

// The campaign pictures kept under "<data folder>/qfxp/images", one file per picture named by the
// MD5 of its address. One manager serves one reading of the campaign document: it fetches what
// the reading asks for (one retry 2-4 s later) and can then delete what the reading did not ask for.
// Main thread only.
class ImageManager : public QFModel, public std::enable_shared_from_this<ImageManager> {
 public:
  using Callback = std::function<void()>;
  using SpriteRef = std::shared_ptr<const platform::Sprite>;

  // The folder, made when missing; empty when there is no data folder.
  static std::string getFileDir();
  static std::string expandImageHash(const std::string& name);
  static bool FileExists(const std::string& name);
  // Whether a name is one the cache makes (32 lower-case hexadecimal digits), so it stays a file
  // name inside the folder.
  static bool IsCacheName(const std::string& name);
  // The picture in the file, decoded afresh; none when it is missing, empty or no picture.
  static SpriteRef LoadPicture(const std::string& path);

  // Makes the picture available and calls back once it is; never when it fails.
  void Download(const std::string& imageURL, const std::string& fileHash, Callback callback);
  // Deletes the files of the folder that this reading did not ask for.
  void cleanup();

  const std::vector<std::string>& DownloadedImages() const { return downloadedImages; }

 private:
  void Fetch(const std::string& url, const std::string& hash, Callback callback, bool firstTry);
  bool CheckAndSave(const platform::HttpResponse& response, const std::string& url, const std::string& hash,
                    const Callback& callback);

  std::vector<std::string> downloadedImages;
};

}  // namespace Quenfold
