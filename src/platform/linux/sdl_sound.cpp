#include "platform/linux/sdl_sound.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace veltra {

namespace {

// A short device buffer keeps the gap between two words of a sentence short.
constexpr Uint16 kDeviceSamples = 512;
// How much longer than its recording a wait may last before the device counts as stuck.
constexpr Uint32 kStuckMarginMs = 2000;
// Silence after which the device is let go; a sentence's words come much closer together.
constexpr Uint32 kIdleReleaseMs = 2000;
// How often a wait that may be cut asks whether it is.
constexpr Uint32 kCutCheckMs = 5;
// A device that keeps failing is tried less and less often, down to once in this time.
constexpr int kLongestRetryMs = 60000;

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints eight lines of its own at every open that finds no card; the panel says the
// failure once instead. libasound is SDL's to load: the handler is set in the library SDL
// uses, without the panel linking it.
void quiet_alsa_messages() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA, no messages; it stays loaded, as the handler is its
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(say_nothing);
}

// SDL's event subsystem, which audio brings up, turns SIGINT and SIGTERM into a quit event
// when they are at their default. Only a window reads those events; without one (the finder)
// the signals would be swallowed, so sound leaves the signal handling as it found it.
bool init_audio_keeping_signals() {
  struct sigaction old_int {};
  struct sigaction old_term {};
  sigaction(SIGINT, nullptr, &old_int);
  sigaction(SIGTERM, nullptr, &old_term);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  return ok;
}

}  // namespace

struct SdlSound::Impl {
  enum class Device { untried, open, failed };
  Device state = Device::untried;
  int retry_ms = 0;         // after a first failed open, how long until the next try
  int next_retry_ms = 0;    // after the last one
  Uint32 failed_at_ms = 0;  // when the last open failed
  bool failure_reported = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec spec{};
  SDL_AudioSpec kept_spec{};  // the format the cached recordings are in
  int bytes_per_second = 0;
  Uint32 busy_until_ms = 0;   // when the last recording queued ends
  bool started_only = false;  // the last recording was started, not waited for: cut it off
  // A recording in the device's format, with what identifies the file it was read from: a
  // voice made anew while the panel runs replaces the files, and is then read again.
  struct Recording {
    std::vector<Uint8> samples;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
  };
  std::map<std::string, Recording> decoded;  // by path

  ~Impl() { close_device(); }

  void close_device() {
    if (device) {
      SDL_CloseAudioDevice(device);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = 0;
  }

  // One line on stderr per spell without sound, not one per try.
  void report(const char* what) {
    if (failure_reported) return;
    std::fprintf(stderr, "%s: %s (%s); running without sound, trying again now and then\n",
                 program_invocation_short_name, what, SDL_GetError());
    failure_reported = true;
  }

  bool open_device() {
    // A device that went away (unplugged, sound server ended) is opened again, once.
    if (state == Device::open && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
      close_device();
      decoded.clear();
      state = Device::untried;
    }
    // A sound server that was not up yet at start-up is tried again now and then, so the
    // panel does not stay mute for the whole run.
    if (state == Device::failed &&
        SDL_TICKS_PASSED(SDL_GetTicks(), failed_at_ms + Uint32(next_retry_ms)))
      state = Device::untried;
    if (state != Device::untried) return state == Device::open;
    // Each failure in a row doubles the wait for the next try; a success starts it afresh.
    next_retry_ms = failure_reported
                        ? std::min(next_retry_ms * 2, std::max(retry_ms, kLongestRetryMs))
                        : retry_ms;
    state = Device::failed;
    failed_at_ms = SDL_GetTicks();
    quiet_alsa_messages();
    if (!init_audio_keeping_signals()) {
      report("no sound");
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kDeviceSamples;
    device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &spec,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
      report("no sound device");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    failure_reported = false;
    // Recordings are cached in the device's format; a device reopened differently needs new ones.
    if (!decoded.empty() && (spec.freq != kept_spec.freq || spec.format != kept_spec.format ||
                             spec.channels != kept_spec.channels))
      decoded.clear();
    kept_spec = spec;
    bytes_per_second = spec.freq * spec.channels * int(SDL_AUDIO_BITSIZE(spec.format) / 8);
    SDL_PauseAudioDevice(device, 0);
    state = Device::open;
    return true;
  }

  // The recording converted to the device's format; nullptr when it cannot be read.
  const std::vector<Uint8>* recording(const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return nullptr;
    auto found = decoded.find(path);
    if (found != decoded.end()) {
      const Recording& kept = found->second;
      if (kept.device == file.st_dev && kept.inode == file.st_ino && kept.size == file.st_size &&
          kept.modified.tv_sec == file.st_mtim.tv_sec &&
          kept.modified.tv_nsec == file.st_mtim.tv_nsec)
        return &kept.samples;
    }
    SDL_AudioSpec file_spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &file_spec, &samples, &length)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, file_spec.format, file_spec.channels, file_spec.freq, spec.format,
                          spec.channels, spec.freq) < 0) {
      SDL_FreeWAV(samples);
      return nullptr;
    }
    std::vector<Uint8> work(std::size_t(length) * std::size_t(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), samples, length);
    SDL_FreeWAV(samples);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && length > 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    work.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
    Recording& kept = decoded[path];
    kept = Recording{std::move(work), file.st_dev, file.st_ino, file.st_size, file.st_mtim};
    return &kept.samples;
  }

  Uint32 ms_of(std::size_t bytes) const {
    return Uint32(bytes * 1000 / std::size_t(bytes_per_second));
  }

  // Returns once no more than the device's next buffer of the queue is left: the recording's
  // tail is then being played, and a recording queued now follows its last sample without a
  // gap. (Waiting for the tail itself would leave that buffer's silence between two words.)
  // With cut, returns as soon as it is true, after dropping the queue.
  void wait_until_heard(const std::function<bool()>* cut) {
    const Uint32 tail = spec.size;
    const Uint32 deadline = SDL_GetTicks() + ms_of(SDL_GetQueuedAudioSize(device)) + kStuckMarginMs;
    for (Uint32 queued; (queued = SDL_GetQueuedAudioSize(device)) > tail;) {
      if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_PLAYING) return;
      if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return;
      if (cut && (*cut)()) {
        SDL_ClearQueuedAudio(device);
        busy_until_ms = SDL_GetTicks();
        return;
      }
      const Uint32 left_ms = ms_of(queued - tail);
      const Uint32 nap = left_ms > 3 ? left_ms - 2 : 1;
      SDL_Delay(cut && nap > kCutCheckMs ? kCutCheckMs : nap);
    }
  }

  bool play(const std::string& path, bool wait, const std::function<bool()>* cut) {
    if (!open_device()) return false;
    const std::vector<Uint8>* data = recording(path);
    // A word that was only started is cut off; the tail of one waited for plays on, and this
    // recording is queued right behind it.
    const Uint32 now = SDL_GetTicks();
    if (started_only) {
      SDL_ClearQueuedAudio(device);
      busy_until_ms = now;
      started_only = false;
    }
    if (!data) return false;
    if (data->empty()) return true;
    if (SDL_QueueAudio(device, data->data(), Uint32(data->size())) != 0) return false;
    if (SDL_TICKS_PASSED(now, busy_until_ms)) busy_until_ms = now;
    busy_until_ms += ms_of(data->size());
    started_only = !wait;
    if (wait) wait_until_heard(cut);
    return true;
  }
};

SdlSound::SdlSound(int retry_ms) : impl_(std::make_unique<Impl>()) {
  impl_->retry_ms = retry_ms;
}
SdlSound::~SdlSound() = default;

bool SdlSound::play_file(const std::string& path, bool wait) {
  return impl_->play(path, wait, nullptr);
}

bool SdlSound::play_file_until(const std::string& path, const std::function<bool()>& cut) {
  return impl_->play(path, true, &cut);
}

void SdlSound::release_if_idle() {
  Impl& s = *impl_;
  if (s.state != Impl::Device::open || SDL_GetQueuedAudioSize(s.device) > 0) return;
  if (!SDL_TICKS_PASSED(SDL_GetTicks(), s.busy_until_ms + kIdleReleaseMs)) return;
  s.close_device();
  s.state = Impl::Device::untried;
}

}  // namespace veltra
