#pragma once
// The keyboard buffer of the emulated PC.

#include <array>
#include <string>

namespace kw::platform {

/// A ring of pending keys. A key is a text of one character, or of two characters for an
/// extended key: code 0 followed by the PC scan code. Like the PC's buffer it holds 15 keys;
/// a key arriving when it is full is dropped.
class Keyboard {
 public:
  static constexpr int kCapacity = 15;
  /// Adds a key at the tail; false (and the key dropped) when the buffer is full.
  bool push(std::string key);
  /// Takes the key at the head, or the empty text when none waits.
  std::string pop();
  bool empty() const { return head_ == tail_; }
  int size() const;

 private:
  std::array<std::string, kCapacity + 1> ring_;
  int head_ = 0;
  int tail_ = 0;
};

}  // namespace kw::platform
