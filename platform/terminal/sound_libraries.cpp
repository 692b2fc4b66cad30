// The sound server and ALSA, reached through their libraries loaded at run time. Only the few
// functions called here are declared, with the types of the libraries' interfaces.

#include <dlfcn.h>
#include <link.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/sound_sink.h"
#include "platform/terminal/square_wave.h"

namespace kw::platform {
namespace {

// PulseAudio's simple API.
struct PaSampleSpec {
  int format;
  std::uint32_t rate;
  std::uint8_t channels;
};
struct PaBufferAttr {
  std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kPaStreamPlayback = 1;
constexpr int kPaSampleS16le = 3;
constexpr std::uint32_t kPaDefault = std::uint32_t(-1);
using PaSimpleNew = void* (*)(const char* server, const char* name, int direction,
                              const char* device, const char* stream_name, const PaSampleSpec* spec,
                              const void* channel_map, const PaBufferAttr* attr, int* error);
using PaSimpleWrite = int (*)(void* stream, const void* data, std::size_t bytes, int* error);
using PaSimpleDrain = int (*)(void* stream, int* error);
using PaSimpleFree = void (*)(void* stream);

// ALSA's PCM interface.
constexpr int kSndPcmStreamPlayback = 0;
constexpr int kSndPcmNonblock = 1;
constexpr int kSndPcmFormatS16le = 2;
constexpr int kSndPcmAccessRwInterleaved = 3;
using SndErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                 const char* format, ...);
using SndLibErrorSetHandler = int (*)(SndErrorHandler handler);
using SndPcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
using SndPcmSetParams = int (*)(void* pcm, int format, int access, unsigned channels, unsigned rate,
                                int soft_resample, unsigned latency_us);
using SndPcmSwParamsSizeof = std::size_t (*)();
using SndPcmSwParamsCurrent = int (*)(void* pcm, void* params);
using SndPcmSwParamsSetStartThreshold = int (*)(void* pcm, void* params, unsigned long frames);
using SndPcmSwParams = int (*)(void* pcm, void* params);
using SndPcmWritei = long (*)(void* pcm, const void* frames, unsigned long count);
using SndPcmPrepare = int (*)(void* pcm);
using SndPcmNonblock = int (*)(void* pcm, int nonblock);
using SndPcmDrain = int (*)(void* pcm);
using SndPcmClose = int (*)(void* pcm);

/// The output may hold this much sound ahead of what it plays: notes are sent as they end, so
/// it never holds much more than the longest note, and a write never waits.
constexpr std::uint32_t kBufferedMs = 4000;

/// Whether the program runs on the shared C library. A statically linked program does not: the
/// static C library's `dlopen` would bring a second C library in beside it, which a library with
/// threads of its own does not survive.
bool shared_c_library() {
  int found = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libc.so") != nullptr) {
          *static_cast<int*>(data) = 1;
        }
        return 0;
      },
      &found);
  return found != 0;
}

/// The library `name`, or null. A loaded sound library stays for the rest of the run:
/// unloading one that has started threads of its own is not safe.
void* load(const std::string& name) {
  if (!shared_c_library()) return nullptr;
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

class PulseSink final : public SoundSink {
 public:
  PulseSink(void* stream, PaSimpleWrite write, PaSimpleDrain drain, PaSimpleFree free)
      : stream_(stream), write_(write), drain_(drain), free_(free) {}
  ~PulseSink() override {
    int error = 0;
    drain_(stream_, &error);  // the last note is heard to its end
    free_(stream_);
  }
  bool write(const std::vector<std::int16_t>& samples) override {
    int error = 0;
    return write_(stream_, samples.data(), samples.size() * sizeof samples[0], &error) == 0;
  }

 private:
  void* stream_;
  PaSimpleWrite write_;
  PaSimpleDrain drain_;
  PaSimpleFree free_;
};

class AlsaSink final : public SoundSink {
 public:
  struct Calls {
    SndPcmWritei writei;
    SndPcmPrepare prepare;
    SndPcmNonblock nonblock;
    SndPcmDrain drain;
    SndPcmClose close;
  };
  AlsaSink(void* pcm, Calls calls) : pcm_(pcm), calls_(calls) {}
  ~AlsaSink() override {
    calls_.nonblock(pcm_, 0);  // draining waits for the last note to end
    calls_.drain(pcm_);
    calls_.close(pcm_);
  }
  bool write(const std::vector<std::int16_t>& samples) override {
    long written = calls_.writei(pcm_, samples.data(), samples.size());
    if (written == -EPIPE) {
      // The device ran dry between notes, as it does after every pause not sent: start again.
      if (calls_.prepare(pcm_) < 0) return false;
      written = calls_.writei(pcm_, samples.data(), samples.size());
    }
    return written >= 0 || written == -EAGAIN;  // what did not fit is dropped
  }

 private:
  void* pcm_;
  Calls calls_;
};

void quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SoundSink> open_pulse_sink(const std::string& library) {
  void* lib = load(library);
  PaSimpleNew create;
  PaSimpleWrite write;
  PaSimpleDrain drain;
  PaSimpleFree free;
  if (lib == nullptr || !find(lib, "pa_simple_new", create) ||
      !find(lib, "pa_simple_write", write) || !find(lib, "pa_simple_drain", drain) ||
      !find(lib, "pa_simple_free", free)) {
    return nullptr;
  }
  const PaSampleSpec spec{kPaSampleS16le, kSampleRateHz, 1};
  const auto bytes_of = [](std::uint32_t ms) { return std::uint32_t(sample_at(ms) * 2); };
  // Playing starts as soon as 20 ms have come, not when the buffer is full.
  const PaBufferAttr attr{kPaDefault, bytes_of(kBufferedMs), bytes_of(20), kPaDefault, kPaDefault};
  int error = 0;
  void* stream = create(nullptr, "Keywise", kPaStreamPlayback, nullptr, "speaker", &spec, nullptr,
                        &attr, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<PulseSink>(stream, write, drain, free);
}

std::unique_ptr<SoundSink> open_alsa_sink(const std::string& library) {
  void* lib = load(library);
  SndLibErrorSetHandler set_handler;
  SndPcmOpen open;
  SndPcmSetParams set_params;
  SndPcmSwParamsSizeof sw_sizeof;
  SndPcmSwParamsCurrent sw_current;
  SndPcmSwParamsSetStartThreshold sw_start;
  SndPcmSwParams sw_set;
  AlsaSink::Calls calls{};
  if (lib == nullptr || !find(lib, "snd_lib_error_set_handler", set_handler) ||
      !find(lib, "snd_pcm_open", open) || !find(lib, "snd_pcm_set_params", set_params) ||
      !find(lib, "snd_pcm_sw_params_sizeof", sw_sizeof) ||
      !find(lib, "snd_pcm_sw_params_current", sw_current) ||
      !find(lib, "snd_pcm_sw_params_set_start_threshold", sw_start) ||
      !find(lib, "snd_pcm_sw_params", sw_set) || !find(lib, "snd_pcm_writei", calls.writei) ||
      !find(lib, "snd_pcm_prepare", calls.prepare) ||
      !find(lib, "snd_pcm_nonblock", calls.nonblock) || !find(lib, "snd_pcm_drain", calls.drain) ||
      !find(lib, "snd_pcm_close", calls.close)) {
    return nullptr;
  }
  set_handler(quiet);  // the library's complaints would land on the program's screen
  void* pcm = nullptr;
  if (open(&pcm, "default", kSndPcmStreamPlayback, kSndPcmNonblock) < 0) return nullptr;
  auto sink = std::make_unique<AlsaSink>(pcm, calls);
  if (set_params(pcm, kSndPcmFormatS16le, kSndPcmAccessRwInterleaved, 1, kSampleRateHz, 1,
                 kBufferedMs * 1000) < 0) {
    return nullptr;
  }
  // Playing starts with the first samples, not once the buffer is full.
  std::vector<char> params(sw_sizeof());
  if (sw_current(pcm, params.data()) < 0 || sw_start(pcm, params.data(), 1) < 0 ||
      sw_set(pcm, params.data()) < 0) {
    return nullptr;
  }
  return sink;
}

}  // namespace kw::platform
