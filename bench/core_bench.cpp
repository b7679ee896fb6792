// In-process benchmarks of the core: the EDIFACT parser, the directory layer, the XML reader
// and the UBL rules, each on a generated input near its size limit and on a small one.
//
// Inputs are generated on first use and kept for the rest of the run, so a filtered run
// (--benchmark_filter=...) only builds what it measures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "directory/directory_layer.hpp"
#include "edifact/parser.hpp"
#include "inputs.hpp"
#include "peppol/ubl_rules.hpp"
#include "peppol/xml_reader.hpp"
#include "validate_document.hpp"

namespace {

using tarvoxel_bench::EdifactInput;
using tarvoxel_bench::Profile;
using tarvoxel_bench::UblInput;

constexpr std::size_t kMiB = 1048576;
constexpr std::size_t kMaxXmlBytes = 33554432;

const EdifactInput& dense_limit() {
  // Near the byte limit and, at ~150 bytes per segment, under the segment limit.
  static const EdifactInput in = tarvoxel_bench::make_interchange(
      Profile::Dense, tarvoxel::MAX_INTERCHANGE_BYTES, tarvoxel::MAX_SEGMENTS);
  return in;
}
const EdifactInput& dense_1mib() {
  static const EdifactInput in =
      tarvoxel_bench::make_interchange(Profile::Dense, kMiB, tarvoxel::MAX_SEGMENTS);
  return in;
}
const EdifactInput& typical_limit() {
  // Everyday segment sizes: the segment limit is what bounds this one.
  static const EdifactInput in = tarvoxel_bench::make_interchange(
      Profile::Typical, tarvoxel::MAX_INTERCHANGE_BYTES, tarvoxel::MAX_SEGMENTS);
  return in;
}
const UblInput& ubl_limit() {
  static const UblInput in = tarvoxel_bench::make_ubl_invoice(kMaxXmlBytes);
  return in;
}
const UblInput& ubl_small() {
  static const UblInput in = tarvoxel_bench::make_ubl_invoice(64 * 1024);
  return in;
}

void set_edifact_counters(benchmark::State& state, const EdifactInput& in) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(in.bytes.size()));
  state.counters["segments/s"] = benchmark::Counter(
      static_cast<double>(in.segments), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["segments"] = static_cast<double>(in.segments);
  state.counters["MiB"] = static_cast<double>(in.bytes.size()) / kMiB;
}

// A result that is not what the generator promises means the benchmark measures an error
// path; stop loudly instead of printing a misleading figure.
[[noreturn]] void fail(benchmark::State& state, const std::string& why) {
  state.SkipWithError(why.c_str());
  std::cerr << "benchmark input rejected: " << why << "\n";
  std::exit(1);
}

void parse_interchange_bench(benchmark::State& state, const EdifactInput& (*input)()) {
  const EdifactInput& in = input();
  for (auto _ : state) {
    auto result = tarvoxel::parse_interchange(in.bytes);
    if (!result.ok()) fail(state, tarvoxel::core_error_message(result.error()));
    benchmark::DoNotOptimize(result.value().segments.data());
    if (result.value().segments.size() != in.segments) fail(state, "segment count differs");
  }
  set_edifact_counters(state, in);
}

void validate_directory_bench(benchmark::State& state, const EdifactInput& (*input)()) {
  const EdifactInput& in = input();
  auto parsed = tarvoxel::parse_interchange(in.bytes);
  if (!parsed.ok()) fail(state, tarvoxel::core_error_message(parsed.error()));
  const tarvoxel::Interchange& interchange = parsed.value();
  for (auto _ : state) {
    auto report = tarvoxel::validate_directory(interchange);
    benchmark::DoNotOptimize(report.rules_checked);
  }
  set_edifact_counters(state, in);
}

// The whole validate pipeline: dispatch, parse, both EDIFACT layers.
void validate_document_edifact_bench(benchmark::State& state, const EdifactInput& (*input)()) {
  const EdifactInput& in = input();
  for (auto _ : state) {
    auto report = tarvoxel::validate_document(in.bytes);
    benchmark::DoNotOptimize(report.rules_checked);
  }
  set_edifact_counters(state, in);
}

// The floor: one memchr sweep for the segment terminator over the same bytes.
void memchr_bench(benchmark::State& state, const EdifactInput& (*input)()) {
  const EdifactInput& in = input();
  for (auto _ : state) {
    std::size_t count = 0;
    const char* p = in.bytes.data();
    const char* const end = p + in.bytes.size();
    while (p < end) {
      const void* hit = std::memchr(p, '\'', static_cast<std::size_t>(end - p));
      if (!hit) break;
      ++count;
      p = static_cast<const char*>(hit) + 1;
    }
    benchmark::DoNotOptimize(count);
  }
  set_edifact_counters(state, in);
}

void set_xml_counters(benchmark::State& state, const UblInput& in) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(in.text.size()));
  state.counters["lines"] = static_cast<double>(in.lines);
  state.counters["MiB"] = static_cast<double>(in.text.size()) / kMiB;
}

void parse_xml_bench(benchmark::State& state, const UblInput& (*input)()) {
  const UblInput& in = input();
  for (auto _ : state) {
    auto root = tarvoxel::parse_xml(in.text);
    if (!root.ok()) fail(state, tarvoxel::core_error_message(root.error()));
    benchmark::DoNotOptimize(root.value().children.data());
  }
  set_xml_counters(state, in);
}

void validate_ubl_bench(benchmark::State& state, const UblInput& (*input)()) {
  const UblInput& in = input();
  for (auto _ : state) {
    auto report = tarvoxel::validate_ubl(in.text);
    benchmark::DoNotOptimize(report.rules_checked);
  }
  set_xml_counters(state, in);
}

void register_all() {
  using benchmark::kMillisecond;
  // Inputs near a limit take close to a second per iteration: a longer minimum time gives
  // several iterations, so the first one's page faults on fresh heap do not dominate.
  struct EdifactCase {
    const char* name;
    const EdifactInput& (*input)();
    double min_time;
  };
  const EdifactCase edifact_cases[] = {
      {"dense_64MiB", dense_limit, 3.0},
      {"dense_1MiB", dense_1mib, 0.5},
      {"typical_500k_segments", typical_limit, 2.0},
  };
  for (const auto& c : edifact_cases) {
    benchmark::RegisterBenchmark((std::string("parse_interchange/") + c.name).c_str(),
                                 parse_interchange_bench, c.input)
        ->Unit(kMillisecond)
        ->MinTime(c.min_time);
  }
  for (const auto& c : edifact_cases) {
    benchmark::RegisterBenchmark((std::string("validate_directory/") + c.name).c_str(),
                                 validate_directory_bench, c.input)
        ->Unit(kMillisecond)
        ->MinTime(c.min_time);
  }
  for (const auto& c : edifact_cases) {
    benchmark::RegisterBenchmark((std::string("validate_document/") + c.name).c_str(),
                                 validate_document_edifact_bench, c.input)
        ->Unit(kMillisecond)
        ->MinTime(c.min_time);
  }
  benchmark::RegisterBenchmark("memchr_pass/dense_64MiB", memchr_bench, dense_limit)
      ->Unit(kMillisecond);

  struct XmlCase {
    const char* name;
    const UblInput& (*input)();
    double min_time;
  };
  const XmlCase xml_cases[] = {{"invoice_32MiB", ubl_limit, 3.0},
                               {"invoice_64KiB", ubl_small, 0.5}};
  for (const auto& c : xml_cases) {
    benchmark::RegisterBenchmark((std::string("parse_xml/") + c.name).c_str(), parse_xml_bench,
                                 c.input)
        ->Unit(kMillisecond)
        ->MinTime(c.min_time);
  }
  for (const auto& c : xml_cases) {
    benchmark::RegisterBenchmark((std::string("validate_ubl/") + c.name).c_str(),
                                 validate_ubl_bench, c.input)
        ->Unit(kMillisecond)
        ->MinTime(c.min_time);
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_all();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
