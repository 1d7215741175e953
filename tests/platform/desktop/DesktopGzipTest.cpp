// The desktop gzip codec where its whole-buffer reader has to guess: members whose sizes the
// trailer does not tell, padding after the stream and the output limit at its exact edge.
#include "platform/desktop/DesktopGzip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const desktop::DesktopGzip& Codec() { return desktop::DesktopGzip::Instance(); }

TEST(DesktopGzip, MembersLargerThanTheTrailerSaysReadWhole) {
  // The trailer at the end names only the last member's size: the first, far larger, outgrows
  // the first guess several times over.
  std::string big;
  for (int i = 0; i < 40000; ++i) big += "level " + std::to_string(i) + ";";
  const std::string stream = Codec().Gzip(big) + Codec().Gzip("end") + std::string(5, '\0');
  const engine::GunzipResult result = Codec().Gunzip(stream, big.size() + 3);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.data, big + "end");
}

TEST(DesktopGzip, TheLimitHoldsAtItsEdge) {
  const std::string text(5000, 'w');
  const std::string stream = Codec().Gzip(text);
  EXPECT_TRUE(Codec().Gunzip(stream, text.size()).ok);
  const engine::GunzipResult over = Codec().Gunzip(stream, text.size() - 1);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.data, "");
  EXPECT_NE(over.error.find("larger than the limit"), std::string::npos) << over.error;
  // Across members too: each fits, together they do not.
  const engine::GunzipResult twice = Codec().Gunzip(stream + stream, text.size() + 10);
  EXPECT_FALSE(twice.ok);
  EXPECT_NE(twice.error.find("larger than the limit"), std::string::npos) << twice.error;
}

TEST(DesktopGzip, EmptyDataRoundTripsAndOtherBytesAreRefused) {
  const engine::GunzipResult empty = Codec().Gunzip(Codec().Gzip(""), 100);
  ASSERT_TRUE(empty.ok) << empty.error;
  EXPECT_EQ(empty.data, "");
  const engine::GunzipResult plain = Codec().Gunzip("not gzip at all", 100);
  EXPECT_FALSE(plain.ok);
  EXPECT_NE(plain.error.find("not a gzip stream"), std::string::npos) << plain.error;
}

}  // namespace
