/*
 * Turns board events into sound effects. Score changes come over the board's own bus, while the
 * sound player and the round's start and stop come over the master bus. Moves are heard through
 * callbacks that AttachListeners adds to each payload it accepts. The play methods first ask
 * Audible(), which yields null outside a running round or without a sound player, so silence is
 * the default.
 */
#include "services/sound/board_sound_player.h"

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "services/sound/sound_player.h"

namespace Quenfold::BoardV2::Sound {

using Name = Quenfold::Sound::SoundPlayer::SoundName;
using Type = MovePayload::Type;
using Source = MovePayload::Source;

SoundPlayer::SoundPlayer(SolitaireBoardModel* board) : SolitaireBoardComponent(board) { AttacheGameListeners(); }

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::AttacheGameListeners() {
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(this, [this](BoardV2Channel::ScoreUpdateEvent& e) {
      // Silent, the message's player is not looked at.
      if (!Audible()) return;
      // A message without a player counts as not local and gets the opponent's sound.
      AtScoreUpdateEvent(e.player && e.player->IsLocalPlayer(), e.isPositive());
    });
  }
  IEventBus& master = EventBus::Instance();
  master.AddListener<StickyChannel::ProviderRequestAsync<Quenfold::Sound::SoundPlayer>>(
      this, [this](StickyChannel::ProviderRequestAsync<Quenfold::Sound::SoundPlayer>& e) { soundPlayer = e.Instance(); });
  master.AddListener<GameChannel::StartGame>(this, [this](auto&) { gameRunning = true; });
  master.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { gameRunning = false; });
}

// Clearing gameRunning makes Audible() return null, so payload callbacks that are still attached
// stay silent after release.
void SoundPlayer::CustomRelease() {
  gameRunning = false;
  RemoveListenersFromAllBuses();
}

Quenfold::Sound::SoundPlayer* SoundPlayer::Audible() const { return gameRunning ? soundPlayer.Get() : nullptr; }

// Moves made before the board is dealt, and the dealer's own moves, get no callbacks, so dealing
// does not set off a run of card sounds.
void SoundPlayer::AttachListeners(MovePayload& payload) {
  if (!myBoard || !RoundPhases::IsDealt(myBoard->Phase()) || payload.moveCardSource == Source::Dealer) return;
  payload.validCallback.Add(this, [this](MovePayload& p) { AtValidMove(p); });
  payload.invalidCallback.Add(this, [this](MovePayload& p) { AtInvalidMove(p); });
  payload.animationFinished.Add(this, [this](MovePayload& p) { AtAnimationFinished(p); });
}

void SoundPlayer::AtScoreUpdateEvent(bool isLocalPlayer, bool isPositive) {
  Quenfold::Sound::SoundPlayer* sound = Audible();
  if (!sound) return;
  // The sign matters for the local player only; the other side has one sound for both directions.
  if (!isLocalPlayer) {
    sound->Play(Name::OpponenetScorePoint);
  } else {
    sound->Play(isPositive ? Name::ScorePoint : Name::LosePoint);
  }
}

// The order of the checks decides the sound. A Controller deck reset plays FlipDeck because it is
// tested before the general Controller exit, while a Controller payload of type Undo stays silent.
void SoundPlayer::AtValidMove(MovePayload& payload) {
  Quenfold::Sound::SoundPlayer* sound = Audible();
  if (!sound) return;
  const Source source = payload.moveCardSource;
  const Type type = payload.moveCardType;
  if (source == Source::Hint) {
    sound->Play(Name::Hint);
    return;
  }
  if ((source == Source::Controller || source == Source::Undo) && type == Type::DrawDeckReset) {
    sound->Play(Name::FlipDeck);
    return;
  }
  if (source == Source::Controller) return;
  // The payload typed Undo carries the sound; other moves from the Undo source fall out at the
  // next check, so undoing does not add card sounds on top.
  if (type == Type::Undo) {
    sound->Play(Name::Undo);
    return;
  }
  if (source == Source::Undo || payload.IsCardFaceChange()) return;
  // Either pile may be missing, so the types are held as pointers and tested before use.
  const Pile::Type* from = payload.source ? &payload.source->type : nullptr;
  const Pile::Type* to = payload.destination ? &payload.destination->type : nullptr;
  if (from && to && *from == Pile::Type::DeckDraw && *to == Pile::Type::DeckDiscard) sound->PlayThrottled(Name::CardDraw);
  // The card sounds as its animation starts.
  if (to && (*to == Pile::Type::Tableau || *to == Pile::Type::Foundation)) {
    sound->Play(Name::PlaceCard, 1.0f, false, payload.animationStartDelay);
  }
  // Comes in addition to a draw or place sound, not instead of it.
  if (payload.IsMagicMove()) sound->Play(Name::Magic);
}

void SoundPlayer::AtInvalidMove(MovePayload& payload) {
  Quenfold::Sound::SoundPlayer* sound = Audible();
  if (!sound) return;
  // Only a rejected tap by the player can sound; rejected moves of other types or sources are
  // ignored.
  if (payload.moveCardSource != Source::PlayerInput || payload.moveCardType != Type::CardTap || payload.isValid) return;
  if (payload.cards.empty() || payload.cards.front()->face != Card::Face::Up) return;
  // With one-way foundations a card there is not meant to come back, so tapping it is not treated
  // as a wrong move.
  if (myBoard && myBoard->OneWayFoundationsEnabled() && payload.source &&
      payload.source->type == Pile::Type::Foundation) {
    return;
  }
  sound->PlayThrottled(Name::WrongCardMove);
}

}  // namespace Quenfold::BoardV2::Sound
