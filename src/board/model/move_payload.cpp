/*
 * Creates, pools, releases, copies and stores the payloads that carry board moves. The factories
 * take a payload from its class's pool, or a registry-owned one for the magic and battery kinds,
 * and set just what the caller knows. Release waits a frame and FinishedProcessing does not; both
 * end in ReleaseNow, which blanks a pooled payload and puts it back in the ring, or retires a
 * registry-owned one. A use serial ties a delayed release to the use that asked for it. to_json
 * and StoredText write the member names that from_json reads.
 */
#include "board/model/move_payload.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "board/cards/board_state.h"
#include "board/cards/light_card.h"
#include "board/cards/playing_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/animation_queue_manager.h"
#include "core/util/logger.h"
#include "core/util/stored_fields.h"
#include "core/util/type_name.h"

namespace Quenfold::BoardV2 {

namespace {

// Indexed by the enumerator's number, so the order must follow Type: 3 gives "FreeMagic". The
// length also serves from_json as the limit for stored numbers, so a new type needs its name here
// as well.
constexpr const char* kTypeNames[] = {"PileToPile", "Undo",          "Magic",     "FreeMagic",     "FaceUp",
                                      "FaceDown",   "DrawDeckReset", "WrongMove", "Hint",          "DragStart",
                                      "DragEnd",    "CardTap",       "LightCardGrow", "BatteryRefill",
                                      "TreasureHuntCardGrow"};
constexpr const char* kSourceNames[] = {"Dealer", "PlayerInput", "Undo",         "Hint",
                                        "AutoEnd", "Magnet",     "Controller",   "PlayerHelper",
                                        "MoveHistoryDealer"};

// The pool of one payload class. Everything it ever made is owned here, so a caller's plain
// pointer never dangles; the free list is a ring the size of the pool, so taking and returning
// never allocates.
struct ClassPool {
  const std::type_info* type = nullptr;
  bool filled = false;
  std::vector<std::unique_ptr<MovePayload>> owned;
  // Free payloads sit in freeCount consecutive slots starting at head, wrapping at the end.
  std::vector<MovePayload*> ring;
  std::size_t head = 0;
  std::size_t freeCount = 0;
  std::vector<MovePayload*> active;
  std::vector<MovePayload*> retired;  // released unpooled payloads, made again before new ones

  // Writes behind the last free slot: with 4 slots, head 3 and freeCount 2, slot (3 + 2) % 4 = 1.
  // It never overwrites a free payload as long as each one is pushed once per use.
  void PushFree(MovePayload* p) {
    ring[(head + freeCount) % ring.size()] = p;
    ++freeCount;
  }
  // Needs freeCount above zero, which GetImpl checks first. The oldest returned payload leaves
  // first, so a released one rests as long as possible before its next use.
  MovePayload* PopFree() {
    MovePayload* p = ring[head];
    head = (head + 1) % ring.size();
    --freeCount;
    return p;
  }
};

std::vector<std::unique_ptr<ClassPool>>& Pools() {
  static std::vector<std::unique_ptr<ClassPool>> pools;
  return pools;
}

ClassPool& PoolFor(const std::type_info& type) {
  std::vector<std::unique_ptr<ClassPool>>& pools = Pools();
  // A class mostly comes with the one type_info object its pool was made with: matching the
  // addresses first spares comparing the names with every pool before it.
  for (auto& pool : pools) {
    if (pool->type == &type) return *pool;
  }
  // Equal types may have separate type_info objects, for instance across shared libraries, so the
  // second pass compares with the type's own equality.
  for (auto& pool : pools) {
    if (*pool->type == type) return *pool;
  }
  // Held by pointer, so a ClassPool reference stays valid when the vector of pools grows.
  auto pool = std::make_unique<ClassPool>();
  pool->type = &type;
  Pools().push_back(std::move(pool));
  return *Pools().back();
}

}  // namespace

// ---- CallbackEvent ----

void MovePayload::CallbackEvent::Remove(const void* owner) {
  // Drops one subscription per call, the newest of that owner, and looks first at those still
  // waiting in added_, which are newer than the ones in entries_.
  for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
    if (it->owner == owner) {
      // A reverse iterator's base lies one element further on, so std::next(it).base() names the
      // element that it points at.
      added_.erase(std::next(it).base());
      return;
    }
  }
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->owner != owner || it->removed) continue;
    if (invoking_ > 0) {
      // A callback may be removing itself while it runs; it is dropped after the delivery.
      it->removed = true;
      hasHoles_ = true;
    } else {
      entries_.erase(std::next(it).base());
    }
    return;
  }
}

// Counts waiting subscriptions too, and leaves out those marked as removed during a delivery.
int MovePayload::CallbackEvent::Count() const {
  auto live = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
  return static_cast<int>(live + static_cast<std::ptrdiff_t>(added_.size()));
}

void MovePayload::CallbackEvent::InvokeAll(MovePayload& payload) {
  ++invoking_;
  // The count is fixed before the first call. While invoking_ is above zero, Remove and ClearAll
  // only mark entries, so the indices stay valid.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].removed) continue;
    // One failing callback is logged and the later ones still run.
    try {
      entries_[i].call(payload);
    } catch (const std::exception& e) {
      Logger::Exception(e);
    } catch (...) {
      Logger::Error("A payload callback failed with an unknown exception");
    }
  }
  --invoking_;
  // A callback may start another delivery of the same event; only the outermost one may erase
  // entries, since the outer loops still index them.
  if (invoking_ == 0) Compact();
}

// Holes go before the waiting subscriptions are appended, so the survivors keep their order and
// the new ones come last.
void MovePayload::CallbackEvent::Compact() {
  if (hasHoles_) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    hasHoles_ = false;
  }
  if (!added_.empty()) {
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
  }
}

void MovePayload::CallbackEvent::ClearAll() {
  added_.clear();
  if (invoking_ > 0) {
    // Marking makes the running delivery skip its remaining callbacks; Compact destroys them once
    // it ends, so a callback is not destroyed while it runs.
    for (Entry& e : entries_) e.removed = true;
    hasHoles_ = !entries_.empty();
  } else {
    entries_.clear();
    hasHoles_ = false;
  }
}

// ---- ObjectPool ----

MovePayload* MovePayload::ObjectPool::GetImpl(const std::type_info& type, int poolSize, Maker make) {
  AnimationQueueManager::Instance().RunStaleWork();
  ClassPool& pool = PoolFor(type);
  if (!pool.filled) {
    pool.filled = true;
    // The pool size counts on the first request for a class only; later values are ignored. At
    // least one slot is made, since the ring arithmetic divides by the ring's size.
    const auto size = static_cast<std::size_t>(std::max(poolSize, 1));
    pool.ring.assign(size, nullptr);
    pool.active.reserve(size);
    pool.owned.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      std::unique_ptr<MovePayload> made = make();
      made->pooled_ = true;
      pool.PushFree(made.get());
      pool.owned.push_back(std::move(made));
    }
  }
  if (pool.freeCount == 0) {
    Logger::Error("MovePayload(" + ShortTypeName(type) + ") pool is empty. Increase pool size!");
    // An exhausted pool still yields a usable payload. It never enters the active list, so its
    // release retires it instead of pushing it into the ring.
    return UnpooledImpl(type, make);
  }
  MovePayload* p = pool.PopFree();
  pool.active.push_back(p);
  p->status = Status::InUse;
  // A delayed release that recorded the previous number no longer matches and does nothing.
  ++p->useSerial_;
  return p;
}

MovePayload* MovePayload::ObjectPool::UnpooledImpl(const std::type_info& type, Maker make) {
  ClassPool& pool = PoolFor(type);
  MovePayload* p = nullptr;
  if (!pool.retired.empty()) {
    p = pool.retired.back();
    pool.retired.pop_back();
    // Retiring does not blank a payload: its cards, piles and listeners stay until it is taken
    // again here.
    p->ResetForReuse();
    p->retired_ = false;
  } else {
    std::unique_ptr<MovePayload> made = make();
    made->registryOwned_ = true;
    p = made.get();
    pool.owned.push_back(std::move(made));
  }
  ++p->useSerial_;
  return p;
}

// The dynamic type picks the pool, so a derived payload returns to its own class's ring. The
// caller must have reset it already, as ReleaseNow does, because GetImpl hands it out as it is.
void MovePayload::ObjectPool::Recycle(MovePayload& payload) {
  ClassPool& pool = PoolFor(typeid(payload));
  auto it = std::find(pool.active.begin(), pool.active.end(), &payload);
  // Also stops a second return, which would put the same payload into the ring twice and give it
  // to two users.
  if (it == pool.active.end()) return;  // not taken from this pool
  pool.active.erase(it);
  pool.PushFree(&payload);
  payload.status = Status::Free;
}

int MovePayload::ObjectPool::FreeCountImpl(const std::type_info& type) {
  return static_cast<int>(PoolFor(type).freeCount);
}

int MovePayload::ObjectPool::ActiveCountImpl(const std::type_info& type) {
  return static_cast<int>(PoolFor(type).active.size());
}

bool MovePayload::ObjectPool::IsFilledImpl(const std::type_info& type) { return PoolFor(type).filled; }

// Destroys the payloads together with their pools, so pointers taken earlier must not be used
// afterwards.
void MovePayload::ObjectPool::ResetForTests() { Pools().clear(); }

// ---- MovePayload ----

MovePayload::MovePayload() : instanceId(currentInstanceId++) {
  // Room for the longest refusal list and the largest move (a deck reset of 24 cards), so a
  // pooled payload never grows while it is reused.
  rejectedBy.reserve(96);
  cards.reserve(24);
}

MovePayload::~MovePayload() = default;

// A deck reset moves cards but answers false, as do undo, hints, face changes and the start of a
// drag.
bool MovePayload::IsCardMove() const {
  switch (moveCardType) {
    case Type::PileToPile:
    case Type::Magic:
    case Type::FreeMagic:
    case Type::DragEnd:
    case Type::CardTap:
    case Type::LightCardGrow:
    case Type::TreasureHuntCardGrow:
      return true;
    default:
      return false;
  }
}

void MovePayload::ClearListeners() {
  validCallback.Clear();
  invalidCallback.Clear();
  afterCardFaceChangeCallback.Clear();
  processingFinished.Clear();
  animationFinished.Clear();
}

namespace {

// Sets just type and source; the other fields are as ResetForReuse left them, with indices at -1
// and no cards or piles.
MovePayload* Pooled(MovePayload::Type type, MovePayload::Source source) {
  MovePayload* p = MovePayload::ObjectPool::Get<MovePayload>();
  p->moveCardType = type;
  p->moveCardSource = source;
  return p;
}

MovePayload* OneCard(MovePayload::Type type, MovePayload::Source source, const CardPtr& card) {
  MovePayload* p = Pooled(type, source);
  p->cards.clear();
  p->cards.push_back(card);
  return p;
}

// The registry owns the result, so the caller must not delete it. Cards and piles are left for
// others to fill in.
MovePayload* Unpooled(MovePayload::Type type) {
  MovePayload* p = MovePayload::ObjectPool::GetUnpooled<MovePayload>();
  p->moveCardType = type;
  p->moveCardSource = MovePayload::Source::PlayerInput;
  return p;
}

}  // namespace

MovePayload* MovePayload::CardDeal(const CardList& dealt, const PilePtr& fromPile, const PilePtr& toPile) {
  MovePayload* p = Pooled(Type::PileToPile, Source::Dealer);
  p->cards.assign(dealt.begin(), dealt.end());
  p->source = fromPile;
  p->destination = toPile;
  // Both indices describe the piles as they are now, so build the payload right before it is
  // processed.
  p->sourceCardIndex = dealt.empty() || !fromPile ? -1 : fromPile->GetCardIndex(dealt.front().get());
  // The slot the first dealt card will take: on a pile of 5 cards the index is 5, on an empty one
  // 0.
  p->destinationCardIndex = toPile ? toPile->Count() : -1;
  return p;
}

// Takes both indices as given, without comparing them with the piles.
MovePayload* MovePayload::EventCardDeal(const CardPtr& card, int sourceIndex, int destinationIndex,
                                        const PilePtr& fromPile, const PilePtr& toPile) {
  MovePayload* p = OneCard(Type::PileToPile, Source::Dealer, card);
  p->source = fromPile;
  p->destination = toPile;
  p->sourceCardIndex = sourceIndex;
  p->destinationCardIndex = destinationIndex;
  return p;
}

// The caller chooses the type, and both indices stay at -1.
MovePayload* MovePayload::EventCardGrowUpAndMove(const CardPtr& card, const PilePtr& fromPile,
                                                 const PilePtr& toPile, Type type) {
  MovePayload* p = OneCard(type, Source::PlayerInput, card);
  p->source = fromPile;
  p->destination = toPile;
  return p;
}

// The tap, magnet and drag payloads name one card and no piles; the board's validation completes
// them. Magnet is a tap that differs by its source alone.
MovePayload* MovePayload::CardTap(const CardPtr& card) { return OneCard(Type::CardTap, Source::PlayerInput, card); }
MovePayload* MovePayload::Magnet(const CardPtr& card) { return OneCard(Type::CardTap, Source::Magnet, card); }
MovePayload* MovePayload::BeginDrag(const CardPtr& card) {
  return OneCard(Type::DragStart, Source::PlayerInput, card);
}
MovePayload* MovePayload::EndDrag(const CardPtr& card) { return OneCard(Type::DragEnd, Source::PlayerInput, card); }

// The card stays where it is, so source and destination are the same pile and the indices stay at
// -1.
MovePayload* MovePayload::TurnFaceUp(const CardPtr& card, const PilePtr& pile) {
  MovePayload* p = OneCard(Type::FaceUp, Source::Controller, card);
  p->source = pile;
  p->destination = pile;
  return p;
}

MovePayload* MovePayload::TurnFaceDown(const CardPtr& card, const PilePtr& pile) {
  MovePayload* p = OneCard(Type::FaceDown, Source::Controller, card);
  p->source = pile;
  p->destination = pile;
  return p;
}

// Starts without cards or piles; validation fills in what the reset moves.
MovePayload* MovePayload::ResetDrawDeck() { return Pooled(Type::DrawDeckReset, Source::Controller); }

// Builds the move that takes the payload back by swapping piles and indices: from tableau index 4
// to foundation index 0 becomes foundation index 0 to tableau index 4. The move's source is kept,
// so the result is not marked as an undo.
MovePayload* MovePayload::Reverse(const MovePayload& payload) {
  Type type = payload.moveCardType;
  switch (type) {
    // Going back is an ordinary pile move, so that reversing a magic move does not count as
    // another one.
    case Type::Magic:
    case Type::FreeMagic: type = Type::PileToPile; break;
    case Type::FaceUp: type = Type::FaceDown; break;
    case Type::FaceDown: type = Type::FaceUp; break;
    case Type::DragEnd: type = Type::CardTap; break;
    default: break;
  }
  MovePayload* p = Pooled(type, payload.moveCardSource);
  p->source = payload.destination;
  p->destination = payload.source;
  p->sourceCardIndex = payload.destinationCardIndex;
  p->destinationCardIndex = payload.sourceCardIndex;
  if (payload.moveCardType == Type::DrawDeckReset) {
    // A reset turns the pile over, so its reverse needs the opposite order: A, B, C becomes C, B,
    // A. Other moves keep the order of their run.
    p->cards.assign(payload.cards.rbegin(), payload.cards.rend());
  } else {
    p->cards.assign(payload.cards.begin(), payload.cards.end());
  }
  return p;
}

MovePayload* MovePayload::Magic() { return Unpooled(Type::Magic); }
MovePayload* MovePayload::FreeMagic() { return Unpooled(Type::FreeMagic); }
MovePayload* MovePayload::BatteryRefill() { return Unpooled(Type::BatteryRefill); }

// The caller owns this copy outright. It belongs to neither pool nor registry, so calling Release
// on it frees nothing.
std::unique_ptr<MovePayload> MovePayload::GetCopyForMoveHistory() const {
  auto copy = std::make_unique<MovePayload>();
  CopyForMoveHistoryInto(*copy);
  return copy;
}

// Copies what describes the move and leaves out listeners, validity, refusals, delay and board
// snapshots. The target must be another payload: resetting it first would otherwise wipe the cards
// and piles about to be copied.
void MovePayload::CopyForMoveHistoryInto(MovePayload& copy) const {
  copy.ResetForReuse();
  copy.moveCardType = moveCardType;
  copy.moveCardSource = moveCardSource;
  copy.source = source;
  copy.destination = destination;
  copy.sourceCardIndex = sourceCardIndex;
  copy.destinationCardIndex = destinationCardIndex;
  // Within the room every payload reserves, so a reused copy does not grow.
  copy.cards.assign(cards.begin(), cards.end());
}

const char* MovePayload::TypeName(Type type) {
  // A negative number becomes a huge size_t, so it too ends as "Unknown".
  auto i = static_cast<std::size_t>(type);
  return i < std::size(kTypeNames) ? kTypeNames[i] : "Unknown";
}

const char* MovePayload::SourceName(Source source) {
  auto i = static_cast<std::size_t>(source);
  return i < std::size(kSourceNames) ? kSourceNames[i] : "Unknown";
}

std::string MovePayload::ToString() const {
  std::string text = ShortTypeName(typeid(*this));
  text += ' ';
  text += TypeName(moveCardType);
  text += ' ';
  text += SourceName(moveCardSource);
  text += ' ';
  if (HasCards()) text += "FirstCard:" + cards.front()->ToString() + " ";
  text += "Source:" + (source ? source->ToString() : std::string("null"));
  text += " Destination:" + (destination ? destination->ToString() : std::string("null")) + " ";
  text += std::string("isValid:") + (isValid ? "True" : "False");
  if (!isValid) text += " rejectedBy: " + rejectedBy;
  return text;
}

// Leaves the type, the source, the pool status and the use serial alone; the factories set the
// first two on the next use.
void MovePayload::ResetForReuse() {
  ClearListeners();
  sourceCardIndex = -1;
  destinationCardIndex = -1;
  source.reset();
  destination.reset();
  cards.clear();
  dropPiles.clear();
  isValid = true;
  if (boardStateBefore) {
    boardStateBefore->Clear();
    boardStateBefore.reset();
  }
  // The copies stay, unseen, for the next move to fill again.
  pilesAfter.Clear();
  animationStartDelay = 0.0f;
  releaseAfterProcessing = false;
  rejectedBy.clear();
}

// A pooled payload is blanked before it enters the ring. Calling again is harmless: its status is
// then Free and it is not registry-owned, so neither branch applies.
void MovePayload::ReleaseNow() {
  if (status == Status::InUse) {
    ResetForReuse();
    ObjectPool::Recycle(*this);
    return;
  }
  releaseAfterProcessing = false;
  // The flag keeps a payload from entering the retired list twice, which would hand it to two
  // users.
  if (registryOwned_ && !retired_) {
    retired_ = true;
    PoolFor(typeid(*this)).retired.push_back(this);
  }
}

void MovePayload::Release() {
  if (!pooled_ && !registryOwned_) {
    // Nobody but its owner holds such a payload; there is nothing to wait for.
    releaseAfterProcessing = false;
    return;
  }
  // If the payload is released at serial 5 and taken again at 6 before the frame ends, the
  // callback finds 6 and leaves the new use alone.
  const std::uint32_t serial = useSerial_;
  AnimationQueueManager::Instance().WaitOneFrame([this, serial] {
    // A release meant for an earlier use must not return the payload's next user.
    if (useSerial_ == serial) ReleaseNow();
  });
}

// Does not wait a frame, so the caller must not read the payload after this call when
// releaseAfterProcessing is set.
void MovePayload::FinishedProcessing() {
  if (releaseAfterProcessing) ReleaseNow();
}

// Fills the stored fields from the live ones even on a const payload. A missing pile gets an empty
// stored pile, so to_json can dereference both pointers.
void MovePayload::OnBeforeSerialize() const {
  _source = source ? std::make_shared<Pile::SerializedPile>(*source) : std::make_shared<Pile::SerializedPile>();
  _destination = destination ? std::make_shared<Pile::SerializedPile>(*destination)
                             : std::make_shared<Pile::SerializedPile>();
  _cards.emplace();
  for (const CardPtr& card : cards) _cards->push_back(std::make_shared<Card::SerializedCard>(*card));
}

void MovePayload::OnAfterDeserialize() {
  source = _source ? _source->DecodeAfterSerialization() : nullptr;
  destination = _destination ? _destination->DecodeAfterSerialization() : nullptr;
  // Without a stored list the present cards stay; with one they are replaced, and the stored list
  // is dropped after decoding.
  if (_cards) {
    cards.clear();
    for (const auto& stored : *_cards) cards.push_back(stored->DecodeAfterSerialization());
    _cards.reset();
  }
}

void to_json(Json& j, const MovePayload& payload) {
  // Must come first: the lines below dereference the stored fields that it fills.
  payload.OnBeforeSerialize();
  Json storedCards = Json::array();
  for (const auto& card : *payload._cards) storedCards.push_back(*card);
  j = Json::object();
  j["moveCardType"] = static_cast<std::int32_t>(payload.moveCardType);
  j["moveCardSource"] = static_cast<std::int32_t>(payload.moveCardSource);
  j["_source"] = *payload._source;
  j["_destination"] = *payload._destination;
  j["_cards"] = std::move(storedCards);
}

namespace {

// A string as the JSON dump writes it: plain text as it is, anything it would escape or check
// (quotes, backslashes, control and non-ASCII bytes) by the dump itself.
void AppendString(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
  if (!plain) {
    out += Json(std::string(text)).dump();
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

template <class List>
void AppendList(std::string& out, const List& list) {
  out += '[';
  bool first = true;
  for (const auto& text : list) {
    if (!first) out += ',';
    first = false;
    AppendString(out, text);
  }
  out += ']';
}

// {"myData":{"keys":[...],"values":[...]}}, a missing map written as an empty one.
template <class Data>
void AppendStored(std::string& out, const std::shared_ptr<Data>& data) {
  out += "{\"myData\":{\"keys\":";
  if (data) {
    // Has to run before keys and values are read, as it brings both lists up to date with the map.
    data->OnBeforeSerialize();
    AppendList(out, data->keys);
    out += ",\"values\":";
    AppendList(out, data->values);
  } else {
    out += "[],\"values\":[]";
  }
  out += "}}";
}

// The same for a map given as its keys, already written as a list, and its values, in the order
// the map would hold them.
void AppendStored(std::string& out, std::string_view keyList, std::initializer_list<std::string_view> values) {
  out += "{\"myData\":{\"keys\":";
  // Copied unescaped, so keyList must be finished JSON with one key for each value, in the same
  // order.
  out += keyList;
  out += ",\"values\":";
  AppendList(out, values);
  out += "}}";
}

// Texts written before, by what decides them: a board has few pile places and card states, and
// they come up again move after move. Main thread only.
using TextCache = std::unordered_map<std::uint64_t, std::string>;

std::uint64_t TextKey(std::int32_t high, std::int32_t low) {
  // Going through uint32 keeps a negative low half from spreading into the high one: (1, -1) gives
  // 0x00000001FFFFFFFF.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 | static_cast<std::uint32_t>(low);
}

template <class Write>
void AppendCached(std::string& out, TextCache& cache, std::uint64_t key, Write&& write) {
  // The text is written once per key, so it may depend only on the key and on what selected the
  // cache; anything else would go stale.
  auto at = cache.find(key);
  if (at == cache.end()) {
    std::string text;
    write(text);
    at = cache.emplace(key, std::move(text)).first;
  }
  out += at->second;
}

// Whether the pile is of the game's own classes, and then its index or suit (0 for the decks).
bool KnownPilePlace(const Pile& pile, std::int32_t& place) {
  // The kind picks the one class to check, so a hit costs one comparison of class identities.
  const std::type_info& kind = typeid(pile);
  place = 0;
  // The exact class is required because a derived pile may put more into its map; it gets false
  // and takes the slower path. The check also makes the casts valid.
  switch (pile.type) {
    case Pile::Type::Tableau:
      if (kind != typeid(Pile::Tableau)) return false;
      place = static_cast<const Pile::Tableau&>(pile).index;
      return true;
    case Pile::Type::Foundation:
      if (kind != typeid(Pile::Foundation)) return false;
      place = static_cast<std::int32_t>(static_cast<const Pile::Foundation&>(pile).suit);
      return true;
    case Pile::Type::DeckDiscard: return kind == typeid(Pile::DeckDiscard);
    case Pile::Type::DeckDraw: return kind == typeid(Pile::DeckDraw);
    case Pile::Type::Initial: return kind == typeid(Pile::InitialPile);
    case Pile::Type::LightDeck: return kind == typeid(Pile::LightDeck);
    case Pile::Type::TreasureHuntDeck: return kind == typeid(Pile::TreasureHuntDeck);
    default: return false;
  }
}

// A pile of the game's own classes, written straight from the fields its PrepareForSerialization
// puts in its map; false for any other class, which fills its map itself.
bool AppendKnownPile(std::string& out, const Pile& pile) {
  std::int32_t place = 0;
  if (!KnownPilePlace(pile, place)) return false;
  // Type and place decide the whole text. The pile's cards are not part of it, so moves do not
  // outdate an entry.
  static TextCache texts;
  const Pile::Type type = pile.type;
  AppendCached(out, texts, TextKey(static_cast<std::int32_t>(type), place), [type, place](std::string& text) {
    const std::string kind = std::to_string(static_cast<int>(type));
    switch (type) {
      case Pile::Type::Tableau: AppendStored(text, R"(["type","index"])", {kind, std::to_string(place)}); break;
      case Pile::Type::Foundation: AppendStored(text, R"(["type","suit"])", {kind, std::to_string(place)}); break;
      default: AppendStored(text, R"(["type"])", {kind}); break;
    }
  });
  return true;
}

// The same for a card.
bool AppendKnownCard(std::string& out, const Card& card) {
  const std::string_view face = Card::FaceName(card.face);
  const std::string_view interactable = card.interactable ? "True" : "False";
  if (const PlayingCard* playing = card.AsPlayingCard()) {
    // One cache for each face and touchability, by suit and value.
    static std::array<TextCache, 4> texts;
    // Face and touchability select the cache because the key has no room for them: face up and
    // interactable is 3, face down and not interactable is 0.
    TextCache& cache = texts[(card.face == Card::Face::Up ? 2u : 0u) | (card.interactable ? 1u : 0u)];
    const std::uint64_t key = TextKey(static_cast<std::int32_t>(playing->suit), static_cast<std::int32_t>(playing->value));
    AppendCached(out, cache, key, [&](std::string& text) {
      AppendStored(text, R"(["face","interactable","type","suit","value"])",
                   {face, interactable, PlayingCard::kSerializedType, PlayingCard::SuitName(playing->suit),
                    PlayingCard::ValueName(playing->value)});
    });
  } else if (const LightCard* light = card.AsLightCard()) {
    // Written afresh each time, without a cache, and so is the treasure hunt card below.
    AppendStored(out, R"(["face","interactable","type","id"])",
                 {face, interactable, LightCard::kSerializedType, std::to_string(light->id)});
  } else if (const TreasureHuntCard* hunt = card.AsTreasureHuntCard()) {
    AppendStored(out, R"(["face","interactable","type","id"])",
                 {face, interactable, TreasureHuntCard::kSerializedType, std::to_string(hunt->id)});
  } else {
    // Nothing has been appended yet, so AppendCard can still write the card's full stored form.
    return false;
  }
  return true;
}

void AppendPile(std::string& out, const PilePtr& pile) {
  if (!pile) {
    // No pile is written as a map with empty key and value lists.
    AppendStored(out, std::shared_ptr<Pile::PileSerializableData>());
  } else if (!AppendKnownPile(out, *pile)) {
    AppendStored(out, Pile::SerializedPile(*pile).myData);
  }
}

void AppendCard(std::string& out, Card& card) {
  if (!AppendKnownCard(out, card)) AppendStored(out, Card::SerializedCard(card).myData);
}

}  // namespace

std::string StoredText(Card& card) {
  std::string out;
  out.reserve(128);
  AppendCard(out, card);
  return out;
}

std::string StoredText(const MovePayload& payload) {
  std::size_t cardsAt = 0;
  return StoredText(payload, cardsAt);
}

std::string StoredText(const MovePayload& payload, std::size_t& cardsAt) {
  // The piles and cards of the game's own classes are written without building their stored
  // forms: a move is written after every move, and those forms cost a dozen allocations each.
  std::string out;
  // An estimate that spares regrowth, not a limit: three cards reserve 256 + 480 = 736 bytes.
  out.reserve(256 + 160 * payload.cards.size());
  out += "{\"moveCardType\":";
  out += std::to_string(static_cast<std::int32_t>(payload.moveCardType));
  out += ",\"moveCardSource\":";
  out += std::to_string(static_cast<std::int32_t>(payload.moveCardSource));
  out += ",\"_source\":";
  AppendPile(out, payload.source);
  out += ",\"_destination\":";
  AppendPile(out, payload.destination);
  out += ",\"_cards\":[";
  // The offset just behind the opening bracket, where the first card's text starts; with no cards
  // it is the offset of the closing bracket.
  cardsAt = out.size();
  for (std::size_t i = 0; i < payload.cards.size(); ++i) {
    if (i != 0) out += ',';
    // Each entry of cards must point at a card, as it is dereferenced without a test.
    AppendCard(out, *payload.cards[i]);
  }
  out += "]}";
  return out;
}

// Numbers outside the enumerations, and members of the wrong kind, fail the load with the
// member's name; an absent pile or card list reads as none, as the payload left it.
void from_json(const Json& j, MovePayload& payload) {
  StoredFields::RequireObject(j);
  StoredFields::Within("moveCardType", [&] {
    payload.moveCardType = StoredFields::EnumOf<MovePayload::Type>(StoredFields::Required(j, "moveCardType"),
                                                                   static_cast<std::int32_t>(std::size(kTypeNames)));
  });
  StoredFields::Within("moveCardSource", [&] {
    payload.moveCardSource = StoredFields::EnumOf<MovePayload::Source>(
        StoredFields::Required(j, "moveCardSource"), static_cast<std::int32_t>(std::size(kSourceNames)));
  });
  auto readPile = [&j](const char* key) -> std::shared_ptr<Pile::SerializedPile> {
    const Json* stored = StoredFields::Object(j, key);
    if (!stored) return nullptr;
    auto pile = std::make_shared<Pile::SerializedPile>();
    StoredFields::Within(key, [&] { from_json(*stored, *pile); });
    return pile;
  };
  payload._source = readPile("_source");
  payload._destination = readPile("_destination");
  // Clears a list left from an earlier load, so an absent "_cards" is not decoded from old data.
  payload._cards.reset();
  if (const Json* cards = StoredFields::List(j, "_cards")) {
    payload._cards.emplace();
    StoredFields::ForEach(*cards, "_cards", [&](const Json& stored) {
      auto card = std::make_shared<Card::SerializedCard>();
      from_json(stored, *card);
      payload._cards->push_back(std::move(card));
    });
  }
  // Comes last, since it turns the stored piles and cards read above into the live ones.
  payload.OnAfterDeserialize();
}

}  // namespace Quenfold::BoardV2
