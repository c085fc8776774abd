/*
 * Translates game, tournament, currency and board messages into named sounds and sends them to the
 * SoundManager's bus. Start waits a frame, then Init listens for the manager; its first
 * announcement triggers registration of the clips, the subscriptions and the player's own
 * announcement. Further listeners are put on the board buses at each StartGame and taken off at
 * StopGame. The state shared between them is the manager's bus, the isInGame flag and the single
 * throttle flag behind PlayThrottled.
 */
#include "services/sound/sound_player.h"

#include <string>
#include <string_view>

#include "board/model/board_channel.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/board_messages_channel.h"
#include "classic_board/card_pile_model.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "navigation/core/modal_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/players/player.h"
#include "services/sound_channel.h"
#include "services/sound/sound_manager.h"
#include "services/sound/volume_event_channel.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_navigation_channel.h"
#include "ui/horizontal_scroll_snap_channel.h"

namespace Quenfold::Sound {
namespace {

// With their lengths, so a play measures no name.
constexpr std::string_view kNames[SoundPlayer::kSoundNameCount] = {
    "ButtonPush",   "CardDraw",         "PlaceCard",           "ScorePoint",
    "OpponenetScorePoint", "Win",       "Lose",                "Draw",
    "Hint",         "Undo",             "Magic",               "EndRoundAnimationIn",
    "EndRoundAnimationOut", "MagicAttractAnimation", "FourKings", "FlipDeck",
    "Countdown",    "CountdownGo",      "WinTournament",       "PurchaseSuccessful",
    "MagicGoesInInventory", "WrongCardMove", "ClearCooldownWithMagic", "Error",
    "Popup",        "LosePoint",
};

using Name = SoundPlayer::SoundName;
using Source = BoardChannel::MoveCardSource;

// The enum value is the index into kNames, so the two must keep the same order. A value outside
// the table gives "Unknown"; a negative one becomes a huge index in the cast and is caught by the
// same test.
std::string_view SoundPlayerNameView(SoundPlayer::SoundName sound) {
  const auto i = static_cast<std::size_t>(sound);
  return i < std::size(kNames) ? kNames[i] : std::string_view("Unknown");
}

}  // namespace

// The names are literals, so each view ends in a null.
const char* SoundPlayer::NameOf(SoundName sound) { return SoundPlayerNameView(sound).data(); }

// The path says what to load and the name from kNames says what to call it, and the two can
// differ: FlipDeck is registered as "FlipDeck" with the path "shuffle_cards".
SoundPlayer::SoundPlayer()
    : soundPathDictionary{
          {Name::ButtonPush, "button_push"},
          {Name::CardDraw, "draw_card"},
          {Name::PlaceCard, "place_card"},
          {Name::ScorePoint, "score_point"},
          {Name::OpponenetScorePoint, "opponent_score_point"},
          {Name::Win, "win"},
          {Name::Lose, "lose"},
          {Name::Draw, "draw"},
          {Name::Hint, "hint"},
          {Name::Undo, "undo"},
          {Name::Magic, "magic"},
          {Name::EndRoundAnimationIn, "end_round_animation_in"},
          {Name::EndRoundAnimationOut, "end_round_animation_out"},
          {Name::FourKings, "4_kings"},
          {Name::FlipDeck, "shuffle_cards"},
          {Name::Countdown, "321 numbers"},
          {Name::CountdownGo, "321_go"},
          {Name::WinTournament, "win_tournament"},
          {Name::MagicGoesInInventory, "magic_goes_in_inventory"},
          {Name::WrongCardMove, "wrong_card_move"},
          {Name::ClearCooldownWithMagic, "clear_cooldown_with_magic"},
          {Name::Error, "error"},
          {Name::LosePoint, "lose_point"},
      } {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Start() {
  QFBehaviour::Start();
  // Init is put off by a frame, so nothing is subscribed or announced during Start itself.
  StartRoutine(InitNextFrame());
}

platform::Routine SoundPlayer::InitNextFrame() {
  co_await platform::NextFrame();
  Init();
}

void SoundPlayer::Init() {
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SoundManager>& e) { AtSoundManager(e.Instance()); });
}

void SoundPlayer::AtSoundManager(SoundManager* manager) {
  // An announcement without a manager changes nothing, and a later one can still be the first.
  if (manager == nullptr) return;
  // A manager announced again brings its bus; the player's own subscriptions are made once.
  const bool first = soundManagerBus == nullptr;
  // The bus and the handle are replaced together, because RegisteredQuietly trusts the manager's
  // dictionary only while the two belong to each other.
  soundManagerBus = manager->soundBus;
  soundManager_ = manager;
  if (!first) return;
  // Otherwise each clip is registered by the Play call that needs it.
  if (!loadOnDemand) {
    for (const auto& [sound, path] : soundPathDictionary) RegisterSound(sound, path);
  }
  AddListeners();
  // Sent once the bus is set and the listeners are in place, so a receiver can play sounds
  // straight away.
  eventBus->Publish(std::make_shared<StickyChannel::ProviderRequestAsync<SoundPlayer>>(this));
}

// A plain search through the entries; null means the sound has no path, and Play then sends its
// request without registering anything.
const std::string* SoundPlayer::PathOf(SoundName sound) const {
  for (const auto& [s, path] : soundPathDictionary)
    if (s == sound) return &path;
  return nullptr;
}

bool SoundPlayer::RegisteredQuietly(SoundName sound) const {
  // Sounds play all round long: a registration that would be a silent no-op is not sent.
  const SoundManager* manager = soundManager_.Get();
  // False when the manager is gone, when its bus is not the one in use, when the clip is missing,
  // or while the manager logs. In the last case the registration is still sent, so that the
  // "already registered" line gets written.
  return manager != nullptr && manager->soundBus == soundManagerBus && manager->RegisteredQuietly(SoundPlayerNameView(sound));
}

void SoundPlayer::RegisterSound(SoundName sound, const std::string& path) {
  if (soundManagerBus) soundManagerBus->Publish(SoundChannel::RegisterSoundClip(NameOf(sound), path));
}

void SoundPlayer::Play(SoundName sound, float volume, bool loop, float delay) {
  // Until a manager has been announced, sounds are dropped, not queued for later.
  if (!soundManagerBus) return;
  if (loadOnDemand) {
    // Registration has to go out before the play request, since the manager refuses a name it does
    // not know.
    if (const std::string* path = PathOf(sound); path != nullptr && !RegisteredQuietly(sound)) RegisterSound(sound, *path);
  }
  // The name is made once, in the message itself.
  soundManagerBus->Publish(SoundChannel::PlayAudioClip(std::string(SoundPlayerNameView(sound)), volume, loop, delay));
}

// Takes the clip's registered name as it is. Nothing is loaded on demand here, so the name must
// have been registered already.
void SoundPlayer::Play(const std::string& clipName, float volume, bool loop, float delay) {
  if (soundManagerBus) soundManagerBus->Publish(SoundChannel::PlayAudioClip(clipName, volume, loop, delay));
}

// One flag serves all throttled sounds: a CardDraw also silences a WrongCardMove that comes within
// kThrottleTime of it. A dropped sound is not made up for later.
void SoundPlayer::PlayThrottled(SoundName sound, float volume, bool loop, float delay) {
  if (playingThrottledSound) return;
  StartRoutine(Throttled(sound, volume, loop, delay));
}

platform::Routine SoundPlayer::Throttled(SoundName sound, float volume, bool loop, float delay) {
  // Raised before the wait, so that calls made during it are turned away. The time counts from the
  // start of the sound, whatever its length or delay.
  playingThrottledSound = true;
  Play(sound, volume, loop, delay);
  co_await platform::Seconds(kThrottleTime);
  playingThrottledSound = false;
}

// Reaches looping sounds alone; the manager keeps no record by which a one-shot could be stopped
// by name.
void SoundPlayer::StopSound(SoundName sound) {
  if (soundManagerBus) soundManagerBus->Publish(SoundChannel::StopAudioClip(NameOf(sound)));
}

// Both kinds of win share one sound here, and so do both kinds of loss. The FourKings sound for
// Won4K comes from the TheGameHasFinished listener instead. The last three results are silent.
void SoundPlayer::PlayGameResultAudioClip(ResultType result) {
  switch (result) {
    case ResultType::Won:
    case ResultType::Won4K: Play(Name::Win); break;
    case ResultType::Draw: Play(Name::Draw); break;
    case ResultType::Lost:
    case ResultType::Lost4K: Play(Name::Lose); break;
    case ResultType::Abandon:
    case ResultType::Forfeit:
    case ResultType::LosePower: break;
  }
}

void SoundPlayer::AddListeners() {
  IEventBus& bus = *eventBus;
  using Tournament = TournamentChannel;
  bus.AddListener<SoundChannel::ButtonClickSoundEvent>(this, [this](auto&) { Play(Name::ButtonPush); });
  bus.AddListener<Events::ModalChannel::AtModalTouchClose>(this, [this](auto&) { Play(Name::ButtonPush); });
  bus.AddListener<BoardChannel::AnimateBeingBehind>(this, [this](BoardChannel::AnimateBeingBehind& e) {
    if (e.shouldAnimate) {
      // Loops until the same message arrives with shouldAnimate false or the round stops. Repeated
      // true messages do not restart it, as the manager leaves a running loop alone.
      Play(Name::MagicAttractAnimation, 1.0f, true);
    } else {
      StopSound(Name::MagicAttractAnimation);
    }
  });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
    // Other results of a purchase make no sound here.
    if (e.result == PurchaseResult::canceled || e.result == PurchaseResult::failed) Play(Name::Error);
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished& e) {
    // The result may be null. A four-kings win sounds here in addition to the Win clip that
    // follows with the score animation.
    if (e.gameResult && e.gameResult->GetResult() == ResultType::Won4K) Play(Name::FourKings);
  });
  bus.AddListener<Tournament::GameResultsModalAnimationInStarted>(
      this, [this](auto&) { Play(Name::EndRoundAnimationIn, 1.0f, false, 0.6f); });
  bus.AddListener<Tournament::GameResultsModalAnimationOutStarted>(this, [this](auto&) { Play(Name::EndRoundAnimationOut); });
  bus.AddListener<Tournament::GameStartModalAnimationInStarted>(this, [this](auto&) { Play(Name::EndRoundAnimationIn); });
  bus.AddListener<Tournament::GameStartModalAnimationOutStarted>(this, [this](auto&) { Play(Name::EndRoundAnimationOut); });
  bus.AddListener<Tournament::StartGameModalCountdownTick>(this, [this](auto&) { Play(Name::Countdown); });
  bus.AddListener<Tournament::StartGameModalCountdownFinished>(this, [this](auto&) { Play(Name::CountdownGo); });
  bus.AddListener<Tournament::GameResultsModalScoreAnimationStarted>(
      this, [this](Tournament::GameResultsModalScoreAnimationStarted& e) { PlayGameResultAudioClip(e.resultType); });
  bus.AddListener<Tournament::TournamentTreeCupAnimationStarted>(this, [this](auto&) { Play(Name::WinTournament); });
  bus.AddListener<Tournament::ShopHelpBubbleClicked>(this, [this](Tournament::ShopHelpBubbleClicked& e) {
    if (e.open && e.playSound) Play(Name::ButtonPush);
  });
  bus.AddListener<GameChannel::StartGame>(
      this, [this](GameChannel::StartGame& e) { AtRoundStart(e.boardBus, AsPlayers(e.players)); });
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { AtRoundStop(); });
  bus.AddListener<VolumeEventChannel::SoundButtonPressed>(this, [this](VolumeEventChannel::SoundButtonPressed& e) {
    // Turns the button's report into a setting for the manager. Any action other than soundOn
    // switches effects off.
    eventBus->Publish(
        SoundChannel::SetSoundEffectsSetting(e.soundActionType == VolumeEventChannel::SoundButtonAction::soundOn));
  });
  using Currencies = CurrenciesChannel;
  bus.AddListener<Currencies::UpdateCurrencyQuantity<Currency::Magic>>(
      this, [this](Currencies::UpdateCurrencyQuantity<Currency::Magic>& e) {
        // A quantity of -5 sounds outside a round, whatever ShouldPlaySound says, and is silent
        // during one. A quantity of 0 matches neither line.
        if (!isInGame && e.quantity < 0) Play(Name::ClearCooldownWithMagic);
        if (e.quantity > 0 && e.ShouldPlaySound()) Play(Name::MagicGoesInInventory);
      });
  bus.AddListener<Currencies::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>>(this, [this](auto& e) {
    if (e.quantity > 0 && e.ShouldPlaySound()) Play(Name::MagicGoesInInventory);
  });
  bus.AddListener<Currencies::UpdateCurrencyQuantity<Currency::Diamonds>>(this, [this](auto& e) {
    // Throttled, so a burst of diamond updates gives one sound instead of a pile of overlapping
    // ones.
    if (e.quantity > 0 && e.ShouldPlaySound()) PlayThrottled(Name::MagicGoesInInventory);
  });
  bus.AddListener<Currencies::UpdateCurrencyQuantity<Currency::PiggyBank>>(this, [this](auto& e) {
    if (e.quantity > 0 && e.ShouldPlaySound()) Play(Name::MagicGoesInInventory);
  });
  bus.AddListener<Currencies::CurrencyQuantityVisualUpdate<Currency::PiggyBank>>(this, [this](auto& e) {
    // Here the sign of the difference alone decides; a drop or no change is silent.
    if (e.GetDifference() > 0) Play(Name::MagicGoesInInventory);
  });
  bus.AddListener<Currencies::CurrencyQuantityVisualUpdate<Currency::Magic>>(this, [this](auto& e) {
    if (e.GetDifference() > 0) Play(Name::MagicGoesInInventory);
  });
  bus.AddListener<FTUENavigationChannel::FTUEPageChangeStarted>(this, [this](auto&) { Play(Name::CardDraw); });
  bus.AddListener<HorizontalScrollSnapChannel::PageChangeStarted>(this, [this](auto&) { Play(Name::CardDraw); });
}

void SoundPlayer::AtRoundStart(const std::shared_ptr<IEventBus>& bus, const std::vector<Player*>& players) {
  // Set before any board is examined, so it holds even for a round that brings no bus.
  isInGame = true;
  boardBus.clear();
  if (bus) boardBus.push_back(bus);
  opponentsEventBus.clear();
  for (Player* player : players) {
    // A player may be null or lack game data or a board; such a player is passed over, and the
    // others still get their listeners.
    RAVazuruzud::SolitaireBoardModel* board = player && player->gameData ? player->gameData->board : nullptr;
    if (board != nullptr && board->myBus) opponentsEventBus.push_back(board->myBus);
  }
  for (const auto& b : boardBus) ListenToBoard(*b);
  for (const auto& b : opponentsEventBus) {
    // The local player's bus is also the round's board bus: one score sound there, not two.
    if (b != bus) ListenToScores(*b);
  }
}

void SoundPlayer::AtRoundStop() {
  isInGame = false;
  // Listeners come off before the lists are cleared, since the lists are what tells which buses
  // were used. A bus found in both lists is simply asked twice.
  for (const auto& b : boardBus) b->RemoveAllListeners(this);
  for (const auto& b : opponentsEventBus) b->RemoveAllListeners(this);
  boardBus.clear();
  opponentsEventBus.clear();
  // Ends the loop even if the round stops before a message with shouldAnimate false arrives.
  StopSound(Name::MagicAttractAnimation);
}

void SoundPlayer::ListenToBoard(IEventBus& bus) {
  bus.AddListener<BoardChannel::MoveCardsFromPileToPile>(this, [this](BoardChannel::MoveCardsFromPileToPile& e) {
    // Tested first, so an undone move gives the Undo sound and no card sound, even if it is also
    // marked as a rollback.
    if (e.moveCardSource == Source::UNDO) {
      Play(Name::Undo);
      return;
    }
    // A move that is taken back never reaches the card sounds below; after a short swipe it is
    // silent altogether.
    if (e.isRollback) {
      if (!e.isShortSwipe) PlayThrottled(Name::WrongCardMove);
      return;
    }
    // Either pile may be missing. Without a source pile the placing sounds still work, since they
    // look at the target alone.
    const CardPileType* from = e.fromPile ? &e.fromPile->pileType : nullptr;
    const CardPileType* to = e.toPile ? &e.toPile->pileType : nullptr;
    if (from && to && *from == CardPileType::Deck_Draw && *to == CardPileType::Deck_Discard) {
      PlayThrottled(Name::CardDraw);
    }
    if (to && *to == CardPileType::Pile) Play(Name::PlaceCard);
    // Automatic moves at the end of a game are silent on the foundations; a move to a Pile sounds
    // whatever its source.
    if (to && *to == CardPileType::Foundation && e.moveCardSource != Source::AUTO_END) Play(Name::PlaceCard);
  });
  bus.AddListener<BoardChannel::DeckReset>(this, [this](auto&) { Play(Name::FlipDeck); });
  bus.AddListener<BoardChannel::TouchCardFailed>(this, [this](auto&) { PlayThrottled(Name::WrongCardMove); });
  bus.AddListener<BoardChannel::HintActionEvent>(this, [this](auto&) { Play(Name::Hint); });
  bus.AddListener<BoardChannel::WhichCardWillMoveWithMagic>(this, [this](auto&) { Play(Name::Magic); });
  ListenToScores(bus);
  // The message's id doubles as the clip name, so it sounds only if a clip is registered under
  // exactly that id.
  bus.AddListener<BoardMessagesChannel::ShowMessage>(
      this, [this](BoardMessagesChannel::ShowMessage& e) { Play(e.messageId, 1.0f, false, 0.0f); });
}

// Used for the round's own board and for the other players' boards, which get no move sounds.
void SoundPlayer::ListenToScores(IEventBus& bus) {
  bus.AddListener<BoardChannel::ScoreUpdateEvent>(this, [this](BoardChannel::ScoreUpdateEvent& e) {
    // A score without a player counts as an opponent's. Opponents have one sound for gains and
    // losses alike; only the local player hears LosePoint.
    if (e.player != nullptr && e.player->IsLocalPlayer()) {
      Play(e.isPositive() ? Name::ScorePoint : Name::LosePoint);
    } else {
      Play(Name::OpponenetScorePoint);
    }
  });
}

}  // namespace Quenfold::Sound
