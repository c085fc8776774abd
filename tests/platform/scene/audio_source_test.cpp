/*
 * Checks how an audio source starts and ends voices, with a recording backend in place of real
 * output. Each test drives the one source made by the fixture, then compares the engine's voice
 * count, the source's own playing state or the requests the backend noted. Clip lengths matter
 * only where a test steps frames; elsewhere no time passes, so no voice can run out by itself.
 */
#include "platform/scene/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioRequest;

std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
  // The cast cuts to a whole number before doubling, so the count of values is always even.
  return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2, 0.1f));
}

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<platform::RecordingAudioBackend>();
    // Taken before the move, which leaves the local pointer empty; the engine owns the backend
    // from then on.
    record = backend.get();
    engine().Audio().SetBackend(std::move(backend));
    source = platform::SceneObject::Create("Speaker")->AddComponent<platform::AudioSource>();
  }
  platform::RecordingAudioBackend* record = nullptr;
  platform::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndStopCutsThemAll) {
  source->SetVolume(0.5f);
  source->PlayOneShot(Clip("a", 1.0f), 0.8f);
  source->PlayOneShot(Clip("b", 1.0f));
  EXPECT_EQ(engine().Audio().VoiceCount(), 2);
  ASSERT_EQ(record->Requests().size(), 2u);
  // Source volume times shot volume: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(record->Requests()[0].volume, 0.4f);
  EXPECT_FALSE(source->IsPlaying());  // one-shots are not the source's own clip
  source->Stop();
  EXPECT_EQ(engine().Audio().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, OwnClipLoopsUntilStoppedAndRestartsOnPlay) {
  source->SetClip(Clip("loop", 0.1f));
  source->SetLoop(true);
  source->Play();
  Step(30);  // half a second of a 0.1 s clip
  EXPECT_TRUE(source->IsPlaying());
  source->Play();  // restarts: still one voice
  EXPECT_EQ(engine().Audio().VoiceCount(), 1);
  source->SetLoop(false);
  source->Play();
  // At 60 steps a second, 7 steps are about 0.117 s, just past the clip's 0.1 s.
  Step(7);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
  source->SetClip(Clip("loop", 0.1f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip("shot", 1.0f));
  source->SetEnabled(false);
  EXPECT_EQ(engine().Audio().VoiceCount(), 0);
  source->Play();
  source->PlayOneShot(Clip("shot", 1.0f));
  EXPECT_EQ(engine().Audio().VoiceCount(), 0);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "disabled audio source"));

  source->SetEnabled(true);
  source->Play();
  // The clip still loops, so only the destroy can end its voice.
  platform::SceneObject::Destroy(source->GetSceneObject());
  Step();
  EXPECT_EQ(engine().Audio().VoiceCount(), 0);
}

}  // namespace
