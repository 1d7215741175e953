/*
 * Checks how typed values are turned into what the settings store holds and back again. Most tests
 * write through GUITypedStore and look at the raw entry in the in-memory store, or plant a raw
 * entry and read it through GUITypedStore. Both directions matter: the stored form must stay
 * exact, and a damaged entry must give the caller's default instead of failing.
 */
#include "state/GUITypedStore.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "StateTestSupport.h"

namespace Quillet {
namespace {

using engine::LocalDateTime;

class GUITypedStoreTest : public ::testing::Test {
 protected:
  testing::StateWorld world;
};

TEST_F(GUITypedStoreTest, BooleansAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
  GUITypedStore::SetBool("flag", false);
  EXPECT_EQ(world.store.GetInt("flag", -1), 0);
  GUITypedStore::SetBool("flag", true);
  EXPECT_EQ(world.store.GetInt("flag", -1), 1);
  EXPECT_TRUE(GUITypedStore::GetBool("flag", false));

  // A stored 2 reads false even though the default is true: the default stands in for an absent
  // key, not for an odd value.
  world.store.SetInt("flag", 2);
  EXPECT_FALSE(GUITypedStore::GetBool("flag", true));
  EXPECT_TRUE(GUITypedStore::GetBool("absent", true));
  EXPECT_FALSE(GUITypedStore::GetBool("absent", false));
}

TEST_F(GUITypedStoreTest, LongsAreDecimalTextAndBadTextReadsTheDefault) {
  // Too large for 32 bits, so a narrower type anywhere on the way would change the digits.
  GUITypedStore::SetLong("big", 638'664'160'290'000'000);
  EXPECT_EQ(world.store.GetString("big"), "638664160290000000");
  EXPECT_EQ(GUITypedStore::GetLong("big", 0), 638'664'160'290'000'000);
  GUITypedStore::SetLong("negative", -42);
  EXPECT_EQ(GUITypedStore::GetLong("negative", 0), -42);
  EXPECT_EQ(GUITypedStore::GetLong("absent", 77), 77);

  engine::LogCapture log;
  // Empty text, trailing characters, a fraction, and 9223372036854775808, which is one more than
  // the largest signed 64-bit value.
  for (const char* bad : {"", "12x", "9223372036854775808", "1.5"}) {
    world.store.SetString("bad", bad);
    EXPECT_EQ(GUITypedStore::GetLong("bad", 5), 5) << bad;
  }
  EXPECT_TRUE(log.Contains("\"bad\" is not a 64-bit number"));
}

TEST_F(GUITypedStoreTest, DatesUseTheUsGeneralForm) {
  struct Case {
    LocalDateTime date;
    const char* text;
  };
  // Covers the turns of the 12-hour clock: hour 15 becomes 3 PM, 0 becomes 12 AM and 12 stays 12
  // PM. Month, day and hour carry no leading zero, minutes and seconds do.
  const Case cases[] = {
      {{2024, 11, 5, 15, 7, 9}, "11/5/2024 3:07:09 PM"},
      {{2024, 12, 15, 0, 0, 0}, "12/15/2024 12:00:00 AM"},
      {{2024, 1, 2, 12, 30, 5}, "1/2/2024 12:30:05 PM"},
      {{1999, 7, 31, 11, 59, 59}, "7/31/1999 11:59:59 AM"},
  };
  for (const Case& c : cases) {
    GUITypedStore::SetDate("date", c.date);
    EXPECT_EQ(world.store.GetString("date"), c.text);
    EXPECT_EQ(GUITypedStore::GetDate("date", {}), c.date) << c.text;
  }
}

TEST_F(GUITypedStoreTest, DatesDropFractionsOfASecond) {
  // The fraction is cut, not rounded: the seconds read back as 9, not 10.
  GUITypedStore::SetDate("date", LocalDateTime{2024, 11, 5, 15, 7, 9, 9'999'999});
  EXPECT_EQ(GUITypedStore::GetDate("date", {}), (LocalDateTime{2024, 11, 5, 15, 7, 9, 0}));
}

TEST_F(GUITypedStoreTest, EmptyAbsentOrDamagedDatesReadTheDefault) {
  const LocalDateTime fallback{2000, 1, 1, 8, 0, 0};
  EXPECT_EQ(GUITypedStore::GetDate("absent", fallback), fallback);
  world.store.SetString("date", "");
  EXPECT_EQ(GUITypedStore::GetDate("date", fallback), fallback);

  // Capture starts after the absent and empty cases, so the message expected below must come from
  // the damaged texts.
  engine::LogCapture log;
  // Includes a day and a month that don't exist, hour 13 together with PM, and a good date with
  // text after it.
  for (const char* bad : {"yesterday", "2/30/2024 1:00:00 PM", "13/1/2024 1:00:00 PM", "11/5/2024 13:00:00 PM",
                          "11/5/2024 3:07:09 PM extra"}) {
    world.store.SetString("date", bad);
    EXPECT_EQ(GUITypedStore::GetDate("date", fallback), fallback) << bad;
  }
  EXPECT_TRUE(log.Contains("\"date\" is not a date"));
}

TEST_F(GUITypedStoreTest, ParseDateAcceptsWhatTheCultureWrites) {
  struct Case {
    const char* text;
    LocalDateTime date;
  };
  // Reading is looser than writing: leading zeros, lower-case pm and a 24-hour time pass. Missing
  // seconds become 0, a missing time becomes midnight, and .123 is dropped.
  const Case cases[] = {
      {"11/05/2024 03:07:09 pm", {2024, 11, 5, 15, 7, 9}},
      {"11/5/2024 15:07:09", {2024, 11, 5, 15, 7, 9}},
      {"11/5/2024 3:07 PM", {2024, 11, 5, 15, 7, 0}},
      {"11/5/2024", {2024, 11, 5, 0, 0, 0}},
      {"2/29/2024 3:07:09.123 AM", {2024, 2, 29, 3, 7, 9}},
  };
  for (const Case& c : cases) {
    const auto parsed = GUITypedStore::ParseDate(c.text);
    // Has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.date) << c.text;
  }
}

TEST_F(GUITypedStoreTest, DeleteKeysClearAndHasKey) {
  GUITypedStore::SetInt("a", 1);
  GUITypedStore::SetString("b", "x");
  GUITypedStore::SetFloat("c", 2.5f);
  // "missing" was never set, so deleting an absent key must do no harm, and "c", which isn't
  // listed, must survive.
  const std::string_view keys[] = {"a", "b", "missing"};
  GUITypedStore::DeleteKeys(keys);
  EXPECT_FALSE(GUITypedStore::HasKey("a"));
  EXPECT_FALSE(GUITypedStore::HasKey("b"));
  EXPECT_TRUE(GUITypedStore::HasKey("c"));
  EXPECT_FLOAT_EQ(GUITypedStore::GetFloat("c", 0), 2.5f);
  GUITypedStore::Clear();
  EXPECT_TRUE(world.store.Entries().empty());
}

}  // namespace
}  // namespace Quillet
