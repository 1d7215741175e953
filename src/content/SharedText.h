#pragma once
// An immutable, reference-counted UTF-8 string, one pointer wide. Levels copied from other
// levels (the repeat levels of the catalogue) hold the same text block as their source, so a
// copy costs a counter increment instead of a string allocation.
//
// Blocks are either single heap allocations or packed into the chunks of a SharedText::Pool,
// which a bulk reader (the level file reader) uses to avoid one allocation per word. A pooled
// block keeps its chunk alive; the chunk is freed when its last block goes. Counting is atomic,
// so texts may be copied and dropped on any thread.

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillet {

class SharedText {
 public:
  class Pool;

  SharedText() noexcept = default;
  explicit SharedText(std::string_view text);
  SharedText(std::string_view text, Pool& pool);
  SharedText(const SharedText& other) noexcept : block_(other.block_) {
    if (block_) block_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(const SharedText& other) noexcept {
    if (other.block_) other.block_->refs.fetch_add(1, std::memory_order_relaxed);
    if (block_) Release();
    block_ = other.block_;
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    if (this != &other) {
      if (block_) Release();
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ~SharedText() {
    if (block_) Release();
  }

  std::string_view view() const noexcept { return block_ ? std::string_view(Chars(), Size()) : std::string_view(); }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads like a string
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return block_ ? Chars() : ""; }
  size_t size() const noexcept { return block_ ? Size() : 0; }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return block_ == nullptr; }
  char operator[](size_t index) const noexcept { return Chars()[index]; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }

  // True when both hold the very same block (not merely equal text).
  bool SharesWith(const SharedText& other) const noexcept { return block_ != nullptr && block_ == other.block_; }
  // Number of holders of the block; 0 for the empty text.
  uint32_t use_count() const noexcept { return block_ ? block_->refs.load(std::memory_order_relaxed) : 0; }
  // Bytes the block takes (0 for the empty text).
  size_t HeapBytes() const noexcept;

  // Makes `count` more holders of this text at once (one counter update for all), calling
  // emit(SharedText&&) for each. Bulk copiers use it instead of `count` single copies.
  template <typename Emit>
  void ShareInto(uint32_t count, Emit&& emit) const {
    if (count == 0) return;
    if (block_) block_->refs.fetch_add(count, std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) emit(SharedText(block_));
  }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
    return a.view().compare(b.view()) <=> 0;  // not string_view's <=>: older libc++ lacks it
  }

 private:
  struct Block {
    std::atomic<uint32_t> refs;
    uint32_t sizeAndKind;  // low 31 bits: size; top bit: packed in a pool chunk
  };
  static constexpr uint32_t kPooled = 0x80000000u;

  explicit SharedText(Block* adopted) noexcept : block_(adopted) {}  // takes a reference already counted

  // For the catalogue's repeat step, which counts all copies of a text first (one update per
  // source text, walking the texts in memory order) and then makes the copies without touching
  // the blocks again.
  friend class LevelCatalogue;
  void AddHolders(uint32_t count) const noexcept {
    if (block_ && count > 0) block_->refs.fetch_add(count, std::memory_order_relaxed);
  }
  SharedText AlreadyCountedCopy() const noexcept { return SharedText(block_); }
  const char* Chars() const noexcept { return reinterpret_cast<const char*>(block_ + 1); }
  size_t Size() const noexcept { return block_->sizeAndKind & ~kPooled; }
  void Release() noexcept;

  Block* block_ = nullptr;
};

// Hands out blocks from large chunks. Only the thread that owns the pool allocates from it;
// the texts it made may be shared anywhere.
class SharedText::Pool {
 public:
  Pool() = default;
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

 private:
  friend class SharedText;
  struct Chunk;
  void* Allocate(size_t bytes);  // nullptr when the text is too large for a chunk

  Chunk* chunk_ = nullptr;
  size_t used_ = 0;
  uint32_t blocks_ = 0;  // blocks handed out from chunk_
};

}  // namespace Quillet
