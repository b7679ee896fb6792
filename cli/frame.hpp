// The frame every command of tarvoxel-cli shares: arguments, options, input, failure exits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/model.hpp"
#include "error.hpp"

namespace tarvoxel::cli {

inline constexpr char PACKAGE_VERSION[] = TARVOXEL_PROJECT_VERSION;  // "1.0.0"

using Args = std::vector<std::string>;  // the arguments after the program name

void print_usage();

// The argument after the first occurrence of word among A1..A(n-1); absent otherwise.
std::optional<std::string> option_value(const Args& args, std::string_view word);

// "{strerror} (os error {code})".
std::string system_error_text(int code);

// The whole input file. A large regular file is mapped rather than copied, which saves
// the copy and the fresh memory it would fill; other files are read.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  ~InputFile();

  std::string_view bytes() const { return mapped_ ? std::string_view(mapped_, size_) : owned_; }
  operator std::string_view() const { return bytes(); }  // NOLINT: read like the bytes

 private:
  friend InputFile read_input_or_exit(const std::string& path);
  std::string owned_;
  const char* mapped_ = nullptr;
  std::size_t size_ = 0;
};

// Reads the whole file or ends the process with the read failure (status 2).
InputFile read_input_or_exit(const std::string& path);

// "error: {detail}" and a line feed on standard error.
void print_error(std::string_view detail);
// The same, then the end of the process with status 2.
[[noreturn]] void exit_with_error(std::string_view detail);

[[noreturn]] void exit_on_read_error(int code);
[[noreturn]] void exit_on_core_error(const CoreError& error);

// The parsed interchange, or the end of the process with the core error (status 2).
Interchange parse_or_exit(std::string_view input);

// Writes text and a line feed to standard output.
void print_line(std::string_view text);

}  // namespace tarvoxel::cli
