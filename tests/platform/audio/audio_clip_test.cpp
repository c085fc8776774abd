/*
 * Compares the player's clips with SDL's own conversion of the same WAV file, in length, in the
 * frame a voice ends on, and in samples. ConvertedBySdl gives the reference and
 * ExpectLengthOfConversion holds the player against it. One test feeds it files made by WriteWav
 * in many formats, the other the .wav files under the sounds directory. Samples() is asked for
 * last, so the length and the playback are checked before the test itself requests any samples.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "qf_build_paths.h"

namespace {

using platform::AudioClip;

// The file's samples as SDL converts them to the player's format, the whole file at once.
std::vector<float> ConvertedBySdl(const std::filesystem::path& file) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // A file that cannot be loaded gives an empty result, which the caller reports as a failure.
  if (SDL_LoadWAV(file.string().c_str(), &wav, &data, &length) == nullptr) return {};
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, AudioClip::kChannels,
                    AudioClip::kSampleRate);
  // SDL converts in place, so the buffer needs room for the largest stage of the conversion and
  // not only for the source bytes.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  // len_cvt only counts after a conversion has run; without one the source length stands. The
  // division drops bytes that do not fill a float.
  std::vector<float> samples(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  // Drops a last frame that lacks a channel, so that size / kChannels is an exact frame count.
  samples.resize(samples.size() - samples.size() % AudioClip::kChannels);
  return samples;
}

struct Format {
  std::uint32_t rate;
  std::uint16_t channels;
  std::uint16_t bits;
  bool isFloat;
  std::uint32_t frames;
  std::uint32_t extraBytes;  // a torn last frame
};

void WriteWav(const std::filesystem::path& file, const Format& f) {
  const std::uint16_t block = static_cast<std::uint16_t>(f.channels * f.bits / 8);
  // 1000 stereo 16-bit frames and one extra byte make 1000 * 4 + 1 = 4001 bytes, so the data ends
  // inside a frame.
  const std::uint32_t bytes = f.frames * block + f.extraBytes;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size includes the pad byte that an odd data chunk needs, while the data size below
  // leaves it out: 4001 bytes give 36 + 4001 + 1 = 4038.
  u32(36 + bytes + bytes % 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  // The WAV format tags: 3 is IEEE float, 1 is integer PCM.
  u16(f.isFloat ? 3 : 1);
  u16(f.channels);
  u32(f.rate);
  u32(f.rate * block);
  u16(block);
  u16(f.bits);
  out.write("data", 4);
  u32(bytes);
  // A ramp, not silence: a float ramp stays within [-1, 1] as bytes of small numbers.
  for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(f.isFloat && i % 4 == 3 ? 0x3c : i * 37));
  if (bytes % 2 != 0) out.put(0);
}

// The clip's length comes before its samples, which a game without a sound device never
// converts: it must be the length the conversion gives, and a voice must end on that frame.
void ExpectLengthOfConversion(const std::filesystem::path& file) {
  const std::vector<float> converted = ConvertedBySdl(file);
  // A failed ASSERT leaves only this helper, so the caller's loop goes on to its next file.
  ASSERT_FALSE(converted.empty()) << file;
  platform::AudioPlayer audio;  // the null backend
  ASSERT_TRUE(audio.LoadClip("clip", file.string())) << file;
  const std::shared_ptr<const AudioClip> clip = audio.Clip("clip");
  const int frames = static_cast<int>(converted.size() / AudioClip::kChannels);
  EXPECT_EQ(clip->Frames(), frames) << file;
  EXPECT_FLOAT_EQ(audio.ClipLength("clip"), static_cast<float>(frames) / AudioClip::kSampleRate) << file;

  const auto voice = audio.Play("clip");
  // Stops one frame short of the end: a length one frame too small fails the next check, one frame
  // too large fails the check after it.
  audio.Advance(frames - 1);
  EXPECT_TRUE(audio.IsPlaying(voice)) << file;
  audio.Advance(1);
  EXPECT_FALSE(audio.IsPlaying(voice)) << file;

  // Asked for, the samples are those of the conversion.
  EXPECT_EQ(clip->Samples(), converted) << file;
}

TEST(AudioClipTest, WavLengthsAreThoseOfTheConversion) {
  const Format formats[] = {
      {22050, 1, 16, false, 4410, 0},  // as the game's own sounds
      {22050, 1, 8, false, 2205, 0},   {11025, 2, 16, false, 1001, 0}, {44100, 2, 16, false, 1001, 0},
      {44100, 1, 32, true, 441, 0},    {14700, 6, 32, false, 700, 0},  {8000, 1, 16, false, 999, 0},
      {48000, 2, 16, false, 4800, 0},  {32000, 1, 8, false, 3201, 0},  {88200, 2, 32, true, 1000, 0},
      {22050, 2, 16, false, 1000, 1},  {44100, 1, 16, false, 1, 0},    {48000, 1, 16, false, 1001, 1},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qf-audio-clip-test.wav";
  for (const Format& f : formats) {
    SCOPED_TRACE(std::to_string(f.rate) + " Hz, " + std::to_string(f.channels) + " channels, " +
                 std::to_string(f.bits) + " bits, " + std::to_string(f.frames) + " frames");
    // Each round overwrites the same file; the stream closes when WriteWav returns, so the data is
    // complete before it is loaded.
    WriteWav(file, f);
    ExpectLengthOfConversion(file);
  }
  std::filesystem::remove(file);
}

TEST(AudioClipTest, ShippedSoundLengthsAreThoseOfTheConversion) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(QF_RESOURCES_DIR) / "sounds")) {
    if (entry.path().extension() != ".wav") continue;
    ExpectLengthOfConversion(entry.path());
    ++files;
  }
  // Without this, a directory holding no .wav files would pass with nothing checked.
  EXPECT_GT(files, 0);
}

}  // namespace
