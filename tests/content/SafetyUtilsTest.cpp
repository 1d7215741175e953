/*
 * Packs texts with SafetyUtils::Compress and checks what comes back from DecompressBytes, and from
 * Decompress, which reads a named resource. A packed text is an 8-byte header followed by a gzip
 * stream, and many tests build their input by cutting or altering those bytes at known offsets.
 * DecompressBytes reports failure in its result, whereas Decompress returns an empty string and
 * logs an error.
 */
#include "content/SafetyUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "content/LevelTestFiles.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

using testing::TempAssets;

// Mixes multi-byte characters with 200 similar lines. The repetition lets the text shrink to under
// half, and the length leaves enough packed bytes for the offsets altered in later tests.
std::string Sample() {
  std::string text = "{\"LevelItems\":[]} été – ünïcödé ✓ ";
  for (int i = 0; i < 200; ++i) text += "CAT;ACT;TAC-" + std::to_string(i) + "\n";
  return text;
}

TEST(SafetyUtils, PackedTextReadsBackUnchanged) {
  // Covers the empty text, a single byte, mixed text, and a long run whose unpacked size is far
  // larger than its packed size.
  for (const std::string& text : {std::string(), std::string("A"), Sample(), std::string(300000, 'x')}) {
    const std::string packed = SafetyUtils::Compress(text);
    const DecompressResult result = SafetyUtils::DecompressBytes(packed);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.text, text);
  }
}

TEST(SafetyUtils, WriterIsDeterministicWithADocumentedHeader) {
  const std::string text = Sample();
  const std::string a = SafetyUtils::Compress(text);
  const std::string b = SafetyUtils::Compress(text);
  EXPECT_EQ(a, b);
  // 8 header bytes plus the 10 of the gzip header make 18, so the reads up to byte 17 stay in
  // range.
  ASSERT_GT(a.size(), 18u);
  EXPECT_EQ(a.substr(0, 4), "VBTX");
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(a[i]); };
  // The length is stored lowest byte first and counts bytes, not characters: 5, 1, 0, 0 would mean
  // 261. The top byte is widened to unsigned before the shift, because shifting an int by 24 could
  // reach its sign bit.
  EXPECT_EQ(byte(4) | byte(5) << 8 | byte(6) << 16 | static_cast<uint32_t>(byte(7)) << 24, text.size());
  // gzip header: magic, deflate, no flags, mtime 0, OS 255.
  EXPECT_EQ(byte(8), 0x1f);
  EXPECT_EQ(byte(9), 0x8b);
  EXPECT_EQ(byte(10), 8);
  EXPECT_EQ(byte(11), 0);
  // A real timestamp here would make the output differ from one run to the next.
  EXPECT_EQ(byte(12) | byte(13) | byte(14) | byte(15), 0);
  EXPECT_EQ(byte(17), 255);
  EXPECT_LT(a.size(), text.size() / 2);  // it does compress
}

TEST(SafetyUtils, HeaderBytesAreNotInterpreted) {
  std::string packed = SafetyUtils::Compress("hello");
  // The explicit length is needed because the replacement starts with a zero byte, which would
  // otherwise end the string at once.
  packed.replace(0, 8, "\x00\xff\x01\xfe\x02\xfd\x03\xfc", 8);
  const DecompressResult result = SafetyUtils::DecompressBytes(packed);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.text, "hello");
}

TEST(SafetyUtils, ConcatenatedGzipMembersReadAsOneText) {
  const std::string first = SafetyUtils::Compress("first ");
  const std::string second = SafetyUtils::Compress("second");
  // Only the first 8-byte header belongs in the file, so the second one is cut off and its gzip
  // member follows the first directly.
  const DecompressResult result = SafetyUtils::DecompressBytes(first + second.substr(8));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.text, "first second");
}

TEST(SafetyUtils, BrokenBytesFailWithAReasonAndNoText) {
  const std::string good = SafetyUtils::Compress(Sample());
  std::string corrupt = good;
  // Bytes 30 to 59 lie beyond both headers, inside the compressed data. XOR with a nonzero value
  // changes every one of them.
  for (size_t i = 30; i < 60; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
  std::string badChecksum = good;
  // The gzip trailer is the last 8 bytes, a 4-byte checksum and then a 4-byte length, so size - 6
  // hits the third checksum byte while the data stays intact.
  badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 1);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "shorter than its 8-byte header"},
      {"short header", "VBTX", "shorter than its 8-byte header"},
      {"header only", good.substr(0, 8), "no gzip stream"},
      {"plain text", "12345678{\"LevelItems\":[]}", "not a gzip stream"},
      {"zlib not gzip", std::string("12345678\x78\x9c\x03\x00\x00\x00\x00\x01", 16), "not a gzip stream"},
      {"cut after gzip header", good.substr(0, 20), "truncated gzip stream"},
      {"cut in the middle", good.substr(0, good.size() / 2), "truncated gzip stream"},
      {"cut before trailer", good.substr(0, good.size() - 3), "truncated gzip stream"},
      {"corrupt data", corrupt, "corrupt gzip stream"},
      {"wrong checksum", badChecksum, "corrupt gzip stream"},
  };
  for (const Case& c : cases) {
    const DecompressResult result = SafetyUtils::DecompressBytes(c.bytes);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_TRUE(result.text.empty()) << c.name;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
}

TEST(SafetyUtils, DecompressReadsPackagedResourcesAndLogsFailures) {
  engine::Log::SetConsole(false);
  TempAssets assets("safety");
  assets.Write("Data/usb", SafetyUtils::Compress("7-CAT;ACT;TAC\n"));
  assets.Write("Data/bad", "not compressed at all");
  engine::LogCapture log;
  EXPECT_EQ(SafetyUtils::Decompress("Data/usb"), "7-CAT;ACT;TAC\n");
  // A successful read must log nothing, so the three lines counted below come from the three
  // failures alone.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(SafetyUtils::Decompress("Data/none"), "");
  EXPECT_EQ(SafetyUtils::Decompress("Data/bad"), "");
  EXPECT_EQ(SafetyUtils::Decompress("../escape"), "");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_EQ(line.level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("Data/none is missing"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("Data/bad: not a gzip stream"), std::string::npos) << lines[1].text;
}

TEST(SafetyUtils, InvalidUtf8IsReplacedAsADecoderDoes) {
  // These bytes are U+FFFD, the replacement character. FF cannot occur in UTF-8, and one such byte
  // becomes one replacement while the read still succeeds.
  const std::string r = "\xEF\xBF\xBD";
  const DecompressResult result = SafetyUtils::DecompressBytes(SafetyUtils::Compress("W\xFF"));
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.text, "W" + r);
}

}  // namespace
}  // namespace Quillet
