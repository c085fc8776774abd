#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/audio/audio_player.h"
#include "platform/system/log_sink.h"

namespace {

extern "C" void SoundLibraryLine(const char*, int, const char*, int error, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string line = std::string("Sound library: ") + text;
  if (error != 0) line += std::string(": ") + std::strerror(error < 0 ? -error : error);
  platform::LogSink::Write(platform::LogLevel::Info, line);
}

// The sound library SDL plays through on Linux writes its complaints (no sound card, no default
// device) straight to stderr; they go to the log instead, as information lines. The library stays
// loaded, as SDL keeps it.
void SoundLibraryLinesToTheLog() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return;  // SDL plays through another one
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&SoundLibraryLine);
}

}  // namespace

namespace platform {

SdlAudioBackend::~SdlAudioBackend() { Stop(); }

bool SdlAudioBackend::Start(AudioPlayer& player) {
  if (device_ != 0) return true;
  if (const char* test = std::getenv("QF_TEST"); test != nullptr && *test != '\0') return false;
  SoundLibraryLinesToTheLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogSink::Write(LogLevel::Warning, std::string("Audio stays silent: ") + SDL_GetError());
    return false;
  }
  player_ = &player;
  SDL_AudioSpec want{};
  want.freq = AudioPlayer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioPlayer::kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to the device's own format behind the callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    LogSink::Write(LogLevel::Warning, std::string("Audio stays silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    player_ = nullptr;
    return false;
  }
  bufferFrames_ = have.samples;
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  LogSink::Write(LogLevel::Info, "Audio through " + std::string(driver ? driver : "?") + ": " +
                                     std::to_string(bufferFrames_) + " frames a buffer at " + std::to_string(sampleRate_) +
                                     " Hz, about " + std::to_string(static_cast<int>(Latency() * 1000.0f + 0.5f)) +
                                     " ms from request to sound");
  return true;
}

void SdlAudioBackend::Stop() {
  if (device_ == 0) return;
  // Closing waits for a running callback, so the player is not touched after this.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  player_ = nullptr;
}

float SdlAudioBackend::Latency() const {
  // A request waits for the next buffer, which then plays out of the device's own buffer.
  return sampleRate_ > 0 ? 2.0f * static_cast<float>(bufferFrames_) / static_cast<float>(sampleRate_) : 0.0f;
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioPlayer::kChannels);
  backend->player_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
