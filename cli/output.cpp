#include "output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frame.hpp"

namespace tarvoxel::cli {
namespace {

[[noreturn]] void exit_on_write_error(const std::string& path, const std::string& reason) {
  exit_with_error("failed to write " + path + ": " + reason);
}

// Writes every byte or returns the failure text; EINTR and short writes are retried.
std::optional<std::string> write_all(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error_text(errno);
    }
    if (n == 0) return std::string("failed to write whole buffer");
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

}  // namespace

void write_output(std::string_view text, const std::optional<std::string>& path) {
  if (!path) {
    // A result lost on a full disk or a broken redirection must not end with status 0.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      const int code = errno;
      exit_on_write_error("standard output", code != 0 ? system_error_text(code)
                                                       : std::string("failed to write whole buffer"));
    }
    return;
  }
  int fd;
  do {
    fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) exit_on_write_error(*path, system_error_text(errno));
  if (const std::optional<std::string> failure = write_all(fd, text)) {
    ::close(fd);
    exit_on_write_error(*path, *failure);
  }
  // A failing close cannot undo bytes already handed to the kernel; it is not reported.
  ::close(fd);
  const std::string line =
      "Wrote " + std::to_string(text.size()) + " bytes -> " + *path + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace tarvoxel::cli
