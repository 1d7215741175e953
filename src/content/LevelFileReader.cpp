#include "content/LevelFileReader.h"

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

class Reader {
 public:
  explicit Reader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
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
  template <size_t N>
  LEVEL_READER_INLINE bool FastLiteral(const char*& q, const char (&literal)[N]) const {
    constexpr size_t length = N - 1;  // a fixed length: the compare becomes a few word compares
    if (static_cast<size_t>(end_ - q) < length || std::memcmp(q, literal, length) != 0) return false;
    q += length;
    return true;
  }

  // Up to nine digits with an optional '-', no leading zeros, not followed by more of a number.
  LEVEL_READER_INLINE bool FastInt(const char*& q, int32_t& out) const {
    const char* r = q;
    const bool negative = r < end_ && *r == '-';
    if (negative) ++r;
    const char* digits = r;
    int32_t value = 0;
    while (r < end_ && IsDigit(*r) && r - digits < 9) value = value * 10 + (*r++ - '0');
    const size_t count = static_cast<size_t>(r - digits);
    if (count == 0 || (count > 1 && *digits == '0') || r == end_) return false;
    if (IsDigit(*r) || *r == '.' || *r == 'e' || *r == 'E') return false;
    out = negative ? -value : value;
    q = r;
    return true;
  }

  LEVEL_READER_INLINE bool FastString(const char*& q, std::string_view& out) const {
    const char* start = q;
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

  bool FastPlacement(WordPuzzleItem& item) {
    const char* q = p_;
    std::string_view word;
    int32_t row = 0, column = 0, direction = 0;
    if (!FastLiteral(q, "{\"p\":\"") || !FastString(q, word) || !FastLiteral(q, ",\"r\":") || !FastInt(q, row) ||
        !FastLiteral(q, ",\"c\":") || !FastInt(q, column) || !FastLiteral(q, ",\"d\":") || !FastInt(q, direction) ||
        !FastLiteral(q, "}")) {
      return false;
    }
    item.puzzle = SharedText(word, pool_);
    item.row = row;
    item.column = column;
    item.direction = PuzzleDirectionTool::intToEnum(direction);
    p_ = q;
    return true;
  }

  // The level's members up to and including `"p":`; the placements are read next.
  bool FastLevelHead(WordLevel& level) {
    const char* q = p_;
    std::string_view words;
    int32_t order = 0, columns = 0, rows = 0;
    if (!FastLiteral(q, "{\"o\":") || !FastInt(q, order) || !FastLiteral(q, ",\"c\":") || !FastInt(q, columns) ||
        !FastLiteral(q, ",\"r\":") || !FastInt(q, rows) || !FastLiteral(q, ",\"words\":\"") || !FastString(q, words) ||
        !FastLiteral(q, ",\"p\":")) {
      return false;
    }
    level.order = order;
    level.columnLength = columns;
    level.rowLength = rows;
    level.words = SharedText(words, pool_);
    p_ = q;
    return true;
  }

  bool ReadLevels(std::vector<WordLevel>& levels) {
    return ReadArray([&] {
      SkipWs();
      if (Peek() != '{') return Fail("a level record is not an object");
      WordLevel level;
      if (!ReadLevel(level)) return false;
      levels.push_back(std::move(level));
      return true;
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
    if (FastLevelHead(level)) {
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
      WordPuzzleItem item;
      if (FastPlacement(item)) {
        items_.push_back(std::move(item));
        return true;
      }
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
      if (!itemOk) return false;
      item.direction = PuzzleDirectionTool::intToEnum(direction);
      items_.push_back(std::move(item));
      return true;
    });
    if (!ok) return false;
    level.puzzleItems.assign(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string error_;
  std::string scratch_;
  std::vector<WordPuzzleItem> items_;
  SharedText::Pool pool_;  // the texts of one file are packed together
};

}  // namespace

bool LevelFileReader::Parse(std::string_view json, std::vector<WordLevel>& levels, std::string& error) {
  levels.clear();
  Reader reader(json);
  if (!reader.ReadDocument(levels) || levels.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
    error = reader.error().empty() ? "too many levels" : reader.error();
    levels.clear();
    levels.shrink_to_fit();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace Quillet
