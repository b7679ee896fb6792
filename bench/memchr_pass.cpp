// The floor for a whole-process run: read the file into memory the way tarvoxel-cli does and
// count segment terminators with memchr. No parser can beat this by much, so the ratio of a
// command to it shows how much of the time is parsing work rather than process and I/O cost.
// With --mmap the file is mapped instead of copied, which shows what the copy itself costs.
//
//   tarvoxel-bench-memchr [--mmap] FILE [BYTE]     (BYTE defaults to the apostrophe)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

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

// Maps the whole file read-only; false for an empty or unmappable file.
bool map_whole_file(const char* path, std::string_view& data) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (p == MAP_FAILED) return false;
  data = std::string_view(static_cast<const char*>(p), size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const bool use_mmap = argc > 1 && std::strcmp(argv[1], "--mmap") == 0;
  if (use_mmap) ++arg;
  if (argc <= arg) {
    std::fputs("usage: tarvoxel-bench-memchr [--mmap] FILE [BYTE]\n", stderr);
    return 2;
  }
  const char* path = argv[arg];
  const char needle = argc > arg + 1 && argv[arg + 1][0] != '\0' ? argv[arg + 1][0] : '\'';
  std::string owned;
  std::string_view bytes;
  const bool ok = use_mmap ? map_whole_file(path, bytes) : read_whole_file(path, owned);
  if (!ok) {
    std::fprintf(stderr, "error: cannot read %s: %s\n", path, std::strerror(errno));
    return 2;
  }
  if (!use_mmap) bytes = owned;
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
