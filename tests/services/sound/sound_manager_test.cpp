/*
 * Checks how the sound manager stores its settings, registers clips and plays them once, late or
 * in a loop. Clip requests go over the manager's own bus and settings messages over the master
 * bus; results are read from the recorded audio, the stored preferences, the log and the list of
 * looping sources. Settings are loaded when the manager starts, so tests of stored values write
 * them first. Delays are counted in frames, sixty to the second.
 */
#include "services/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/storage/qf_player_prefs.h"
#include "platform/scene/audio_source.h"
#include "services/sound/sound_fixture.h"

namespace Quenfold {
namespace {

class SoundManagerTest : public SoundTest {};

TEST_F(SoundManagerTest, AFirstRunSwitchesEverythingOnAndStoresIt) {
  SoundManager& sound = StartManager();
  EXPECT_TRUE(sound.GetSoundEffectsSetting());
  EXPECT_TRUE(sound.GetBackgroundMusicSetting());
  EXPECT_FLOAT_EQ(sound.GetMasterVolumeSetting(), 1.0f);
  // HasKey looks at the store itself, so the defaults must have been written, not merely returned.
  EXPECT_TRUE(QFPlayerPrefs::HasKey("soundEffectsSettingKey"));
  EXPECT_TRUE(QFPlayerPrefs::HasKey("backgroundMusicSettingKey"));
  EXPECT_TRUE(QFPlayerPrefs::HasKey("masterVolumeSettingKey"));
  EXPECT_TRUE(sound.soundEffectsAudioSource->Enabled());
  EXPECT_TRUE(sound.backgroundMusicAudioSource->Enabled());
}

TEST_F(SoundManagerTest, StoredSettingsAreLoadedAndSurviveARestart) {
  SoundManager& first = StartManager();
  first.SetSoundEffectsEnabled(false);
  first.SetMasterVolume(0.3f);
  // `first` belongs to the run that ends here and is not used again; `second` gets its values from
  // the stored preferences.
  Restart();
  SoundManager& second = StartManager();
  EXPECT_FALSE(second.GetSoundEffectsSetting());
  EXPECT_TRUE(second.GetBackgroundMusicSetting());
  EXPECT_FLOAT_EQ(second.GetMasterVolumeSetting(), 0.3f);
  EXPECT_FALSE(second.soundEffectsAudioSource->Enabled());
}

TEST_F(SoundManagerTest, EffectsStoredOffDropEveryRegisteredSoundSilently) {
  QFPlayerPrefs::SetPref("soundEffectsSettingKey", false);
  StartManager();
  Register("Hint", "hint");
  // Clears what the start and the registration wrote, so the zero below means that a dropped
  // request leaves no line, not even a refusal.
  logs.Clear();
  Play("Hint");
  Play("Hint", 1.0f, true);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(logs.Count(platform::LogLevel::Info), 0u);
}

TEST_F(SoundManagerTest, SoundAlwaysOnOverridesWhatIsStored) {
  QFPlayerPrefs::SetPref("soundEffectsSettingKey", false);
  QFPlayerPrefs::SetPref("backgroundMusicSettingKey", false);
  QFPlayerPrefs::SetPref("masterVolumeSettingKey", 0.2f);
  // The flag must be set before the manager wakes. It does more than mask the stored values:
  // effects and volume are written back as true and 1.0 over false and 0.2.
  SoundManager& sound = StartManager([](SoundManager& m) { m.soundAlwaysOn = true; });
  EXPECT_TRUE(sound.GetSoundEffectsSetting());
  EXPECT_TRUE(sound.GetBackgroundMusicSetting());
  EXPECT_FLOAT_EQ(sound.GetMasterVolumeSetting(), 1.0f);
  // The fallbacks, false and 0.0, differ from the expected values, so a missing key would fail
  // here too.
  EXPECT_TRUE(QFPlayerPrefs::GetPref("soundEffectsSettingKey", false));
  EXPECT_FLOAT_EQ(QFPlayerPrefs::GetPref("masterVolumeSettingKey", 0.0f), 1.0f);
}

TEST_F(SoundManagerTest, OneShotsPlayAtTheirVolumeTimesTheMasterVolume) {
  SoundManager& sound = StartManager();
  Register("Hint", "hint");
  sound.SetMasterVolume(0.8f);
  Play("Hint", 0.5f);
  ASSERT_EQ(Played(), std::vector<std::string>{"hint"});
  // 0.5 for the clip times 0.8 for the master gives 0.4.
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.4f);
  EXPECT_FALSE(LastPlay().loop);
  Play("Hint");
  EXPECT_EQ(Sounding(), 2);  // one-shots overlap on the one effects source
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "play \"hint\""));
}

TEST_F(SoundManagerTest, ADelayedShotIsDroppedWhenEffectsGoOffMeanwhile) {
  SoundManager& sound = StartManager();
  Register("Win", "win");
  // 0.6 s is 36 frames. Effects go off after 30, and 12 more pass the due time without a sound, so
  // an accepted request can still be dropped.
  Play("Win", 1.0f, false, 0.6f);
  Step(30);  // 0.5 s
  EXPECT_TRUE(Played().empty());
  sound.SetSoundEffectsEnabled(false);
  Step(12);
  EXPECT_TRUE(Played().empty());

  sound.SetSoundEffectsEnabled(true);
  // A new request, counted afresh: 35 frames are one short, 37 are past it. The single clip also
  // shows that the dropped shot does not come back.
  Play("Win", 1.0f, false, 0.6f);
  Step(35);
  EXPECT_TRUE(Played().empty());
  Step(2);
  EXPECT_EQ(Played(), std::vector<std::string>{"win"});
}

TEST_F(SoundManagerTest, SwitchingEffectsOffCutsOneShotsAtOnceAndLoopsATenthLater) {
  SoundManager& sound = StartManager();
  Register("Magic", "magic");
  Register("Hint", "hint");
  Play("Hint");
  Play("Magic", 1.0f, true);
  ASSERT_EQ(sound.loopingSoundsAudioSources.size(), 1u);
  // Taken now because the switch-off empties the list; the handle turns false once the object is
  // destroyed.
  platform::Handle<platform::SceneObject> loopHolder = sound.loopingSoundsAudioSources[0]->GetSceneObject();
  sound.SetSoundEffectsEnabled(false);
  EXPECT_TRUE(sound.loopingSoundsAudioSources.empty());
  EXPECT_EQ(Sounding(), 1);  // the loop rings on for a tenth of a second
  // A tenth of a second is 6 frames: after 5 the holder still exists, after 7 it is gone.
  Step(5);
  EXPECT_TRUE(loopHolder);
  Step(2);
  EXPECT_FALSE(loopHolder);
  EXPECT_EQ(Sounding(), 0);
  logs.Clear();
  // With effects off, a stop leaves no line; with them on, an unknown sound is logged as "Can't
  // stop".
  Stop("Magic");
  EXPECT_EQ(logs.Count(platform::LogLevel::Info), 0u);
}

TEST_F(SoundManagerTest, LoopingSoundsOneSourceEachReusedWhenIdle) {
  SoundManager& sound = StartManager();
  Register("Magic", "magic");
  Register("Undo", "undo");
  Play("Magic", 0.5f, true);
  Play("Magic", 1.0f, true);  // already there: neither restarted nor louder
  EXPECT_EQ(sound.loopingSoundsAudioSources.size(), 1u);
  EXPECT_EQ(Played().size(), 1u);
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.5f);
  EXPECT_TRUE(LastPlay().loop);

  Play("Undo", 1.0f, true);
  EXPECT_EQ(sound.loopingSoundsAudioSources.size(), 2u);
  Stop("Magic");
  EXPECT_EQ(sound.loopingSoundsAudioSources.size(), 1u);
  EXPECT_EQ(Sounding(), 1);
  Stop("Magic");  // nothing left to stop
  EXPECT_EQ(Sounding(), 1);

  // An idle looping source is taken again before a new one is made.
  platform::AudioSource* undo = sound.loopingSoundsAudioSources[0];
  // Stopped directly, not over the bus, so the source stays on the manager's list, idle. A Stop
  // message would have taken it off.
  undo->Stop();
  Play("Magic", 1.0f, true);
  ASSERT_EQ(sound.loopingSoundsAudioSources.size(), 1u);
  EXPECT_EQ(sound.loopingSoundsAudioSources[0], undo);
  EXPECT_EQ(undo->Clip()->name, "magic");
}

TEST_F(SoundManagerTest, ALaterMasterVolumeLeavesRunningLoopsAlone) {
  SoundManager& sound = StartManager();
  Register("Magic", "magic");
  Play("Magic", 1.0f, true);
  sound.SetMasterVolume(0.25f);
  // The volume was fixed at the start as 1.0 times 1.0; following the new master volume would give
  // 0.25.
  EXPECT_FLOAT_EQ(sound.loopingSoundsAudioSources[0]->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, RegistrationKeepsTheFirstClipAndLogsTheRest) {
  SoundManager& sound = StartManager();
  Register("Click", "button_push");
  Register("Click", "win");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Audio clip Click already registered"));
  Play("Click");
  EXPECT_EQ(LastPlay().clip, "button_push");

  Register("Gone", "no_such_clip");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Audio clip Gone not found at no_such_clip"));
  Play("Gone");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Can't play Gone, clip not registered"));
  Stop("Gone");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "Can't stop Gone sound not found."));
  Play("Gone", 1.0f, true);
  EXPECT_EQ(Played().size(), 1u);
  // Click alone: neither its second clip nor the missing one for Gone added an entry.
  EXPECT_EQ(sound.audioClipDictionary->size(), 1u);

  // A feature the build lacks fails loudly; the request's bus logs it.
  manager->soundBus->Publish(SoundChannel::RegisterSoundClip("Msg", "msg", "NoSuchFeature"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, "Feature NoSuchFeature missing from build"));
}

TEST_F(SoundManagerTest, SettingsMessagesOfTheMasterBus) {
  SoundManager& sound = StartManager();
  IEventBus& bus = EventBus::Instance();
  // Effects are on and music is off when ToggleAllSounds arrives. It flips each setting by itself
  // instead of setting both alike, so effects go off and music comes on; the two single toggles
  // then swap them back.
  bus.Publish(SoundChannel::SetBackgroundMusicSetting(false));
  bus.Publish(SoundChannel::ToggleAllSounds());
  EXPECT_FALSE(sound.GetSoundEffectsSetting());
  EXPECT_TRUE(sound.GetBackgroundMusicSetting());
  bus.Publish(SoundChannel::ToggleSoundEffects());
  bus.Publish(SoundChannel::ToggleBackgroundMusic());
  EXPECT_TRUE(sound.GetSoundEffectsSetting());
  EXPECT_FALSE(sound.GetBackgroundMusicSetting());
  EXPECT_FALSE(sound.backgroundMusicAudioSource->Enabled());
  bus.Publish(SoundChannel::SetSoundEffectsSetting(false));
  bus.Publish(SoundChannel::SetMasterVolumeSetting(0.6f));
  EXPECT_FALSE(sound.GetSoundEffectsSetting());
  EXPECT_FLOAT_EQ(QFPlayerPrefs::GetPref("masterVolumeSettingKey", 0.0f), 0.6f);
}

TEST_F(SoundManagerTest, CallersLateOrEarlyReceiveTheManager) {
  SoundManager* early = nullptr;
  SoundManager* late = nullptr;
  ListenerOwner earlyOwner, lateOwner;
  // Added before any manager exists, this listener is called once the manager announces itself.
  // The one added after the start gets its answer without a further publish.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
      &earlyOwner, [&](StickyChannel::ProviderRequestAsync<SoundManager>& e) { early = e.Instance(); });
  SoundManager& sound = StartManager();
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SoundManager>>(
      &lateOwner, [&](StickyChannel::ProviderRequestAsync<SoundManager>& e) { late = e.Instance(); });
  EXPECT_EQ(early, &sound);
  EXPECT_EQ(late, &sound);
}

}  // namespace
}  // namespace Quenfold
