#pragma once
// An immutable, reference-counted UTF-8 string, one pointer wide. Levels copied from other
// levels (the repeat levels of the catalogue) hold the same text block as their source, so a
// copy costs a counter increment instead of a string allocation.
//
// Blocks are either single heap allocations or packed into the chunks of a SharedText::Pool,
// which a bulk reader (the level file reader) uses to avoid one allocation per word. A heap
// block counts its own holders; the holders of pooled blocks are counted on their chunk, which
// is freed when the last holder of any of its texts goes. Counting is atomic, so texts may be
// copied and dropped on any thread.

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace Quillet {

class SharedText {
 public:
  class Pool;

  SharedText() noexcept = default;
  explicit SharedText(std::string_view text);
  inline SharedText(std::string_view text, Pool& pool);
  SharedText(const SharedText& other) noexcept : block_(other.block_) {
    if (block_) HoldersOf(block_).fetch_add(1, std::memory_order_relaxed);
  }
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(const SharedText& other) noexcept {
    if (other.block_) HoldersOf(other.block_).fetch_add(1, std::memory_order_relaxed);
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
  // Number of holders of the block; 0 for the empty text. A pooled text's holders are counted
  // with those of the other texts in its chunk (see Pool), so this is their sum once the pool
  // has let go of the chunk.
  uint32_t use_count() const noexcept { return block_ ? HoldersOf(block_).load(std::memory_order_relaxed) : 0; }
  // Bytes the block takes (0 for the empty text).
  size_t HeapBytes() const noexcept;

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
    return a.view().compare(b.view()) <=> 0;  // not string_view's <=>: older libc++ lacks it
  }

 private:
  struct Block {
    std::atomic<uint32_t> refs;  // holders of a heap block; unused in a pooled one
    uint32_t sizeAndKind;        // low 31 bits: size; top bit: packed in a pool chunk
  };
  static constexpr uint32_t kPooled = 0x80000000u;
  // Pool chunks are this size and aligned to it; each starts with the count of its holders.
  static constexpr size_t kChunkBytes = 64 * 1024;
  struct ChunkHead {
    std::atomic<uint32_t> live;
  };

  explicit SharedText(Block* adopted) noexcept : block_(adopted) {}  // takes a reference already counted

  // The counter a copy of the block updates: its own, or for a pooled block its chunk's, so
  // copying many texts of one file touches a few chunk heads instead of every text.
  static std::atomic<uint32_t>& HoldersOf(Block* block) noexcept {
    if ((block->sizeAndKind & kPooled) == 0) return block->refs;
    return reinterpret_cast<ChunkHead*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kChunkBytes} - 1))->live;
  }

  // For the catalogue's repeat step, which makes copies without touching the texts:
  // AddHolders(text, n) for a text (still held by its source) to be copied n times, then
  // AlreadyCountedCopy() for each copy. Consecutive texts of one chunk add up to one counter
  // update, made when the tally moves to another counter, is flushed, or goes.
  friend class LevelCatalogue;
  class HolderTally {
   public:
    HolderTally() = default;
    HolderTally(const HolderTally&) = delete;
    HolderTally& operator=(const HolderTally&) = delete;
    ~HolderTally() { Flush(); }
    void AddHolders(const SharedText& text, uint32_t count) noexcept {
      if (text.block_ == nullptr || count == 0) return;
      std::atomic<uint32_t>* counter = &HoldersOf(text.block_);
      if (counter != counter_) {
        Flush();
        counter_ = counter;
      }
      if (pending_ > UINT32_MAX - count) Flush();
      pending_ += count;
    }
    void Flush() noexcept {
      if (counter_ != nullptr && pending_ > 0) counter_->fetch_add(pending_, std::memory_order_relaxed);
      pending_ = 0;
    }

   private:
    std::atomic<uint32_t>* counter_ = nullptr;
    uint32_t pending_ = 0;
  };
  SharedText AlreadyCountedCopy() const noexcept { return SharedText(block_); }
  // Puts the text in `memory`, a block of sizeof(Block) + size + 1 bytes handed out by a pool.
  void PlacePooled(void* memory, std::string_view text) noexcept {
    block_ = new (memory) Block{{0}, static_cast<uint32_t>(text.size()) | kPooled};  // counted by the pool
    char* chars = reinterpret_cast<char*>(block_ + 1);
    std::memcpy(chars, text.data(), text.size());
    chars[text.size()] = '\0';
  }
  void MakePooled(std::string_view text, Pool& pool);  // a new chunk, or on the heap when too large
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
  static constexpr size_t Rounded(size_t bytes) { return (bytes + 3) & ~size_t{3}; }  // keeps counters aligned
  // The next block from the current chunk, or nullptr when it has no room left.
  void* Bump(size_t bytes) noexcept {
    bytes = Rounded(bytes);
    if (chunk_ == nullptr || bytes > kChunkBytes - used_) return nullptr;
    void* block = reinterpret_cast<char*>(chunk_) + used_;
    used_ += bytes;
    ++blocks_;
    return block;
  }
  void* Allocate(size_t bytes);  // nullptr when the text is too large for a chunk

  Chunk* chunk_ = nullptr;
  size_t used_ = 0;
  uint32_t blocks_ = 0;  // blocks handed out from chunk_
};

inline SharedText::SharedText(std::string_view text, Pool& pool) {
  if (text.empty()) return;
  // The usual case, room in the current chunk, inline; text.size() is far below 2^31 then.
  if (text.size() < kChunkBytes) {
    if (void* memory = pool.Bump(sizeof(Block) + text.size() + 1)) {
      PlacePooled(memory, text);
      return;
    }
  }
  MakePooled(text, pool);
}

}  // namespace Quillet
