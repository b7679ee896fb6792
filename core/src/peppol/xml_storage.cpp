#include "peppol/xml_storage.hpp"

#include <algorithm>
#include <ostream>

namespace tarvoxel {

namespace {

// Chunks start small, so a small document costs little, and double up to a size where
// the frees no longer matter. A block too big for a quarter of one gets its own chunk,
// so the current chunk's tail is not thrown away for it.
constexpr std::size_t kFirstChunkBytes = std::size_t{16} << 10;
constexpr std::size_t kLastChunkBytes = std::size_t{1} << 20;

}  // namespace

XmlArena::~XmlArena() {
  for (Chunk* chunk = chunks_; chunk != nullptr;) {
    Chunk* const next = chunk->next;
    ::operator delete(static_cast<void*>(chunk));
    chunk = next;
  }
}

void* XmlArena::allocate_in_new_chunk(std::size_t bytes, std::size_t align) {
  // Room for the chunk's header, the alignment gap, the arena's address and the block.
  const std::size_t overhead = sizeof(Chunk) + align + sizeof(XmlArena*);
  if (bytes > SIZE_MAX - overhead) throw std::bad_alloc();
  const std::size_t needed = overhead + bytes;
  if (next_chunk_bytes_ == 0) next_chunk_bytes_ = kFirstChunkBytes;
  const bool own_chunk = needed > next_chunk_bytes_ / 4;
  const std::size_t chunk_bytes = own_chunk ? needed : next_chunk_bytes_;
  auto* chunk = static_cast<Chunk*>(::operator new(chunk_bytes));
  chunk->next = chunks_;
  chunks_ = chunk;
  const auto start = reinterpret_cast<std::uintptr_t>(chunk) + sizeof(Chunk);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(chunk) + chunk_bytes;
  if (own_chunk) {
    const std::uintptr_t at = (start + sizeof(XmlArena*) + align - 1) & ~(std::uintptr_t{align} - 1);
    XmlArena* self = this;
    std::memcpy(reinterpret_cast<void*>(at - sizeof self), &self, sizeof self);
    return reinterpret_cast<void*>(at);
  }
  next_chunk_bytes_ = std::min(next_chunk_bytes_ * 2, kLastChunkBytes);
  cursor_ = start;
  limit_ = end;
  return allocate(bytes, align);
}

std::ostream& operator<<(std::ostream& out, const XmlText& text) { return out << text.view(); }

}  // namespace tarvoxel
