/*
 * Provides the Unicode property lookups and UTF-8 routines the core shares. Property tests
 * binary-search code-point range tables. All decoding goes through utf8_sequence, which accepts
 * only strict UTF-8 and measures invalid stretches, so validation, decoding, lossy repair and
 * trimming agree on what a valid sequence is. Validation and ISO 8859-1 conversion skip ASCII runs
 * a word at a time before falling back to work per character.
 */
#include "unicode.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvoxel {

namespace {

// Needs ranges sorted by first and not overlapping: upper_bound finds the first range starting
// above cp, and the range before it is the only candidate. With ranges {0x85,0x85} and
// {0xA0,0xA0}, cp 0x90 steps back to the first range and fails because 0x90 > 0x85.
bool in_ranges(const CodePointRange* ranges, std::size_t count, char32_t cp) {
  const CodePointRange* end = ranges + count;
  const CodePointRange* it = std::upper_bound(
      ranges, end, cp, [](char32_t v, const CodePointRange& r) { return v < r.first; });
  if (it == ranges) return false;
  --it;
  return cp <= it->last;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when none starts there.
// When 0 is returned, *bad is set to the length of the maximal invalid subpart (>= 1).
std::size_t utf8_sequence(std::string_view s, std::size_t i, std::size_t* bad) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t need;
  // The first continuation byte gets narrowed bounds that reject overlong forms (E0, F0),
  // surrogates (ED) and code points above U+10FFFF (F4).
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    *bad = 1;
    return 0;
  }
  std::size_t k = 1;
  for (; k <= need; ++k) {
    // Running out of input makes the bytes seen so far an invalid subpart, so E2 82 at the end
    // gives bad 2.
    if (i + k >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char l = k == 1 ? lo : 0x80;
    const unsigned char h = k == 1 ? hi : 0xBF;
    if (b < l || b > h) break;
  }
  if (k == need + 1) return need + 1;
  *bad = k;
  return 0;
}

}  // namespace

bool is_white_space(char32_t cp) {
  if (cp < 0x80) return is_ascii_white_space(static_cast<unsigned char>(cp));
  return in_ranges(unicode_tables::kWhiteSpace, unicode_tables::kWhiteSpaceCount, cp);
}

bool is_debug_escaped(char32_t cp) {
  return in_ranges(unicode_tables::kDebugEscaped, unicode_tables::kDebugEscapedCount, cp);
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    // Fast path over ASCII runs, sixteen or eight bytes at a time.
#if defined(__SSE2__)
    while (i + 16 <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
      // movemask gathers each byte's top bit, so zero means all sixteen bytes are ASCII.
      if (_mm_movemask_epi8(v) != 0) break;
      i += 16;
    }
#endif
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, bytes.data() + i, 8);
      if (w & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    std::size_t bad = 0;
    const std::size_t len = utf8_sequence(bytes, i, &bad);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

char32_t next_code_point(std::string_view text, std::size_t& i) {
  // Tolerates malformed input: a byte that starts no valid sequence reads as U+FFFD and
  // advances by one, so no caller can step past the end.
  std::size_t bad = 0;
  const std::size_t len = utf8_sequence(text, i, &bad);
  // Unlike utf8_lossy, this advances one byte even when the invalid subpart is longer, so E2 82
  // reads as two U+FFFD.
  if (len == 0) {
    i += 1;
    return 0xFFFD;
  }
  const auto b0 = static_cast<unsigned char>(text[i]);
  auto cont = [&](std::size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F);
  };
  char32_t cp;
  if (len == 1) {
    cp = b0;
  } else if (len == 2) {
    // The lead byte's payload bits are masked and each continuation byte supplies six bits: C3 A9
    // gives (0x03 << 6) | 0x29 = U+00E9.
    cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | cont(1);
  } else if (len == 3) {
    cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (cont(1) << 6) | cont(2);
  } else {
    cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
  }
  i += len;
  return cp;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string latin1_to_utf8(std::string_view bytes) {
  std::string out;
  latin1_to_utf8_into(out, bytes);
  return out;
}

void latin1_to_utf8_into(std::string& out, std::string_view bytes) {
  // Each ISO 8859-1 byte takes at most two UTF-8 bytes, so twice the input size is enough room,
  // and the second resize trims the string to what was written.
  out.resize(bytes.size() * 2);
  char* const w = latin1_to_utf8_at(out.data(), bytes);
  out.resize(static_cast<std::size_t>(w - out.data()));
}

char* latin1_to_utf8_at(char* w, std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // ASCII runs are copied eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ULL) break;
      std::memcpy(w, p, 8);
      p += 8;
      w += 8;
    }
    if (p >= end) break;
    const auto b = static_cast<unsigned char>(*p++);
    // Every byte from 0x80 to 0xFF needs two bytes: 0xE9 gives C3 A9.
    if (b < 0x80) {
      *w++ = static_cast<char>(b);
    } else {
      *w++ = static_cast<char>(0xC0 | (b >> 6));
      *w++ = static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return w;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t bad = 0;
    const std::size_t len = utf8_sequence(bytes, i, &bad);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // One replacement per maximal invalid subpart: E2 82 41 gives U+FFFD, then A.
      i += bad;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::string_view trim_white_space_walk(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto b = static_cast<unsigned char>(text[begin]);
    if (b < 0x80) {
      if (!is_ascii_white_space(b)) break;
      ++begin;
      continue;
    }
    std::size_t j = begin;
    // A malformed byte decodes as U+FFFD, which is not White_Space, so the front walk stops there.
    if (!is_white_space(next_code_point(text, j))) break;
    begin = j;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const auto b = static_cast<unsigned char>(text[end - 1]);
    if (b < 0x80) {
      if (!is_ascii_white_space(b)) break;
      --end;
      continue;
    }
    // Step back to the start of the last character.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // Only a whole character that ends exactly at end is trimmed: stray continuation
    // bytes after a white-space character stay, as every malformed byte does.
    std::size_t j = start;
    if (!is_white_space(next_code_point(text, j)) || j != end) break;
    end = start;
  }
  // When the front walk consumes everything, begin equals the text size, the back loop never runs,
  // and the result is empty.
  return text.substr(begin, end - begin);
}

}  // namespace tarvoxel
