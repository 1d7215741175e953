#include "content/SharedText.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Quillet {

// Chunks are aligned to their size, so a pooled block finds its chunk by rounding its address
// down; the chunk counts the holders of all its blocks. While its pool still fills it, the count
// carries kFilling on top, and the blocks handed out are tallied by the pool without touching
// the shared counter (one atomic update per chunk instead of one per text); the pool settles the
// tally when it moves on. Holders released meanwhile take the count down from kFilling, never to
// zero.
struct SharedText::Pool::Chunk : SharedText::ChunkHead {
  static constexpr size_t kBytes = kChunkBytes;
  static constexpr size_t kHeader = 16;
  static constexpr uint32_t kFilling = 1u << 30;  // far above the blocks one chunk can hold

  static_assert(sizeof(ChunkHead) <= kHeader);
  static Chunk* Of(const void* block) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kBytes} - 1));
  }
  static void Free(Chunk* chunk) {
    chunk->~Chunk();
    std::free(chunk);
  }
  static void Drop(Chunk* chunk) {
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) Free(chunk);
  }
  // The pool is done with the chunk, having handed out `blocks` blocks from it.
  static void Retire(Chunk* chunk, uint32_t blocks) {
    const uint32_t settle = kFilling - blocks;
    if (chunk->live.fetch_sub(settle, std::memory_order_acq_rel) == settle) Free(chunk);
  }
};

void* SharedText::Pool::Allocate(size_t bytes) {
  bytes = Rounded(bytes);
  if (bytes > Chunk::kBytes - Chunk::kHeader) return nullptr;
  if (chunk_ == nullptr || used_ + bytes > Chunk::kBytes) {
    void* memory = std::aligned_alloc(Chunk::kBytes, Chunk::kBytes);
    if (memory == nullptr) throw std::bad_alloc();
    if (chunk_ != nullptr) Chunk::Retire(chunk_, blocks_);
    chunk_ = new (memory) Chunk{{{Chunk::kFilling}}};
    used_ = Chunk::kHeader;
    blocks_ = 0;
  }
  void* block = reinterpret_cast<char*>(chunk_) + used_;
  used_ += bytes;
  ++blocks_;
  return block;
}

SharedText::Pool::~Pool() {
  if (chunk_ != nullptr) Chunk::Retire(chunk_, blocks_);
}

namespace {

void CheckLength(std::string_view text) {
  if (text.size() >= 0x80000000u - 64) throw std::length_error("SharedText too long");
}

}  // namespace

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  CheckLength(text);
  void* memory = ::operator new(sizeof(Block) + text.size() + 1);
  block_ = new (memory) Block{{1}, static_cast<uint32_t>(text.size())};
  char* chars = reinterpret_cast<char*>(block_ + 1);
  std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
}

void SharedText::MakePooled(std::string_view text, Pool& pool) {
  CheckLength(text);
  void* memory = pool.Allocate(sizeof(Block) + text.size() + 1);
  if (memory == nullptr) {
    *this = SharedText(text);
    return;
  }
  PlacePooled(memory, text);
}

size_t SharedText::HeapBytes() const noexcept {
  if (!block_) return 0;
  const size_t bytes = sizeof(Block) + Size() + 1;
  return (block_->sizeAndKind & kPooled) ? ((bytes + 3) & ~size_t{3}) : bytes;
}

void SharedText::Release() noexcept {
  Block* block = block_;
  block_ = nullptr;
  if ((block->sizeAndKind & kPooled) != 0) {
    Pool::Chunk::Drop(Pool::Chunk::Of(block));
    return;
  }
  if (block->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~Block();
  ::operator delete(block);
}

}  // namespace Quillet
