#include "platform/keyboard.h"

#include <utility>

namespace kw::platform {

// One slot of the ring always stays free, so the ring is full when the next tail meets the head.
namespace {
constexpr int kSlots = Keyboard::kCapacity + 1;
}

bool Keyboard::push(std::string key) {
  const int next = (tail_ + 1) % kSlots;
  if (next == head_) return false;
  ring_[tail_] = std::move(key);
  tail_ = next;
  return true;
}

std::string Keyboard::pop() {
  if (empty()) return {};
  std::string key = std::move(ring_[head_]);
  ring_[head_].clear();
  head_ = (head_ + 1) % kSlots;
  return key;
}

int Keyboard::size() const {
  return (tail_ - head_ + kSlots) % kSlots;
}

}  // namespace kw::platform
