// Pooled texts share chunks whose lifetime is counted: these cases release texts while their pool
// still fills a chunk, after the pool has moved to other chunks, and after the pool is gone. A
// chunk freed too early shows as changed text here (and as a use after free under AddressSanitizer).
#include "content/SharedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quillet {
namespace {

std::string Word(int i) { return "word-" + std::to_string(i) + std::string(static_cast<size_t>(i % 23), 'x'); }

TEST(SharedTextPool, TextsOutliveThePoolAndEachOtherInAnyOrder) {
  std::vector<SharedText> kept;
  std::vector<std::string> expected;
  const auto check = [&] {
    ASSERT_EQ(kept.size(), expected.size());
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], expected[i]) << i;
  };
  {
    auto pool = std::make_unique<SharedText::Pool>();
    // Released at once, while the pool still fills the chunk its neighbours share.
    for (int i = 0; i < 50; ++i) {
      const SharedText dropped(Word(100000 + i), *pool);
      kept.emplace_back(Word(i), *pool);
      expected.push_back(Word(i));
    }
    // Enough texts to fill several chunks.
    for (int i = 50; i < 20000; ++i) {
      kept.emplace_back(Word(i), *pool);
      expected.push_back(Word(i));
    }
    // The first chunk's texts released, all but one, before the pool lets go of anything.
    kept.erase(kept.begin(), kept.begin() + 10);
    expected.erase(expected.begin(), expected.begin() + 10);
    check();
  }
  check();
  // Release from the back, then the front: chunks go when their last text goes.
  kept.resize(kept.size() / 2);
  expected.resize(expected.size() / 2);
  check();
  kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 2));
  expected.erase(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2));
  check();
}

TEST(SharedTextPool, APoolWhoseTextsAreAllGoneFreesItsLastChunkWithIt) {
  SharedText survivor;
  {
    SharedText::Pool pool;
    { const SharedText gone("gone", pool); }
    survivor = SharedText("kept", pool);
    survivor = SharedText();  // the chunk's only text goes while the pool still holds it
    survivor = SharedText("again", pool);
  }
  EXPECT_EQ(survivor, "again");
  EXPECT_EQ(survivor.use_count(), 1u);
}

}  // namespace
}  // namespace Quillet
