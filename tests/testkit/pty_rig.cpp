/*
 * Runs a test's body on a terminal host in a forked child that has a pseudo-terminal as its
 * terminal. Typed bytes go in through the master, a reader thread gathers the output under
 * `mutex_`, and a separate pipe brings the body's report lines back. The host runs in the child
 * itself or as a job below it, which the child resumes after each stop. Either way the child
 * leaves through `_exit`, and `status` reads the result.
 */
#include "tests/testkit/pty_rig.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kw::platform {

void PtyRig::Reporter::line(const std::string& text) const {
  const std::string bytes = text + "\n";
  (void)!::write(fd, bytes.data(), bytes.size());
}

PtyRig::PtyRig(const Options& options, const Body& body) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  grantpt(master_);
  unlockpt(master_);
  // Set before the fork, so the host finds this size when it starts.
  resize(options.rows, options.cols);
  int ends[2];
  (void)!pipe(ends);
  const std::string slave = ptsname(master_);
  child_ = fork();
  if (child_ == 0) {
    ::close(ends[0]);
    run_child(slave, options, body, Reporter{ends[1]});
  }
  ::close(ends[1]);
  // With the parent's write end closed, `report` meets the end of the pipe once the child's side
  // is gone.
  reports_ = ends[0];
  // Started after the fork, so the child cannot inherit `mutex_` locked by a thread that does not
  // exist there.
  reader_ = std::thread([this] { read_output(); });
}

PtyRig::~PtyRig() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  ::close(master_);  // ends the reader
  reader_.join();
  ::close(reports_);
}

void PtyRig::type(const std::string& bytes) const {
  (void)!::write(master_, bytes.data(), bytes.size());
}

void PtyRig::resize(int rows, int cols) const {
  winsize size{};
  size.ws_row = std::uint16_t(rows);
  size.ws_col = std::uint16_t(cols);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtyRig::report() {
  for (;;) {
    const std::size_t end = lines_.find('\n');
    if (end != std::string::npos) {
      std::string line = lines_.substr(0, end);
      lines_.erase(0, end + 1);
      return line;
    }
    pollfd fd{reports_, POLLIN, 0};
    if (poll(&fd, 1, 10000) <= 0) return "(none)";
    char buffer[256];
    const ssize_t n = ::read(reports_, buffer, sizeof buffer);
    if (n <= 0) return "(none)";
    // One read may bring several lines; those after the first wait in `lines_` for later calls.
    lines_.append(buffer, std::size_t(n));
  }
}

int PtyRig::status() {
  for (int i = 0; i < 1000; ++i) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      // Marks the child as reaped, so the destructor does not signal a process number that may be
      // in use again.
      child_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

bool PtyRig::wait_for_output(const std::string& text, std::size_t from) {
  for (int i = 0; i < 500; ++i) {
    {
      std::lock_guard lock(mutex_);
      if (output_.find(text, from) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string PtyRig::output() {
  std::lock_guard lock(mutex_);
  return output_;
}

void PtyRig::run_child(const std::string& slave, const Options& options, const Body& body,
                       const Reporter& reporter) {
  // Only a session leader without a controlling terminal can take one.
  setsid();
  const int fd = ::open(slave.c_str(), O_RDWR);
  ioctl(fd, TIOCSCTTY, 0);
  dup2(fd, STDIN_FILENO);
  dup2(fd, STDOUT_FILENO);
  if (fd > STDOUT_FILENO) ::close(fd);
  setenv("TERM", "xterm-256color", 1);
  unsetenv("NO_COLOR");
  unsetenv("KEYWISE_WAV");
  for (const auto& [name, value] : options.env) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  if (!options.as_job) run_host(body, reporter, options.sound);
  signal(SIGTTOU, SIG_IGN);  // the shell hands the terminal back and forth
  const pid_t job = fork();
  if (job == 0) {
    // Job and parent both set the group and the foreground, so it does not matter which runs first
    // after the fork.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    run_host(body, reporter, options.sound);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) _exit(3);
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) _exit(128 + WTERMSIG(status));
    tcsetpgrp(STDIN_FILENO, getpgrp());
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    const bool cooked = (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
    reporter.line(std::string("stopped ") + (cooked ? "cooked" : "raw"));
    std::this_thread::sleep_for(options.stopped_for);
    // The terminal goes back before `SIGCONT`, or the job would wake in the background and could
    // be stopped again when it used the terminal.
    tcsetpgrp(STDIN_FILENO, job);
    kill(job, SIGCONT);
    reporter.line("continued");
  }
}

void PtyRig::run_host(const Body& body, const Reporter& reporter,
                      const SoundDevice::Places& sound) {
  std::string error;
  std::unique_ptr<TerminalHost> host = TerminalHost::start(error, sound);
  if (!host) {
    reporter.line("error " + error);
    _exit(2);
  }
  body(*host, reporter);
  // `_exit` runs no destructors, so the host has to be ended here.
  host.reset();
  _exit(0);
}

void PtyRig::read_output() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    // Locked only after the read, so a silent child does not hold up `output`.
    std::lock_guard lock(mutex_);
    output_.append(buffer, std::size_t(n));
  }
}

bool usual_terminal_caps(TerminalCaps& caps, std::string& error) {
  // `O_NOCTTY` keeps the calling process from taking this as its controlling terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  const int terminal = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0
                           ? open(ptsname(master), O_RDWR | O_NOCTTY)
                           : -1;
  const bool loaded = terminal >= 0 && load_terminal_caps(terminal, caps, error);
  if (terminal < 0) error = "no pseudo-terminal could be opened";
  if (terminal >= 0) close(terminal);
  if (master >= 0) close(master);
  return loaded;
}

}  // namespace kw::platform
