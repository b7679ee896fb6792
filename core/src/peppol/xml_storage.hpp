// Compact owned storage for the XML tree. A UBL document has hundreds of thousands of
// small elements, so the per-element footprint decides the reader's peak memory: an
// element built from std::string and std::vector fields takes 112 bytes before any of
// its contents, one built from these takes 48 (40 on 32-bit targets). Both types are
// plain values: copies are deep, moves steal, nothing is shared or changed in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace tarvoxel {

// An immutable text of 16 bytes: up to 15 bytes are kept inside the object, longer
// texts in one heap block of exactly their size.
class XmlText {
 public:
  XmlText() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
  explicit XmlText(std::string_view text) { assign(text); }
  XmlText(const XmlText& other) { assign(other.view()); }
  XmlText(XmlText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
  }
  XmlText& operator=(const XmlText& other) {
    if (this != &other) *this = XmlText(other);
    return *this;
  }
  XmlText& operator=(XmlText&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    return *this;
  }
  ~XmlText() { release(); }

  const char* data() const noexcept {
    return is_heap() ? heap_pointer() : reinterpret_cast<const char*>(bytes_);
  }
  std::size_t size() const noexcept { return is_heap() ? heap_size() : bytes_[kTag]; }
  bool empty() const noexcept { return size() == 0; }
  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads as text
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }

  friend bool operator==(const XmlText& a, const XmlText& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const XmlText& a, std::string_view b) noexcept { return a.view() == b; }

 private:
  static constexpr std::size_t kInline = 15;
  static constexpr std::size_t kTag = 15;        // inline size, or kHeap
  static constexpr unsigned char kHeap = 0xFF;
  static constexpr std::size_t kSizeAt = 8;      // heap size, after the pointer
  static_assert(sizeof(char*) <= kSizeAt);

  bool is_heap() const noexcept { return bytes_[kTag] == kHeap; }
  char* heap_pointer() const noexcept {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::size_t heap_size() const noexcept {
    std::uint32_t n;
    std::memcpy(&n, bytes_ + kSizeAt, sizeof n);
    return n;
  }
  void assign(std::string_view text) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (text.size() <= kInline) {
      if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
      bytes_[kTag] = static_cast<unsigned char>(text.size());
      return;
    }
    // Texts come from a document of at most 32 MiB; anything wider cannot be stored.
    if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t)) {
      if (text.size() > UINT32_MAX) throw std::bad_alloc();
    }
    char* p = new char[text.size()];
    std::memcpy(p, text.data(), text.size());
    const auto n = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + kSizeAt, &n, sizeof n);
    bytes_[kTag] = kHeap;
  }
  void release() noexcept {
    if (is_heap()) delete[] heap_pointer();
  }

  alignas(8) unsigned char bytes_[16];
};

std::ostream& operator<<(std::ostream& out, const XmlText& text);

// A list whose length is fixed when it is made, in one pointer: the length lives in a
// header in front of the items. The reader knows every list's length before it fills it.
template <class T>
class XmlList {
 public:
  XmlList() noexcept = default;
  // count default-constructed items.
  explicit XmlList(std::size_t count) {
    if (count == 0) return;
    T* items = allocate(count);
    std::size_t made = 0;
    try {
      for (; made < count; ++made) ::new (static_cast<void*>(items + made)) T();
    } catch (...) {
      destroy(items, made);
      throw;
    }
    items_ = items;
  }
  XmlList(const XmlList& other) {
    const std::size_t count = other.size();
    if (count == 0) return;
    T* items = allocate(count);
    std::size_t made = 0;
    try {
      for (; made < count; ++made) ::new (static_cast<void*>(items + made)) T(other.items_[made]);
    } catch (...) {
      destroy(items, made);
      throw;
    }
    items_ = items;
  }
  XmlList(XmlList&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
  XmlList& operator=(const XmlList& other) {
    if (this != &other) *this = XmlList(other);
    return *this;
  }
  XmlList& operator=(XmlList&& other) noexcept {
    if (this != &other) {
      if (items_) destroy(items_, size());
      items_ = std::exchange(other.items_, nullptr);
    }
    return *this;
  }
  ~XmlList() {
    if (items_) destroy(items_, size());
  }

  std::size_t size() const noexcept { return items_ ? header(items_)->count : 0; }
  bool empty() const noexcept { return items_ == nullptr; }
  T* data() noexcept { return items_; }
  const T* data() const noexcept { return items_; }
  T* begin() noexcept { return items_; }
  T* end() noexcept { return items_ + size(); }
  const T* begin() const noexcept { return items_; }
  const T* end() const noexcept { return items_ + size(); }
  T& operator[](std::size_t i) noexcept { return items_[i]; }
  const T& operator[](std::size_t i) const noexcept { return items_[i]; }
  T& front() noexcept { return items_[0]; }
  const T& front() const noexcept { return items_[0]; }
  T& back() noexcept { return items_[size() - 1]; }
  const T& back() const noexcept { return items_[size() - 1]; }

 private:
  struct Header {
    std::size_t count;
  };
  // The items start at the first multiple of their alignment after the header. A
  // function, not a constant, so that T may still be incomplete where the list is declared.
  static constexpr std::size_t offset() noexcept {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);
  }

  static Header* header(T* items) noexcept {
    return std::launder(reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(items) - offset()));
  }
  static T* allocate(std::size_t count) {
    if (count > (SIZE_MAX - offset()) / sizeof(T)) throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(::operator new(offset() + count * sizeof(T)));
    ::new (static_cast<void*>(block)) Header{count};
    return reinterpret_cast<T*>(block + offset());
  }
  // Destroys the first made items and frees the block.
  static void destroy(T* items, std::size_t made) noexcept {
    for (std::size_t i = made; i > 0; --i) items[i - 1].~T();
    ::operator delete(static_cast<void*>(header(items)));
  }

  T* items_ = nullptr;
};

}  // namespace tarvoxel
