// Writes the benchmark inputs to files for the whole-process comparison in bench/run.
//
//   tarvoxel-bench-inputs edifact --profile dense|typical [--bytes N] [--segments N] -o FILE
//   tarvoxel-bench-inputs ubl --bytes N -o FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "inputs.hpp"

namespace {

// Returns 2 so every caller can end main with return usage(); the text also lists --seed, which
// the one-line header above leaves out.
int usage() {
  std::cerr << "usage: tarvoxel-bench-inputs edifact --profile dense|typical [--bytes N] "
               "[--segments N] [--seed N] -o FILE\n"
               "       tarvoxel-bench-inputs ubl --bytes N [--seed N] -o FILE\n";
  return 2;
}

// Accepts plain decimal digits only, so an empty text, a sign, a space or a trailing unit gives
// nullopt. Before each step it checks value * 10 + digit against the maximum without overflowing:
// with a 64-bit size_t, "18446744073709551615" passes because 1844674407370955161 is not above
// (max - 5) / 10, while "18446744073709551616" fails because (max - 6) / 10 rounds down to
// 1844674407370955160.
std::optional<std::size_t> number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::size_t>(c - '0');
    if (value > (std::numeric_limits<std::size_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool write_file(const std::string& path, const std::string& bytes) {
  // trunc replaces an existing file; a file that cannot be opened leaves the stream failed, so the
  // result below is false.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes the buffer, so a failure while writing out the last bytes is
  // also counted.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view kind = argv[1];
  // The maximum stands for "not given"; an explicit --bytes or --segments equal to it reads the
  // same as leaving the option out.
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
  std::size_t max_segments = std::numeric_limits<std::size_t>::max();
  std::uint64_t seed = 0;
  // Without --seed the generators are called without a seed argument, so each keeps its own
  // declared default.
  bool seeded = false;
  std::string profile = "dense";
  std::string output;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Every option takes a value, so an option in last place makes the whole command a usage
    // error.
    if (i + 1 >= argc) return usage();
    const std::string_view value = argv[++i];
    if (arg == "-o") {
      output = value;
    } else if (arg == "--profile") {
      profile = value;
    } else if (arg == "--bytes" || arg == "--segments" || arg == "--seed") {
      const auto n = number(value);
      if (!n) return usage();
      (arg == "--bytes" ? max_bytes : arg == "--segments" ? max_segments : seed) = *n;
      seeded = seeded || arg == "--seed";
    } else {
      return usage();
    }
  }
  if (output.empty()) return usage();

  if (kind == "edifact") {
    // The profile is checked only for edifact; ubl accepts any --profile and ignores it.
    if (profile != "dense" && profile != "typical") return usage();
    // At least one of the two limits is required; the other stays at the maximum.
    if (max_bytes == std::numeric_limits<std::size_t>::max() &&
        max_segments == std::numeric_limits<std::size_t>::max())
      return usage();
    const auto p =
        profile == "dense" ? tarvoxel_bench::Profile::Dense : tarvoxel_bench::Profile::Typical;
    const auto in = seeded ? tarvoxel_bench::make_interchange(p, max_bytes, max_segments, seed)
                           : tarvoxel_bench::make_interchange(p, max_bytes, max_segments);
    if (!write_file(output, in.bytes)) {
      std::cerr << "error: cannot write " << output << "\n";
      return 1;
    }
    // The summary goes to standard error, so standard output carries nothing.
    std::cerr << output << ": " << in.bytes.size() << " bytes, " << in.segments
              << " segments (UNB..UNZ), " << in.messages << " messages, " << profile << "\n";
    return 0;
  }
  if (kind == "ubl") {
    // ubl needs --bytes; --segments is accepted but unused for this kind.
    if (max_bytes == std::numeric_limits<std::size_t>::max()) return usage();
    const auto in = seeded ? tarvoxel_bench::make_ubl_invoice(max_bytes, seed)
                           : tarvoxel_bench::make_ubl_invoice(max_bytes);
    if (!write_file(output, in.text)) {
      std::cerr << "error: cannot write " << output << "\n";
      return 1;
    }
    std::cerr << output << ": " << in.text.size() << " bytes, " << in.lines << " invoice lines\n";
    return 0;
  }
  // Any other first word, such as a misspelt kind, is a usage error.
  return usage();
}
