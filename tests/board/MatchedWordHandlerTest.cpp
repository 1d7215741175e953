/*
 * Drives the found-word logic of one board level through a simulated game and checks word
 * bookkeeping, saved lists and timed events. Enter seeds the settings store, starts the session,
 * hooks recorders onto the hub's events and then shows the play view; the tests add words or let
 * simulated time pass and read the recorded times. Those times are compared with enteredAt or a
 * word's own time, within one and a half frames, since events fire on frame steps.
 */
#include "board/MatchedWordHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace Quillet {
namespace {

using testing::BoardWorld;
constexpr double kFrame = 1.0 / 60.0;

// Level 2 of the fixture: TEN, NET, SENT, NEST with no crossings.
class MatchedWordHandlerTest : public ::testing::Test {
 protected:
  // The order matters: the store is filled before the session starts, and the recorders are
  // attached before the play view shows, so events fired on entry are captured too. With no saved
  // words the key is left unset, as in a fresh level.
  void Enter(const std::string& savedWords = "") {
    world.store.SetInt(GameData::lastPlayingLevelOrderKey, 2);
    world.store.SetInt(GameData::currentUnlockLevelKey, 2);
    if (!savedWords.empty()) world.store.SetString(GameData::matchLevelWordKey, savedWords);
    world.StartSession();
    oneWordToGo = &world.Record(world.hub->onOneWordToGo);
    collected = &world.Record(world.hub->onWordCollectCompleted);
    completed = &world.Record(world.hub->onLevelCompleted);
    reveals = &world.Record(world.hub->onWordReveal);
    enteredAt = world.Now();
    world.ShowPlayView();
  }

  BoardWorld world;
  double enteredAt = 0;
  std::vector<double>* oneWordToGo = nullptr;
  std::vector<double>* collected = nullptr;
  std::vector<double>* completed = nullptr;
  std::vector<double>* reveals = nullptr;
};

TEST_F(MatchedWordHandlerTest, EnablingSplitsTheLevelAndSavesEachFoundWord) {
  Enter();
  MatchedWordHandler& h = *world.handler;
  EXPECT_EQ(h.levelWord, (std::vector<std::string>{"TEN", "NET", "SENT", "NEST"}));
  EXPECT_EQ(h.unMatchedLevelWord, h.levelWord);
  EXPECT_TRUE(h.matchedLevelWord.empty());
  // Lengths are listed once each: TEN and NET give 3, SENT and NEST give 4, so a guess of 5
  // letters is a wrong length.
  EXPECT_EQ(h.wordLengthList, (std::vector<int32_t>{3, 4}));
  EXPECT_FALSE(h.isWordLengthWrong(4));
  EXPECT_TRUE(h.isWordLengthWrong(5));
  EXPECT_TRUE(h.Match("SENT"));
  EXPECT_FALSE(h.Match("sent"));

  h.AddWord("SENT");
  EXPECT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "SENT");
  EXPECT_EQ(world.store.GetString(GameData::unmatchLevelWordKey, ""), "TEN,NET,NEST");
  EXPECT_FALSE(h.isNewMatchWord("SENT"));
  EXPECT_EQ(reveals->size(), 1u);

  // Neither a repeat nor a word of another level is counted.
  h.AddWord("SENT");
  h.AddWord("CAT");
  EXPECT_EQ(h.matchedLevelWord.size(), 1u);
  EXPECT_EQ(reveals->size(), 1u);
}

TEST_F(MatchedWordHandlerTest, OneWordToGoThreeSecondsAfterTheNextToLastWord) {
  Enter();
  // A second passes first so that foundAt differs from enteredAt; a delay counted from entering
  // would then miss the expected time.
  world.RunFor(1.0);
  world.handler->AddWord("TEN");
  world.handler->AddWord("NET");
  const double foundAt = world.Now();
  world.handler->AddWord("SENT");
  world.RunFor(4.0);
  ASSERT_EQ(oneWordToGo->size(), 1u);
  EXPECT_NEAR(oneWordToGo->front() - foundAt, 3.0, kFrame * 1.5);
  EXPECT_TRUE(collected->empty());
}

TEST_F(MatchedWordHandlerTest, FindingTheLastWordInTimeCancelsOneWordToGo) {
  Enter();
  world.RunFor(0.5);
  for (const char* w : {"TEN", "NET", "SENT"}) world.handler->AddWord(w);
  // 2.9 seconds is just short of the 3 second delay, and the 2 seconds run afterwards carry the
  // clock well past it.
  world.RunFor(2.9);
  world.handler->AddWord("NEST");
  EXPECT_EQ(collected->size(), 1u) << "input stops at once";
  EXPECT_TRUE(world.handler->levelCompleted());
  world.RunFor(2.0);
  EXPECT_TRUE(oneWordToGo->empty());
  EXPECT_TRUE(completed->empty()) << "the level completes only when the letters have landed";
}

TEST_F(MatchedWordHandlerTest, ReenteringWithOneWordLeft) {
  Enter("TEN,NET,NEST");
  EXPECT_EQ(world.handler->unMatchedLevelWord, (std::vector<std::string>{"SENT"}));
  world.RunFor(4.0);
  ASSERT_EQ(oneWordToGo->size(), 1u);
  EXPECT_NEAR(oneWordToGo->front() - enteredAt, 3.0, kFrame * 1.5);
}

TEST_F(MatchedWordHandlerTest, HidingThePlayScreenCancelsItsTimers) {
  Enter("TEN,NET,NEST");
  world.RunFor(1.0);
  world.HidePlayView();
  // The clock reaches 5 seconds after entering, beyond the 3 second mark at which the event would
  // have fired.
  world.RunFor(4.0);
  EXPECT_TRUE(oneWordToGo->empty());
}

TEST_F(MatchedWordHandlerTest, ReenteringAFinishedLevelCompletesItAgain) {
  Enter("NEST,SENT,NET,TEN");
  world.RunFor(2.0);
  ASSERT_EQ(collected->size(), 1u);
  EXPECT_NEAR(collected->front() - enteredAt, 0.15, kFrame * 1.5);
  ASSERT_EQ(completed->size(), 1u);
  EXPECT_NEAR(completed->front() - enteredAt, 0.5, kFrame * 1.5);
  ASSERT_EQ(world.completeSceneAt.size(), 1u);
  EXPECT_NEAR(world.completeSceneAt.front() - enteredAt, 1.0, kFrame * 1.5);
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 3);
  EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));
}

TEST_F(MatchedWordHandlerTest, AStaleFoundListDoesNotFinishTheLevel) {
  // Four words of another level, and a repeat: none of them counts here.
  Enter("CAT,CAR,ART,TEN,TEN");
  // The saved list has five entries against the level's four words, so counting entries would
  // finish the level; after filtering, one TEN is left.
  EXPECT_EQ(world.handler->matchedLevelWord, (std::vector<std::string>{"TEN"}));
  world.RunFor(1.0);
  EXPECT_TRUE(collected->empty());
  EXPECT_TRUE(completed->empty());
}

}  // namespace
}  // namespace Quillet
