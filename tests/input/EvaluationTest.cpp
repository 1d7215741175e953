// The verdict on a released word, row by row: sounds and events in order, what is recorded, and
// the combo with the brilliance points it earns.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "input/InputTestWorld.h"

namespace Quillet::testing {
namespace {

using Lines = std::vector<std::string>;

// The evaluator's verdict events, written into the world's journal beside the sounds.
void JournalVerdicts(InputWorld& world, engine::Subscriptions& subs) {
  PickupedLetterHandler& handler = *world.views.evaluator;
  std::vector<std::string>& out = world.journal;
  subs.Add(handler.onWordLengthWrong.Scoped([&out] { out.push_back("lengthWrong"); }));
  subs.Add(handler.onPickupCorrectWord.Scoped([&out] { out.push_back("correct"); }));
  subs.Add(handler.onPickupWrongWord.Scoped([&out] { out.push_back("wrong"); }));
  subs.Add(handler.onPickupNewLevelWord.Scoped([&out](const std::string& w) { out.push_back("new " + w); }));
  subs.Add(handler.onPickupExistedLevelWord.Scoped([&out](const std::string& w) { out.push_back("existed " + w); }));
  subs.Add(handler.onPickupNewDictionaryWord.Scoped([&out](const std::string& w) { out.push_back("newDict " + w); }));
  subs.Add(handler.onPickupExistedDictionaryWord.Scoped(
      [&out](const std::string& w) { out.push_back("existedDict " + w); }));
  subs.Add(handler.onPickupWordChange.Scoped([&out](const std::string& w) {
    if (w.empty()) out.push_back("cleared");
  }));
  PickupedLetterHandler::links().bonusWordAlreadyExist = [&out] { out.push_back("bonus button"); };
}

// Slide sounds (one per letter) are the gesture's business, not the verdict's.
Lines Verdict(InputWorld& world) {
  Lines out;
  for (std::string& line : world.Take()) {
    if (line.rfind("sound slide", 0) != 0) out.push_back(std::move(line));
  }
  return out;
}

// The fixture level with a one-letter word over its first cell.
WordLevel WithOneLetterWord() {
  WordLevel level = StareLevel(1);
  level.puzzleItems.push_back(WordPuzzleItem{SharedText("A"), 0, 0, H});
  return level;
}

void SetRequest(InputWorld& world, const char* word) { world.views.evaluator->RequestMatchWord = word; }

struct Row {
  const char* name;
  std::function<void(InputWorld&)> setup;  // runs before the combo is set to 2
  std::u16string letters;                  // spelled in one stroke; empty: a touch between letters
  Lines expected;
  int comboAfter;
  std::optional<WordLevel> level = std::nullopt;
};

void Play(InputWorld& world, const std::u16string& letters) {
  if (letters.empty()) {
    world.Press({540, 1491});  // the wheel's centre, between the letters
    world.Release();
  } else {
    world.Spell(letters);
  }
}

TEST(Evaluation, EachCaseOfTheTableInItsOrder) {
  const auto spell = [](std::u16string letters) { return [letters](InputWorld& w) { Play(w, letters); }; };
  const std::vector<Row> rows = {
      {"nothing selected", nullptr, u"", {}, 2},
      {"nothing selected while the tutorial asks", [](InputWorld& w) { SetRequest(w, "tear"); }, u"",
       {"sound game_word_wrong", "wrong"}, 0},
      {"a bonus word of a length no level word has", nullptr, u"at",
       {"lengthWrong", "cleared", "sound game_word_wrong"}, 0},
      {"a five-letter bonus word on a level of 3 and 4 letters", nullptr, u"stare",
       {"lengthWrong", "cleared", "sound game_word_wrong"}, 0},
      {"a new level word", nullptr, u"arts", {"correct", "sound game_word_right", "new ARTS"}, 3},
      {"a level word found before", spell(u"arts"), u"arts",
       {"sound game_word_already", "correct", "existed ARTS"}, 0},
      {"a wrong word", nullptr, u"rsa", {"sound game_word_wrong", "wrong"}, 0},
      {"a new bonus word", nullptr, u"rate", {"correct", "sound game_word_bonus", "newDict RATE"}, 3},
      {"a bonus word found before", spell(u"rate"), u"rate",
       {"correct", "sound game_word_already", "bonus button", "existedDict RATE"}, 0},
      {"a bonus word on a level older than the newest unlocked",
       [](InputWorld& w) { w.data->SetUnlockLevel(2); }, u"rate", {"sound game_word_wrong", "wrong"}, 0},
      {"the tutorial refuses a level word it did not ask for", [](InputWorld& w) { SetRequest(w, "tear"); },
       u"arts", {"sound game_word_wrong", "wrong"}, 0},
      {"the tutorial refuses a bonus word", [](InputWorld& w) { SetRequest(w, "tear"); }, u"rate",
       {"sound game_word_wrong", "wrong"}, 0},
      {"the tutorial's word, new", [](InputWorld& w) { SetRequest(w, "Tear"); }, u"tear",
       {"sound game_word_right", "correct", "new TEAR"}, 3},
      {"the tutorial's word, found before",
       [](InputWorld& w) {
         Play(w, u"tear");
         SetRequest(w, "tear");
       },
       u"tear", {"sound game_word_right", "correct", "existed TEAR"}, 0},
      {"a single letter, even of a one-letter level word", nullptr, u"a", {"cleared"}, 0, WithOneLetterWord()},
      {"a single letter while the tutorial asks", [](InputWorld& w) { SetRequest(w, "tear"); }, u"a",
       {"sound game_word_wrong", "wrong", "cleared"}, 0, WithOneLetterWord()},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InputWorld world({row.level ? *row.level : StareLevel(1), StareLevel(2)});
    world.StartSession();
    world.ShowPlayView();
    world.RunFor(0.5);
    engine::Subscriptions subs;
    JournalVerdicts(world, subs);
    if (row.setup) row.setup(world);
    world.RunFor(1.0);  // flights of words found in the setup land
    world.views.evaluator->SetComboCount(2);
    world.Take();

    Play(world, row.letters);
    EXPECT_EQ(Verdict(world), row.expected);
    EXPECT_EQ(world.Combo(), row.comboAfter);
    EXPECT_EQ(world.views.evaluator->tempBrillianceComboPoint, row.comboAfter);
    EXPECT_EQ(world.data->PlayingGameCombos(), row.comboAfter);
    // Every verdict leaves no letter selected.
    EXPECT_TRUE(world.views.evaluator->pickupedWords.empty());
    for (size_t i = 0; i < world.views.tray->letterSlots.size(); ++i) EXPECT_FALSE(world.Receiver(i).didAddToList);
  }
}

// A combo stored at the top of the int range (a damaged store) stays there on the next find.
TEST(Evaluation, ComboAtTheTopOfTheIntRangeSaturates) {
  InputWorld world({StareLevel(1), StareLevel(2)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.views.evaluator->SetComboCount(std::numeric_limits<int32_t>::max());
  world.Spell(u"arts");
  EXPECT_EQ(world.Combo(), std::numeric_limits<int32_t>::max());
}

TEST(Evaluation, NewFindsAreRecordedWhereTheyBelong) {
  InputWorld world({StareLevel(1), StareLevel(2)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.Spell(u"arts");
  world.Spell(u"rate");
  EXPECT_EQ(world.matched->matchedLevelWord, (std::vector<std::string>{"ARTS"}));
  EXPECT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "ARTS");
  EXPECT_EQ(world.dictionary->playerDiscoveredBonusWord, (std::vector<std::string>{"RATE"}));
  EXPECT_EQ(world.store.GetString(GameData::bonusDictionaryWordKey, ""), "RATE");
}

TEST(Evaluation, ACrossingWordCompletedByANewWordRaisesTheComboByTwo) {
  InputWorld world({StareLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.Spell(u"arts");
  world.Spell(u"tear");
  world.RunFor(1.0);
  ASSERT_EQ(world.Combo(), 2);

  world.Spell(u"eats");  // its E, A, T... and the first column's A, T, E are all on the board now
  EXPECT_EQ(world.Combo(), 4);
  EXPECT_EQ(world.matched->matchedLevelWord, (std::vector<std::string>{"ARTS", "TEAR", "EATS", "ATE"}));
}

TEST(Evaluation, BrillianceFollowsTheComboTableAndItsLastEntryBeyondIt) {
  InputWorld world({StareLevel(1)});
  world.brillianceNumbers = {1, 2, 3};
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  const auto points = [&world] { return world.data->PlayingGameBrilliancePoint(); };

  world.Spell(u"arts");
  EXPECT_EQ(points(), 1);
  world.Spell(u"tear");
  EXPECT_EQ(points(), 1 + 2);
  world.Spell(u"rate");  // a bonus word counts in the combo too
  EXPECT_EQ(points(), 1 + 2 + 3);
  world.Spell(u"star");  // beyond the table: its last entry again
  EXPECT_EQ(points(), 6 + 3);
  world.Spell(u"rsa");   // a miss earns nothing and starts over
  EXPECT_EQ(points(), 9);
  EXPECT_EQ(world.Combo(), 0);
  world.Spell(u"eats");  // two words at once (EATS and the crossing ATE): the first two entries
  EXPECT_EQ(points(), 9 + 1 + 2);
}

TEST(Evaluation, TheComboSurvivesARestartAndEndsWithTheLevel) {
  InputWorld world({StareLevel(1), StareLevel(2)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.Spell(u"arts");
  world.Spell(u"tear");
  EXPECT_EQ(world.Combo(), 2);

  world.Spell(u"eats");  // the last words: the level completes once the letters land
  world.RunFor(1.5);
  EXPECT_EQ(world.Combo(), 0);
  EXPECT_EQ(world.completeSceneSwitches, 1);
}

}  // namespace
}  // namespace Quillet::testing
