#include "economy/SessionScript.h"

#include "engine/MemorySettingsStore.h"

namespace economy {

namespace {

std::string Count(int value) { return value > 0 ? std::to_string(value) : std::string("absent"); }

}  // namespace

SessionScript::SessionScript(std::string args) : args_(std::move(args)) {}

void SessionScript::SessionStart(int day, bool dailyGift) {
  ++sessions_;
  if (!started_) {
    started_ = true;
    // A fresh install on the test networks: the consent form over the loading screen, declined;
    // bonus words and stars count once the word tables are built.
    Line("advance 9");
    Line("tap-if ConsentDeclineButton");
    Line("advance 0.5");
    Line("expect-screen Home");
    Line("wait-word-tables");
    if (dailyGift) {
      Line("advance 1.5");
      Line("expect-active DailyRewardPanel true");
    }
    return;
  }
  // The simulator's later sessions go on in the same run (no relaunch, no new day).
  Line("# session " + std::to_string(sessions_) + " (day " + std::to_string(day) + ") goes on in this run");
}

void SessionScript::WatchRewarded() {
  Line("advance 1");
  Line("expect-ad rewarded");
  Line("advance 10");
  Line("tap TestAdCloseButton");
  Line("advance 2.5");
}

void SessionScript::DailyGift(const Quillet::DailyRewardItem& /*item*/, bool video) {
  if (sessions_ > 1) return;  // only the first launch's gift is in this run
  if (video) {
    Line("tap WatchVideoButton");
    WatchRewarded();
  } else {
    Line("tap GiftBox0");
    Line("advance 2");
    Line("tap CollectButton");
    Line("advance 1.5");
  }
  Line("expect-active DailyRewardPanel false");
  Line("tap PlayButton");
  Line("advance 1.5");
  playTapped_ = true;
}

void SessionScript::LevelStart(const LevelFacts& level) {
  stuck_ = false;
  guided_ = level.order == 1;
  if (!playTapped_) {
    // Without a gift panel the first session still starts from home.
    playTapped_ = true;
    Line("tap PlayButton");
    Line("advance 1.5");
  }
  Line("# level " + std::to_string(level.order));
  Line("expect-text LevelText Level " + std::to_string(level.order));
  Line("tap-if GotItButton");
  if (level.order == 1) Line("solve");
}

void SessionScript::BonusWord(const std::string& word) {
  Line("swipe " + word);
  Line("advance 1");
  Line("tap-if GotItButton");
}

void SessionScript::FoundWord(const std::string& word) {
  if (guided_) return;  // level 1 was solved along its guides
  Line("swipe " + word);
  Line("advance 1");
  Line("tap-if GotItButton");
}

void SessionScript::Miss(const std::string& word) {
  Line("swipe " + word);
  Line("advance 0.5");
}

void SessionScript::Hint(HintOutcome outcome) {
  Line("tap HintButton");
  switch (outcome) {
    case HintOutcome::Bought:
      Line("advance 1");
      return;
    case HintOutcome::RefusedVideoThenBought:
      Line("advance 0.5");
      Line("expect-active FreeCoinsPanel true");
      Line("tap WatchButton");
      WatchRewarded();
      Line("tap HintButton");
      Line("advance 1");
      return;
    case HintOutcome::RefusedVideoNotEnough:
      Line("advance 0.5");
      Line("expect-active FreeCoinsPanel true");
      Line("tap WatchButton");
      WatchRewarded();
      return;
    case HintOutcome::RefusedDeclined:
      Line("advance 0.5");
      Line("expect-active FreeCoinsPanel true");
      Line("back");
      Line("advance 1");
      return;
  }
}

void SessionScript::LevelEnd(const LevelFacts& /*level*/, const LevelSample& after, bool interstitial) {
  if (stuck_ && !guided_) Line("solve");
  Line("advance 2.5");
  Line("expect-screen GameComplete");
  if (interstitial) {
    Line("expect-ad interstitial");
    Line("advance 3");
    Line("tap TestAdCloseButton");
    Line("advance 1");
  }
  Line("tap NextButton");
  Line("advance 2");
  // A review level opens the rating view over the next level; this player closes it.
  Line("tap-if RateCloseButton");
  Line("advance 0.5");
  Line("expect-store player_own_coins " + engine::FormatSettingFloat(after.coins));
  Line("expect-store brilliance_point " + Count(after.brilliance));
  Line("expect-store report_fullad_cnt " + Count(after.interstitials));
  Line("expect-store report_videoad_cnt " + Count(after.rewardedVideos));
  last_ = after;
}

std::string SessionScript::Text() const {
  std::string text = "# args " + args_ + "\n";
  text += "# A simulated player's decisions (verbosa-tool simulate --script); after every level the store\n";
  text += "# must hold the coins, brilliance and ad counts the simulator reached.\n";
  text += body_.str();
  text += "quit\n";
  return text;
}

}  // namespace economy
