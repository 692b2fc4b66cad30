#include "platform/pc.h"

#include <algorithm>

#include "platform/console_driver.h"
#include "platform/display.h"
#include "platform/speaker.h"

namespace kw::platform {

namespace {

constexpr std::uint32_t kBiosDataBase = 0x400;    // 0040:0000
constexpr std::uint32_t kFirmwareBase = 0xFFFE0;  // F000:FFE0
constexpr int kEquipment = 0x10;                  // equipment word; bits 4-5: the initial display
constexpr int kControllerPort = 0x63;             // word: base port of the display controller
constexpr int kSignature = 0x0A;                  // F000:FFEA, six bytes of the maker's signature
constexpr int kModel = 0x1E;                      // F000:FFFE, the model byte

// A segment and offset as the 8086 forms the address: 20 bits, wrapping at 1 MiB.
std::uint32_t physical(std::uint16_t segment, std::uint16_t offset) {
  return ((static_cast<std::uint32_t>(segment) << 4) + offset) & 0xFFFFF;
}

}  // namespace

Pc::Pc(const MachineSettings& settings, Host& host) : settings_(settings), host_(host) {
  // Display bits 4-5 of the equipment word: 11b monochrome adapter, 10b colour 80x25.
  bios_data_[kEquipment] = settings.mono_adapter ? 0x30 : 0x20;
  const std::uint16_t port = settings.mono_adapter ? 0x3B4 : 0x3D4;
  bios_data_[kControllerPort] = static_cast<std::uint8_t>(port & 0xFF);
  bios_data_[kControllerPort + 1] = static_cast<std::uint8_t>(port >> 8);
  const std::size_t length = std::min<std::size_t>(settings.signature.size(), 6);
  std::copy_n(settings.signature.begin(), length, firmware_ + kSignature);
  firmware_[kModel] = settings.model;
  display_ = std::make_unique<Display>(settings.mono_adapter, bios_data_);
  console_ = std::make_unique<ConsoleDriver>(*display_, host);
  speaker_ = std::make_unique<Speaker>(host);
}

Pc::~Pc() = default;

std::uint8_t Pc::peek(std::uint16_t segment, std::uint16_t offset) const {
  const std::uint32_t address = physical(segment, offset);
  if (const auto value = display_->read(address)) return *value;
  if (address >= kBiosDataBase && address < kBiosDataBase + sizeof bios_data_) {
    return bios_data_[address - kBiosDataBase];
  }
  if (address >= kFirmwareBase) return firmware_[address - kFirmwareBase];
  return 0;
}

void Pc::poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  const std::uint32_t address = physical(segment, offset);
  if (display_->write(address, value)) return;
  if (address >= kBiosDataBase && address < kBiosDataBase + sizeof bios_data_) {
    bios_data_[address - kBiosDataBase] = value;
  }
}

std::uint8_t Pc::in(std::uint16_t port) {
  switch (port) {
    case 0x3DA:  // display status of the colour adapter
    case 0x3BA:  // and of the monochrome adapter: bit 0, the retrace, toggles on every read
      display_status_ ^= 1;
      return display_status_;
    case 0x61:
      return speaker_->port61();
    default:
      return 0xFF;  // nothing answers: the bus reads all ones
  }
}

void Pc::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x42:
      speaker_->data(value);
      break;
    case 0x43:
      speaker_->control(value);
      break;
    case 0x61:
      speaker_->set_port61(value);
      break;
    default:
      break;
  }
}

void Pc::console_write(std::string_view bytes) {
  console_->write(bytes);
}

std::string Pc::poll_key() {
  if (!keyboard_.empty()) return keyboard_.pop();
  pass(kEmptyPollMs);
  return {};
}

std::int64_t Pc::empty_polls_until_key(std::int64_t most) {
  if (!keyboard_.empty() || most <= 0) return 0;
  refresh();
  return host_.pass_polls(most, kEmptyPollMs, keyboard_);
}

void Pc::wait_for_key() {
  refresh();
  if (keyboard_.empty()) host_.wait_for_key(keyboard_);
}

void Pc::busy_wait(std::int64_t steps) {
  if (steps > 0) pass(steps * kBusyStepMs);
}

void Pc::pass(std::int64_t ms) {
  refresh();
  host_.pass(ms, keyboard_);
}

void Pc::refresh() {
  if (!display_->take_changed()) return;
  display_->image_into(shown_);
  host_.show(shown_);
}

ScreenImage Pc::screen() const {
  return display_->image();
}

}  // namespace kw::platform
