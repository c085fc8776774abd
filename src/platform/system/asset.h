#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

// Something the build ships that code refers to: an object template, a text file. Assets are
// shared and never change once made.
class Asset {
 public:
  virtual ~Asset() = default;

  const std::string& Name() const { return name_; }
  // "<name> (<kind>)", the way logs name an asset.
  virtual std::string ToString() const = 0;

 protected:
  explicit Asset(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

using AssetRef = std::shared_ptr<const Asset>;

// A text file under resources/, read when it was loaded.
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  std::string ToString() const override { return Name() + " (TextAsset)"; }

 private:
  std::string text_;
};

}  // namespace platform
