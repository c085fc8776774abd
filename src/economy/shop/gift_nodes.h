#pragma once

#include <any>
#include <memory>
#include <string>

#include "economy/shop_channel.h"
#include "navigation/core/node.h"

namespace Quenfold {

class IFtueStorage;
class WelcomeGiftManager;

// The one-time welcome gift: opens while its manager offers it and the player is at step 1 of
// the "welcome_gift" flow; opening the modal grants the gift.
class WelcomeGiftModalNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "WelcomeGiftScreen";
  static constexpr const char* kFeatureSlug = "WelcomeGiftModalNode";
  static constexpr const char* kResourceSlug = "WelcomeGiftModal";
  static constexpr const char* kProgressKey = "welcome_gift";

  WelcomeGiftModalNode();
  ~WelcomeGiftModalNode() override;

  // A Source given as args is kept for the next opening.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  IFtueStorage* ftueStorage = nullptr;
  WelcomeGiftManager* giftManager = nullptr;
  ShopChannel::WelcomeGiftModalOpened::Source modalOpenSource = ShopChannel::WelcomeGiftModalOpened::Source::Automatically;
};

// A gift modal (the app-update gift): always opens.
class GiftModalNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "GiftScreen";
  static constexpr const char* kFeatureSlug = "GiftModalNode";
  static constexpr const char* kResourceSlug = "GiftModal";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold
