#include "platform/audio/audio_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_TRUE(audio.IsSilent());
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
