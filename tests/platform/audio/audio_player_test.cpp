#include "platform/audio/audio_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/system/log_sink.h"

namespace {

using platform::AudioPlayer;

constexpr float kFrame = 1.0f / 60.0f;

// Stereo samples of one constant value, `seconds` long.
std::vector<float> Constant(float value, float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * AudioPlayer::kSampleRate) * 2, value);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) audio.Update(kFrame);
  }
  platform::LogSink::Capture logs;
  AudioPlayer audio;
};

TEST_F(AudioPlayerTest, StaysSilentUnderTests) {
  ::setenv("QF_TEST", "1", 1);
  EXPECT_FALSE(audio.SetBackend(std::make_unique<platform::SdlAudioBackend>()));
  EXPECT_TRUE(audio.IsSilent());
  // The null backend that took its place still keeps time.
  audio.AddClip("click", Constant(0.5f, 0.1f));
  const auto voice = audio.Play("click");
  Frames(7);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioPlayerTest, DelaysAndLengthsRunOnTheFrameClock) {
  audio.AddClip("click", Constant(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(audio.ClipLength("click"), 0.5f);
  const auto once = audio.Play("click", 1.0f, false, 0.25f);
  const auto looped = audio.Play("click", 1.0f, true);
  Frames(44);  // 0.733 s: the delayed one still sounds
  EXPECT_TRUE(audio.IsPlaying(once));
  Frames(2);  // 0.767 s: past 0.25 + 0.5
  EXPECT_FALSE(audio.IsPlaying(once));
  Frames(120);
  EXPECT_TRUE(audio.IsPlaying(looped));
  audio.Stop(looped);
  EXPECT_EQ(audio.VoiceCount(), 0);
  EXPECT_EQ(audio.Play("missing"), 0u);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "missing"));
}

TEST_F(AudioPlayerTest, MixesWithVolumeLoopsAndClipping) {
  audio.AddClip("tone", {0.5f, -0.5f, 0.5f, -0.5f});  // two frames
  audio.AddClip("loud", Constant(0.8f, 0.1f));
  audio.Play("tone", 0.5f, true);
  std::vector<float> out(10);
  audio.Mix(out.data(), 5);
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], i % 2 == 0 ? 0.25f : -0.25f);

  audio.StopAll();
  audio.SetMasterVolume(2.0f);  // clamped to 1
  audio.Play("loud");
  audio.Play("loud");
  audio.Mix(out.data(), 5);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.6 clipped

  // A delay shows as leading silence within one mix.
  audio.StopAll();
  audio.Play("loud", 1.0f, false, 2.0f / AudioPlayer::kSampleRate);
  audio.Mix(out.data(), 5);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_FLOAT_EQ(out[4], 0.8f);
}

// A voice nobody hears (zero volume, a muted player, a delay past the buffer) adds nothing to a
// mix, yet moves on as one that sounds: it ends after its delay and its length either way.
TEST_F(AudioPlayerTest, VoicesThatDoNotSoundStillMoveOnInAMix) {
  audio.AddClip("short", Constant(0.5f, 0.01f));  // 441 frames
  std::vector<float> out(2 * 300);
  struct Case {
    float volume, master, delaySeconds;
    int buffersUntilGone;  // of 300 frames
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f, 2},
      {1.0f, 0.0f, 0.0f, 2},
      {0.0f, 1.0f, 600.0f / AudioPlayer::kSampleRate, 4},  // 600 + 441 frames
  };
  for (const Case& c : cases) {
    audio.SetMasterVolume(c.master);
    const auto voice = audio.Play("short", c.volume, false, c.delaySeconds);
    for (int i = 0; i < c.buffersUntilGone; ++i) {
      EXPECT_TRUE(audio.IsPlaying(voice)) << i;
      std::fill(out.begin(), out.end(), 9.0f);
      audio.Mix(out.data(), 300);
      for (float sample : out) ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_FALSE(audio.IsPlaying(voice));
  }
  // And the null backend, which mixes nothing, ends them on the frame clock as well.
  audio.SetMasterVolume(1.0f);
  const auto heard = audio.Play("short", 1.0f, false, 0.5f);
  Frames(30);
  EXPECT_TRUE(audio.IsPlaying(heard));
  Frames(2);  // 0.533 s: past 0.5 + 0.01
  EXPECT_FALSE(audio.IsPlaying(heard));
}

TEST_F(AudioPlayerTest, LoadsWavFilesIntoItsFormat) {
  // 0.1 s of 8-bit mono at 22050 Hz.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qf-audio-test.wav";
  {
    const std::uint32_t rate = 22050, frames = 2205;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(frames);
    for (std::uint32_t i = 0; i < frames; ++i) out.put(static_cast<char>(192));
  }
  ASSERT_TRUE(audio.LoadClip("beep", file.string()));
  EXPECT_NEAR(audio.ClipLength("beep"), 0.1f, 0.002f);
  std::vector<float> out(2);
  audio.Play("beep");
  audio.Mix(out.data(), 1);
  EXPECT_NEAR(out[0], 0.5f, 0.02f);
  EXPECT_NEAR(out[1], 0.5f, 0.02f);
  std::filesystem::remove(file);

  EXPECT_FALSE(audio.LoadClip("none", (std::filesystem::temp_directory_path() / "qf-no-such.wav").string()));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1u);
}

}  // namespace

namespace {

// A queued sound can be taken back: a stopped voice is silent from the next buffer on, whether
// it was still waiting for its delay or already sounding.
TEST_F(AudioPlayerTest, StoppedVoicesFallSilentAtTheNextBuffer) {
  audio.AddClip("hum", Constant(0.5f, 1.0f));
  std::vector<float> out(2 * 64);
  const auto waiting = audio.Play("hum", 1.0f, false, 0.5f);
  const auto sounding = audio.Play("hum", 0.5f);
  audio.Mix(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  audio.Stop(sounding);
  audio.Stop(waiting);
  audio.Mix(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[127], 0.0f);
  EXPECT_EQ(audio.VoiceCount(), 0);
}

TEST_F(AudioPlayerTest, ARecordingBackendHearsEveryRequest) {
  auto recording = std::make_unique<platform::RecordingAudioBackend>();
  platform::RecordingAudioBackend* record = recording.get();
  ASSERT_TRUE(audio.SetBackend(std::move(recording)));
  EXPECT_TRUE(audio.IsSilent());
  audio.AddClip("tick", Constant(0.1f, 0.1f));
  const auto loop = audio.Play("tick", 0.4f, true, 0.2f);
  audio.Play("unknown");
  audio.Stop(loop);
  audio.Stop(loop);  // already gone: nothing more to tell
  using Kind = platform::AudioRequest::Kind;
  ASSERT_EQ(record->Requests().size(), 2u);
  const platform::AudioRequest& play = record->Requests()[0];
  EXPECT_EQ(play.kind, Kind::Play);
  EXPECT_EQ(play.clip, "tick");
  EXPECT_FLOAT_EQ(play.volume, 0.4f);
  EXPECT_TRUE(play.loop);
  EXPECT_FLOAT_EQ(play.delay, 0.2f);
  EXPECT_EQ(record->Requests()[1].kind, Kind::Stop);
  EXPECT_EQ(record->Requests()[1].voice, loop);
}

// The device's thread mixes while the main thread starts and stops voices and reloads clips.
TEST_F(AudioPlayerTest, MixingOnAnotherThreadWhileRequestsArrive) {
  audio.AddClip("a", Constant(0.1f, 0.01f));
  std::atomic<bool> done{false};
  std::atomic<int> requests{0};
  std::thread device([&] {
    std::vector<float> out(2 * 256);
    while (!done.load()) {
      const int seen = requests.load();
      audio.Mix(out.data(), 256);
      // A device mixes once per period: mixing again at once could keep the lock from the main
      // thread for minutes on a loaded machine.
      while (requests.load() == seen && !done.load()) std::this_thread::yield();
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const auto v = audio.Play("a", 1.0f, i % 3 == 0);
    if (i % 2 == 0) audio.Stop(v);
    if (i % 100 == 0) audio.AddClip("a", Constant(0.2f, 0.01f));  // voices keep the old clip
    ++requests;
  }
  audio.StopAll();
  done.store(true);
  device.join();
  EXPECT_EQ(audio.VoiceCount(), 0);
}

}  // namespace
