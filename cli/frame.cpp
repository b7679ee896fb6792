/*
 * Implements the shared command frame: option lookup, error lines, exits, parsing with exit on
 * failure, and loading the input. read_input_or_exit opens the file and prepares the heap for its
 * size. On Linux it maps regular files of at least 1 MiB and otherwise reads into the owned
 * string; InputFile then exposes whichever holds the bytes and unmaps on destruction. The exit
 * helpers write one "error: " line to standard error and end with status 2.
 */
#include "frame.hpp"

#include "edifact/parser.hpp"
#include "memory.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <signal.h>
#include <sys/mman.h>
#define TARVOXEL_MAP_INPUT 1
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tarvoxel::cli {

void print_usage() {
  static const std::string usage =
      std::string("Tarvoxel ") + PACKAGE_VERSION +
      " \xE2\x80\x94 Zero-Dependency EDI CLI (ISO 9735 EDIFACT / UNECE / Peppol BIS 3.0 / BDEW)\n"
      "\n"
      "USAGE:\n"
      "tarvoxel-cli validate <input.edi|xml>\n"
      "tarvoxel-cli validate-bdew <input.edi> [--date YYYY-MM-DD]\n"
      "tarvoxel-cli parse-edifact <input.edi>\n"
      "tarvoxel-cli gen-contrl <input.edi> [-o out.edi]\n"
      "tarvoxel-cli gen-aperak <input.edi> [-o out.edi]\n"
      "tarvoxel-cli to-lumabrisk <invoic.edi> [-o out.json]\n"
      "tarvoxel-cli preset <invoic_d96a|orders_d01b|desadv_d01b|utilmd_bdew|mscons_bdew|peppol_billing|peppol_order|peppol_despatch> [-o out]\n";
  std::fwrite(usage.data(), 1, usage.size(), stderr);
}

std::optional<std::string> option_value(const Args& args, std::string_view word) {
  // The bound i + 1 < size means the word must be followed by a value, so a trailing "-o" counts
  // as absent. The first match wins: for {"gen-contrl", "in.edi", "-o", "a", "-o", "b"} the result
  // is "a".
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == word) return args[i + 1];
  }
  return std::nullopt;
}

std::string system_error_text(int code) {
  // For example, "No such file or directory (os error 2)".
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

#ifdef TARVOXEL_MAP_INPUT
namespace {

// 1 MiB; a 512 KiB file is read into memory, a 2 MiB file is mapped.
constexpr std::size_t kMapAtLeast = std::size_t{1} << 20;  // below this a read is as cheap

// A mapped file that shrinks under the program turns the next touch of a lost page into
// SIGBUS; report that as the read failure it is instead of dying of the signal.
void on_lost_input_page(int) {
  // Only write and _exit are used here because a signal handler must not call stdio or allocate.
  static const char line[] = "error: the input file was truncated or could not be read\n";
  const ssize_t ignored = ::write(2, line, sizeof line - 1);
  (void)ignored;
  ::_exit(2);
}

const char* map_whole_file(int fd, std::size_t size) {
  // MAP_POPULATE faults the pages in at once, so a later walk over the input does not pay a fault
  // per page.
  void* const p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (p == MAP_FAILED) return nullptr;
  // The SIGBUS handler is installed only once a mapping exists, so read inputs keep the default
  // signal behaviour.
  struct sigaction sa {};
  sa.sa_handler = on_lost_input_page;
  ::sigemptyset(&sa.sa_mask);
  ::sigaction(SIGBUS, &sa, nullptr);
  return static_cast<const char*>(p);
}

}  // namespace
#endif

InputFile::InputFile(InputFile&& other) noexcept
    : owned_(std::move(other.owned_)), mapped_(other.mapped_), size_(other.size_) {
  // Clearing mapped_ keeps the moved-from object's destructor from unmapping the region the new
  // owner now holds.
  other.mapped_ = nullptr;
  other.size_ = 0;
}

InputFile::~InputFile() {
#ifdef TARVOXEL_MAP_INPUT
  if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), size_);
#endif
}

InputFile read_input_or_exit(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) exit_on_read_error(errno);
  InputFile input;
  std::string& data = input.owned_;
  struct stat st {};
  // Only a regular, non-empty file whose fstat succeeds is sized; pipes, empty files and fstat
  // failures go straight to the read loop.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    prepare_heap_for_input(size);
#ifdef TARVOXEL_MAP_INPUT
    if (size >= kMapAtLeast) {
      // If mmap fails, control falls through to the reserve and the read loop.
      if (const char* mapped = map_whole_file(fd, size)) {
        ::close(fd);
        input.mapped_ = mapped;
        input.size_ = size;
        return input;
      }
    }
#endif
    data.reserve(size);
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved first because close may overwrite it.
      const int code = errno;
      ::close(fd);
      exit_on_read_error(code);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return input;
}

void print_error(std::string_view detail) {
  std::string line = "error: ";
  line += detail;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void exit_with_error(std::string_view detail) {
  print_error(detail);
  std::exit(2);
}

void exit_on_read_error(int code) { exit_with_error(system_error_text(code)); }

void exit_on_core_error(const CoreError& error) { exit_with_error(core_error_message(error)); }

Interchange parse_or_exit(std::string_view input) {
  Result<Interchange> parsed = parse_interchange(input);
  if (!parsed) exit_on_core_error(parsed.error());
  return std::move(parsed).value();
}

void print_line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Not flushed here; main makes standard output line-buffered, so the line feed pushes the text
  // out.
  std::fputc('\n', stdout);
}

}  // namespace tarvoxel::cli
