#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "economy/currency.h"
#include "platform/maths/vector.h"

namespace platform {
class Transform;
}
namespace Quenfold::QFIAP {
class ShopModel;
}

namespace Quenfold {

class QFBehaviour;

// What shops and their bubbles do, on the master bus.
struct ShopChannel : GameEvent {
  static constexpr const char* channelName = "ShopChannel";

  struct ShopModalOpened;
  struct ShopModalFinished;
  struct ConvertDuringRoundOpened;
  struct ConvertDuringRoundFinished;
  struct GiftModalOpened;
  struct GiftModalClaimed;
  struct ShopHelpBubbleOpened;
  struct ShopBlockerPressed;
  struct BalanceInfoBubbleOpened;
  struct CurrencyInfoBubbleOpened;
  struct WelcomeGiftAvailable;
  struct WelcomeGiftAvailableInNewGameShop;
  struct WelcomeGiftModalOpened;
  struct WelcomePackageAvailable;
  // A message about one shop; the model may be none.
  struct ShopEvent;
  // Currency C is spent from inside a shop (the new-game shop spends magic).
  template <class C>
  struct UseCurrencyInShop;
  // The fly-in of currency C into its display has ended; modals waiting for it close when asked.
  template <class C>
  struct CurrencyAnimationFinished;
  // A pack of currency C was received: its icons fly from the start position to the balance.
  template <class C>
  struct CurrencyPackReceived;
};

struct ShopChannel::ShopEvent : ShopChannel {
  explicit ShopEvent(std::shared_ptr<QFIAP::ShopModel> model = nullptr) : shopModel(std::move(model)) {}
  std::shared_ptr<QFIAP::ShopModel> shopModel;
};
// Every shop modal when shown; loadFailed unless the store packages are loaded and the model has one.
struct ShopChannel::ShopModalOpened : ShopChannel::ShopEvent {
  explicit ShopModalOpened(std::shared_ptr<QFIAP::ShopModel> model) : ShopEvent(std::move(model)) {}
  ShopModalOpened(std::shared_ptr<QFIAP::ShopModel> model, platform::Transform* modalParent, bool loadFailed)
      : ShopEvent(std::move(model)), modalParent(modalParent), loadFailed(loadFailed) {}
  platform::Transform* modalParent = nullptr;  // the node that holds the modal
  bool loadFailed = false;
};
struct ShopChannel::ShopModalFinished : ShopChannel::ShopEvent {
  explicit ShopModalFinished(std::shared_ptr<QFIAP::ShopModel> model, bool userPurchased = false, bool loadFailed = false)
      : ShopEvent(std::move(model)), userPurchased(userPurchased), loadFailed(loadFailed) {}
  // The user bought what the shop offered.
  bool userPurchased;
  bool loadFailed;
};
// The shop's input blocker was pressed; open balance bubbles close.
struct ShopChannel::ShopBlockerPressed : ShopChannel::ShopEvent {};
struct ShopChannel::BalanceInfoBubbleOpened : ShopChannel::ShopEvent {
  explicit BalanceInfoBubbleOpened(bool bubbleOpened) : bubbleOpened(bubbleOpened) {}
  bool bubbleOpened;
};
// A shop's help bubble opened; the model may be none.
struct ShopChannel::ShopHelpBubbleOpened : ShopChannel::ShopEvent {
  explicit ShopHelpBubbleOpened(std::shared_ptr<QFIAP::ShopModel> model) : ShopEvent(std::move(model)) {}
};
struct ShopChannel::CurrencyInfoBubbleOpened : ShopChannel::ShopEvent {
  CurrencyInfoBubbleOpened(std::shared_ptr<QFIAP::ShopModel> model, CurrencyName currencyName,
                           const QFBehaviour* otherModal = nullptr)
      : ShopEvent(std::move(model)), currencyName(currencyName), otherModal(otherModal) {}
  CurrencyName currencyName;
  const QFBehaviour* otherModal;  // the modal that hosts the bubble, may be none
};
struct ShopChannel::ConvertDuringRoundOpened : ShopChannel::ShopEvent {
  explicit ConvertDuringRoundOpened(std::shared_ptr<QFIAP::ShopModel> model = nullptr,
                                    platform::Transform* modalParent = nullptr)
      : ShopEvent(std::move(model)), modalParent(modalParent) {}
  platform::Transform* modalParent;
};
struct ShopChannel::ConvertDuringRoundFinished : ShopChannel::ShopEvent {
  explicit ConvertDuringRoundFinished(std::shared_ptr<QFIAP::ShopModel> model = nullptr, bool userPurchased = false)
      : ShopEvent(std::move(model)), userPurchased(userPurchased) {}
  bool userPurchased;
};
// A gift modal's gift was claimed.
struct ShopChannel::GiftModalClaimed : ShopChannel {
  enum class GiftType { Update = 0, Welcome = 1 };
  GiftModalClaimed() = default;
  GiftModalClaimed(GiftType type, CurrencyName currencyName, int quantity)
      : giftType(type), currency(currencyName), currencyQuantity(quantity) {}
  GiftType giftType = GiftType::Update;
  CurrencyName currency = CurrencyName::None;
  int currencyQuantity = 0;
};
// A gift modal opened.
struct ShopChannel::GiftModalOpened : ShopChannel {
  explicit GiftModalOpened(GiftModalClaimed::GiftType type) : giftType(type) {}
  GiftModalClaimed::GiftType giftType;
};
struct ShopChannel::WelcomeGiftAvailable : ShopChannel {};
struct ShopChannel::WelcomeGiftAvailableInNewGameShop : ShopChannel {};
struct ShopChannel::WelcomeGiftModalOpened : ShopChannel {
  enum class Source { Icon = 0, Automatically = 1, GiveUp = 2 };
  explicit WelcomeGiftModalOpened(Source source) : source(source) {}
  Source source;
};
struct ShopChannel::WelcomePackageAvailable : ShopChannel {};
template <class C>
struct ShopChannel::UseCurrencyInShop : ShopChannel::ShopEvent {
  using ShopEvent::ShopEvent;
};
template <class C>
struct ShopChannel::CurrencyAnimationFinished : ShopChannel {
  explicit CurrencyAnimationFinished(bool closeModal = true) : closeModal(closeModal) {}
  bool closeModal;
};
template <class C>
struct ShopChannel::CurrencyPackReceived : ShopChannel {
  explicit CurrencyPackReceived(platform::Vector3 packPosition, bool withDF = false, bool fromConversion = false)
      : packPosition(packPosition), withDailyFree(withDF), fromConversion(fromConversion) {}
  platform::Vector3 packPosition;  // where the flying icons start
  bool withDailyFree;
  bool fromConversion;
};

}  // namespace Quenfold
