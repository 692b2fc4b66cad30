// A stand-in for the PulseAudio simple library and the ALSA library, loaded by the sound tests
// in their place: it keeps what the program sends in the file KW_FAKE_SOUND_FILE, a line that
// names the interface and the settings asked for, then the samples. KW_FAKE_SOUND_REFUSE
// naming "pulse" or "alsa" makes that one fail to open, as on a machine without its server or
// device. Each time the program asks for an output, the file KW_FAKE_SOUND_ASKED (when set)
// gets a line naming it, refused or not.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::FILE* out = nullptr;

bool refused(const char* which) {
  const char* refuse = std::getenv("KW_FAKE_SOUND_REFUSE");
  return refuse != nullptr && std::strstr(refuse, which) != nullptr;
}

void* begin(const char* which) {
  if (const char* asked = std::getenv("KW_FAKE_SOUND_ASKED")) {
    if (std::FILE* log = std::fopen(asked, "a")) {
      std::fprintf(log, "%s\n", which);
      std::fclose(log);
    }
  }
  if (refused(which)) return nullptr;
  out = std::fopen(std::getenv("KW_FAKE_SOUND_FILE"), "wb");
  return out;
}

struct SampleSpec {
  int format;
  std::uint32_t rate;
  std::uint8_t channels;
};
struct BufferAttr {
  std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};

unsigned start_threshold = 0;
int format = 0, access_type = 0;
unsigned channels = 0, rate = 0;

}  // namespace

extern "C" {

void* pa_simple_new(const char*, const char*, int direction, const char*, const char*,
                    const SampleSpec* spec, const void*, const BufferAttr* attr, int* error) {
  *error = 0;
  void* stream = begin("pulse");
  if (stream == nullptr) return nullptr;
  std::fprintf(out, "pulse direction=%d format=%d rate=%u channels=%u prebuf=%u\n", direction,
               spec->format, spec->rate, unsigned(spec->channels), attr->prebuf);
  return stream;
}
int pa_simple_write(void*, const void* data, std::size_t bytes, int*) {
  return std::fwrite(data, 1, bytes, out) == bytes ? 0 : -1;
}
int pa_simple_drain(void*, int*) {
  return std::fflush(out);
}
void pa_simple_free(void*) {
  std::fclose(out);
}

int snd_lib_error_set_handler(void*) {
  return 0;
}
int snd_pcm_open(void** pcm, const char*, int, int) {
  *pcm = begin("alsa");
  return *pcm != nullptr ? 0 : -2;
}
int snd_pcm_set_params(void*, int f, int a, unsigned c, unsigned r, int, unsigned) {
  format = f;
  access_type = a;
  channels = c;
  rate = r;
  return 0;
}
std::size_t snd_pcm_sw_params_sizeof() {
  return 64;
}
int snd_pcm_sw_params_current(void*, void*) {
  return 0;
}
int snd_pcm_sw_params_set_start_threshold(void*, void*, unsigned long frames) {
  start_threshold = unsigned(frames);
  return 0;
}
int snd_pcm_sw_params(void*, void*) {
  std::fprintf(out, "alsa format=%d access=%d channels=%u rate=%u start=%u\n", format, access_type,
               channels, rate, start_threshold);
  return 0;
}
long snd_pcm_writei(void*, const void* frames, unsigned long count) {
  return long(std::fwrite(frames, 2, count, out));
}
int snd_pcm_prepare(void*) {
  return 0;
}
int snd_pcm_nonblock(void*, int) {
  return 0;
}
int snd_pcm_drain(void*) {
  return std::fflush(out);
}
int snd_pcm_close(void*) {
  return std::fclose(out);
}
}
