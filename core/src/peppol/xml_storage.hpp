// Compact owned storage for the XML tree. A UBL document has hundreds of thousands of
// small elements, so the per-element footprint decides the reader's peak memory: an
// element built from std::string and std::vector fields takes 112 bytes before any of
// its contents, one built from these takes 48 (40 on 32-bit targets).
//
// Both types are plain values: copies are deep and go to the ordinary heap, moves steal.
// The reader places a whole tree in an XmlArena, so that building it is a bump of a
// pointer and freeing it a handful of frees. A text or list inside the arena is
// "borrowed": the tree that holds it keeps the arena alive. Moving a borrowed value out
// makes the destination take a reference of its own, so a value moved out of a document
// outlives the document like any other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace tarvoxel {

// Chunked bump storage with a reference count. Every block is preceded by the arena's
// address, so any block finds its arena again without a field in the handle.
class XmlArena {
 public:
  // An arena holding one reference, the creator's.
  static XmlArena* create() { return new XmlArena(); }
  XmlArena(const XmlArena&) = delete;
  XmlArena& operator=(const XmlArena&) = delete;

  // bytes of storage at a multiple of align (a power of two, at most 16). Never null.
  void* allocate(std::size_t bytes, std::size_t align) {
    const std::uintptr_t at = (cursor_ + sizeof(XmlArena*) + align - 1) & ~(std::uintptr_t{align} - 1);
    if (at > limit_ || bytes > limit_ - at) return allocate_in_new_chunk(bytes, align);
    XmlArena* self = this;
    std::memcpy(reinterpret_cast<void*>(at - sizeof self), &self, sizeof self);
    cursor_ = at + bytes;
    return reinterpret_cast<void*>(at);
  }
  // The arena that allocated block.
  static XmlArena* of(const void* block) noexcept {
    XmlArena* arena;
    std::memcpy(&arena, static_cast<const unsigned char*>(block) - sizeof arena, sizeof arena);
    return arena;
  }

  void retain() noexcept { references_.fetch_add(1, std::memory_order_relaxed); }
  // Frees every chunk with the last reference; nothing is destroyed, only released.
  void release() noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  std::size_t references() const noexcept { return references_.load(std::memory_order_relaxed); }

 private:
  struct Chunk {
    Chunk* next;
  };
  XmlArena() = default;
  ~XmlArena();
  void* allocate_in_new_chunk(std::size_t bytes, std::size_t align);

  std::atomic<std::size_t> references_{1};
  Chunk* chunks_ = nullptr;
  std::size_t next_chunk_bytes_ = 0;
  std::uintptr_t cursor_ = 0;
  std::uintptr_t limit_ = 0;
};

// An immutable text of 16 bytes: up to 15 bytes are kept inside the object, longer
// texts in one heap block of exactly their size, or in an arena.
class XmlText {
 public:
  XmlText() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
  explicit XmlText(std::string_view text) { assign(text); }
  XmlText(const XmlText& other) { assign(other.view()); }
  XmlText(XmlText&& other) noexcept { take(other); }
  XmlText& operator=(const XmlText& other) {
    if (this != &other) *this = XmlText(other);
    return *this;
  }
  XmlText& operator=(XmlText&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~XmlText() { release(); }

  // A text borrowed from arena, for a field of an object that itself lives there. Use
  // it only to initialize such a field directly.
  // Returns prvalues only: a named result could be moved, which would take a reference.
  static XmlText in_arena(XmlArena& arena, std::string_view text) {
    if (text.size() <= kInline) return XmlText(text);
    check_width(text.size());
    char* p = static_cast<char*>(arena.allocate(text.size(), 1));
    std::memcpy(p, text.data(), text.size());
    return XmlText(p, text.size());
  }

  // The same for bytes that are in the arena already.
  static XmlText from_arena(std::string_view bytes) {
    if (bytes.size() <= kInline) return XmlText(bytes);
    return XmlText(const_cast<char*>(bytes.data()), bytes.size());
  }

  const char* data() const noexcept {
    return is_out_of_line() ? out_of_line_pointer() : reinterpret_cast<const char*>(bytes_);
  }
  std::size_t size() const noexcept {
    return is_out_of_line() ? out_of_line_size() : bytes_[kTag];
  }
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
  // Borrows size bytes at p in an arena.
  XmlText(char* p, std::size_t size) noexcept {
    std::memset(bytes_, 0, sizeof bytes_);
    point_at(p, size, kBorrowed);
  }

  static constexpr std::size_t kInline = 15;
  static constexpr std::size_t kTag = 15;           // inline size, or one of the three below
  static constexpr unsigned char kHeap = 0xFF;      // owns a heap block
  static constexpr unsigned char kBorrowed = 0xFE;  // in an arena kept alive by its tree
  static constexpr unsigned char kShared = 0xFD;    // in an arena, holding a reference
  static constexpr std::size_t kSizeAt = 8;         // out-of-line size, after the pointer
  static_assert(sizeof(char*) <= kSizeAt);

  bool is_out_of_line() const noexcept { return bytes_[kTag] >= kShared; }
  char* out_of_line_pointer() const noexcept {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::size_t out_of_line_size() const noexcept {
    std::uint32_t n;
    std::memcpy(&n, bytes_ + kSizeAt, sizeof n);
    return n;
  }
  // Texts come from a document of at most 32 MiB; anything wider cannot be stored.
  static void check_width(std::size_t size) {
    if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t)) {
      if (size > UINT32_MAX) throw std::bad_alloc();
    }
  }
  void point_at(char* p, std::size_t size, unsigned char kind) noexcept {
    const auto n = static_cast<std::uint32_t>(size);
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + kSizeAt, &n, sizeof n);
    bytes_[kTag] = kind;
  }
  void assign(std::string_view text) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (text.size() <= kInline) {
      if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
      bytes_[kTag] = static_cast<unsigned char>(text.size());
      return;
    }
    check_width(text.size());
    char* p = new char[text.size()];
    std::memcpy(p, text.data(), text.size());
    point_at(p, text.size(), kHeap);
  }
  void take(XmlText& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
    if (bytes_[kTag] == kBorrowed) {
      XmlArena::of(out_of_line_pointer())->retain();
      bytes_[kTag] = kShared;
    }
  }
  void release() noexcept {
    if (bytes_[kTag] == kHeap) {
      delete[] out_of_line_pointer();
    } else if (bytes_[kTag] == kShared) {
      XmlArena::of(out_of_line_pointer())->release();
    }
  }

  alignas(8) unsigned char bytes_[16];
};

std::ostream& operator<<(std::ostream& out, const XmlText& text);

// A list whose length is fixed when it is made, in one pointer: the length lives in a
// header in front of the items. The reader knows every list's length before it fills it.
// The pointer's two low bits tell where the block lives, as XmlText's tag does.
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
      destroy_items(items, made);
      ::operator delete(static_cast<void*>(header(items)));
      throw;
    }
    bits_ = reinterpret_cast<std::uintptr_t>(items);
  }
  XmlList(const XmlList& other) {
    const std::size_t count = other.size();
    if (count == 0) return;
    T* items = allocate(count);
    const T* from = other.items();
    std::size_t made = 0;
    try {
      for (; made < count; ++made) ::new (static_cast<void*>(items + made)) T(from[made]);
    } catch (...) {
      destroy_items(items, made);
      ::operator delete(static_cast<void*>(header(items)));
      throw;
    }
    bits_ = reinterpret_cast<std::uintptr_t>(items);
  }
  XmlList(XmlList&& other) noexcept { take(other); }
  XmlList& operator=(const XmlList& other) {
    if (this != &other) *this = XmlList(other);
    return *this;
  }
  XmlList& operator=(XmlList&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~XmlList() { release(); }

  // Room in arena for count items, uninitialized; null for none. Every item must be
  // constructed before borrow() hands the list out.
  static T* allocate_in(XmlArena& arena, std::size_t count) {
    if (count == 0) return nullptr;
    check_count(count);
    auto* block = static_cast<unsigned char*>(
        arena.allocate(offset() + count * sizeof(T),
                       alignof(T) > alignof(Header) ? alignof(T) : alignof(Header)));
    ::new (static_cast<void*>(block)) Header{count};
    return reinterpret_cast<T*>(block + offset());
  }
  // A list over items from allocate_in, for a field of an object in the same arena. Use
  // it only to initialize such a field directly.
  static XmlList borrow(T* items) noexcept {
    return XmlList(Bits{items ? reinterpret_cast<std::uintptr_t>(items) | kBorrowed : 0});
  }

  std::size_t size() const noexcept { return bits_ ? header(items())->count : 0; }
  bool empty() const noexcept { return bits_ == 0; }
  T* data() noexcept { return items(); }
  const T* data() const noexcept { return items(); }
  T* begin() noexcept { return items(); }
  T* end() noexcept { return items() + size(); }
  const T* begin() const noexcept { return items(); }
  const T* end() const noexcept { return items() + size(); }
  T& operator[](std::size_t i) noexcept { return items()[i]; }
  const T& operator[](std::size_t i) const noexcept { return items()[i]; }
  T& front() noexcept { return items()[0]; }
  const T& front() const noexcept { return items()[0]; }
  T& back() noexcept { return items()[size() - 1]; }
  const T& back() const noexcept { return items()[size() - 1]; }

 private:
  struct Header {
    std::size_t count;
  };
  struct Bits {
    std::uintptr_t value;
  };
  explicit XmlList(Bits bits) noexcept : bits_(bits.value) {}

  static constexpr std::uintptr_t kHeap = 0;
  static constexpr std::uintptr_t kBorrowed = 1;
  static constexpr std::uintptr_t kShared = 2;
  static constexpr std::uintptr_t kKind = 3;

  // The items start at the first multiple of their alignment after the header. A
  // function, not a constant, so that T may still be incomplete where the list is declared.
  static constexpr std::size_t offset() noexcept {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static_assert(alignof(T) > kKind, "the low pointer bits hold the kind");
    return (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);
  }

  T* items() const noexcept { return reinterpret_cast<T*>(bits_ & ~kKind); }
  static Header* header(T* items) noexcept {
    return std::launder(reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(items) - offset()));
  }
  static void check_count(std::size_t count) {
    if (count > (SIZE_MAX - offset()) / sizeof(T)) throw std::bad_alloc();
  }
  static T* allocate(std::size_t count) {
    check_count(count);
    auto* block = static_cast<unsigned char*>(::operator new(offset() + count * sizeof(T)));
    ::new (static_cast<void*>(block)) Header{count};
    return reinterpret_cast<T*>(block + offset());
  }
  static void destroy_items(T* items, std::size_t made) noexcept {
    for (std::size_t i = made; i > 0; --i) items[i - 1].~T();
  }
  void take(XmlList& other) noexcept {
    bits_ = std::exchange(other.bits_, 0);
    if ((bits_ & kKind) == kBorrowed) {
      XmlArena::of(header(items()))->retain();
      bits_ = (bits_ & ~kKind) | kShared;
    }
  }
  // The items go first: a shared list's reference keeps their storage alive meanwhile.
  void release() noexcept {
    if (bits_ == 0) return;
    T* const items = this->items();
    destroy_items(items, header(items)->count);
    switch (bits_ & kKind) {
      case kHeap: ::operator delete(static_cast<void*>(header(items))); break;
      case kShared: XmlArena::of(header(items))->release(); break;
      default: break;
    }
    bits_ = 0;
  }

  std::uintptr_t bits_ = 0;
};

}  // namespace tarvoxel
