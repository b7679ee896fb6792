// The interchange model shared by every EDIFACT operation.
//
// A Segment's content is one immutable heap block (the decoded component texts laid end to
// end plus a small index of where each element, repetition and component ends). Copies of a
// segment share that body, so the message lists of an Interchange cost a few words per
// segment rather than a second copy of the text. Nothing ever mutates a body after it is
// built, which keeps copies independent in the way plain values would be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvoxel {

struct ServiceCharacters {
  bool una_present = false;
  char component_separator = ':';
  char element_separator = '+';
  char decimal_mark = '.';
  char release_character = '?';
  char repetition_separator = ' ';  // a space: no repetition separator in force
  char segment_terminator = '\'';
};

inline constexpr ServiceCharacters DEFAULT_SERVICE_CHARACTERS{};

// The owning form of one data element: repetitions, each a list of component texts.
// Used to build segments; parsed segments are read through ElementView.
struct Element {
  std::vector<std::vector<std::string>> repetitions;
};

// Layout of a segment body, one heap block shared by every copy of the segment:
//   u32 element_count, u32 repetition_count, u32 component_count, u32 flags
//   [element ends (into repetitions)] [repetition ends (into components)]
//   component ends (into text), each entry of the index width; then the text bytes.
// Ends are exclusive and starts are the previous end. The flags hold the index width
// (2 or 4 bytes) and say which of the first two tables is left out because it is just
// 1, 2, 3, ... (every element one repetition, every repetition one component): the usual
// case, so most segments carry little more than their text.
namespace segment_body {
inline constexpr std::size_t kHeader = 16;
inline constexpr std::uint32_t kElementsIdentity = 0x100;
inline constexpr std::uint32_t kRepetitionsIdentity = 0x200;
inline std::uint32_t header(const char* b, std::size_t field) {
  std::uint32_t v;
  std::memcpy(&v, b + field * 4, 4);
  return v;
}
inline std::uint32_t width(const char* b) { return header(b, 3) & 0xFF; }
inline std::size_t element_table(const char* b) {
  return (header(b, 3) & kElementsIdentity) ? 0 : header(b, 0);
}
inline std::size_t repetition_table(const char* b) {
  return (header(b, 3) & kRepetitionsIdentity) ? 0 : header(b, 1);
}
// Entry i of the stored tables, laid end to end.
inline std::uint32_t stored(const char* b, std::size_t i) {
  if (width(b) == 2) {
    std::uint16_t v;
    std::memcpy(&v, b + kHeader + i * 2, 2);
    return v;
  }
  std::uint32_t v;
  std::memcpy(&v, b + kHeader + i * 4, 4);
  return v;
}
inline std::uint32_t element_end(const char* b, std::size_t e) {
  return (header(b, 3) & kElementsIdentity) ? static_cast<std::uint32_t>(e + 1) : stored(b, e);
}
inline std::uint32_t repetition_end(const char* b, std::size_t r) {
  return (header(b, 3) & kRepetitionsIdentity) ? static_cast<std::uint32_t>(r + 1)
                                                : stored(b, element_table(b) + r);
}
inline std::uint32_t component_end(const char* b, std::size_t c) {
  return stored(b, element_table(b) + repetition_table(b) + c);
}
inline const char* text(const char* b) {
  return b + kHeader + (element_table(b) + repetition_table(b) + header(b, 2)) * width(b);
}
inline std::size_t size(const char* b) {
  const std::uint32_t nc = header(b, 2);
  const std::size_t text_size = nc ? component_end(b, nc - 1) : 0;
  return static_cast<std::size_t>(text(b) - b) + text_size;
}
}  // namespace segment_body

// Read-only view of one element of a segment.
class ElementView {
 public:
  ElementView(const char* body, std::uint32_t element) : body_(body), element_(element) {}
  std::size_t repetition_count() const;
  std::size_t component_count(std::size_t repetition) const;
  // Component c (0-based) of repetition r (0-based); empty view when out of range.
  std::string_view component(std::size_t repetition, std::size_t c) const;
  // Owning copy, for callers that want to rebuild a segment.
  Element to_element() const;

 private:
  std::uint32_t rep_begin() const;
  std::uint32_t rep_end() const;
  const char* body_;
  std::uint32_t element_;
};

struct Segment {
  std::string tag;
  std::size_t position = 0;  // 1-based among parsed segments; 0 for generated ones
  std::shared_ptr<const char[]> body;

  std::size_t element_count() const { return body ? segment_body::header(body.get(), 0) : 0; }
  // Element i, 0-based. The caller keeps i < element_count().
  ElementView element(std::size_t i) const;
  // "Element n, component m" (both 1-based) of the first repetition; empty when missing.
  std::string_view value(std::size_t n, std::size_t m) const;
  // The same, but absent when the element, first repetition or component is missing.
  std::optional<std::string_view> find_value(std::size_t n, std::size_t m) const;
  // Calls f(text) for every component text of every repetition of every element, in order.
  template <class F>
  void for_each_text(F&& f) const {
    if (!body) return;
    const char* b = body.get();
    const std::uint32_t count = segment_body::header(b, 2);
    const char* text = segment_body::text(b);
    std::uint32_t start = 0;
    for (std::uint32_t c = 0; c < count; ++c) {
      const std::uint32_t end = segment_body::component_end(b, c);
      f(std::string_view(text + start, end - start));
      start = end;
    }
  }
};

bool operator==(const Segment& a, const Segment& b);

// The ends of a list of groups (elements or repetitions), kept only once they stop being
// 1, 2, 3, ...: a segment of 60 million empty elements then needs no table for them.
class EndList {
 public:
  // A new group that starts with `children` children so far.
  void push(std::uint32_t children) {
    if (identity_ && n_ > 0 && last_ != n_) [[unlikely]] materialize();
    if (!identity_) values_.push_back(children);
    last_ = children;
    ++n_;
  }
  // One more child in the newest group.
  void bump() {
    ++last_;
    if (!identity_) ++values_.back();
  }
  bool is_identity() const { return identity_ && (n_ == 0 || last_ == n_); }
  std::uint32_t size() const { return n_; }
  // The ends as stored values (materialised on demand).
  const std::vector<std::uint32_t>& values() {
    if (identity_) materialize();
    return values_;
  }
  void clear() {
    values_.clear();
    n_ = 0;
    last_ = 0;
    identity_ = true;
  }

 private:
  // Out of line so that push() stays small enough to inline into the tokenizer's loop.
  void materialize();
  std::vector<std::uint32_t> values_;
  std::uint32_t n_ = 0;
  std::uint32_t last_ = 0;
  bool identity_ = true;
};

// Room for many segment bodies in a few large blocks. Each body's handle shares ownership
// of its block, so a parse costs a handful of allocations and frees instead of one per
// segment; a block lives as long as any segment placed in it.
class BodyArena {
 public:
  // Blocks of block_size bytes; a body larger than a quarter block gets a block of its own.
  explicit BodyArena(std::size_t block_size);
  // n bytes of fresh room, and in `owner` the handle that keeps them alive.
  char* allocate(std::size_t n, std::shared_ptr<const char[]>& owner);

 private:
  std::shared_ptr<char[]> block_;
  std::size_t block_size_;
  std::size_t used_ = 0;
};

// Builds a segment body incrementally: element(), then repetition(), then component() calls.
class SegmentBuilder {
 public:
  SegmentBuilder();
  void begin_element() { element_ends_.push(repetition_ends_.size()); }
  void begin_repetition() {
    repetition_ends_.push(static_cast<std::uint32_t>(component_ends_.size()));
    element_ends_.bump();
  }
  void add_component(std::string_view text);
  // Low-level form used by the tokenizer: append bytes to text(), then close_component().
  std::string& text() { return text_; }
  void close_component_at(std::size_t text_end) {
    component_ends_.push_back(static_cast<std::uint32_t>(text_end));
    repetition_ends_.bump();
  }
  std::shared_ptr<const char[]> finish();
  // The same body placed in the arena, with the component texts laid end to end in
  // `text` (text() or a buffer of the caller's).
  std::shared_ptr<const char[]> finish(BodyArena& arena, std::string_view text);

 private:
  std::shared_ptr<const char[]> finish_into(BodyArena* arena, std::string_view text);
  EndList element_ends_;
  EndList repetition_ends_;
  std::vector<std::uint32_t> component_ends_;
  std::string text_;
};

// A generated segment (position 0) from a tag and owning elements.
Segment make_segment(std::string tag, const std::vector<Element>& elements);

struct Message {
  std::string reference;
  std::string message_type;
  std::string version;
  std::string release;
  std::string agency;
  std::optional<std::string> association_code;
  std::vector<Segment> segments;
  std::optional<std::size_t> declared_segment_count;
  std::optional<std::string> trailer_reference;
};

struct Group {
  std::string group_id;
  std::string group_reference;
  std::vector<Message> messages;
  std::optional<std::size_t> declared_message_count;
  std::optional<std::string> trailer_reference;
};

struct Interchange {
  std::string syntax_id;
  std::uint8_t syntax_version = 3;
  std::string sender_id;
  std::string sender_qualifier;
  std::string recipient_id;
  std::string recipient_qualifier;
  std::string preparation_date;
  std::string preparation_time;
  std::string control_ref;
  std::vector<Group> groups;
  std::vector<Message> messages;
  std::vector<Segment> segments;
  std::optional<Segment> unb_segment;
  std::optional<Segment> unz_segment;
  ServiceCharacters service_characters;
};

// Messages outside groups first, then each group's messages; references into interchange.
std::vector<const Message*> all_messages(const Interchange& interchange);

// The message's directory: version + "." + release, or "UNKNOWN" when both are empty.
std::string directory_text(const Message& message);

// Unsigned decimal number: optional leading "+", then one or more ASCII digits, fitting T.
std::optional<std::size_t> parse_unsigned_count(std::string_view text);
std::optional<std::uint8_t> parse_unsigned_byte(std::string_view text);

}  // namespace tarvoxel
