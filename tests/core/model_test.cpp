// The segment body's compact layout must give back exactly the elements it was built from.
#include <gtest/gtest.h>

#include "edifact/model.hpp"

namespace tarvoxel {
namespace {

std::vector<Element> read_back(const Segment& s) {
  std::vector<Element> out;
  for (std::size_t e = 0; e < s.element_count(); ++e) out.push_back(s.element(e).to_element());
  return out;
}

bool same(const std::vector<Element>& a, const std::vector<Element>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].repetitions != b[i].repetitions) return false;
  }
  return true;
}

TEST(SegmentBody, ShapesRoundTrip) {
  using Reps = std::vector<std::vector<std::string>>;
  const std::vector<std::vector<Element>> shapes = {
      {},
      {Element{Reps{{""}}}},
      {Element{Reps{{"a"}}}, Element{Reps{{"b"}}}, Element{Reps{{"c"}}}},
      {Element{Reps{{"a", "b", "c"}}}, Element{Reps{{"d"}}}},
      {Element{Reps{{"a"}}}, Element{Reps{{"b"}, {"c"}}}},   // identity breaks at the end
      {Element{Reps{{"a"}, {"b"}}}, Element{Reps{{"c"}}}},   // and at the start
      {Element{Reps{}}, Element{Reps{{"x"}}}},               // an element without repetitions
      {Element{Reps{{"x"}}}, Element{Reps{}}},
      {Element{Reps{{}, {"y"}}}},                             // a repetition without components
      {Element{Reps{{"y"}, {}}}},
      {Element{Reps{{std::string(70000, 'z')}}}},             // wide index
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Segment s = make_segment("TAG", shapes[i]);
    EXPECT_TRUE(same(read_back(s), shapes[i])) << "shape " << i;
    EXPECT_EQ(s, make_segment("TAG", shapes[i])) << "shape " << i;
  }
  EXPECT_FALSE(make_segment("TAG", shapes[3]) == make_segment("TAG", shapes[2]));
}

TEST(SegmentBody, ManyEmptyElementsNeedNoElementTables) {
  std::vector<Element> many(100000, Element{{{""}}});
  const Segment s = make_segment("FTX", many);
  ASSERT_EQ(s.element_count(), many.size());
  EXPECT_EQ(s.value(100000, 1), "");
  EXPECT_FALSE(s.find_value(100001, 1).has_value());
  // Header, then only the component ends (4 bytes wide past 65535 entries).
  EXPECT_EQ(segment_body::size(s.body.get()), segment_body::kHeader + 4 * many.size());
}

}  // namespace
}  // namespace tarvoxel
