#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/piles_after_move.h"
#include "core/util/json.h"
#include "platform/base/inplace_function.h"

namespace Quenfold::BoardV2 {

class BoardState;

// The record of one action on a board: its kind, who caused it, which cards go from which pile
// to which at which positions, whether the validators accepted it, and five callbacks through
// which components follow it from validation to the end of its animation.
//
// Payloads are pooled: factories hand out objects owned by the pool; a caller holds the plain
// pointer and must not keep it past the payload's release.
class MovePayload {
 public:
  enum class Type : std::int32_t {
    PileToPile = 0, Undo = 1, Magic = 2, FreeMagic = 3, FaceUp = 4, FaceDown = 5, DrawDeckReset = 6,
    WrongMove = 7, Hint = 8, DragStart = 9, DragEnd = 10, CardTap = 11, LightCardGrow = 12,
    BatteryRefill = 13, TreasureHuntCardGrow = 14
  };
  enum class Source : std::int32_t {
    Dealer = 0, PlayerInput = 1, Undo = 2, Hint = 3, AutoEnd = 4, Magnet = 5, Controller = 6,
    PlayerHelper = 7, MoveHistoryDealer = 8
  };
  enum class Status : std::int32_t { Unassigned = 0, Free = 1, InUse = 2 };

  // What a subscriber gives: the components' [this] lambdas are kept in place, anything larger
  // goes to the heap.
  using Callback = platform::InplaceFunction<void(MovePayload&), 2 * sizeof(void*)>;

  // An event with several subscribers, told apart by their owner. A subscriber that throws is
  // logged and the others still run.
  class CallbackEvent {
   public:
    // An empty callable (a null function pointer, an empty std::function) subscribes nothing.
    template <class F>
      requires std::is_constructible_v<Callback, F&&>
    void Add(const void* owner, F&& callback) {
      using Fn = std::remove_cvref_t<F>;
      if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || std::is_same_v<Fn, std::nullptr_t>) {
        if (callback == nullptr) return;
      } else if constexpr (std::is_constructible_v<bool, const Fn&>) {
        if (!static_cast<bool>(callback)) return;
      }
      (invoking_ > 0 ? added_ : entries_).emplace_back(owner, std::forward<F>(callback));
    }
    // Removes the owner's latest subscription.
    void Remove(const void* owner);
    int Count() const;

   private:
    friend class MovePayload;
    struct Entry {
      template <class F>
      Entry(const void* subscriber, F&& callable) : call(std::forward<F>(callable)), owner(subscriber) {}
      Callback call;
      const void* owner;
      bool removed = false;
    };
    // Most events of a move have no subscriber: those cost a look, not a call.
    void Invoke(MovePayload& payload) {
      if (!entries_.empty()) InvokeAll(payload);
    }
    void Clear() {
      if (!entries_.empty() || !added_.empty()) ClearAll();
    }
    void InvokeAll(MovePayload& payload);
    void ClearAll();
    void Compact();

    std::vector<Entry> entries_;
    // Subscriptions made during a delivery join after it; they are not called in it.
    std::vector<Entry> added_;
    int invoking_ = 0;
    bool hasHoles_ = false;
  };

  // Free payloads of each class, taken from the front and returned to the back, and the ones in
  // use. The pools are shared by every board of the process.
  class ObjectPool {
   public:
    // A payload of class T (MovePayload or a pooled subclass with its own kPoolSize). An empty
    // pool logs an error and hands out an unpooled payload.
    template <class T>
    static T* Get() {
      return static_cast<T*>(GetImpl(typeid(T), T::kPoolSize, [] { return std::unique_ptr<MovePayload>(new T()); }));
    }
    // A payload that belongs to no pool, kept alive by the pool registry until it is released.
    template <class T>
    static T* GetUnpooled() {
      return static_cast<T*>(UnpooledImpl(typeid(T), [] { return std::unique_ptr<MovePayload>(new T()); }));
    }
    // Back to the end of its class's free list.
    static void Recycle(MovePayload& payload);

    template <class T>
    static int FreeCount() {
      return FreeCountImpl(typeid(T));
    }
    template <class T>
    static int ActiveCount() {
      return ActiveCountImpl(typeid(T));
    }
    // Whether the class's pool was filled already.
    template <class T>
    static bool IsFilled() {
      return IsFilledImpl(typeid(T));
    }
    // Drops every pool with its payloads, as a new process starts without them. Nothing may
    // hold a payload then.
    static void ResetForTests();

   private:
    using Maker = std::unique_ptr<MovePayload> (*)();
    static MovePayload* GetImpl(const std::type_info& type, int poolSize, Maker make);
    static MovePayload* UnpooledImpl(const std::type_info& type, Maker make);
    static int FreeCountImpl(const std::type_info& type);
    static int ActiveCountImpl(const std::type_info& type);
    static bool IsFilledImpl(const std::type_info& type);
  };

  static constexpr int kPoolSize = 100;
  // The next identity to hand out.
  static inline std::int32_t currentInstanceId = 0;

  MovePayload();
  virtual ~MovePayload();
  MovePayload(const MovePayload&) = delete;
  MovePayload& operator=(const MovePayload&) = delete;

  std::int32_t instanceId;
  float animationStartDelay = 0.0f;
  CallbackEvent validCallback;
  CallbackEvent invalidCallback;
  CallbackEvent afterCardFaceChangeCallback;
  CallbackEvent processingFinished;
  CallbackEvent animationFinished;
  bool isValid = true;
  std::string rejectedBy;
  Type moveCardType = Type::PileToPile;
  Source moveCardSource = Source::Dealer;
  PilePtr source;
  PilePtr destination;
  CardList cards;  // bottom first; for a face change the one card
  std::int32_t sourceCardIndex = -1;
  std::int32_t destinationCardIndex = -1;
  // A drag end's piles under the dropped run, nearest first, as the board view found them; the
  // first that takes the run by the rules is where it goes.
  std::vector<PilePtr> dropPiles;
  std::unique_ptr<BoardState> boardStateBefore;
  // The move's source and destination right after it, for a player's or helper's move.
  PilesAfterMove pilesAfter;
  Status status = Status::Unassigned;
  bool releaseAfterProcessing = false;
  // Stored forms of the piles and cards, filled just before storing.
  mutable std::shared_ptr<Pile::SerializedPile> _source;
  mutable std::shared_ptr<Pile::SerializedPile> _destination;
  mutable std::optional<std::vector<std::shared_ptr<Card::SerializedCard>>> _cards;

  bool IsCardMove() const;
  bool IsMagicMove() const { return moveCardType == Type::Magic || moveCardType == Type::FreeMagic; }
  bool IsCardFaceChange() const { return moveCardType == Type::FaceUp || moveCardType == Type::FaceDown; }
  bool HasCards() const { return !cards.empty(); }
  // A hint that proposes moving cards between two piles; the hint class answers.
  virtual bool IsCardMoveHint() const { return false; }

  void TriggerValidCallback() { validCallback.Invoke(*this); }
  void TriggerInvalidCallback() { invalidCallback.Invoke(*this); }
  void TriggerAfterCardFaceChangeCallback() { afterCardFaceChangeCallback.Invoke(*this); }
  void TriggerProcessFinishedCallback() { processingFinished.Invoke(*this); }
  void TriggerAnimationFinishedCallback() { animationFinished.Invoke(*this); }
  void ClearListeners();

  // Factories of pooled payloads.
  static MovePayload* CardDeal(const CardList& cards, const PilePtr& fromPile, const PilePtr& toPile);
  static MovePayload* EventCardDeal(const CardPtr& card, int sourceIndex, int destinationIndex,
                                    const PilePtr& fromPile, const PilePtr& toPile);
  static MovePayload* EventCardGrowUpAndMove(const CardPtr& card, const PilePtr& fromPile, const PilePtr& toPile,
                                             Type type);
  static MovePayload* CardTap(const CardPtr& card);
  static MovePayload* Magnet(const CardPtr& card);
  static MovePayload* BeginDrag(const CardPtr& card);
  static MovePayload* EndDrag(const CardPtr& card);
  static MovePayload* TurnFaceUp(const CardPtr& card, const PilePtr& pile);
  static MovePayload* TurnFaceDown(const CardPtr& card, const PilePtr& pile);
  static MovePayload* ResetDrawDeck();
  static MovePayload* Reverse(const MovePayload& payload);
  // Factories of payloads that belong to no pool; releasing them changes nothing.
  static MovePayload* Magic();
  static MovePayload* FreeMagic();
  static MovePayload* BatteryRefill();

  // A new, unpooled copy of the move for the undo history; the card objects are shared.
  std::unique_ptr<MovePayload> GetCopyForMoveHistory() const;
  // The same into a copy made before and no longer used, which is cleared first.
  void CopyForMoveHistoryInto(MovePayload& copy) const;
  // Lets go of a history copy's piles and cards once nothing uses it.
  void ForgetHistoryCopy() { ResetForReuse(); }

  // Keeps copies of the move's source and destination as they stand now in `state`, reusing
  // the copies this payload made last time it was in use.
  void CapturePilesAfter(const BoardState& state) { pilesAfter.Capture(state, source.get(), destination.get()); }

  virtual std::string ToString() const;
  static const char* TypeName(Type type);
  static const char* SourceName(Source source);

  // Returns the payload to its pool one frame later, when its animation has let go of it.
  void Release();
  // Clears the payload and returns it to its pool at once; a payload that is not in use only
  // forgets releaseAfterProcessing.
  void ReleaseNow();
  // Called by the board at the end of processing.
  void FinishedProcessing();

  // Serializer hooks.
  void OnBeforeSerialize() const;
  void OnAfterDeserialize();

 private:
  friend class ObjectPool;
  void ResetForReuse();

  // Counts the times the payload was taken, so a release scheduled for an earlier use does not
  // return a later one.
  std::uint32_t useSerial_ = 0;
  bool pooled_ = false;           // belongs to a pool
  bool registryOwned_ = false;    // an unpooled payload kept by the pool registry
  bool retired_ = false;          // such a payload, released and free to be made again
};

void to_json(Json& j, const MovePayload& payload);
void from_json(const Json& j, MovePayload& payload);
// The payload's stored text, the same as Json(payload).dump() and written without building the
// document: the move history writes one for every move of a round.
std::string StoredText(const MovePayload& payload);
// The same, with where its card list's first card begins: the text before it is the move's own.
std::string StoredText(const MovePayload& payload, std::size_t& cardsAt);
// A card's stored text, the same as Json(Card::SerializedCard(card)).dump().
std::string StoredText(Card& card);

}  // namespace Quenfold::BoardV2
