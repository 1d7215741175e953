#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace sdl {

// A font file's bytes, kept for as long as fonts opened from it live.
struct TextCache::FontFile {
  std::string bytes;
};

namespace {

constexpr std::uint64_t kKeepFrames = 90;  // a layout unused this long is freed

struct Piece {
  std::string text;
  int font = 0;  // index in the font chain
  std::optional<engine::Color> color;
  int width = 0;
  bool space = false;
};

struct LaidLine {
  std::vector<Piece> pieces;
  int width = 0;
};

// Arabic letters in their plain (logical, unjoined) form: such a text was not shaped yet.
bool NeedsShaping(std::string_view utf8) {
  for (char32_t c : engine::Utf8ToUtf32(utf8)) {
    if ((c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3)) return true;
  }
  return false;
}

// Arabic in its shaped, visual-order form (presentation forms, or letters that need no joining):
// read from the right, so its first words are at the right end of the string.
bool ReadsRightToLeft(std::string_view utf8) {
  for (char32_t c : engine::Utf8ToUtf32(utf8)) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  }
  return false;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

int Measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string Key(const engine::Text& t, int pixelSize, int boxWidth, int boxHeight) {
  std::string key = t.font;
  key += '\x1f';
  key += std::to_string(pixelSize) + 'x' + std::to_string(boxWidth) + 'x' + std::to_string(boxHeight);
  key += static_cast<char>('a' + static_cast<int>(t.alignment));
  key += t.richText ? 'r' : 'p';
  key += t.bestFit ? 'f' : 'n';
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

  std::vector<engine::RichTextSegment> segments;
  if (text.richText) {
    segments = engine::RichText::Segment(text.text);
  } else {
    segments.push_back({text.text, std::nullopt});
  }
  // Labels are shaped by the code that sets them; one that still holds unjoined Arabic letters
  // is shaped here (whole, so its letters join across colour runs, which it then loses).
  std::string plain;
  for (const auto& s : segments) plain += s.text;
  if (NeedsShaping(plain)) segments = {{engine::ShapeRightToLeft(plain), std::nullopt}};
  // A shaped right-to-left text is in visual order, its first words last: it is wrapped from the
  // end, so the first line holds the words read first (one without line breaks; the shaper
  // orders each paragraph on its own).
  const bool fromTheEnd = ReadsRightToLeft(plain) && plain.find('\n') == std::string::npos;

  // Lays the text out at one size; false when it does not fit the box.
  auto layOut = [&](int size, std::vector<LaidLine>& lines, int& lineSkip) {
    lines.clear();
    const std::vector<TTF_Font*> chain = Chain(text.font, size);
    if (chain.empty()) return true;
    lineSkip = TTF_FontLineSkip(chain[0]);
    // Words, spaces and line breaks, each split where the font changes.
    std::vector<std::vector<Piece>> words;  // a word with its font pieces; an empty vector is a line break
    for (const auto& segment : segments) {
      const std::u32string cps = engine::Utf8ToUtf32(segment.text);
      int current = 0;
      std::vector<Piece> word;
      auto flushWord = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      };
      for (char32_t c : cps) {
        if (c == U'\n') {
          flushWord();
          words.emplace_back();
          continue;
        }
        if (c == U'\r') continue;
        const bool space = IsSpace(c);
        if (space != (!word.empty() && word.back().space)) flushWord();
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
        if (word.empty() || word.back().font != font) word.push_back({{}, font, segment.color, 0, space});
        engine::AppendUtf8(word.back().text, c);
      }
      flushWord();
    }
    // A line's width as it will be drawn: neighbouring pieces in one font and colour measured
    // whole, with their kerning (a sum of separately measured pieces can be a few pixels off, and
    // a wrap decided on the sum could then fail the fit below at one size and pass at a smaller
    // one's neighbour, which misleads best fit's search).
    auto drawnWidth = [&](const std::vector<Piece>& pieces) {
      int width = 0;
      std::string run;
      int runFont = -1;
      std::optional<engine::Color> runColor;
      for (const Piece& p : pieces) {
        if (runFont == p.font && runColor == p.color) {
          run += p.text;
          continue;
        }
        if (runFont >= 0) width += Measure(chain[static_cast<size_t>(runFont)], run);
        run = p.text;
        runFont = p.font;
        runColor = p.color;
      }
      if (runFont >= 0) width += Measure(chain[static_cast<size_t>(runFont)], run);
      return width;
    };
    // Greedy wrapping at spaces; a right-to-left text takes its words from the end and puts each
    // in front of the line.
    if (fromTheEnd) std::reverse(words.begin(), words.end());
    LaidLine line;
    auto endLine = [&] {
      while (!line.pieces.empty() && line.pieces.back().space) {
        line.width -= line.pieces.back().width;
        line.pieces.pop_back();
      }
      while (!line.pieces.empty() && line.pieces.front().space) {
        line.width -= line.pieces.front().width;
        line.pieces.erase(line.pieces.begin());
      }
      lines.push_back(std::move(line));
      line = LaidLine{};
    };
    for (auto& word : words) {
      if (word.empty()) {
        endLine();
        continue;
      }
      int width = 0;
      for (Piece& p : word) {
        p.width = Measure(chain[static_cast<size_t>(p.font)], p.text);
        width += p.width;
      }
      const bool space = word.front().space;
      if (space && line.pieces.empty()) continue;  // no leading spaces on a wrapped line
      if (!space && !line.pieces.empty() && line.width + width > boxWidth) {
        endLine();
      } else if (!space && !line.pieces.empty()) {
        std::vector<Piece> candidate = line.pieces;
        candidate.insert(fromTheEnd ? candidate.begin() : candidate.end(), word.begin(), word.end());
        if (drawnWidth(candidate) > boxWidth) endLine();
      }
      if (fromTheEnd) {
        line.pieces.insert(line.pieces.begin(), std::make_move_iterator(word.begin()), std::make_move_iterator(word.end()));
      } else {
        for (Piece& p : word) line.pieces.push_back(std::move(p));
      }
      line.width += width;
    }
    endLine();
    // Neighbouring pieces in one font and colour become one run (and are measured whole, with
    // their kerning).
    int widest = 0;
    for (LaidLine& l : lines) {
      std::vector<Piece> merged;
      for (Piece& p : l.pieces) {
        if (!merged.empty() && merged.back().font == p.font && merged.back().color == p.color) {
          merged.back().text += p.text;
        } else {
          merged.push_back(std::move(p));
        }
      }
      l.width = 0;
      for (Piece& p : merged) {
        p.width = Measure(chain[static_cast<size_t>(p.font)], p.text);
        l.width += p.width;
      }
      l.pieces = std::move(merged);
      widest = std::max(widest, l.width);
    }
    return widest <= boxWidth && static_cast<int>(lines.size()) * lineSkip <= boxHeight;
  };

  std::vector<LaidLine> lines;
  int lineSkip = 0;
  int size = pixelSize;
  if (!layOut(size, lines, lineSkip) && text.bestFit) {
    // The largest size that fits, down to a quarter of the asked size.
    int lo = std::max(4, pixelSize / 4), hi = pixelSize - 1;
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (layOut(mid, lines, lineSkip)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
    layOut(size, lines, lineSkip);
  }
  layout.pixelSize = size;
  const std::vector<TTF_Font*> chain = Chain(text.font, size);
  if (chain.empty()) return layout;

  const int blockHeight = static_cast<int>(lines.size()) * lineSkip;
  const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  int y = row == 0 ? 0 : (row == 1 ? (boxHeight - blockHeight) / 2 : boxHeight - blockHeight);
  const int primaryAscent = TTF_FontAscent(chain[0]);
  for (const LaidLine& l : lines) {
    int x = column == 0 ? 0 : (column == 1 ? (boxWidth - l.width) / 2 : boxWidth - l.width);
    for (const Piece& p : l.pieces) {
      TTF_Font* font = chain[static_cast<size_t>(p.font)];
      if (!p.space) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (surface) {
          SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
          if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Baselines line up across fonts of different heights.
            layout.runs.push_back({texture, keepSurfaces_ ? surface : nullptr, x, y + primaryAscent - TTF_FontAscent(font),
                                   surface->w, surface->h, p.color});
          }
          if (!texture || !keepSurfaces_) SDL_FreeSurface(surface);
        }
      }
      x += p.width;
    }
    y += lineSkip;
  }
  return layout;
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
