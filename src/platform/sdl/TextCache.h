#pragma once
// Text for the SDL renderer: packaged fonts (Noto Sans, with Noto Sans Arabic and Thai behind it
// for the letters it lacks), line wrapping (engine/TextWrap.h), alignment, best fit, `<color=...>` runs, and a cache
// of the laid-out, rendered text. A label that does not change costs one lookup per frame; its
// colour can change freely (runs are rendered white and tinted when drawn).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The stages of a layout (TextCache.cpp).
struct StyledText;
struct TextLines;
struct TextPiece;

// The font a Text without its own font uses.
inline constexpr const char* kDefaultFont = "fonts/NotoSans-Bold";

// One rendered run of text: a white picture placed in the text's box.
struct TextRun {
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;  // its pixels, kept for a software target
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the box's top-left corner
  std::optional<engine::Color> color;       // nullopt: the Text's own colour
};

// A software target's picture of an outlined text: the ring's copies and the letters composed
// once (premultiplied ARGB), so that a frame draws one picture instead of nine. Made by the
// renderer for the colours and ring it was asked for, freed with its layout.
struct OutlinedPicture {
  SDL_Surface* surface = nullptr;
  int x = 0, y = 0;                        // its top-left corner, pixels from the box's top-left corner
  std::uint32_t outline = 0, letters = 0;  // the colours it was made with, as ARGB bytes
  int straight = 0, diagonal = 0;          // the ring's offsets in pixels it was made with
};

struct TextLayout {
  std::vector<TextRun> runs;
  int pixelSize = 0;  // the size used (smaller than asked when best fit shrank it)
  mutable OutlinedPicture outlined;
};

class TextCache {
 public:
  // `keepSurfaces`: keep each run's pixels too (a software target composes from them).
  TextCache(SDL_Renderer* renderer, bool keepSurfaces);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text laid out in a box of boxWidth x boxHeight pixels at `pixelSize`. The reference stays
  // valid until EndFrame drops the entry.
  const TextLayout& Get(const engine::Text& text, int pixelSize, int boxWidth, int boxHeight);
  // Frees the layouts no frame has asked for in a while.
  void EndFrame();
  size_t Entries() const { return entries_.size(); }

 private:
  struct FontFile;
  struct Entry {
    TextLayout layout;
    std::uint64_t lastUsed = 0;
  };
  // The fonts tried in order for a code point: the asked-for font, then its Arabic and Thai peers.
  std::vector<TTF_Font*> Chain(const std::string& fontName, int pixelSize);
  TTF_Font* Open(const std::string& name, int pixelSize);
  // A layout is built in stages: font choice (Chain, then each character's font), wrapping at
  // the text's break opportunities, fitting (best fit's size search) and rendering the runs.
  TextLayout Build(const engine::Text& text, int pixelSize, int boxWidth, int boxHeight);
  TextLines Fit(const StyledText& styled, const engine::Text& text, int pixelSize, int boxWidth, int boxHeight);
  void Render(const TextLines& laid, const std::vector<TTF_Font*>& chain, engine::TextAlignment alignment, int boxWidth,
              int boxHeight, TextLayout& layout);
  void AddRun(TTF_Font* font, const TextPiece& piece, int x, int y, TextLayout& layout);
  void Release(TextLayout& layout);

  SDL_Renderer* renderer_;
  bool keepSurfaces_;
  std::map<std::string, std::unique_ptr<FontFile>> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace sdl
