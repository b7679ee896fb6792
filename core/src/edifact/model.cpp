/*
 * Implements the packed segment body, the builders behind it and a few helpers over Interchange.
 * SegmentBuilder records cumulative end offsets as begin_element, begin_repetition and
 * add_component are called in that nesting order. finish_into then packs header, tables and text
 * into one block and resets the builder. Readers take each start as the previous end, working on
 * repetition and component indexes counted across the whole segment.
 */
#include "edifact/model.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace tarvoxel {

// Element e owns the repetitions from the end of element e-1 to its own end. Element 0 starts at
// 0.
std::uint32_t ElementView::rep_begin() const {
  return element_ == 0 ? 0 : segment_body::element_end(body_, element_ - 1);
}
std::uint32_t ElementView::rep_end() const { return segment_body::element_end(body_, element_); }

std::size_t ElementView::repetition_count() const { return rep_end() - rep_begin(); }

// r is the repetition's index across the whole segment. Its components run from the previous
// repetition's end to its own end.
std::size_t ElementView::component_count(std::size_t repetition) const {
  if (repetition >= repetition_count()) return 0;
  const std::size_t r = rep_begin() + repetition;
  const std::uint32_t begin = r == 0 ? 0 : segment_body::repetition_end(body_, r - 1);
  return segment_body::repetition_end(body_, r) - begin;
}

// Example: component ends 1, 3 over the text "ABC" give ci 1 the bytes from offset 1 to 3, that is
// "BC".
std::string_view ElementView::component(std::size_t repetition, std::size_t c) const {
  if (c >= component_count(repetition)) return {};
  const std::size_t r = rep_begin() + repetition;
  const std::size_t first = r == 0 ? 0 : segment_body::repetition_end(body_, r - 1);
  const std::size_t ci = first + c;
  const std::uint32_t start = ci == 0 ? 0 : segment_body::component_end(body_, ci - 1);
  const std::uint32_t end = segment_body::component_end(body_, ci);
  return std::string_view(segment_body::text(body_) + start, end - start);
}

Element ElementView::to_element() const {
  Element e;
  for (std::size_t r = 0; r < repetition_count(); ++r) {
    std::vector<std::string> comps;
    for (std::size_t c = 0; c < component_count(r); ++c) comps.emplace_back(component(r, c));
    e.repetitions.push_back(std::move(comps));
  }
  return e;
}

ElementView Segment::element(std::size_t i) const {
  return ElementView(body.get(), static_cast<std::uint32_t>(i));
}

// Only the first repetition is searched. For UNH+1+ORDERS:D:96A:UN, find_value(2, 3) reads "96A";
// find_value(2, 5) and find_value(0, 1) give nullopt.
std::optional<std::string_view> Segment::find_value(std::size_t n, std::size_t m) const {
  if (n == 0 || m == 0 || n > element_count()) return std::nullopt;
  const ElementView e = element(n - 1);
  if (e.repetition_count() == 0 || m > e.component_count(0)) return std::nullopt;
  return e.component(0, m - 1);
}

// Missing and empty values both come back as an empty view. Callers that must tell them apart use
// find_value.
std::string_view Segment::value(std::size_t n, std::size_t m) const {
  return find_value(n, m).value_or(std::string_view{});
}

// Segments at different positions differ even when their content matches. A null body equals a
// non-null one only when that one holds zero elements.
bool operator==(const Segment& a, const Segment& b) {
  if (a.tag != b.tag || a.position != b.position) return false;
  if (a.body == b.body) return true;
  if (!a.body || !b.body) return a.element_count() == 0 && b.element_count() == 0;
  // Bodies are laid out deterministically, so equal content means equal bytes.
  const std::size_t n = segment_body::size(a.body.get());
  return n == segment_body::size(b.body.get()) && std::memcmp(a.body.get(), b.body.get(), n) == 0;
}

// While the list stayed identity, push made sure each closed group i ended at i+1; only the newest
// group may differ. Hence 1..n_-1, then last_. Example: n_ 3 and last_ 5 give {1, 2, 5}.
void EndList::materialize() {
  identity_ = false;
  values_.clear();
  values_.reserve(n_);
  for (std::uint32_t i = 1; i < n_; ++i) values_.push_back(i);
  if (n_ > 0) values_.push_back(last_);
}

SegmentBuilder::SegmentBuilder() = default;

// Component ends are cumulative offsets into text_, so the new end is the text size after the
// append.
void SegmentBuilder::add_component(std::string_view text) {
  text_.append(text);
  close_component_at(text_.size());
}

BodyArena::BodyArena(std::size_t block_size) : block_size_(block_size) {}

// A body larger than a quarter block gets an exact-size block of its own. Otherwise a fresh block
// is started when the rest cannot fit. The old block lives on through the handles already given
// out, and its leftover bytes go unused. The handle shares block_ while pointing at p. No
// alignment padding is added; body readers use memcpy.
char* BodyArena::allocate(std::size_t n, std::shared_ptr<const char[]>& owner) {
  if (n > block_size_ / 4) {
    std::shared_ptr<char[]> own = std::make_shared_for_overwrite<char[]>(n);
    owner = own;
    return own.get();
  }
  if (!block_ || block_size_ - used_ < n) {
    block_ = std::make_shared_for_overwrite<char[]>(block_size_);
    used_ = 0;
  }
  char* const p = block_.get() + used_;
  used_ += n;
  owner = std::shared_ptr<const char[]>(block_, p);
  return p;
}

std::shared_ptr<const char[]> SegmentBuilder::finish() { return finish_into(nullptr, text_); }

std::shared_ptr<const char[]> SegmentBuilder::finish(BodyArena& arena, std::string_view text) {
  return finish_into(&arena, text);
}

// Example: three one-component elements "A", "BC" and "" keep both identity flags. They store
// three 2-byte component ends, for 16 + 6 + 3 = 25 bytes.
std::shared_ptr<const char[]> SegmentBuilder::finish_into(BodyArena* arena, std::string_view text) {
  const std::uint32_t ne = element_ends_.size();
  const std::uint32_t nr = repetition_ends_.size();
  const auto nc = static_cast<std::uint32_t>(component_ends_.size());
  // These flags are read before values() runs below, because values() materialises a list and
  // clears its identity flag.
  const bool elements_identity = element_ends_.is_identity();
  const bool repetitions_identity = repetition_ends_.is_identity();
  // Every index value is at most nr, nc or the text size.
  const std::size_t largest = std::max<std::size_t>({nr, nc, text.size()});
  const std::uint32_t width = largest <= 0xFFFF ? 2 : 4;
  const std::size_t entries = std::size_t{elements_identity ? 0 : ne} +
                              (repetitions_identity ? 0 : nr) + nc;
  const std::size_t total = segment_body::kHeader + entries * width + text.size();
  std::shared_ptr<const char[]> block;
  char* b;
  if (arena != nullptr) {
    b = arena->allocate(total, block);
  } else {
    std::shared_ptr<char[]> own = std::make_shared_for_overwrite<char[]>(total);
    b = own.get();
    block = std::move(own);
  }
  // The width takes the low byte, which segment_body::width masks with 0xFF; the identity bits sit
  // above it.
  const std::uint32_t flags = width | (elements_identity ? segment_body::kElementsIdentity : 0) |
                              (repetitions_identity ? segment_body::kRepetitionsIdentity : 0);
  const std::uint32_t head[4] = {ne, nr, nc, flags};
  std::memcpy(b, head, sizeof head);
  char* p = b + segment_body::kHeader;
  auto put = [&](const std::vector<std::uint32_t>& v) {
    if (width == 2) {
      for (std::uint32_t x : v) {
        const auto y = static_cast<std::uint16_t>(x);
        std::memcpy(p, &y, 2);
        p += 2;
      }
    } else if (!v.empty()) {
      std::memcpy(p, v.data(), v.size() * 4);
      p += v.size() * 4;
    }
  };
  if (!elements_identity) put(element_ends_.values());
  if (!repetitions_identity) put(repetition_ends_.values());
  put(component_ends_);
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  // Clearing all four lists lets the same builder start the next segment.
  element_ends_.clear();
  repetition_ends_.clear();
  component_ends_.clear();
  text_.clear();
  return block;
}

// An Element with no repetitions becomes an element with no components. The body gets a block of
// its own, not arena room.
Segment make_segment(std::string tag, const std::vector<Element>& elements) {
  SegmentBuilder b;
  for (const Element& e : elements) {
    b.begin_element();
    for (const auto& rep : e.repetitions) {
      b.begin_repetition();
      for (const auto& comp : rep) b.add_component(comp);
    }
  }
  return Segment{std::move(tag), 0, b.finish()};
}

// The exact total is reserved, so no reallocation happens. The pointers stay valid only while the
// interchange's message vectors are left unchanged.
std::vector<const Message*> all_messages(const Interchange& interchange) {
  std::vector<const Message*> out;
  std::size_t total = interchange.messages.size();
  for (const Group& g : interchange.groups) total += g.messages.size();
  out.reserve(total);
  for (const Message& m : interchange.messages) out.push_back(&m);
  for (const Group& g : interchange.groups) {
    for (const Message& m : g.messages) out.push_back(&m);
  }
  return out;
}

// With only one part present the dot stays: version "D" with an empty release gives "D.".
std::string directory_text(const Message& message) {
  if (message.version.empty() && message.release.empty()) return "UNKNOWN";
  return message.version + "." + message.release;
}

namespace {

// Overflow is tested before multiplying. For uint8_t, "255" passes (25 > 250/10 is false) but
// "256" fails (25 > 249/10 = 24). Empty text, a lone "+", a "-" or any other non-digit gives
// nullopt. Leading zeros are accepted.
template <class T>
std::optional<T> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value = 0;
  constexpr T max = std::numeric_limits<T>::max();
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    const T digit = static_cast<T>(ch - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = static_cast<T>(value * 10 + digit);
  }
  return value;
}

}  // namespace

std::optional<std::size_t> parse_unsigned_count(std::string_view text) {
  return parse_unsigned<std::size_t>(text);
}

std::optional<std::uint8_t> parse_unsigned_byte(std::string_view text) {
  return parse_unsigned<std::uint8_t>(text);
}

}  // namespace tarvoxel
