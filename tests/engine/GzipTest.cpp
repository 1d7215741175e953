/*
 * Checks that gzip calls are passed to whichever codec is installed, and what they answer when
 * there is none. The installed codec is shared state, so a scope guard swaps one in and restores
 * the previous one. The codec used here only reverses bytes, which makes its output easy to
 * recognise.
 */
#include "engine/Gzip.h"

#include <gtest/gtest.h>

namespace {

// Installs a codec for a scope and puts back the one before (test programs install the desktop one).
class Swap {
 public:
  // The previous codec is read in the initialiser, before the body replaces it.
  explicit Swap(const engine::GzipCodec* codec) : previous_(engine::InstalledGzipCodec()) {
    engine::InstallGzipCodec(codec);
  }
  ~Swap() { engine::InstallGzipCodec(previous_); }
  Swap(const Swap&) = delete;
  Swap& operator=(const Swap&) = delete;

 private:
  const engine::GzipCodec* previous_;
};

class Reversing final : public engine::GzipCodec {
 public:
  engine::GunzipResult Gunzip(std::string_view stream, size_t maxBytes) const override {
    engine::GunzipResult result;
    // Reversing keeps the length, so the input size can be held against the limit: "cba" passes
    // with 10 and fails with 2.
    result.ok = stream.size() <= maxBytes;
    if (result.ok) result.data.assign(stream.rbegin(), stream.rend());
    return result;
  }
  std::string Gzip(std::string_view data) const override { return std::string(data.rbegin(), data.rend()); }
};

TEST(Gzip, CallsGoToTheInstalledCodecAndFailWithoutOne) {
  // Declared outside the block so that it outlives the guard that installs its address.
  const Reversing reversing;
  {
    Swap installed(&reversing);
    EXPECT_EQ(engine::Gzip("abc"), "cba");
    const engine::GunzipResult read = engine::Gunzip("cba", 10);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.data, "abc");
    EXPECT_FALSE(engine::Gunzip("cba", 2).ok);
  }
  Swap none_installed(nullptr);
  const engine::GunzipResult none = engine::Gunzip("\x1f\x8b", 10);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, "no gzip codec installed");
  EXPECT_EQ(engine::Gzip("abc"), "");
}

}  // namespace
