/*
 * Tests the storage types behind parsed trees: XmlText, XmlList, and the XmlAttribute and XmlNode
 * built from them, plus XmlArena. Per the tests, texts of up to 15 bytes are held inside the
 * object and longer ones elsewhere, and values can also be built in or borrowed from an arena. The
 * checks cover deep copies, moves that empty the source, and values taken out of a tree that stay
 * readable after the tree is destroyed. Arena reference counts are checked as borrowed values
 * move, and blocks of many sizes and alignments must never overlap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peppol/xml_reader.hpp"
#include "peppol/xml_storage.hpp"

namespace tarvoxel {
namespace {

// Lengths 0, 1, 15 and 16 sit on both sides of the inline limit. The NUL cases show the length is
// stored, not found by a terminator, since view() and the begin/end range must return every byte.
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

// Both lengths run, so inline and heap texts each go through copy, move, reassignment and
// self-assignment.
TEST(XmlStorage, TextCopiesAreDeepAndMovesEmptyTheSource) {
  for (const std::string& s : {std::string("short"), std::string(40, 'L')}) {
    auto original = std::make_unique<XmlText>(s);
    XmlText copy(*original);
    XmlText assigned;
    assigned = *original;
    // Destroying the original before any check means a copy that shared its storage would read
    // freed memory.
    original.reset();  // the copies must not depend on the original's storage
    EXPECT_EQ(copy, s);
    EXPECT_EQ(assigned, s);

    XmlText moved(std::move(copy));
    EXPECT_EQ(moved, s);
    // The moved-from text must be empty, not merely valid.
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    assigned = std::move(moved);
    EXPECT_EQ(assigned, s);
    assigned = XmlText(std::string(20, 'n'));  // replacing a heap text frees the old one
    EXPECT_EQ(assigned.size(), 20u);
    // Self-assignment through a reference must keep all 20 bytes intact.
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
    // The original is const and dies at the closing brace, so copy must own every text and list it
    // holds after that.
    const XmlNode original = std::move(parsed.value());
    copy = original;
  }
  ASSERT_EQ(copy.attributes.size(), 2u);
  EXPECT_EQ(copy.attributes.back().value, "a long attribute value");
  ASSERT_EQ(copy.children.size(), 2u);
  EXPECT_EQ(copy.children.front().text, "first");
  EXPECT_EQ(copy.children.back().children[0].text, "deep text longer than fifteen");

  // A default list has begin equal to end, and a list built with a count has that many elements.
  // Move-assigning two children over the three replaces them and leaves the source list empty.
  XmlList<XmlNode> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.begin(), empty.end());
  XmlList<XmlNode> sized(3);
  EXPECT_EQ(sized.size(), 3u);
  sized = std::move(copy.children);
  EXPECT_EQ(sized.size(), 2u);
  EXPECT_TRUE(copy.children.empty());  // NOLINT(bugprone-use-after-move)
}

// The document lives on the heap, so reset() destroys it. Every value taken out first must still
// read back afterwards: a moved node, its moved children, a moved text, moved attributes, a
// move-assigned node and a whole copy. All but "x" are past the 15-byte inline limit.
TEST(XmlStorage, ValuesTakenOutOfADocumentOutliveIt) {
  const std::string long_text = "a text well past the inline limit";
  auto document = std::make_unique<XmlNode>();
  {
    auto parsed = parse_xml("<r k='root attribute past fifteen'><c a='attribute value past fifteen'>" +
                            long_text + "<g>grandchild text, long enough</g><g>x</g></c>"
                            "<d>" + long_text + "</d><e v='" + long_text + "'/><f>" + long_text +
                            "</f></r>");
    ASSERT_TRUE(parsed.ok());
    *document = std::move(parsed.value());
  }
  XmlNode& root = *document;
  ASSERT_EQ(root.children.size(), 4u);
  const XmlNode whole_copy = root;
  XmlNode moved_node = std::move(root.children[0]);
  XmlList<XmlNode> moved_children = std::move(moved_node.children);
  XmlText moved_text = std::move(root.children[1].text);
  XmlList<XmlAttribute> moved_attributes = std::move(root.children[2].attributes);
  XmlNode assigned;
  assigned = std::move(root.children[3]);
  // A node of the document may also take in values that live elsewhere.
  root.children[1].text = XmlText(std::string(50, 'h'));
  root.children[1].children = XmlList<XmlNode>(2);
  document.reset();

  EXPECT_EQ(moved_node.name, "c");
  EXPECT_EQ(moved_node.text, long_text);
  ASSERT_EQ(moved_node.attributes.size(), 1u);
  EXPECT_EQ(moved_node.attributes[0].value, "attribute value past fifteen");
  ASSERT_EQ(moved_children.size(), 2u);
  EXPECT_EQ(moved_children[0].text, "grandchild text, long enough");
  EXPECT_EQ(moved_children[1].text, "x");
  EXPECT_EQ(moved_text, long_text);
  ASSERT_EQ(moved_attributes.size(), 1u);
  EXPECT_EQ(moved_attributes[0].value, long_text);
  EXPECT_EQ(assigned.text, long_text);
  ASSERT_EQ(whole_copy.children.size(), 4u);
  EXPECT_EQ(whole_copy.attributes[0].value, "root attribute past fifteen");
  EXPECT_EQ(whole_copy.children[0].children[0].text, "grandchild text, long enough");
  EXPECT_EQ(whole_copy.children[3].text, long_text);

  // Parts moved out of a moved-out part stay valid after it goes as well.
  XmlText grandchild_text = std::move(moved_children[0].text);
  // Clearing both the list and the node the text came from must leave grandchild_text intact.
  moved_children = XmlList<XmlNode>();
  moved_node = XmlNode();
  EXPECT_EQ(grandchild_text, "grandchild text, long enough");
}

// Values made with in_arena and lists made with borrow hold no arena reference, so the count stays
// at 1, the one from create(). The first move out of a borrowed value takes one reference. Moving
// the text raises the count to 2 and moving the list to 3, while copies and inline texts add none.
TEST(XmlStorage, MovingABorrowedValueTakesOneReference) {
  XmlArena* arena = XmlArena::create();
  const std::string long_text(40, 'b');
  {
    XmlText borrowed = XmlText::in_arena(*arena, long_text);
    XmlText short_one = XmlText::in_arena(*arena, "short");  // kept inline, no arena
    // allocate_in gives raw space for one attribute, placement new builds it there, and borrow
    // wraps that pointer in a list.
    XmlAttribute* items = XmlList<XmlAttribute>::allocate_in(*arena, 1);
    ::new (static_cast<void*>(items))
        XmlAttribute{XmlText::in_arena(*arena, "n"), XmlText::in_arena(*arena, long_text)};
    XmlList<XmlAttribute> list = XmlList<XmlAttribute>::borrow(items);
    EXPECT_EQ(arena->references(), 1u);

    XmlText moved(std::move(borrowed));
    EXPECT_EQ(arena->references(), 2u);
    XmlText moved_again(std::move(moved));  // a reference moves along, no second one
    XmlText copied(moved_again);            // a copy is on the heap
    XmlText short_moved(std::move(short_one));
    EXPECT_EQ(arena->references(), 2u);

    XmlList<XmlAttribute> moved_list(std::move(list));
    EXPECT_EQ(arena->references(), 3u);
    XmlList<XmlAttribute> copied_list(moved_list);
    // The copy of the moved list takes no further reference, just as the copied text took none.
    EXPECT_EQ(arena->references(), 3u);
    EXPECT_EQ(moved_again, long_text);
    EXPECT_EQ(copied, long_text);
    EXPECT_EQ(short_moved, "short");
    EXPECT_EQ(copied_list[0].value, long_text);
  }
  // Leaving the scope drops the two references taken by the moves, leaving only the one from
  // create(), which release() then gives up.
  EXPECT_EQ(arena->references(), 1u);
  arena->release();
}

TEST(XmlStorage, ArenaBlocksStayApartAcrossChunkBoundaries) {
  // Sizes around the chunk sizes and around a quarter of them, where a block moves to
  // a chunk of its own, mixed with small ones that fill chunks up to their last byte.
  const std::size_t sizes[] = {1,     7,     8,     9,      15,     16,      4080,   4095,
                               4096,  4097,  8191,  16383,  16384,  16385,   65536,  262143,
                               262144, 262145, 1048575, 1048576, 1048577};
  XmlArena* arena = XmlArena::create();
  struct Block {
    unsigned char* at;
    std::size_t size;
    std::size_t align;
  };
  std::vector<Block> blocks;
  for (int round = 0; round < 6; ++round) {
    for (const std::size_t size : sizes) {
      for (const std::size_t align : {std::size_t{1}, std::size_t{8}, std::size_t{16}}) {
        // Odd rounds use the listed sizes. Even rounds use size % 97 + 1 (1 to 97 bytes), so small
        // blocks fall between large ones; 4096 gives 4096 % 97 + 1 = 23.
        const std::size_t bytes = round % 2 ? size : size % 97 + 1;
        auto* at = static_cast<unsigned char*>(arena->allocate(bytes, align));
        // Each block must meet the requested alignment and map back to this arena through
        // XmlArena::of.
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0u);
        ASSERT_EQ(XmlArena::of(at), arena);
        // Whole small blocks, and the ends and middle of big ones, carry the block's mark.
        const auto mark = static_cast<unsigned char>(blocks.size() % 251);
        if (bytes <= 65536) {
          std::memset(at, mark, bytes);
        } else {
          at[0] = at[bytes / 2] = at[bytes - 1] = mark;
        }
        blocks.push_back({at, bytes, align});
      }
    }
  }
  // The checks run only after all allocations, so any block given out over an earlier one would
  // have changed that block's mark.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    ASSERT_EQ(XmlArena::of(b.at), arena) << i;  // no later block wrote over the address
    const auto expected = static_cast<unsigned char>(i % 251);
    ASSERT_EQ(b.at[0], expected) << i;
    ASSERT_EQ(b.at[b.size - 1], expected) << i;
    ASSERT_EQ(b.at[b.size / 2], expected) << i;
  }
  arena->release();
}

TEST(XmlStorage, DocumentsSpanningManyChunksReadBack) {
  // Texts and lists of every size up to beyond a chunk, in one tree.
  std::string xml = "<r>";
  std::vector<std::string> texts;
  // Sizes grow as size * 3 / 2 + 1 (0, 1, 2, 4, 7, 11, 17, and so on) up to just under 300000.
  // Each text has its own fill letter and an attribute holding its length.
  for (std::size_t size = 0; size < 300000; size = size * 3 / 2 + 1) {
    texts.push_back(std::string(size, static_cast<char>('a' + texts.size() % 26)));
    xml += "<t n='" + std::to_string(size) + "'>" + texts.back() + "</t>";
  }
  // 20000 more siblings, each with text longer than 15 bytes, make the child list long as well.
  for (int i = 0; i < 20000; ++i) xml += "<s>a sibling with a long text " + std::to_string(i) + "</s>";
  xml += "</r>";
  auto parsed = parse_xml(xml);
  ASSERT_TRUE(parsed.ok());
  const XmlNode root = std::move(parsed.value());
  // Children keep document order: the sized texts first, then the siblings, ending with number
  // 19999.
  ASSERT_EQ(root.children.size(), texts.size() + 20000);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(root.children[i].text, texts[i]) << i;
    EXPECT_EQ(root.children[i].attributes[0].value, std::to_string(texts[i].size()));
  }
  EXPECT_EQ(root.children.back().text, "a sibling with a long text 19999");
}

}  // namespace
}  // namespace tarvoxel
