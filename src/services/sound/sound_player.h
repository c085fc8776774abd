#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "round/result_type.h"

namespace Quenfold {
class IEventBus;
class Player;
class SoundManager;
}  // namespace Quenfold

namespace Quenfold::Sound {

// Decides which sound the game makes when: it hears the board, round, tournament, currency,
// purchase and interface messages and asks the sound manager for one of its named sounds. The
// newer board's sound components call Play and PlayThrottled directly, having found the player
// through its sticky announcement (StickyChannel::ProviderRequestAsync<SoundPlayer>).
class SoundPlayer : public QFBehaviour {
 public:
  enum class SoundName : std::int32_t {
    ButtonPush,
    CardDraw,
    PlaceCard,
    ScorePoint,
    OpponenetScorePoint,
    Win,
    Lose,
    Draw,
    Hint,
    Undo,
    Magic,
    EndRoundAnimationIn,
    EndRoundAnimationOut,
    MagicAttractAnimation,
    FourKings,
    FlipDeck,
    Countdown,
    CountdownGo,
    WinTournament,
    PurchaseSuccessful,
    MagicGoesInInventory,
    WrongCardMove,
    ClearCooldownWithMagic,
    Error,
    Popup,
    LosePoint,
  };
  static constexpr int kSoundNameCount = 26;
  // The value's name, under which its clip is registered ("ButtonPush").
  static const char* NameOf(SoundName sound);

  static constexpr float kThrottleTime = 0.2f;

  SoundPlayer();
  ~SoundPlayer() override;

  // Registers the clip first when loading on demand, then asks the manager to play it.
  void Play(SoundName sound, float volume = 1.0f, bool loop = false, float delay = 0.0f);
  // As Play, unless a throttled play happened within the last 0.2 s of game time (any sound).
  void PlayThrottled(SoundName sound, float volume = 1.0f, bool loop = false, float delay = 0.0f);
  void StopSound(SoundName sound);

  virtual void AddListeners();

  bool loadOnDemand = true;
  // The resource path of each sound's clip (feature "SoundPlayer"); three sounds have none.
  std::vector<std::pair<SoundName, std::string>> soundPathDictionary;
  std::shared_ptr<IEventBus> soundManagerBus;
  std::vector<std::shared_ptr<IEventBus>> boardBus;
  std::vector<std::shared_ptr<IEventBus>> opponentsEventBus;
  bool isInGame = false;
  bool playingThrottledSound = false;

 protected:
  void Start() override;

  // Plays a clip registered under that name by another part, registering nothing.
  void Play(const std::string& clipName, float volume, bool loop, float delay);
  void RegisterSound(SoundName sound, const std::string& path);
  void PlayGameResultAudioClip(ResultType result);

 private:
  platform::Routine InitNextFrame();
  void Init();
  void AtSoundManager(SoundManager* manager);
  platform::Routine Throttled(SoundName sound, float volume, bool loop, float delay);
  const std::string* PathOf(SoundName sound) const;
  bool RegisteredQuietly(SoundName sound) const;
  void AtRoundStart(const std::shared_ptr<IEventBus>& bus, const std::vector<Player*>& players);
  void AtRoundStop();
  void ListenToBoard(IEventBus& bus);
  void ListenToScores(IEventBus& bus);

  // The manager last announced, whose bus soundManagerBus is.
  platform::Handle<SoundManager> soundManager_;
};

}  // namespace Quenfold::Sound
