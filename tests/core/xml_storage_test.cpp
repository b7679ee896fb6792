#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "peppol/xml_reader.hpp"
#include "peppol/xml_storage.hpp"

namespace tarvoxel {
namespace {

TEST(XmlStorage, TextKeepsEveryLengthAcrossTheInlineLimit) {
  // 15 bytes fit inside the object, 16 need the heap; embedded NULs are ordinary bytes.
  for (const std::string& s : {std::string(), std::string("a"), std::string(15, 'x'),
                               std::string(16, 'y'), std::string(1000, 'z'),
                               std::string("a\0b", 3), std::string("\xC3\xBC\0", 3)}) {
    const XmlText text(s);
    EXPECT_EQ(text.size(), s.size());
    EXPECT_EQ(text.empty(), s.empty());
    EXPECT_EQ(text.view(), s);
    EXPECT_EQ(std::string(text.begin(), text.end()), s);
  }
}

TEST(XmlStorage, TextCopiesAreDeepAndMovesEmptyTheSource) {
  for (const std::string& s : {std::string("short"), std::string(40, 'L')}) {
    auto original = std::make_unique<XmlText>(s);
    XmlText copy(*original);
    XmlText assigned;
    assigned = *original;
    original.reset();  // the copies must not depend on the original's storage
    EXPECT_EQ(copy, s);
    EXPECT_EQ(assigned, s);

    XmlText moved(std::move(copy));
    EXPECT_EQ(moved, s);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    assigned = std::move(moved);
    EXPECT_EQ(assigned, s);
    assigned = XmlText(std::string(20, 'n'));  // replacing a heap text frees the old one
    EXPECT_EQ(assigned.size(), 20u);
    XmlText& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.size(), 20u);
  }
}

TEST(XmlStorage, ListCopiesWholeTreesDeeply) {
  auto parsed = parse_xml("<r a='1' b='a long attribute value'><x>first</x><y><z>deep text"
                          " longer than fifteen</z></y></r>");
  ASSERT_TRUE(parsed.ok());
  XmlNode copy;
  {
    const XmlNode original = std::move(parsed.value());
    copy = original;
  }
  ASSERT_EQ(copy.attributes.size(), 2u);
  EXPECT_EQ(copy.attributes.back().value, "a long attribute value");
  ASSERT_EQ(copy.children.size(), 2u);
  EXPECT_EQ(copy.children.front().text, "first");
  EXPECT_EQ(copy.children.back().children[0].text, "deep text longer than fifteen");

  XmlList<XmlNode> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.begin(), empty.end());
  XmlList<XmlNode> sized(3);
  EXPECT_EQ(sized.size(), 3u);
  sized = std::move(copy.children);
  EXPECT_EQ(sized.size(), 2u);
  EXPECT_TRUE(copy.children.empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace tarvoxel
