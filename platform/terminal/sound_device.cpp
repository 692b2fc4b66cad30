#include "platform/terminal/sound_device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace kw::platform {
namespace {

/// Writes without blocking and without dying of SIGPIPE when `aplay` went away: the signal is
/// held back during the write and taken from the pending set. False when the pipe is broken.
bool write_quietly(int fd, const std::vector<std::int16_t>& samples) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_signal, &old);
  const ssize_t written = ::write(fd, samples.data(), samples.size() * sizeof samples[0]);
  const bool broken = written < 0 && errno == EPIPE;
  if (broken) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return !broken;
}

/// Starts `aplay` reading raw samples from `read_fd`, as a grandchild that the system reaps, so
/// that neither this program nor one it hands over to is left with a child to wait for.
void spawn_player(const std::string& aplay, int read_fd) {
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      const int null_fd = ::open("/dev/null", O_WRONLY);
      dup2(read_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
      setsid();  // away from the terminal and its signals
      execl(aplay.c_str(), "aplay", "-q", "-t", "raw", "-f", "S16_LE", "-r", "44100", "-c", "1",
            "-", static_cast<char*>(nullptr));
    }
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

}  // namespace

std::string find_on_path(const std::string& program, const std::string& path_list) {
  std::istringstream dirs(path_list);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;  // the current directory is never searched
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

SoundDevice::~SoundDevice() {
  close();
}

SoundDevice::Places SoundDevice::Places::of_this_machine() {
  const char* path = std::getenv("PATH");
  return {path ? path : "", "/dev/snd"};
}

bool SoundDevice::open() {
  tried_ = true;
  const std::string aplay = find_on_path("aplay", places_.path_list);
  if (aplay.empty() || access(places_.device.c_str(), F_OK) != 0) return false;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  spawn_player(aplay, ends[0]);
  ::close(ends[0]);
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  fd_ = ends[1];
  return true;
}

void SoundDevice::play(double freq_hz, std::int64_t ms) {
  if (fd_ < 0 && (tried_ || !open())) return;
  std::vector<std::int16_t> samples;
  wave_.render(freq_hz, sample_at(ms), samples);
  if (!write_quietly(fd_, samples)) close();
}

void SoundDevice::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace kw::platform
