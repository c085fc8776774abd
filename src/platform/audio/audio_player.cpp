/*
 * Keeps named clips and a list of voices, and moves those voices on by whichever backend is
 * installed. Play and the stop calls edit the voice list under the mutex, then report a request to
 * the backend after unlocking. The backend answers with time: Mix fills a buffer with samples,
 * while AdvanceVoices only counts frames, and both end in DropFinished. Both paths must move a
 * voice equally far for the same frame count.
 */
#include "platform/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/system/log_sink.h"

namespace platform {

namespace {

// NaN and infinities become 0, as std::clamp would let a NaN through into the mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// Starting with a null backend keeps backend_ non-null, which the other methods rely on when they
// call through it unchecked.
AudioPlayer::AudioPlayer() : backend_(std::make_unique<NullAudioBackend>()) { backend_->Start(*this); }

AudioPlayer::~AudioPlayer() { backend_->Stop(); }

bool AudioPlayer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend is gone before the new one starts, so two never move the same voices. The
  // voices themselves stay and carry on from their positions.
  backend_->Stop();
  backend_.reset();
  // A device may call Mix from inside Start, before backend_ is set again; Mix therefore must not
  // use backend_.
  bool started = backend != nullptr && backend->Start(*this);
  if (!started) {
    backend = std::make_unique<NullAudioBackend>();
    backend->Start(*this);
  }
  backend_ = std::move(backend);
  return started;
}

bool AudioPlayer::IsSilent() const { return backend_->IsSilent(); }

bool AudioPlayer::LoadClip(std::string name, const std::string& wavPath) {
  std::shared_ptr<const AudioClip> clip = AudioClip::LoadWav(name, wavPath);
  if (!clip) return false;
  // A device converts while loading, as a first play mid-round should not.
  if (!backend_->IsSilent()) clip->Samples();
  Keep(std::move(clip));
  return true;
}

void AudioPlayer::AddClip(std::string name, std::vector<float> samples) {
  Keep(AudioClip::FromSamples(std::move(name), std::move(samples)));
}

void AudioPlayer::Keep(std::shared_ptr<const AudioClip> clip) {
  // A voice keeps the clip it started with when the name is loaded again.
  for (auto& c : clips_) {
    if (c->name == clip->name) {
      c = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioPlayer::Clip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

bool AudioPlayer::HasClip(std::string_view name) const { return Clip(name) != nullptr; }

float AudioPlayer::ClipLength(std::string_view name) const {
  std::shared_ptr<const AudioClip> c = Clip(name);
  return c ? c->Length() : 0.0f;
}

AudioPlayer::VoiceId AudioPlayer::Play(std::string_view clip, float volume, bool loop, float delay) {
  std::shared_ptr<const AudioClip> c = Clip(clip);
  if (c == nullptr) {
    LogSink::Write(LogLevel::Warning, "No sound clip named " + std::string(clip));
    return 0;
  }
  return Play(std::move(c), volume, loop, delay);
}

AudioPlayer::VoiceId AudioPlayer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float delay) {
  if (clip == nullptr) return 0;
  // A device mixes on its own thread: the samples are converted here rather than there.
  if (!backend_->IsSilent()) clip->Samples();
  const double delaySeconds = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0;
  // Filled before the clip is moved into the voice below, since it reads the clip's name.
  AudioRequest request{AudioRequest::Kind::Play, 0, clip->name, Clamp01(volume), loop, static_cast<float>(delaySeconds)};
  {
    std::lock_guard lock(mutex_);
    request.voice = nextId_++;
    // The delay is kept in whole frames: 0.5 s at 44100 Hz waits 22050.
    voices_.push_back(Voice{request.voice, std::move(clip), request.volume, loop,
                            static_cast<std::int64_t>(std::llround(delaySeconds * kSampleRate)), 0});
    NoteVoiceCount();
  }
  backend_->Record(request);
  return request.voice;
}

AudioPlayer::Voice* AudioPlayer::FindVoice(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const AudioPlayer::Voice* AudioPlayer::FindVoice(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void AudioPlayer::Stop(VoiceId voice) {
  std::shared_ptr<const AudioClip> stopped;  // released outside the lock
  {
    std::lock_guard lock(mutex_);
    Voice* v = FindVoice(voice);
    if (v == nullptr) return;
    // Taking the clip out first keeps the erase from freeing it under the lock and leaves its name
    // for the request.
    stopped = std::move(v->clip);
    std::erase_if(voices_, [voice](const Voice& each) { return each.id == voice; });
    NoteVoiceCount();
  }
  backend_->Record(AudioRequest{AudioRequest::Kind::Stop, voice, stopped->name, 0.0f, false, 0.0f});
}

void AudioPlayer::StopAll() {
  std::vector<Voice> stopped;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the list in one step, so requests are recorded and clips released without
    // holding up the mixing thread.
    stopped.swap(voices_);
    NoteVoiceCount();
  }
  for (const Voice& v : stopped)
    backend_->Record(AudioRequest{AudioRequest::Kind::Stop, v.id, v.clip->name, 0.0f, false, 0.0f});
}

bool AudioPlayer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return FindVoice(voice) != nullptr;
}

void AudioPlayer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->volume = Clamp01(volume);
}

void AudioPlayer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = Clamp01(volume);
}

float AudioPlayer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

int AudioPlayer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioPlayer::Update(float dt) { backend_->Advance(dt); }

// With a delay of 700 frames and buffers of 512, the first call answers 512 and the second 188, so
// the clip starts at frame 188 of the second buffer.
std::int64_t AudioPlayer::Wait(Voice& v, int frames) {
  if (v.delayFrames <= 0) return 0;
  const std::int64_t wait = std::min<std::int64_t>(v.delayFrames, frames);
  v.delayFrames -= wait;
  return wait;
}

void AudioPlayer::Play(Voice& v, std::int64_t from, int frames, float gain, float* out) {
  const int clipFrames = v.clip->Frames();
  const float* samples = out != nullptr ? v.clip->Samples().data() : nullptr;
  std::int64_t frame = from;
  // An empty clip would give runs of 0 frames, and a looping one would never leave this loop.
  while (frame < frames && clipFrames > 0) {
    if (v.position >= clipFrames) {
      if (!v.loop) break;
      v.position = 0;
    }
    // Each run stops at the buffer's or the clip's end. A looping clip of 300 frames at position
    // 200 fills 512 as 100, 300 and 112.
    const std::int64_t run = std::min<std::int64_t>(frames - frame, clipFrames - v.position);
    if (out != nullptr) {
      float* dst = out + frame * kChannels;
      const float* src = samples + v.position * kChannels;
      for (std::int64_t i = 0; i < run * kChannels; ++i) dst[i] += src[i] * gain;
    }
    frame += run;
    v.position += run;
  }
}

void AudioPlayer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
  // Cleared before the early return, because voices add to what is there and a buffer without
  // voices must still be silence.
  std::fill(out, out + samples, 0.0f);
  if (voiceCount_.load(std::memory_order_relaxed) == 0) return;
  std::lock_guard lock(mutex_);
  bool sounded = false;
  for (Voice& v : voices_) {
    const std::int64_t from = Wait(v, frames);
    const float gain = v.volume * master_;
    // A voice whose delay covers the whole buffer has from equal to frames and adds nothing.
    const bool sounds = gain != 0.0f && from < frames;
    Play(v, from, frames, gain, sounds ? out : nullptr);
    sounded = sounded || sounds;
  }
  // Only a sum of voices can leave the range.
  if (sounded) {
    for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
  DropFinished();
}

void AudioPlayer::AdvanceVoices(int frames) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const std::int64_t from = Wait(v, frames);
    if (v.loop) {
      // A looping voice only needs its place in the clip.
      const int clipFrames = v.clip->Frames();
      // Lands where Play's wrapping would: position 200 plus 512 frames in a clip of 300 is 712,
      // which leaves 112. The test avoids a remainder by zero.
      if (clipFrames > 0) v.position = (v.position + (frames - from)) % clipFrames;
    } else {
      v.position = std::min<std::int64_t>(v.position + (frames - from), v.clip->Frames());
    }
  }
  DropFinished();
}

// Call with mutex_ held.
void AudioPlayer::DropFinished() {
  // Dropping a voice may free its clip here when the main thread has let go of it; clips are
  // small, so that is cheaper than handing them back.
  std::erase_if(voices_, [](const Voice& v) {
    // The delay is tested too, or an empty clip would be dropped while still waiting. Looping
    // voices stay until stopped.
    return v.delayFrames <= 0 && !v.loop && (v.position >= v.clip->Frames());
  });
  NoteVoiceCount();
}

}  // namespace platform
