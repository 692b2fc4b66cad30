// The floor of the terminal figures: a program that answers each key with 3 bytes (the cursor
// one column right) and does nothing else. Run in the same harness as the others, it shows
// what the pseudo-terminal, the harness and the machine cost by themselves.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char keys[64];
  ssize_t n = 0;
  bool going = true;
  while (going && (n = read(STDIN_FILENO, keys, sizeof keys)) > 0) {
    for (ssize_t i = 0; i < n && going; ++i) {
      going = keys[i] != 3 && write(STDOUT_FILENO, "\x1b[C", 3) == 3;  // Ctrl+C ends it
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
