#include "content/LevelFileReader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/Hex.h"
#include "engine/Utf.h"

// The fast-path helpers below are small and called per member; make sure they are inlined.
#if defined(__GNUC__)
#define LEVEL_READER_INLINE __attribute__((always_inline)) inline
#else
#define LEVEL_READER_INLINE inline
#endif

namespace Quillet {
namespace {

constexpr int kMaxDepth = 256;

// A fixed piece of the compact layout (up to 24 bytes; '#' stands for any one byte), compared
// with word loads: the bytes and the mask of the bytes that count, laid out as in memory.
template <size_t N>
struct Token {
  static_assert(N >= 2 && N - 1 <= 24, "a token is 1 to 24 bytes");
  size_t size = N - 1;
  size_t words = (N - 1 + 7) / 8;
  std::array<uint64_t, 3> bytes{};
  std::array<uint64_t, 3> mask{};
  consteval Token(const char (&text)[N]) {  // NOLINT: made from literals
    // Each byte goes where a load of the word from memory puts it (no std::bit_cast: some
    // standard libraries the game is built with lack it).
    for (size_t i = 0; i + 1 < N; ++i) {
      const size_t shift = std::endian::native == std::endian::little ? (i % 8) * 8 : (7 - i % 8) * 8;
      if (text[i] == '#') continue;
      bytes[i / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << shift;
      mask[i / 8] |= uint64_t{0xFF} << shift;
    }
  }
};

class Reader {
 public:
  Reader(std::string_view text, bool shortcuts)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), shortcuts_(shortcuts) {
    // A byte-order mark may precede the document.
    if (text.size() >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
  }

  const std::string& error() const { return error_; }

  bool ReadDocument(std::vector<WordLevel>& levels) {
    SkipWs();
    if (p_ == end_) return Fail("the level document is empty");
    bool sawLevels = false;
    const bool ok = ReadObject([&](std::string_view key) {
      if (key == "LevelItems") {
        SkipWs();
        if (Peek() != '[') return Fail("\"LevelItems\" is not an array");
        levels.clear();  // a repeated key replaces the earlier list, as JSON readers do
        sawLevels = true;
        return ReadLevels(levels);
      }
      return SkipValue(1);
    });
    if (!ok) return false;
    SkipWs();
    if (p_ != end_) return Fail("unexpected text after the document");
    if (!sawLevels) return Fail("the document has no \"LevelItems\" array");
    return true;
  }

 private:
  bool Fail(std::string_view what) {
    if (error_.empty()) {
      error_ = std::string(what) + " at byte " + std::to_string(p_ - begin_);
    }
    return false;
  }

  char Peek() const { return p_ < end_ ? *p_ : '\0'; }

  void SkipWs() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
      return Fail("invalid literal");
    }
    p_ += word.size();
    return true;
  }

  bool TryNull() {
    SkipWs();
    if (Peek() != 'n') return false;
    return Literal("null");
  }

  // Object members: onMember(key) is called with p_ just after the ':' and must read the value.
  // The key may live in scratch space that the value's own strings overwrite, so onMember
  // compares it before reading anything.
  template <typename OnMember>
  bool ReadObject(OnMember&& onMember) {
    SkipWs();
    if (Peek() != '{') return Fail("expected an object");
    ++p_;
    SkipWs();
    if (Peek() == '}') {
      ++p_;
      return true;
    }
    return ReadMembers(onMember);
  }

  // The members of an object from the next key on, through the closing '}'.
  template <typename OnMember>
  bool ReadMembers(OnMember&& onMember) {
    for (;;) {
      SkipWs();
      std::string_view key;
      if (!ReadString(key)) return false;
      SkipWs();
      if (Peek() != ':') return Fail("expected ':'");
      ++p_;
      if (!onMember(key)) return false;
      if (!AfterMember()) return false;
      if (p_[-1] == '}') return true;
    }
  }

  // After a member's value: ',' (another member follows) or '}' (the object ends).
  bool AfterMember() {
    SkipWs();
    const char c = Peek();
    if (c == ',' || c == '}') {
      ++p_;
      return true;
    }
    return Fail("expected ',' or '}'");
  }

  template <typename OnElement>
  bool ReadArray(OnElement&& onElement) {
    SkipWs();
    if (Peek() != '[') return Fail("expected an array");
    ++p_;
    SkipWs();
    if (Peek() == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      if (!onElement()) return false;
      SkipWs();
      const char c = Peek();
      ++p_;
      if (c == ',') continue;
      if (c == ']') return true;
      --p_;
      return Fail("expected ',' or ']'");
    }
  }

  // A JSON string; `out` points into the document when the string has no escapes, otherwise
  // into scratch_ (valid until the next string is read).
  bool ReadString(std::string_view& out) {
    if (Peek() != '"') return Fail("expected a string");
    const char* start = ++p_;
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = std::string_view(start, static_cast<size_t>(p_ - start));
        ++p_;
        return true;
      }
      if (c == '\\') return ReadEscapedString(start, out);
      if (c < 0x20) return Fail("control character in a string");
      ++p_;
    }
    return Fail("unterminated string");
  }

  bool ReadEscapedString(const char* start, std::string_view& out) {
    scratch_.assign(start, p_);
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        out = scratch_;
        return true;
      }
      if (c < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        scratch_.push_back(static_cast<char>(c));
        ++p_;
        continue;
      }
      if (++p_ >= end_) break;
      const char e = *p_++;
      switch (e) {
        case '"': scratch_.push_back('"'); break;
        case '\\': scratch_.push_back('\\'); break;
        case '/': scratch_.push_back('/'); break;
        case 'b': scratch_.push_back('\b'); break;
        case 'f': scratch_.push_back('\f'); break;
        case 'n': scratch_.push_back('\n'); break;
        case 'r': scratch_.push_back('\r'); break;
        case 't': scratch_.push_back('\t'); break;
        case 'u':
          if (!ReadUnicodeEscape()) return false;
          break;
        default: --p_; return Fail("invalid escape in a string");
      }
    }
    return Fail("unterminated string");
  }

  bool ReadHex4(uint32_t& value) {
    if (end_ - p_ < 4) return Fail("invalid \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = engine::HexDigitValue(*p_++);
      if (digit < 0) return Fail("invalid \\u escape");
      value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
  }

  bool ReadUnicodeEscape() {
    uint32_t code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
      const char* save = p_;
      p_ += 2;
      uint32_t low = 0;
      if (!ReadHex4(low)) return false;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      } else {
        p_ = save;  // a lone high surrogate; the next escape is read on its own
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // unpaired surrogate
    engine::AppendUtf8(scratch_, static_cast<char32_t>(code));
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Steps over a JSON number; sets `integral` when it has neither fraction nor exponent.
  bool ScanNumber(bool& integral) {
    integral = true;
    if (Peek() == '-') ++p_;
    if (!IsDigit(Peek())) return Fail("expected a number");
    if (*p_ == '0') {
      ++p_;
    } else {
      while (IsDigit(Peek())) ++p_;
    }
    if (Peek() == '.') {
      integral = false;
      ++p_;
      if (!IsDigit(Peek())) return Fail("invalid number");
      while (IsDigit(Peek())) ++p_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++p_;
      if (Peek() == '+' || Peek() == '-') ++p_;
      if (!IsDigit(Peek())) return Fail("invalid number");
      while (IsDigit(Peek())) ++p_;
    }
    return true;
  }

  // An integer member: a JSON number with an integral value in 32-bit range (3 and 3.0 both
  // read 3), or null for 0.
  bool ReadInt(int32_t& out) {
    SkipWs();
    const char* start = p_;
    // Fast path: plain digits, the form every level file uses.
    const bool negative = Peek() == '-';
    if (negative) ++p_;
    if (p_ < end_ && IsDigit(*p_) && !(*p_ == '0' && p_ + 1 < end_ && IsDigit(p_[1]))) {
      int64_t value = 0;
      int digits = 0;
      while (p_ < end_ && IsDigit(*p_) && digits < 11) {
        value = value * 10 + (*p_ - '0');
        ++p_;
        ++digits;
      }
      const char next = Peek();
      if (!IsDigit(next) && next != '.' && next != 'e' && next != 'E') {
        if (negative) value = -value;
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
          return Fail("integer out of range");
        }
        out = static_cast<int32_t>(value);
        return true;
      }
    }
    p_ = start;
    if (Peek() == 'n') {
      if (!Literal("null")) return false;
      out = 0;
      return true;
    }
    bool integral = true;
    if (!ScanNumber(integral)) return false;
    const std::string digits(start, p_);
    const double value = std::strtod(digits.c_str(), nullptr);
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) ||
        value != static_cast<double>(static_cast<int32_t>(value))) {
      return Fail("expected a 32-bit integer");
    }
    out = static_cast<int32_t>(value);
    return true;
  }

  bool ReadText(SharedText& out) {
    if (TryNull()) {
      out = SharedText();
      return error_.empty();
    }
    std::string_view text;
    if (!ReadString(text)) return false;
    out = SharedText(text, pool_);
    return true;
  }

  bool SkipValue(int depth) {
    if (depth > kMaxDepth) return Fail("the document is nested too deeply");
    SkipWs();
    switch (Peek()) {
      case '{':
        return ReadObject([&](std::string_view) { return SkipValue(depth + 1); });
      case '[':
        return ReadArray([&] { return SkipValue(depth + 1); });
      case '"': {
        std::string_view ignored;
        return ReadString(ignored);
      }
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      default: {
        bool integral = true;
        return ScanNumber(integral);
      }
    }
  }

  // Fast paths for the compact layout the content pipeline writes,
  //   {"o":1,"c":5,"r":4,"words":"TAC","p":[{"p":"CAT","r":0,"c":0,"d":0},...]}
  // matched byte for byte. Any difference (spacing, member order, escapes, other numbers) makes
  // them give up without consuming anything, and the general reader takes that object instead.
  // Matches token T at q (and steps over it). Needs 24 readable bytes, so the last few bytes of
  // the document always go the general way.
  template <Token T>
  LEVEL_READER_INLINE bool FastLiteral(const char*& q) const {
    if (end_ - q < 24) return false;
    for (size_t i = 0; i < T.words; ++i) {
      uint64_t word = 0;
      std::memcpy(&word, q + 8 * i, 8);
      if (((word ^ T.bytes[i]) & T.mask[i]) != 0) return false;
    }
    q += T.size;
    return true;
  }

  // The digit at q[at] of a token just matched, in `out`; false for any other byte.
  static bool DigitAt(const char* q, size_t at, int32_t& out) {
    const auto value = static_cast<unsigned>(static_cast<unsigned char>(q[at])) - '0';
    out = static_cast<int32_t>(value);
    return value <= 9;
  }

  static bool ContinuesNumber(char c) { return IsDigit(c) || c == '.' || c == 'e' || c == 'E'; }

  // Up to nine digits with an optional '-', no leading zeros, not followed by more of a number.
  LEVEL_READER_INLINE bool FastInt(const char*& q, int32_t& out) const {
    // One digit: most members of a level file.
    if (end_ - q >= 2 && IsDigit(q[0]) && !ContinuesNumber(q[1])) {
      out = q[0] - '0';
      ++q;
      return true;
    }
    const char* r = q;
    const bool negative = r < end_ && *r == '-';
    if (negative) ++r;
    const char* digits = r;
    int32_t value = 0;
    while (r < end_ && IsDigit(*r) && r - digits < 9) value = value * 10 + (*r++ - '0');
    const size_t count = static_cast<size_t>(r - digits);
    if (count == 0 || (count > 1 && *digits == '0') || r == end_) return false;
    if (ContinuesNumber(*r)) return false;
    out = negative ? -value : value;
    q = r;
    return true;
  }

  // Marks (0x80) the bytes of `word` that end or leave a plain string: a quote, a backslash or
  // a control character. Exact for every byte (no carries between bytes), in memory order.
  static uint64_t SpecialBytes(uint64_t word) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const auto zeroBytes = [](uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
    return zeroBytes(word ^ 0x2222222222222222ull) | zeroBytes(word ^ 0x5C5C5C5C5C5C5C5Cull) |
           zeroBytes(word & 0xE0E0E0E0E0E0E0E0ull);
  }

  // A string without escapes or control characters, from after its opening quote.
  LEVEL_READER_INLINE bool FastString(const char*& q, std::string_view& out) const {
    const char* start = q;
    // Eight bytes at a time while eight remain: a word ends within the first load.
    while (end_ - q >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, q, 8);
      const uint64_t special = SpecialBytes(word);
      if (special == 0) {
        q += 8;
        continue;
      }
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(special) : std::countl_zero(special);
      q += bit / 8;
      if (*q != '"') return false;
      out = std::string_view(start, static_cast<size_t>(q - start));
      ++q;
      return true;
    }
    while (q < end_) {
      const auto c = static_cast<unsigned char>(*q);
      if (c == '"') {
        out = std::string_view(start, static_cast<size_t>(q - start));
        ++q;
        return true;
      }
      if (c == '\\' || c < 0x20) return false;
      ++q;
    }
    return false;
  }

  // One placement of the compact layout, {"p":"CAT","r":0,"c":1,"d":0}, at q.
  struct RawPlacement {
    std::string_view word;
    int32_t row = 0, column = 0, direction = 0;
  };
  LEVEL_READER_INLINE bool FastRawPlacement(const char*& q, RawPlacement& out) const {
    if (!FastLiteral<"{\"p\":\"">(q) || !FastString(q, out.word)) return false;
    // Usually three one-digit numbers: the rest of the record in one compare.
    const char* r = q;
    if (FastLiteral<",\"r\":#,\"c\":#,\"d\":#}">(r) && DigitAt(q, 5, out.row) && DigitAt(q, 11, out.column) &&
        DigitAt(q, 17, out.direction)) {
      q = r;
      return true;
    }
    return FastLiteral<",\"r\":">(q) && FastInt(q, out.row) && FastLiteral<",\"c\":">(q) && FastInt(q, out.column) &&
           FastLiteral<",\"d\":">(q) && FastInt(q, out.direction) && FastLiteral<"}">(q);
  }

  bool FastPlacement(WordPuzzleItem& item) {
    const char* q = p_;
    RawPlacement raw;
    if (!FastRawPlacement(q, raw)) return false;
    item.puzzle = SharedText(raw.word, pool_);
    item.row = raw.row;
    item.column = raw.column;
    item.direction = PuzzleDirectionTool::intToEnum(raw.direction);
    p_ = q;
    return true;
  }

  // The level's members up to and including `"p":`, at q.
  struct RawHead {
    std::string_view words;
    int32_t order = 0, columns = 0, rows = 0;
  };
  LEVEL_READER_INLINE bool FastRawHead(const char*& q, RawHead& out) const {
    if (!FastLiteral<"{\"o\":">(q) || !FastInt(q, out.order)) return false;
    // Usually a board of one-digit sides.
    const char* r = q;
    if (FastLiteral<",\"c\":#,\"r\":#,\"words\":\"">(r) && DigitAt(q, 5, out.columns) && DigitAt(q, 11, out.rows)) {
      q = r;
    } else if (!FastLiteral<",\"c\":">(q) || !FastInt(q, out.columns) || !FastLiteral<",\"r\":">(q) ||
               !FastInt(q, out.rows) || !FastLiteral<",\"words\":\"">(q)) {
      return false;
    }
    return FastString(q, out.words) && FastLiteral<",\"p\":">(q);
  }

  void SetHead(WordLevel& level, const RawHead& head) {
    level.order = head.order;
    level.columnLength = head.columns;
    level.rowLength = head.rows;
    level.words = SharedText(head.words, pool_);
  }

  // The level's members up to and including `"p":`; the placements are read next.
  bool FastLevelHead(WordLevel& level) {
    const char* q = p_;
    RawHead head;
    if (!FastRawHead(q, head)) return false;
    SetHead(level, head);
    p_ = q;
    return true;
  }

  // A whole level record of the compact layout in one pass. It is matched to its closing brace
  // before anything is built, so a record that differs anywhere is left untouched for the
  // general reader, which then reads (or refuses) it exactly as it would without this road.
  bool FastLevel(WordLevel& level) {
    const char* q = p_;
    RawHead head;
    if (!FastRawHead(q, head) || !FastLiteral<"[">(q)) return false;
    raw_.clear();
    if (q < end_ && *q == ']') {
      ++q;
    } else {
      for (;;) {
        RawPlacement& placement = raw_.emplace_back();
        if (!FastRawPlacement(q, placement) || q == end_) return false;
        const char c = *q++;
        if (c == ']') break;
        if (c != ',') return false;
      }
    }
    if (!FastLiteral<"}">(q)) return false;
    SetHead(level, head);
    level.puzzleItems.reserve(raw_.size());
    for (const RawPlacement& placement : raw_) {
      level.puzzleItems.push_back({SharedText(placement.word, pool_), placement.row, placement.column,
                                   PuzzleDirectionTool::intToEnum(placement.direction)});
    }
    p_ = q;
    return true;
  }

  bool ReadLevels(std::vector<WordLevel>& levels) {
    // Sized from the text at once instead of doubling: the compact layout takes about 300 bytes
    // a level (fewer in the first chapters), and a guess a little large costs only address space.
    levels.reserve(levels.size() + static_cast<size_t>(end_ - p_) / 256);
    return ReadArray([&] {
      SkipWs();
      if (Peek() != '{') return Fail("a level record is not an object");
      WordLevel& level = levels.emplace_back();
      if ((shortcuts_ && FastLevel(level)) || ReadLevel(level)) return true;
      levels.pop_back();
      return false;
    });
  }

  bool ReadLevel(WordLevel& level) {
    const auto onMember = [&](std::string_view key) {
      if (key.size() == 1) {
        switch (key[0]) {
          case 'o': return ReadInt(level.order);
          case 'c': return ReadInt(level.columnLength);
          case 'r': return ReadInt(level.rowLength);
          case 'p': return ReadPlacements(level);
          default: break;
        }
      } else if (key == "words") {
        return ReadText(level.words);
      }
      return SkipValue(2);
    };
    if (shortcuts_ && FastLevelHead(level)) {
      // The rest of the object as usual: normally just the closing brace.
      if (!ReadPlacements(level) || !AfterMember()) return false;
      return p_[-1] == '}' || ReadMembers(onMember);
    }
    return ReadObject(onMember);
  }

  bool ReadPlacements(WordLevel& level) {
    if (TryNull()) {
      level.puzzleItems.clear();
      return error_.empty();
    }
    // Collect into a reused buffer, then give the level a vector of exactly the right size.
    items_.clear();
    const bool ok = ReadArray([&] {
      SkipWs();
      if (Peek() != '{') return Fail("a placement is not an object");
      WordPuzzleItem& item = items_.emplace_back();
      if (shortcuts_ && FastPlacement(item)) return true;
      int32_t direction = 0;
      const bool itemOk = ReadObject([&](std::string_view key) {
        if (key.size() == 1) {
          switch (key[0]) {
            case 'p': return ReadText(item.puzzle);
            case 'r': return ReadInt(item.row);
            case 'c': return ReadInt(item.column);
            case 'd': return ReadInt(direction);
            default: break;
          }
        }
        return SkipValue(3);
      });
      item.direction = PuzzleDirectionTool::intToEnum(direction);
      return itemOk;
    });
    if (!ok) return false;
    level.puzzleItems.assign(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  const bool shortcuts_;  // the compact-layout roads; off, every byte goes the general way
  std::string error_;
  std::string scratch_;
  std::vector<WordPuzzleItem> items_;
  std::vector<RawPlacement> raw_;
  SharedText::Pool pool_;  // the texts of one file are packed together
};

bool ParseWith(std::string_view json, std::vector<WordLevel>& levels, std::string& error, bool shortcuts) {
  levels.clear();
  Reader reader(json, shortcuts);
  if (!reader.ReadDocument(levels) || levels.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
    error = reader.error().empty() ? "too many levels" : reader.error();
    levels.clear();
    levels.shrink_to_fit();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace

bool LevelFileReader::Parse(std::string_view json, std::vector<WordLevel>& levels, std::string& error) {
  return ParseWith(json, levels, error, true);
}

bool LevelFileReader::ParseGeneral(std::string_view json, std::vector<WordLevel>& levels, std::string& error) {
  return ParseWith(json, levels, error, false);
}

}  // namespace Quillet
