#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "economy/shop_model.h"
#include "platform/maths/vector.h"

namespace Quenfold {

// Stand-in: the shop messages the board's magic buttons follow; the shops grow it.
struct ShopChannel : GameEvent {
  struct ShopModalOpened;
  struct ShopModalFinished;
  struct ConvertDuringRoundOpened;
  struct ConvertDuringRoundFinished;
  struct GiftModalClaimed;
  struct ShopHelpBubbleOpened;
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

struct ShopChannel::ShopModalOpened : ShopChannel {
  explicit ShopModalOpened(std::string type = {}) : shopType(std::move(type)) {}
  std::string shopType;
};
struct ShopChannel::ShopModalFinished : ShopChannel {
  explicit ShopModalFinished(std::string type = {}, bool purchased = false)
      : shopType(std::move(type)), userPurchased(purchased) {}
  std::string shopType;
  // The user bought what the shop offered.
  bool userPurchased;
};
struct ShopChannel::ConvertDuringRoundOpened : ShopChannel {};
struct ShopChannel::ConvertDuringRoundFinished : ShopChannel {};
struct ShopChannel::GiftModalClaimed : ShopChannel {};
// A shop's help bubble opened; the model may be none.
struct ShopChannel::ShopHelpBubbleOpened : ShopChannel {
  explicit ShopHelpBubbleOpened(std::shared_ptr<QFIAP::ShopModel> model) : shopModel(std::move(model)) {}
  std::shared_ptr<QFIAP::ShopModel> shopModel;
};
struct ShopChannel::ShopEvent : ShopChannel {
  explicit ShopEvent(std::shared_ptr<QFIAP::ShopModel> model = nullptr) : shopModel(std::move(model)) {}
  std::shared_ptr<QFIAP::ShopModel> shopModel;
};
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
