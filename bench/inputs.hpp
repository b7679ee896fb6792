// Synthetic inputs for the benchmarks: large INVOIC interchanges and UBL invoices.
//
// Everything is generated in memory from a fixed seed, so a benchmark needs no files and
// two runs measure the same bytes. The EDIFACT output is ISO 8859-1 (UNOC) with one
// segment per line; the UBL output is pretty-printed UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvoxel_bench {

enum class Profile {
  // Free-text heavy messages (~150 bytes per segment): a file near the byte limit stays
  // under the segment limit.
  Dense,
  // Short values like everyday INVOIC traffic (~27 bytes per segment): the segment
  // limit is reached long before the byte limit.
  Typical,
};

struct EdifactInput {
  std::string bytes;
  std::size_t segments = 0;  // UNB to UNZ; the UNA is not a segment
  std::size_t messages = 0;
};

// Whole INVOIC D.96A messages are added while the file stays within max_bytes and
// max_segments (both inclusive upper bounds); UNB and UNZ carry consistent counts.
EdifactInput make_interchange(Profile profile, std::size_t max_bytes, std::size_t max_segments,
                              std::uint64_t seed = 96);

struct UblInput {
  std::string text;
  std::size_t lines = 0;
};

// One Peppol BIS Billing 3.0 shaped Invoice with as many lines as fit in max_bytes.
UblInput make_ubl_invoice(std::size_t max_bytes, std::uint64_t seed = 21);

const char* profile_name(Profile profile);

}  // namespace tarvoxel_bench
