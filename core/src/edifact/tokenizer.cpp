// Segment tokenizer: cuts the raw bytes of an interchange into segments in one pass.
#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "edifact/parser.hpp"
#include "unicode.hpp"

namespace tarvoxel {

namespace {

bool is_edi_white_space(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool is_tag_byte(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool is_tag(std::string_view t) {
  return t.size() == 3 && is_tag_byte(t[0]) && is_tag_byte(t[1]) && is_tag_byte(t[2]);
}

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Index of the segment terminator that ends the segment starting at text[0], honouring
// the release character, or npos when the text holds none. first_high is the index of the
// first byte before it at or above 0x80 (npos for none): a plain ASCII segment needs no
// UTF-8 check, and the check of any other can start there.
std::size_t find_terminator(std::string_view text, char terminator, char release,
                            std::size_t& first_high) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  const char* high = nullptr;
  auto note_high = [&](const char* at, unsigned mask) {
    if (high == nullptr && mask != 0) high = at + std::countr_zero(mask);
  };
  auto done = [&](const char* t) {
    first_high = high ? static_cast<std::size_t>(high - begin) : std::string_view::npos;
    return static_cast<std::size_t>(t - begin);
  };
#if defined(__SSE2__)
  const __m128i term = _mm_set1_epi8(terminator);
  const __m128i rel = _mm_set1_epi8(release);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto t = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, term)));
    const auto r = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, rel)));
    const auto h = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (t == 0 && r == 0) {
      note_high(p, h);
      p += 16;
      continue;
    }
    const unsigned first_t = t != 0 ? static_cast<unsigned>(std::countr_zero(t)) : 32;
    const unsigned first_r = r != 0 ? static_cast<unsigned>(std::countr_zero(r)) : 32;
    if (first_t < first_r) {
      note_high(p, h & ((1u << first_t) - 1));
      return done(p + first_t);
    }
    // The release and the byte it makes literal, whatever that is.
    note_high(p, h & ((2u << first_r) - 1));
    p += first_r + 1;
    if (p >= end) return std::string_view::npos;
    note_high(p, static_cast<unsigned char>(*p) >> 7);
    ++p;
  }
#endif
  for (; p < end; ++p) {
    const char c = *p;
    if (c == terminator) return done(p);
    note_high(p, static_cast<unsigned char>(c) >> 7);
    if (c == release) {
      if (++p >= end) return std::string_view::npos;
      note_high(p, static_cast<unsigned char>(*p) >> 7);
    }
  }
  return std::string_view::npos;
}

struct SplitResult {
  bool dangling_release = false;
  std::size_t tag_end = 0;  // bytes of the first part (the tag), release pairs included
  std::size_t text_size = 0;  // bytes of component text split_segment wrote
};

// The tag: up to the first element separator not preceded by a pending release. When the
// text ends first, tag_end is text.size() and dangling_release says whether a release is
// still pending there.
SplitResult split_tag(std::string_view text, const ServiceCharacters& sc) {
  SplitResult res;
  bool esc = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (esc) {
      esc = false;
    } else if (c == sc.release_character) {
      esc = true;
    } else if (c == sc.element_separator) {
      break;
    }
  }
  res.tag_end = i;
  res.dangling_release = i >= text.size() && esc;
  return res;
}

// The bytes that end a run of literal text in a segment: the element, component and
// repetition separators and the release character.
class Specials {
 public:
  Specials(const ServiceCharacters& sc, bool repetitions) {
    const char rs = repetitions ? sc.repetition_separator : sc.element_separator;
    for (char c : {sc.element_separator, sc.component_separator, sc.release_character, rs}) {
      table_[static_cast<unsigned char>(c)] = true;
    }
#if defined(__SSE2__)
    es_ = _mm_set1_epi8(sc.element_separator);
    cs_ = _mm_set1_epi8(sc.component_separator);
    rel_ = _mm_set1_epi8(sc.release_character);
    rs_ = _mm_set1_epi8(rs);
#endif
  }

  // Copies the literal bytes at p (widened from ISO 8859-1 with `widen`) to w, up to the
  // first special byte or end, and returns where the copy stopped. Bytes up to `readable`
  // (at or after end) may be loaded, so a short segment inside a larger input still goes
  // in whole steps. w must have 16 bytes of room beyond what the copy produces: whole
  // steps are stored and the next copy overwrites the excess.
  const char* copy_literal(const char* p, const char* end, const char* readable, char*& w,
                           bool widen) const {
#if defined(__SSE2__)
    // Sixteen bytes a step: component texts are mostly longer than a few bytes.
    while (readable - p >= 16 && p < end) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i hit =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, es_), _mm_cmpeq_epi8(v, cs_)),
                       _mm_or_si128(_mm_cmpeq_epi8(v, rel_), _mm_cmpeq_epi8(v, rs_)));
      const auto special = static_cast<unsigned>(_mm_movemask_epi8(hit));
      // When widening, a byte at or above 0x80 stops the step too; so does the end.
      unsigned stop = special | (widen ? static_cast<unsigned>(_mm_movemask_epi8(v)) : 0u);
      const auto left = static_cast<std::size_t>(end - p);
      if (left < 16) stop |= ~0u << left;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
      if (stop == 0) {
        p += 16;
        w += 16;
        continue;
      }
      const auto n = static_cast<unsigned>(std::countr_zero(stop));
      p += n;
      w += n;
      if (n == left || ((special >> n) & 1u)) return p;
      const auto b = static_cast<unsigned char>(*p++);
      *w++ = static_cast<char>(0xC0 | (b >> 6));
      *w++ = static_cast<char>(0x80 | (b & 0x3F));
    }
#else
    (void)readable;
#endif
    const char* q = p;
    while (q < end && !table_[static_cast<unsigned char>(*q)]) ++q;
    const auto n = static_cast<std::size_t>(q - p);
    if (widen) {
      w = latin1_to_utf8_at(w, std::string_view(p, n));
    } else {
      std::memcpy(w, p, n);
      w += n;
    }
    return q;
  }

 private:
  bool table_[256] = {};
#if defined(__SSE2__)
  __m128i es_, cs_, rel_, rs_;
#endif
};

// Splits segment text into tag, elements, repetitions and components in one pass.
// Equivalent to splitting at the element separator, then at the repetition separator,
// then at the component separator, then unescaping: every level pairs release bytes the
// same way from the start of its part, and each part starts with no release pending.
//
// This form serves ASCII service characters, where every component of a valid UTF-8 text
// is valid UTF-8 again; runs of literal bytes are copied in bulk. With `widen` the text
// is ISO 8859-1 and each run is written as UTF-8 on the way, which is the same as widening
// the whole segment first, since every service character is ASCII.
SplitResult split_segment(std::string_view text, const char* readable,
                          const ServiceCharacters& sc, bool repetitions, const Specials& specials,
                          bool widen, std::string& scratch, SegmentBuilder& b) {
  SplitResult res = split_tag(text, sc);
  if (res.tag_end >= text.size()) return res;  // a tag alone: no elements
  const char es = sc.element_separator;
  const char rs = sc.repetition_separator;
  const char rel = sc.release_character;

  // The component texts go to scratch, which only ever grows, so no segment pays for
  // clearing it. Unescaping only shrinks and widening at most doubles, so the text fits,
  // with the slack that copy_literal's whole steps need.
  const std::size_t room = (widen ? text.size() * 2 : text.size()) + 16;
  if (scratch.size() < room) scratch.resize(room);
  char* const base = scratch.data();
  char* w = base;
  const char* p = text.data() + res.tag_end + 1;
  const char* const end = text.data() + text.size();
  b.begin_element();
  b.begin_repetition();
  bool esc = false;
  while (p < end) {
    if (esc) {
      if (widen) {
        w = latin1_to_utf8_at(w, std::string_view(p, 1));
        ++p;
      } else {
        *w++ = *p++;
      }
      esc = false;
      continue;
    }
    p = specials.copy_literal(p, end, readable, w, widen);
    if (p >= end) break;
    const char c = *p++;
    if (c == rel) {
      esc = true;
      continue;
    }
    b.close_component_at(static_cast<std::size_t>(w - base));
    if (c == es) {
      b.begin_element();
      b.begin_repetition();
    } else if (repetitions && c == rs) {
      b.begin_repetition();
    }
  }
  b.close_component_at(static_cast<std::size_t>(w - base));
  res.text_size = static_cast<std::size_t>(w - base);
  res.dangling_release = esc;
  return res;
}

// The general form, for non-ASCII service characters: a separator or release byte at or
// above 0x80 can cut a multi-byte character apart, so each component is decoded again.
SplitResult split_segment_redecoding(std::string_view text, const ServiceCharacters& sc,
                                     bool repetitions, SegmentBuilder& b) {
  SplitResult res = split_tag(text, sc);
  if (res.tag_end >= text.size()) return res;  // a tag alone: no elements
  const char es = sc.element_separator;
  const char cs = sc.component_separator;
  const char rs = sc.repetition_separator;
  const char rel = sc.release_character;
  bool esc = false;
  std::string& out = b.text();
  std::string comp;
  auto close = [&]() {
    out += decode_segment_text(comp);
    comp.clear();
    b.close_component_at(out.size());
  };
  b.begin_element();
  b.begin_repetition();
  esc = false;
  for (std::size_t i = res.tag_end + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (esc) {
      comp += c;
      esc = false;
    } else if (c == rel) {
      esc = true;
    } else if (c == es) {
      close();
      b.begin_element();
      b.begin_repetition();
    } else if (repetitions && c == rs) {
      close();
      b.begin_repetition();
    } else if (c == cs) {
      close();
    } else {
      comp += c;
    }
  }
  close();
  res.dangling_release = esc;
  return res;
}

}  // namespace

std::vector<std::string> split_unescaped(std::string_view bytes, char separator, char release) {
  std::vector<std::string> parts;
  std::string cur;
  bool esc = false;
  for (char c : bytes) {
    if (esc) {
      cur += release;
      cur += c;
      esc = false;
    } else if (c == release) {
      esc = true;
    } else if (c == separator) {
      parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(std::move(cur));
  return parts;
}

std::string unescape_component(std::string_view bytes, char release) {
  std::string out;
  out.reserve(bytes.size());
  bool esc = false;
  for (char c : bytes) {
    if (esc) {
      out += c;
      esc = false;
    } else if (c == release) {
      esc = true;
    } else {
      out += c;
    }
  }
  return out;
}

std::string decode_segment_text(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  return latin1_to_utf8(bytes);
}

std::optional<CoreError> tokenize_segments(TokenizerState& state, std::string_view input) {
  // 1. Size, before any byte is looked at.
  const std::size_t room = static_cast<std::size_t>(-1) - state.bytes_received;
  state.bytes_received += input.size() < room ? input.size() : room;
  if (state.bytes_received > MAX_INTERCHANGE_BYTES) {
    return CoreError{CoreErrorKind::ResourceLimit, "Interchange exceeds 67108864 byte limit"};
  }
  // 2. The input becomes the pending bytes (parse_interchange makes exactly one call).
  std::string_view& pending = state.pending;
  pending = input;

  // 3. Service characters.
  if (!state.service_characters) {
    if (pending.size() >= 3 && pending.substr(0, 3) == "\xEF\xBB\xBF") pending.remove_prefix(3);
    while (!pending.empty() && is_edi_white_space(pending.front())) pending.remove_prefix(1);
    if (pending.size() < 3) return std::nullopt;
    if (pending.substr(0, 3) == "UNA") {
      if (pending.size() < 9) return std::nullopt;
      ServiceCharacters sc;
      sc.una_present = true;
      sc.component_separator = pending[3];
      sc.element_separator = pending[4];
      sc.decimal_mark = pending[5];
      sc.release_character = pending[6];
      sc.repetition_separator = pending[7];
      sc.segment_terminator = pending[8];
      if (sc.component_separator == sc.element_separator ||
          sc.element_separator == sc.segment_terminator ||
          sc.component_separator == sc.segment_terminator ||
          sc.release_character == sc.segment_terminator) {
        return CoreError{CoreErrorKind::EdifactSyntax,
                         "UNA delimiters must be distinct control characters"};
      }
      state.service_characters = sc;
      pending.remove_prefix(9);
    } else {
      state.service_characters = DEFAULT_SERVICE_CHARACTERS;
    }
  }

  const ServiceCharacters sc = *state.service_characters;
  // With ASCII separators and release character every component of a decoded (valid
  // UTF-8) text is valid UTF-8 again, so the second decoding can be skipped.
  const bool redecode = !(is_ascii(sc.element_separator) && is_ascii(sc.component_separator) &&
                          is_ascii(sc.release_character) &&
                          (is_ascii(sc.repetition_separator) || sc.repetition_separator == ' '));
  const char* const input_end = pending.data() + pending.size();
  const Specials with_repetitions(sc, true);
  const Specials without_repetitions(sc, false);
  SegmentBuilder builder;
  // Segment bodies take about the input's size in all (more where ISO 8859-1 text widens),
  // so small interchanges get a small block.
  BodyArena arena(std::clamp<std::size_t>(pending.size() + pending.size() / 2, 4096,
                                          std::size_t{1} << 20));
  std::string decoded;
  std::string scratch;
  // Room for the segments up front, without a pass of its own over the input: a stored
  // segment takes at least two bytes, real ones rarely fewer than eight, and the segment
  // limit caps the rest. Room that stays unused is address space, not memory.
  state.segments.reserve(std::min(pending.size() / 8 + 1, MAX_SEGMENTS));

  // 4. Segment loop.
  while (!pending.empty()) {
    while (!pending.empty() && (pending.front() == '\r' || pending.front() == '\n')) {
      pending.remove_prefix(1);
    }
    if (pending.empty()) break;
    std::size_t first_high = std::string_view::npos;
    const std::size_t t =
        find_terminator(pending, sc.segment_terminator, sc.release_character, first_high);
    if (t == std::string_view::npos) break;
    const std::string_view raw = pending.substr(0, t);
    pending.remove_prefix(t + 1);
    if (raw.empty()) continue;
    if (state.segments.size() >= MAX_SEGMENTS) {
      return CoreError{CoreErrorKind::ResourceLimit, "Interchange exceeds 500000 segment limit"};
    }
    // A segment that is not valid UTF-8 is read as ISO 8859-1.
    const bool latin1 =
        first_high != std::string_view::npos && !is_valid_utf8(raw.substr(first_high));
    std::string_view text = raw;
    if (latin1 && redecode) {
      latin1_to_utf8_into(decoded, raw);
      text = decoded;
    }
    const bool widen = latin1 && !redecode;  // split_segment widens as it copies
    const bool repetitions =
        state.current_syntax_version >= 4 && sc.repetition_separator != ' ';
    const SplitResult split =
        redecode ? split_segment_redecoding(text, sc, repetitions, builder)
                 : split_segment(text, input_end, sc, repetitions,
                                 repetitions ? with_repetitions : without_repetitions, widen,
                                 scratch, builder);
    std::shared_ptr<const char[]> body = builder.finish(
        arena, redecode ? std::string_view(builder.text())
                        : std::string_view(scratch.data(), split.text_size));
    if (split.dangling_release) {
      return CoreError{CoreErrorKind::EdifactSyntax,
                       "Dangling release character '?' at end of segment"};
    }
    const std::string_view tag_bytes = text.substr(0, split.tag_end);
    std::string tag(tag_bytes);  // the common case: a tag with nothing to trim
    if (!is_tag(tag)) {
      // Trimmed, and shown with malformed bytes as U+FFFD when it is refused.
      tag = std::string(trim_white_space(utf8_lossy(widen ? latin1_to_utf8(tag_bytes) : tag)));
      if (!is_tag(tag)) {
        return CoreError{CoreErrorKind::EdifactSyntax,
                         "Invalid EDIFACT segment tag '" + tag +
                             "' (expected 3 uppercase alphanumeric characters)"};
      }
    }
    Segment seg{std::move(tag), state.segments.size() + 1, std::move(body)};
    if (seg.tag == "UNB") {
      if (auto v = seg.find_value(1, 2)) {
        if (auto version = parse_unsigned_byte(*v)) state.current_syntax_version = *version;
      }
    }
    state.segments.push_back(std::move(seg));
  }
  return std::nullopt;
}

}  // namespace tarvoxel
