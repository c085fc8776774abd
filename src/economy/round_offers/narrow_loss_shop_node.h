#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class BaseTournamentManager;

// The offer after a tournament round lost by a few points with cards still face down, for a
// player out of magic; at most once per tournament round.
class NarrowLossShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "NarrowLossShopScreen";
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "NarrowLossShop";
  static constexpr const char* kNoManagerError = "NarrowLossShopNode does not have TournamentManager";
  static constexpr const char* kNotATournamentError = "Trying to shop narrow loss shop from outside a tournament!";
  static inline std::int32_t maxPointDifference = 3;

  NarrowLossShopNode();
  ~NarrowLossShopNode() override;

  // A boxed true forces the offer, unless it was shown in this round already.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  bool alreadyOpened = false;
  BaseTournamentManager* tm = nullptr;

 private:
  bool IsNarrowLoss() const;
};

}  // namespace Quenfold
