// Reference point for the XML path: read a file the way tarvoxel-cli does and parse it with
// pugixml's default options. Compiled by bench/run into its scratch folder when Debian's
// libpugixml-dev is installed; nothing in the build links pugixml.
//
//   pugixml-parse FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <pugixml.hpp>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: pugixml-parse FILE\n", stderr);
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "error: %s\n", std::strerror(errno));
    return 2;
  }
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);

  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size());
  if (!result) {
    std::fprintf(stderr, "error: %s at %td\n", result.description(), result.offset);
    return 1;
  }
  std::size_t children = 0;
  for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) ++children;
  std::printf("%s %zu\n", doc.document_element().name(), children);
  return 0;
}
