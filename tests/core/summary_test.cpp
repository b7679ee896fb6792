/*
 * Parses the INVOIC D.96A fixture and requires summary_to_json to reproduce one exact string:
 * envelope identifiers, syntax version, segment and message counts, and a single message entry,
 * all in this key order.
 */
#include <gtest/gtest.h>

#include "core/fixtures.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"

namespace tarvoxel {
namespace {

TEST(Summary, InvoicSampleByteForByte) {
  auto parsed = parse_interchange(testing::kInvoicD96a);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  EXPECT_EQ(summary_to_json(parsed.value()),
            "{\"syntax_id\":\"UNOC\",\"syntax_version\":3,\"sender_id\":\"4012345000011\","
            "\"recipient_id\":\"4098765000028\",\"control_ref\":\"IC20260001\",\"segment_count\":30,"
            "\"message_count\":1,\"messages\":[{\"reference\":\"1\",\"type\":\"INVOIC\","
            "\"directory\":\"D.96A\",\"association_code\":\"EAN008\",\"segment_count\":28}]}");
}

}  // namespace
}  // namespace tarvoxel
