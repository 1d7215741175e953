#pragma once
// An immutable, reference-counted UTF-8 string. Levels copied from other levels (the repeat
// levels of the catalogue) hold the same text block as their source, so a copy costs one
// pointer and a counter increment instead of a string allocation.

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillet {

class SharedText {
 public:
  SharedText() noexcept = default;
  explicit SharedText(std::string_view text);
  SharedText(const SharedText& other) noexcept;
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(const SharedText& other) noexcept;
  SharedText& operator=(SharedText&& other) noexcept;
  ~SharedText() { Release(); }

  std::string_view view() const noexcept { return block_ ? std::string_view(Chars(), block_->size) : std::string_view(); }
  operator std::string_view() const noexcept { return view(); }  // NOLINT: reads like a string
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return block_ ? Chars() : ""; }
  size_t size() const noexcept { return block_ ? block_->size : 0; }
  size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  char operator[](size_t index) const noexcept { return Chars()[index]; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }

  // True when both hold the very same block (not merely equal text).
  bool SharesWith(const SharedText& other) const noexcept { return block_ != nullptr && block_ == other.block_; }
  // Number of holders of the block; 0 for the empty text.
  uint32_t use_count() const noexcept { return block_ ? block_->refs.load(std::memory_order_relaxed) : 0; }
  // Bytes of the block on the heap (0 for the empty text); shared blocks count once per holder.
  size_t HeapBytes() const noexcept { return block_ ? sizeof(Block) + block_->size + 1 : 0; }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == std::string_view(b); }
  friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
    return a.view() <=> b.view();
  }

 private:
  struct Block {
    std::atomic<uint32_t> refs;
    uint32_t size;
  };
  const char* Chars() const noexcept { return reinterpret_cast<const char*>(block_ + 1); }
  void Release() noexcept;

  Block* block_ = nullptr;
};

}  // namespace Quillet
