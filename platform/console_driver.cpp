#include "platform/console_driver.h"

#include <algorithm>

namespace kw::platform {

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr int kMaxParamValue = 9999;  // larger numbers mean the same to every command here

// ANSI colour numbers (red 1, yellow 3, blue 4...) to PC colour numbers (blue 1, cyan 3, red 4...).
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void ConsoleDriver::write(std::string_view bytes) {
  host_.console_bytes(bytes);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
      case State::kText:
        if (byte == kEsc) {
          state_ = State::kEscape;
        } else {
          put(byte);
        }
        break;
      case State::kEscape:
        if (byte == '[') {
          state_ = State::kSequence;
          params_.fill(0);
          count_ = 0;
          usable_ = true;
        } else if (byte != kEsc) {
          // Only ESC "[" starts a sequence here: the lone ESC is dropped.
          state_ = State::kText;
          put(byte);
        }
        break;
      case State::kSequence:
        sequence_byte(byte);
        break;
    }
  }
}

void ConsoleDriver::sequence_byte(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (count_ == 0) count_ = 1;
    int& p = params_[count_ - 1];
    p = std::min(p * 10 + (byte - '0'), kMaxParamValue);
  } else if (byte == ';') {
    if (count_ == 0) count_ = 1;  // an empty first parameter
    if (count_ == kMaxParams) {
      usable_ = false;
    } else {
      params_[count_++] = 0;
    }
  } else if (byte >= 0x20 && byte <= 0x3F) {
    usable_ = false;  // intermediate bytes and private markers: not a sequence of this driver
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kText;
    if (usable_) perform(static_cast<char>(byte));
  } else if (byte == kEsc) {
    state_ = State::kEscape;  // the unfinished sequence is dropped
  } else {
    state_ = State::kText;  // a control character ends the sequence unperformed
    put(byte);
  }
}

void ConsoleDriver::perform(char command) {
  switch (command) {
    case 'H':
    case 'f': {  // cursor to row;column, counted from 1; missing or 0 means 1
      const int row = std::clamp(param(0), 1, Display::kRows);
      const int col = std::clamp(param(1), 1, display_.cols());
      display_.set_cursor(row - 1, col - 1);
      break;
    }
    case 'J':  // 2J clears the screen and homes the cursor; J clears from the cursor to the end
      if (param(0) == 2) {
        display_.clear(attribute());
        display_.set_cursor(0, 0);
      } else if (param(0) == 0) {
        display_.clear_from_cursor(attribute());
      }
      break;
    case 'm':
      select_graphic_rendition();
      break;
    case 'h':  // mode 5 set: the cursor is hidden
    case 'l':  // mode 5 reset: the cursor shows again
      if (count_ > 0 && param(0) == 5) {
        const std::uint8_t top = display_.shape_top();
        display_.set_shape(command == 'h' ? top | 0x20 : top & ~0x20, display_.shape_bottom());
      }
      break;
    default:
      break;  // a command this driver does not know: dropped
  }
}

void ConsoleDriver::select_graphic_rendition() {
  for (int i = 0; i < std::max(count_, 1); ++i) {
    const int p = param(i);
    if (p == 0) {
      foreground_ = 7;
      background_ = 0;
      bold_ = blink_ = reverse_ = hidden_ = false;
    } else if (p == 1) {
      bold_ = true;
    } else if (p == 5) {
      blink_ = true;
    } else if (p == 7) {
      reverse_ = true;
    } else if (p == 8) {
      hidden_ = true;
    } else if (p >= 30 && p <= 37) {
      foreground_ = kAnsiToPc[p - 30];
    } else if (p >= 40 && p <= 47) {
      background_ = kAnsiToPc[p - 40];
    }
  }
}

std::uint8_t ConsoleDriver::attribute() const {
  int fg = reverse_ ? background_ : foreground_;
  const int bg = reverse_ ? foreground_ : background_;
  int intensity = bold_ ? 8 : 0;
  if (hidden_) {  // hidden text: the foreground takes the background's colour
    fg = bg;
    intensity = 0;
  }
  return static_cast<std::uint8_t>((blink_ ? 0x80 : 0) | bg << 4 | intensity | fg);
}

void ConsoleDriver::put(std::uint8_t byte) {
  if (byte == 7) {
    host_.bell();
    return;
  }
  display_.teletype(byte, attribute(), attribute());
}

}  // namespace kw::platform
