// The `aplay` program as a sound output: raw samples through a pipe that never blocks.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/sound_sink.h"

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

class AplaySink final : public SoundSink {
 public:
  explicit AplaySink(int fd) : fd_(fd) {}
  /// Closing the pipe lets `aplay` play what it holds and end by itself.
  ~AplaySink() override { ::close(fd_); }
  bool write(const std::vector<std::int16_t>& samples) override {
    return write_quietly(fd_, samples);
  }

 private:
  int fd_;  ///< write end of the pipe to `aplay`
};

}  // namespace

std::unique_ptr<SoundSink> open_aplay_sink(const std::string& aplay) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  spawn_player(aplay, ends[0]);
  ::close(ends[0]);
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  return std::make_unique<AplaySink>(ends[1]);
}

}  // namespace kw::platform
