/*
 * Maps file numbers to open files and finds files by name whatever their case. The open methods
 * check the number, close what it held, check the name and then store a new `OpenFile`; the
 * reading and writing methods fetch it through `open_file` and check its mode with `in_mode`.
 * Reading looks in the user directory before the course directory, while writing goes to the user
 * directory whenever there is one. The table commits an output in `close`, so callers must close
 * what they write.
 */
#include "runtime/file_table.h"

#include <optional>
#include <system_error>

#include "platform/translation.h"
#include "runtime/open_file.h"
#include "runtime/text.h"

namespace kw::runtime {
namespace {

std::string lower(const std::filesystem::path& path) {
  return lower_case(path.string());
}

void check_number(int number) {
  if (number < 1 || number > FileTable::kMaxFiles) {
    throw RuntimeError{kBadFileNumber, {}, 0, platform::printed(_("file number %d"), number)};
  }
}

void check_name(std::string_view name) {
  // An empty name has no file to name in the report: the message says so instead.
  if (name.empty()) throw RuntimeError{kBadFileName, {}, 0, _("no file name given")};
  if (name.find('\0') != std::string_view::npos) {
    throw RuntimeError{kBadFileName, std::string(name), 0, {}};
  }
  if (!is_plain_file_name(name)) {
    throw RuntimeError{kBadFileName, std::string(name), 0,
                       _("not a plain file name of the course directory")};
  }
}

// The path of the file in `directory` whose name matches `name` ignoring case, or the path
// `name` would have there when none does.
std::filesystem::path resolve_in(const std::filesystem::path& directory, std::string_view name) {
  std::filesystem::path wanted = directory / std::filesystem::path(name);
  std::error_code ec;
  // A name that exists exactly as given wins, without a look at its variants in other case.
  if (std::filesystem::exists(wanted, ec)) return wanted;
  // Several names that differ only in case: the first in byte order, so the choice is stable.
  std::string key = lower(wanted.filename());
  std::filesystem::path found;
  // A directory that does not exist sets `ec` and yields no entries, so the wanted path comes
  // back. `open_output` needs this, as it resolves the name before it makes the user directory.
  for (const auto& entry : std::filesystem::directory_iterator(wanted.parent_path(), ec)) {
    std::string leaf = entry.path().filename().string();
    if (lower(entry.path().filename()) == key &&
        (found.empty() || leaf < found.filename().string())) {
      found = entry.path();
    }
  }
  return found.empty() ? wanted : found;
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

FileTable::FileTable(std::filesystem::path directory,
                     std::optional<std::filesystem::path> user_directory)
    : directory_(std::move(directory)), user_directory_(std::move(user_directory)) {}
// Defaulted here, where `OpenFile` is complete, as `unique_ptr` needs that to destroy it.
// Destruction does not go through `close`, so the table commits no output this way.
FileTable::~FileTable() = default;
FileTable::FileTable(FileTable&&) noexcept = default;
FileTable& FileTable::operator=(FileTable&&) noexcept = default;

std::filesystem::path FileTable::resolve(std::string_view name) const {
  if (user_directory_) {
    std::filesystem::path own = resolve_in(*user_directory_, name);
    std::error_code ec;
    // `resolve_in` returns a path even when nothing matches, so the user's path counts only if the
    // file exists; otherwise the course's is used.
    if (std::filesystem::exists(own, ec)) return own;
  }
  return resolve_in(directory_, name);
}

void FileTable::open_input(int number, std::string_view name) {
  check_number(number);
  // Closing comes before the name check, so a refused name still leaves the number free, and an
  // output held under it is committed.
  close(number);
  check_name(name);
  // The right side of the assignment is evaluated first, so a read that throws leaves no null
  // entry in `open_`, whose pointers are used unchecked elsewhere.
  open_[number] = std::make_unique<OpenFile>(OpenFile::read(std::string(name), resolve(name), 0));
}

void FileTable::open_output(int number, std::string_view name) {
  check_number(number);
  close(number);
  check_name(name);
  // Only the directory written to is searched: with a user directory, a course file of the same
  // name is not the one replaced.
  std::filesystem::path path = resolve_in(user_directory_.value_or(directory_), name);
  if (user_directory_) {
    // A directory that cannot be made is the cause to report, not the create that then fails.
    std::error_code ec;
    std::filesystem::create_directories(*user_directory_, ec);
    if (ec) {
      throw write_failure(std::string(name), ec.value(),
                          platform::printed(_("cannot make %s"), user_directory_->c_str()));
    }
  }
  // Two outputs of one file would share its new version: the second is refused. The file may
  // not exist yet, so its name is compared ignoring case.
  for (const auto& [other, file] : open_) {
    // Whole paths are compared, so `LOG.TXT` is refused while `log.txt` in the same directory is
    // being written. The number being opened was closed above and cannot clash with itself.
    if (file->mode() == OpenFile::Mode::kOutput && lower(file->path()) == lower(path)) {
      throw RuntimeError{kFileAlreadyOpen, std::string(name), 0,
                         platform::printed(_("open for output as number %d"), other)};
    }
  }
  // The table keeps ownership of `faults_`; the pointer passed is null until a write fault is
  // armed.
  open_[number] =
      std::make_unique<OpenFile>(OpenFile::create(std::string(name), path, faults_.get()));
}

void FileTable::open_random(int number, std::string_view name, int record_length) {
  check_number(number);
  close(number);
  check_name(name);
  if (record_length < 1 || record_length > 32767) {
    throw RuntimeError{kIllegalFunctionCall, std::string(name), 0,
                       platform::printed(_("record length %d"), record_length)};
  }
  open_[number] =
      std::make_unique<OpenFile>(OpenFile::read(std::string(name), resolve(name), record_length));
}

OpenFile& FileTable::open_file(int number) const {
  check_number(number);
  auto it = open_.find(number);
  if (it == open_.end()) {
    throw RuntimeError{
        kBadFileNumber, {}, 0, platform::printed(_("no file open as number %d"), number)};
  }
  return *it->second;
}

namespace {

// Returns the file it was given, so a caller can put the check between the lookup and the use in
// one expression.
OpenFile& in_mode(OpenFile& file, OpenFile::Mode mode) {
  if (file.mode() != mode) throw file.error(kBadFileMode, _("not open for this use"));
  return file;
}

}  // namespace

std::string FileTable::read_text(int number) {
  return in_mode(open_file(number), OpenFile::Mode::kInput).read_field();
}

std::int16_t FileTable::read_int(int number) {
  OpenFile& file = in_mode(open_file(number), OpenFile::Mode::kInput);
  std::string field = file.read_field();
  // The conversion is not told which file the field came from, so its error is raised again
  // through `file`, with the same number and the field's text. A field of 40000, for one, does not
  // fit 16 bits.
  try {
    return to_int16(val(field));
  } catch (const RuntimeError& e) {
    throw file.error(e.number, platform::printed(_("number \"%s\" out of range"), field.c_str()));
  }
}

std::string FileTable::read_line(int number) {
  return in_mode(open_file(number), OpenFile::Mode::kInput).read_line();
}

bool FileTable::at_end(int number) const {
  return in_mode(open_file(number), OpenFile::Mode::kInput).at_end();
}

int FileTable::line_number(int number) const {
  // No mode is checked here, so the line can be asked for whatever the file was opened for.
  return open_file(number).next_field_line();
}

std::string FileTable::name(int number) const {
  return open_file(number).name();
}

void FileTable::write(int number, std::string_view text) {
  in_mode(open_file(number), OpenFile::Mode::kOutput).append(text);
}

void FileTable::write_line(int number, std::string_view text) {
  OpenFile& file = in_mode(open_file(number), OpenFile::Mode::kOutput);
  file.append(text);
  file.append("\r\n");
}

std::string FileTable::get(int number, long record) {
  return in_mode(open_file(number), OpenFile::Mode::kRandom).record(record);
}

long FileTable::record_count(int number) const {
  return in_mode(open_file(number), OpenFile::Mode::kRandom).record_count();
}

long FileTable::records_begun(int number) const {
  return in_mode(open_file(number), OpenFile::Mode::kRandom).records_begun();
}

void FileTable::close(int number) {
  auto it = open_.find(number);
  // A number with no file is no error: the open methods call this whether or not the number is in
  // use.
  if (it == open_.end()) return;
  std::unique_ptr<OpenFile> file = std::move(it->second);
  // The entry goes before the commit, so a commit that throws still frees the number, and the loop
  // in `close_all` comes to an end.
  open_.erase(it);
  if (file->mode() == OpenFile::Mode::kOutput) file->commit();
}

void FileTable::arm_write_fault(const WriteFault& fault) {
  // Arming again replaces the earlier record, so the count of steps restarts at 0.
  faults_ = std::make_unique<WriteFaults>(WriteFaults{fault, 0});
}

int FileTable::write_steps() const {
  return faults_ ? faults_->steps : 0;
}

void FileTable::close_all() {
  // Every file is closed even when one of them fails; the first failure is reported.
  std::optional<RuntimeError> first;
  // Each pass starts again at `begin`, because `close` erases the entry and would invalidate an
  // iterator held on it.
  while (!open_.empty()) {
    try {
      close(open_.begin()->first);
    } catch (const RuntimeError& e) {
      if (!first) first = e;
    }
  }
  if (first) throw *first;
}

}  // namespace kw::runtime
