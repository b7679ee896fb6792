// The floor for a whole-process run: read the file into memory the way tarvoxel-cli does and
// count segment terminators with memchr. No parser can beat this by much, so the ratio of a
// command to it shows how much of the time is parsing work rather than process and I/O cost.
//
//   tarvoxel-bench-memchr FILE [BYTE]     (BYTE defaults to the apostrophe)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool read_whole_file(const char* path, std::string& data) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    data.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: tarvoxel-bench-memchr FILE [BYTE]\n", stderr);
    return 2;
  }
  const char needle = argc > 2 && argv[2][0] != '\0' ? argv[2][0] : '\'';
  std::string bytes;
  if (!read_whole_file(argv[1], bytes)) {
    std::fprintf(stderr, "error: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  std::size_t count = 0;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const void* hit = std::memchr(p, needle, static_cast<std::size_t>(end - p));
    if (!hit) break;
    ++count;
    p = static_cast<const char*>(hit) + 1;
  }
  std::printf("%zu\n", count);
  return 0;
}
