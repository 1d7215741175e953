#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/TextShaper.h"
#include "engine/TextWrap.h"
#include "engine/Utf.h"

namespace sdl {

// A font file's bytes, kept for as long as fonts opened from it live.
struct TextCache::FontFile {
  std::string bytes;
};

// A label's characters with their colours and fonts, ready to be wrapped and measured.
struct StyledText {
  std::u32string text;  // '\r' left out
  std::string utf8;
  std::vector<size_t> byteAt;  // utf8 offset of each code point, and of the end
  std::vector<std::optional<engine::Color>> color;
  std::vector<int> font;  // index in the font chain
  size_t fonts = 0;       // the length of the chain it was chosen from
  std::optional<engine::TextWrapper> wrapper;  // its line break opportunities
};

// A run of one line in one font and colour.
struct TextPiece {
  std::string text;
  int font = 0;
  std::optional<engine::Color> color;
  int width = 0;
  bool blank = false;  // spaces only: nothing to draw
};

struct TextLine {
  std::vector<TextPiece> pieces;
  int width = 0;
};

// A text laid out at one size.
struct TextLines {
  int pixelSize = 0;
  std::vector<TextLine> lines;
  int lineSkip = 0;
  bool forced = false;  // a piece was cut inside because nothing narrower fitted
};

namespace {

constexpr std::uint64_t kKeepFrames = 90;  // a layout unused this long is freed

bool IsBlank(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; });
}

int Measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The label's colour runs (one plain run without markup), shaped where still needed.
std::vector<engine::RichTextSegment> Segments(const engine::Text& text) {
  return engine::RichText::DisplaySegments(text.text, text.richText);
}

// Font choice: each character takes the font before it in its colour run when that font has it
// (so spaces and digits stay in the run around them), otherwise the first font of the chain that
// has it.
StyledText Style(const std::vector<engine::RichTextSegment>& segments, const std::vector<TTF_Font*>& chain,
                 const std::string& language) {
  StyledText styled;
  for (const auto& segment : segments) {
    int current = 0;
    for (char32_t c : engine::Utf8ToUtf32(segment.text)) {
      if (c == U'\r') continue;
      int font = current;
      if (!TTF_GlyphIsProvided32(chain[static_cast<size_t>(current)], c)) {
        font = 0;
        for (size_t i = 0; i < chain.size(); ++i) {
          if (TTF_GlyphIsProvided32(chain[i], c)) {
            font = static_cast<int>(i);
            break;
          }
        }
      }
      current = font;
      styled.text.push_back(c);
      styled.byteAt.push_back(styled.utf8.size());
      engine::AppendUtf8(styled.utf8, c);
      styled.color.push_back(segment.color);
      styled.font.push_back(font);
    }
  }
  styled.byteAt.push_back(styled.utf8.size());
  styled.fonts = chain.size();
  styled.wrapper.emplace(styled.text, language);
  return styled;
}

// Code points [begin, end) as runs of one font and colour, each measured whole with its kerning
// (a sum of separately measured words can be a few pixels off what is drawn, and a wrap decided
// on it could then fail the fit at one size and pass at a smaller one's neighbour, which misleads
// best fit's search).
std::vector<TextPiece> Pieces(const StyledText& styled, const std::vector<TTF_Font*>& chain, size_t begin, size_t end) {
  std::vector<TextPiece> pieces;
  for (size_t i = begin; i < end;) {
    size_t j = i + 1;
    while (j < end && styled.font[j] == styled.font[i] && styled.color[j] == styled.color[i]) ++j;
    TextPiece piece;
    piece.text = styled.utf8.substr(styled.byteAt[i], styled.byteAt[j] - styled.byteAt[i]);
    piece.font = styled.font[i];
    piece.color = styled.color[i];
    piece.width = Measure(chain[static_cast<size_t>(piece.font)], piece.text);
    piece.blank = IsBlank(std::u32string_view(styled.text).substr(i, j - i));
    pieces.push_back(std::move(piece));
    i = j;
  }
  return pieces;
}

int DrawnWidth(const StyledText& styled, const std::vector<TTF_Font*>& chain, size_t begin, size_t end,
               std::string& scratch) {
  int width = 0;
  for (size_t i = begin; i < end;) {
    size_t j = i + 1;
    while (j < end && styled.font[j] == styled.font[i] && styled.color[j] == styled.color[i]) ++j;
    scratch.assign(styled.utf8, styled.byteAt[i], styled.byteAt[j] - styled.byteAt[i]);
    width += Measure(chain[static_cast<size_t>(styled.font[i])], scratch);
    i = j;
  }
  return width;
}

// Wrapping at one size: lines broken where the text's language allows (engine::TextWrapper),
// each line's runs measured as drawn.
TextLines Wrap(const StyledText& styled, const std::vector<TTF_Font*>& chain, int boxWidth) {
  TextLines laid;
  laid.lineSkip = TTF_FontLineSkip(chain[0]);
  std::string scratch;
  const auto measure = [&](size_t begin, size_t end) { return DrawnWidth(styled, chain, begin, end, scratch); };
  for (const engine::WrappedLine& wrapped : styled.wrapper->Wrap(boxWidth, measure)) {
    TextLine line;
    line.pieces = Pieces(styled, chain, wrapped.begin, wrapped.end);
    for (const TextPiece& p : line.pieces) line.width += p.width;
    laid.forced = laid.forced || wrapped.forced;
    laid.lines.push_back(std::move(line));
  }
  return laid;
}

// Whether the lines fit the box, for best fit, which would rather shrink a text than cut a word.
bool Fits(const TextLines& laid, int boxWidth, int boxHeight) {
  int widest = 0;
  for (const TextLine& l : laid.lines) widest = std::max(widest, l.width);
  return widest <= boxWidth && static_cast<int>(laid.lines.size()) * laid.lineSkip <= boxHeight && !laid.forced;
}

std::string Key(const engine::Text& t, int pixelSize, int boxWidth, int boxHeight) {
  std::string key = t.font;
  key += '\x1f';
  key += std::to_string(pixelSize) + 'x' + std::to_string(boxWidth) + 'x' + std::to_string(boxHeight);
  key += static_cast<char>('a' + static_cast<int>(t.alignment));
  key += t.richText ? 'r' : 'p';
  key += t.bestFit ? 'f' : 'n';
  key += t.language;
  key += '\x1f';
  key += t.text;
  return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, bool keepSurfaces) : renderer_(renderer), keepSurfaces_(keepSurfaces) {
  // The font library counts its users; each cache holds it open for its own fonts.
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
  } else {
    ttfStarted_ = true;
  }
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) Release(entry.layout);
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

void TextCache::Release(TextLayout& layout) {
  if (layout.outlined.surface) SDL_FreeSurface(layout.outlined.surface);
  layout.outlined = {};
  for (TextRun& run : layout.runs) {
    if (run.texture) SDL_DestroyTexture(run.texture);
    if (run.surface) SDL_FreeSurface(run.surface);
    run.texture = nullptr;
    run.surface = nullptr;
  }
}

TTF_Font* TextCache::Open(const std::string& name, int pixelSize) {
  const auto key = std::make_pair(name, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  auto file = files_.find(name);
  if (file == files_.end()) {
    auto loaded = std::make_unique<FontFile>();
    if (auto bytes = engine::Resources::ReadBytes(name + ".ttf")) {
      loaded->bytes = std::move(*bytes);
    } else {
      engine::Log::Error("text: font " + name + " is not packaged");
    }
    file = files_.emplace(name, std::move(loaded)).first;
  }
  if (!file->second->bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(file->second->bytes.data(), static_cast<int>(file->second->bytes.size()));
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font) {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else {
      engine::Log::Error("text: cannot open font " + name + ": " + TTF_GetError());
    }
  }
  fonts_[key] = font;
  return font;
}

std::vector<TTF_Font*> TextCache::Chain(const std::string& fontName, int pixelSize) {
  const std::string primary = fontName.empty() ? kDefaultFont : fontName;
  const bool regular = primary.find("Regular") != std::string::npos;
  std::vector<TTF_Font*> chain;
  for (const std::string& name : {primary, std::string(regular ? "fonts/NotoSansArabic-Regular" : "fonts/NotoSansArabic-Bold"),
                                  std::string(regular ? "fonts/NotoSansThai-Regular" : "fonts/NotoSansThai-Bold")}) {
    if (TTF_Font* font = Open(name, pixelSize)) chain.push_back(font);
  }
  return chain;
}

TextLayout TextCache::Build(const engine::Text& text, int pixelSize, int boxWidth, int boxHeight) {
  TextLayout layout;
  if (text.text.empty() || pixelSize <= 0) return layout;
  const std::vector<TTF_Font*> chain = Chain(text.font, pixelSize);
  if (chain.empty()) return layout;
  // Which font has which letter does not change with the size.
  const StyledText styled = Style(Segments(text), chain, text.language);
  const TextLines laid = Fit(styled, text, pixelSize, boxWidth, boxHeight);
  layout.pixelSize = laid.pixelSize;
  if (laid.lines.empty()) return layout;
  Render(laid, Chain(text.font, laid.pixelSize), text.alignment, boxWidth, boxHeight, layout);
  return layout;
}

TextLines TextCache::Fit(const StyledText& styled, const engine::Text& text, int pixelSize, int boxWidth,
                         int boxHeight) {
  const auto wrapAt = [&](int size) {
    const std::vector<TTF_Font*> chain = Chain(text.font, size);
    TextLines laid;
    if (chain.size() == styled.fonts) laid = Wrap(styled, chain, boxWidth);  // a font that failed to open: nothing
    laid.pixelSize = size;
    return laid;
  };
  TextLines asked = wrapAt(pixelSize);
  if (!text.bestFit || Fits(asked, boxWidth, boxHeight)) return asked;
  // The largest size that fits, down to a quarter of the asked size.
  int lo = std::max(4, pixelSize / 4), hi = pixelSize - 1;
  std::optional<TextLines> best;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextLines laid = wrapAt(mid);
    if (Fits(laid, boxWidth, boxHeight)) {
      best = std::move(laid);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best ? std::move(*best) : wrapAt(std::max(4, pixelSize / 4));
}

void TextCache::Render(const TextLines& laid, const std::vector<TTF_Font*>& chain, engine::TextAlignment alignment,
                       int boxWidth, int boxHeight, TextLayout& layout) {
  const int blockHeight = static_cast<int>(laid.lines.size()) * laid.lineSkip;
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  int y = row == 0 ? 0 : (row == 1 ? (boxHeight - blockHeight) / 2 : boxHeight - blockHeight);
  const int primaryAscent = TTF_FontAscent(chain[0]);
  for (const TextLine& l : laid.lines) {
    int x = column == 0 ? 0 : (column == 1 ? (boxWidth - l.width) / 2 : boxWidth - l.width);
    for (const TextPiece& p : l.pieces) {
      TTF_Font* font = chain[static_cast<size_t>(p.font)];
      if (!p.blank) {
        // Baselines line up across fonts of different heights.
        AddRun(font, p, x, y + primaryAscent - TTF_FontAscent(font), layout);
      }
      x += p.width;
    }
    y += laid.lineSkip;
  }
}

void TextCache::AddRun(TTF_Font* font, const TextPiece& piece, int x, int y, TextLayout& layout) {
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (surface == nullptr) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    layout.runs.push_back({texture, keepSurfaces_ ? surface : nullptr, x, y, surface->w, surface->h, piece.color});
  }
  if (!texture || !keepSurfaces_) SDL_FreeSurface(surface);
}

const TextLayout& TextCache::Get(const engine::Text& text, int pixelSize, int boxWidth, int boxHeight) {
  const std::string key = Key(text, pixelSize, boxWidth, boxHeight);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(key, Entry{Build(text, pixelSize, boxWidth, boxHeight), 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.layout;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed + kKeepFrames < frame_) {
      Release(it->second.layout);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Fonts are cheap to reopen from memory; sizes met only during an animation should not pile up.
  if (fonts_.size() > 48) {
    for (auto& [key, font] : fonts_) {
      if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
  }
}

}  // namespace sdl
