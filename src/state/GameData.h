#pragma once
// The player's persisted progress: coins, brilliance points, the level reached, the words found in
// the level under way, hint and ad counters, the half-price hint timer, the device identifier, the
// country code and the launch counters. Every value lives in the settings store under a fixed key
// and is read from it on every access, so any other part may read a key directly and see the
// current value. Writes that others react to raise an event.
//
// One GameData component lives in the scene as its class's single instance. The class-wide
// operations (Try*, Get*, Add*) touch only the store and work before that instance exists (the
// server sync and the level catalogue use them at start-up).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Link.h"
#include "state/EconomyRules.h"

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GUICountDown;

class GameData final : public engine::SingleInstance<GameData> {
 public:
  // Persisted keys.
  static constexpr std::string_view currentUnlockLevelKey = "current_unlock_level";
  static constexpr std::string_view lastPlayingLevelOrderKey = "last_playing_order";
  static constexpr std::string_view playerCointKey = "player_own_coins";
  static constexpr std::string_view brilliancePointKey = "brilliance_point";
  static constexpr std::string_view playingGameCombotKey = "playing_Game_Combo_Key";
  static constexpr std::string_view playingGameBrilliancePointKey = "playing_Game_Brilliance_Point_Key";
  static constexpr std::string_view matchLevelWordKey = "matched_level_word";
  static constexpr std::string_view unmatchLevelWordKey = "unmatched_level_word";
  static constexpr std::string_view bonusDictionaryWordKey = "bonus_Dictionary_Word";
  static constexpr std::string_view HintWordSaveKey = "save_hint_word";
  static constexpr std::string_view HintWordIndexSaveKey = "hint_word_index";
  static constexpr std::string_view rateFlagKey = "did_rate_flag";
  static constexpr std::string_view HalfPriceCountDownKey = "count_down_for_half_price";
  static constexpr std::string_view coundDownTimeKey = "cound_down_time";
  static constexpr std::string_view LAST_DAY = "Common_LastDay";
  static constexpr std::string_view DAYS_CNT = "Common_Days";
  static constexpr std::string_view REPORT_FULLAD_CNT_KEY = "report_fullad_cnt";
  static constexpr std::string_view REPORT_VIDEOAD_CNT_KEY = "report_videoad_cnt";
  static constexpr std::string_view KEY_DEVICE_ID = "CommonUtils_deviceId";
  static constexpr std::string_view GAME_OPEN_COUNT = "CommonDataManager_GameOpenCount";
  // What a completed level has earned and the complete screen has not paid yet (coins of its
  // bonus words and chapter, its brilliance). Written in the same commit as the level advance,
  // so a game closed before the payout pays it at the next launch.
  static constexpr std::string_view pendingPayoutCoinsKey = "pending_level_coins";
  static constexpr std::string_view pendingPayoutBrillianceKey = "pending_level_brilliance";

  static constexpr float DefaultCoins = 200.0f;

  // What this store needs from the parts built on top of it. Those parts link this library (not
  // the other way round), so the main scene's wiring (WireGameLinks) fills these; each answers
  // 0, nothing or nullptr while its part does not exist.
  struct Links {
    engine::Link<int()> levelCount{"GameData.levelCount"};                              // levels in the catalogue
    // An accepted level write (the catalogue may grow); a store without a catalogue skips it.
    engine::Link<void(int)> levelStored{"GameData.levelStored", engine::LinkNeed::Optional};
    engine::Link<std::vector<int>()> brillianceNumbers{"GameData.brillianceNumbers"};   // the configured combo table
    engine::Link<float()> hintRequiredCoins{"GameData.hintRequiredCoins"};              // the configured hint price
    engine::Link<void()> synchronizeData{"GameData.synchronizeData"};                   // ask the server sync for an update
    engine::Link<engine::Event<>*()> rateCompletedEvent{"GameData.rateCompletedEvent"}; // the interface hub's rating event
  };
  static Links& links();

  GameData() = default;

  // Events.
  engine::Event<> onHintCostMultiplyChange;
  engine::Event<int64_t, int64_t> onCountDownUpdateAction;  // minutes, seconds left
  engine::Event<> onUnlockLevelChange;
  engine::Event<> onBrilliancePointChange;
  engine::Event<> onCoinBalanceChange;

  // Properties (each read goes to the store; each write stores at once).
  float CoinBalance() const;
  void SetCoinBalance(float value);
  int BrilliancePoint() const;
  void SetBrilliancePoint(int value);
  int UnlockLevel() const;
  void SetUnlockLevel(int value);  // ignored outside 1 .. level count
  int LastPlayingLevelOrder() const;
  void SetLastPlayingLevelOrder(int value);  // ignored outside 1 .. level count
  bool NeverPlayBefore() const;
  void SetNeverPlayBefore(bool value);
  int PlayingGameCombos() const;
  void SetPlayingGameCombos(int value);  // a value above 0 also earns combo points
  int PlayingGameBrilliancePoint() const;
  void SetPlayingGameBrilliancePoint(int value);
  std::string MatchLevelWordString() const;
  void SetMatchLevelWordString(std::string_view value);
  std::string UnMatchLevelWordString() const;
  void SetUnMatchLevelWordString(std::string_view value);
  std::string BonusDictionaryWordString() const;
  void SetBonusDictionaryWordString(std::string_view value);
  bool isRated() const;
  void SetIsRated(bool value);
  int HintTimes() const;
  void SetHintTimes(int value);
  float HintCostMultiply() const { return hintCostMultiply; }
  void SetHintCostMultiply(float value);
  std::string CountryCode() const;
  static float priceForHint();
  // Price of one hint now: the configured price times the half-price factor.
  float HintPrice() const { return EconomyRules::HintPrice(priceForHint(), hintCostMultiply); }
  // The half-price timer, a component on this object's node, created on first read.
  GUICountDown& CardActiveCountDown();
  bool HasCardActiveCountDown() const { return cardActiveCountDown != nullptr; }

  // Operations.
  void GetCoin(float increase);
  void SpendCoin(float cost);  // callers check the balance first
  void UpdateBrilliancePoint(int increasement);
  void UpdateBrilliancePointAfterPlayingANewLevel();
  // At a new completion, inside the commit that advances the level: keeps what the level earned
  // (these coins, and the brilliance earned in it so far) until the complete screen pays it.
  void RecordLevelPayout(float coins);
  // Pays coins the completed level earned: the balance and the pending record change together.
  void CreditLevelPayout(float coins);
  float PendingPayoutCoins() const;
  int PendingPayoutBrilliance() const;
  // A payout left by a run that ended before paying it: paid once, when the store is first used.
  static void PayPendingLevelPayout();
  void ResetMatchedWord();
  static void TryResetMatchedWord();
  void ResetDictionaryBonus();
  static void TryResetDictionaryBonus();
  void RateCompleted();
  void OnHintSuccess();

  void StartHalfPriceCountdown(int duration);
  void CheckCountDown();
  void CountDownUpdateAction(int64_t minutes, int64_t seconds);
  void CardExpiredAction();

  // List texts: words joined with "," (no spaces, no escaping).
  static std::string arrayToString(std::span<const std::string> list);
  static std::vector<std::string> stringToList(std::string_view text);

  // Class-wide readers and counters.
  static int TryGetCoinBalance();
  static int TryGetBrilliancePoint();
  static int TryGetLastPlayingLevelOrder();
  static std::string TryGetCountryCode();
  static int GetFulladCnt();
  static int GetVideoadCnt();
  static int GetGameOpenCount();
  static void AddFulladCnt(int addvalue);
  static void AddVideoadCnt(int addvalue);
  static void AddGameOpenCount();
  static int GetUserDays();
  static std::string GetDeviceId();
  static std::string GetISOCountryCode();

  // The interface text table, filled by the word dictionary from the language's string file.
  static inline std::string language_play, language_level_x, language_comming_soon, language_daily_reward,
      language_pick_your_gift, language_congratulation, language_collect, language_brilliance, language_settings,
      language_music, language_sound, language_notifications, language_privacy_policy, language_contact_us,
      language_support, language_not_delete, language_more, language_video_coins, language_watch,
      language_first_word_1, language_first_word_2, language_next, language_notification1,
      language_notification2, language_notification3, language_chapter_complete, language_collect_x,
      language_bonus_words_title, language_bonus_words_content, language_wrong_word_length,
      language_bonus_found_guide, language_got_it, language_bonus_word_already_found, language_rate_content,
      language_rate_us, language_first_word, language_second_word, language_update_title,
      language_update_content, language_update_button, language_submit, language_dictionary_title,
      language_level_words, language_no_meanings, language_no_video, language_privacy_options,
      language_praise_good, language_praise_great, language_praise_excellent, language_praise_amazing,
      language_chapter_x, language_chapters, language_gift_tomorrow;
  struct InterfaceText {
    std::string_view key;  // key in the string file
    std::string* field;
  };
  // Every field with its key, in the string file's documented order.
  static std::span<const InterfaceText> InterfaceTexts();

  // Instance state.
  float hintCostMultiply = 1.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StoreLevel(std::string_view firstKey, std::string_view secondKey, int value);
  void DestroyCountDown();

  GUICountDown* cardActiveCountDown = nullptr;
  bool updatedOnce_ = false;
  engine::Subscription rateSubscription_;
};

}  // namespace Quillet
