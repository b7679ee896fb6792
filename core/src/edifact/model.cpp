#include "edifact/model.hpp"

#include <limits>

namespace tarvoxel {

std::uint32_t ElementView::rep_begin() const {
  return element_ == 0 ? 0 : body_->index[element_ - 1];
}
std::uint32_t ElementView::rep_end() const { return body_->index[element_]; }

std::size_t ElementView::repetition_count() const { return rep_end() - rep_begin(); }

std::size_t ElementView::component_count(std::size_t repetition) const {
  if (repetition >= repetition_count()) return 0;
  const std::uint32_t base = body_->element_count;
  const std::size_t r = rep_begin() + repetition;
  const std::uint32_t begin = r == 0 ? 0 : body_->index[base + r - 1];
  return body_->index[base + r] - begin;
}

std::string_view ElementView::component(std::size_t repetition, std::size_t c) const {
  if (c >= component_count(repetition)) return {};
  const std::uint32_t rbase = body_->element_count;
  const std::uint32_t cbase = body_->element_count + body_->repetition_count;
  const std::size_t r = rep_begin() + repetition;
  const std::size_t first = r == 0 ? 0 : body_->index[rbase + r - 1];
  const std::size_t ci = first + c;
  const std::uint32_t start = ci == 0 ? 0 : body_->index[cbase + ci - 1];
  const std::uint32_t end = body_->index[cbase + ci];
  return std::string_view(body_->text).substr(start, end - start);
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

std::optional<std::string_view> Segment::find_value(std::size_t n, std::size_t m) const {
  if (n == 0 || m == 0 || n > element_count()) return std::nullopt;
  const ElementView e = element(n - 1);
  if (e.repetition_count() == 0 || m > e.component_count(0)) return std::nullopt;
  return e.component(0, m - 1);
}

std::string_view Segment::value(std::size_t n, std::size_t m) const {
  return find_value(n, m).value_or(std::string_view{});
}

bool operator==(const Segment& a, const Segment& b) {
  if (a.tag != b.tag || a.position != b.position) return false;
  if (a.body == b.body) return true;
  const SegmentBody empty;
  const SegmentBody& x = a.body ? *a.body : empty;
  const SegmentBody& y = b.body ? *b.body : empty;
  return x.element_count == y.element_count && x.repetition_count == y.repetition_count &&
         x.component_count == y.component_count && x.text == y.text && x.index == y.index;
}

SegmentBuilder::SegmentBuilder() = default;

void SegmentBuilder::begin_element() {
  element_ends_.push_back(static_cast<std::uint32_t>(repetition_ends_.size()));
}

void SegmentBuilder::begin_repetition() {
  repetition_ends_.push_back(static_cast<std::uint32_t>(component_ends_.size()));
  ++element_ends_.back();
}

void SegmentBuilder::add_component(std::string_view text) {
  text_.append(text);
  component_ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  ++repetition_ends_.back();
}

void SegmentBuilder::close_component() {
  component_ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  ++repetition_ends_.back();
}

std::shared_ptr<const SegmentBody> SegmentBuilder::finish() {
  auto body = std::make_shared<SegmentBody>();
  body->element_count = static_cast<std::uint32_t>(element_ends_.size());
  body->repetition_count = static_cast<std::uint32_t>(repetition_ends_.size());
  body->component_count = static_cast<std::uint32_t>(component_ends_.size());
  body->index.reserve(element_ends_.size() + repetition_ends_.size() + component_ends_.size());
  body->index.insert(body->index.end(), element_ends_.begin(), element_ends_.end());
  body->index.insert(body->index.end(), repetition_ends_.begin(), repetition_ends_.end());
  body->index.insert(body->index.end(), component_ends_.begin(), component_ends_.end());
  body->text = std::move(text_);
  element_ends_.clear();
  repetition_ends_.clear();
  component_ends_.clear();
  text_.clear();
  return body;
}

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

namespace {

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
