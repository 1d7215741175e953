/*
 * Keeps the player's progress, level earnings, hint discount and usage counters in the settings
 * store, where getters read with a default and setters write before raising any change event.
 * Calls to the rest of the game go through the shared links object, which supplies the level
 * count, prices and tables and takes the sync requests. Earnings of a finished level are first
 * recorded as pending, then credited to the totals, and whatever is still pending at the next
 * start is paid in Awake. The hint discount runs on a timer component made on demand, and its
 * stored keys let a running period carry over to the next launch.
 */
#include "state/GameData.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SaturatingMath.h"
#include "engine/Services.h"
#include "engine/Utf.h"
#include "engine/WallClock.h"
#include "state/GUITypedStore.h"
#include "state/StoredProgressCheck.h"
#include "uikit/GUICountDown.h"

namespace Quillet {
namespace {

// Looked up at each use rather than kept in a member, so the class-wide readers and the start-up
// payout work without a GameData instance.
engine::SettingsStore& Store() { return GUITypedStore::Store(); }

// The usual 31-multiplier string hash over UTF-16 units, wrapping at 32 bits.
int32_t StringHash(std::string_view text) {
  // Unsigned arithmetic makes the wrap well defined; signed overflow would not be. "AB" gives 65 *
  // 31 + 66 = 2081.
  uint32_t hash = 0;
  for (const char16_t unit : engine::Utf8ToUtf16(text)) hash = hash * 31u + unit;
  return static_cast<int32_t>(hash);
}

// Lays 128 bits out as 8-4-4-4-12 lowercase hex digits: a high half of 0x0123456789ABCDEF becomes
// "01234567-89ab-cdef". The 36 characters and the terminator fit the buffer of 40.
std::string UuidText(uint64_t mostSignificant, uint64_t leastSignificant) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(mostSignificant >> 32), static_cast<unsigned>((mostSignificant >> 16) & 0xFFFF),
                static_cast<unsigned>(mostSignificant & 0xFFFF), static_cast<unsigned>(leastSignificant >> 48),
                static_cast<unsigned long long>(leastSignificant & 0xFFFFFFFFFFFFull));
  return buffer;
}

// An install's id comes from the system's random source, not the game's seeded generator:
// every install started with the same seed (0 unless --seed is given) would get the same id.
std::string RandomUuidText() {
  uint64_t high = engine::Random::SystemBits();
  uint64_t low = engine::Random::SystemBits();
  // Each mask clears the fixed bits before they are set, so the third group of the text starts
  // with 4 and the fourth with 8, 9, a or b. The other 122 bits stay random.
  high = (high & ~0xF000ull) | 0x4000ull;                           // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // IETF variant
  return UuidText(high, low);
}

// A missing platform and an unreadable field both give an empty string, so callers have one case
// to handle.
std::string BuildField(const engine::Platform* platform, const std::string& name) {
  if (!platform) return {};
  return platform->BuildField(name).value_or(std::string{});
}

// Pairs each text key with the address of the GameData member that belongs to it. The array size
// has to grow with the rows: too many rows fail to compile, but too few leave default entries at
// the end without any error.
const std::array<GameData::InterfaceText, 53> kInterfaceTexts{{
    {"play", &GameData::language_play},
    {"level_x", &GameData::language_level_x},
    {"comming_soon", &GameData::language_comming_soon},
    {"daily_reward", &GameData::language_daily_reward},
    {"pick_your_gift", &GameData::language_pick_your_gift},
    {"congratulation", &GameData::language_congratulation},
    {"collect", &GameData::language_collect},
    {"brilliance", &GameData::language_brilliance},
    {"settings", &GameData::language_settings},
    {"music", &GameData::language_music},
    {"sound", &GameData::language_sound},
    {"notifications", &GameData::language_notifications},
    {"privacy_policy", &GameData::language_privacy_policy},
    {"contact_us", &GameData::language_contact_us},
    {"support", &GameData::language_support},
    {"not_delete", &GameData::language_not_delete},
    {"more", &GameData::language_more},
    {"video_coins", &GameData::language_video_coins},
    {"watch", &GameData::language_watch},
    {"first_word_1", &GameData::language_first_word_1},
    {"first_word_2", &GameData::language_first_word_2},
    {"next", &GameData::language_next},
    {"notification1", &GameData::language_notification1},
    {"notification2", &GameData::language_notification2},
    {"notification3", &GameData::language_notification3},
    {"chapter_complete", &GameData::language_chapter_complete},
    {"collect_x", &GameData::language_collect_x},
    {"bonus_words_title", &GameData::language_bonus_words_title},
    {"bonus_words_content", &GameData::language_bonus_words_content},
    {"wrong_word_length", &GameData::language_wrong_word_length},
    {"bonus_found_guide", &GameData::language_bonus_found_guide},
    {"got_it", &GameData::language_got_it},
    {"bonus_word_already_found", &GameData::language_bonus_word_already_found},
    {"rate_content", &GameData::language_rate_content},
    {"rate_us", &GameData::language_rate_us},
    {"first_word", &GameData::language_first_word},
    {"second_word", &GameData::language_second_word},
    {"update_title", &GameData::language_update_title},
    {"update_content", &GameData::language_update_content},
    {"update_button", &GameData::language_update_button},
    // The rating's button, the dictionary page and the notice of a video that is not ready.
    {"submit", &GameData::language_submit},
    {"dictionary_title", &GameData::language_dictionary_title},
    {"level_words", &GameData::language_level_words},
    {"no_meanings", &GameData::language_no_meanings},
    {"no_video", &GameData::language_no_video},
    // The settings popup's row that brings the consent form back.
    {"privacy_options", &GameData::language_privacy_options},
    // The level-complete screen's praise, from a plain run to a perfect one.
    {"praise_good", &GameData::language_praise_good},
    {"praise_great", &GameData::language_praise_great},
    {"praise_excellent", &GameData::language_praise_excellent},
    {"praise_amazing", &GameData::language_praise_amazing},
    // Home's chapter plate and the chapter screen's title; home's gift button once today's gift is taken.
    {"chapter_x", &GameData::language_chapter_x},
    {"chapters", &GameData::language_chapters},
    {"gift_tomorrow", &GameData::language_gift_tomorrow},
}};

}  // namespace

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
namespace {
GameData::Links theGameDataLinks;
}  // namespace

// Hands out the one shared object by reference, so a slot filled through it is seen by every later
// call in this class.
GameData::Links& GameData::links() { return theGameDataLinks; }

void GameData::Awake() {
  // Runs before the payout, which then adds to whatever values the check has left in the store.
  StoredProgressCheck::Run();
  PayPendingLevelPayout();
}

// The rating subscription and the timer's callbacks both capture this object, so both are dropped
// before it goes away.
void GameData::OnDestroy() {
  rateSubscription_.Reset();
  DestroyCountDown();
}

void GameData::Update() {
  // The rest is one-time setup, done on the first frame. If no rating event is linked by then,
  // none is subscribed later.
  if (updatedOnce_) return;
  updatedOnce_ = true;
  if (engine::Event<>* event = links().rateCompletedEvent()) {
    rateSubscription_ = event->Scoped([this] { RateCompleted(); });
  }
  // A half-price period that was running when the game closed resumes (or ends) from here.
  After(1.0, [this] { CheckCountDown(); });
}

// --- properties ---

float GameData::CoinBalance() const { return Store().GetFloat(playerCointKey, DefaultCoins); }

// The store is written first, so listeners of the event and the sync that follows read the new
// balance.
void GameData::SetCoinBalance(float value) {
  Store().SetFloat(playerCointKey, value);
  onCoinBalanceChange.Raise();
  links().synchronizeData();
}

int GameData::BrilliancePoint() const { return Store().GetInt(brilliancePointKey, 0); }

void GameData::SetBrilliancePoint(int value) {
  Store().SetInt(brilliancePointKey, value);
  onBrilliancePointChange.Raise();
}

int GameData::UnlockLevel() const { return Store().GetInt(currentUnlockLevelKey, 1); }

// This setter and SetLastPlayingLevelOrder write both level keys and differ only in which goes
// first: SetUnlockLevel(5) also makes LastPlayingLevelOrder() return 5.
void GameData::SetUnlockLevel(int value) { StoreLevel(currentUnlockLevelKey, lastPlayingLevelOrderKey, value); }

int GameData::LastPlayingLevelOrder() const { return Store().GetInt(lastPlayingLevelOrderKey, 1); }

void GameData::SetLastPlayingLevelOrder(int value) {
  StoreLevel(lastPlayingLevelOrderKey, currentUnlockLevelKey, value);
}

// The single write path for both level values. Valid levels run from 1 to the catalogue's count:
// with 100 levels, 100 is stored, while 0 and 101 are dropped without a write or an event.
void GameData::StoreLevel(std::string_view firstKey, std::string_view secondKey, int value) {
  const int levelCount = links().levelCount();
  if (levelCount <= 0) {
    engine::Log::Warning("GameData: no level catalogue linked; level write ignored");
    return;
  }
  if (value < 1 || value > levelCount) return;
  Store().SetInt(firstKey, value);
  Store().SetInt(secondKey, value);
  // This slot is optional, and it is called after both keys are written but before the change
  // event.
  if (links().levelStored.IsSet()) links().levelStored(value);
  onUnlockLevelChange.Raise();
}

bool GameData::NeverPlayBefore() const {
  // Both conditions must hold: a missing flag counts as never played, but a stored level of 2 or
  // more makes this false even if the flag was never cleared.
  return Store().GetInt("play_before", 1) == 1 && LastPlayingLevelOrder() < 2;
}

void GameData::SetNeverPlayBefore(bool value) { Store().SetInt("play_before", value ? 1 : 0); }

int GameData::PlayingGameCombos() const { return Store().GetInt(playingGameCombotKey, 0); }

// More than a plain setter: each call with a positive value also adds that combo's points to the
// current level's points, so storing the same value twice earns twice. Zero or less only stores
// the count.
void GameData::SetPlayingGameCombos(int value) {
  Store().SetInt(playingGameCombotKey, value);
  if (value <= 0) return;
  const std::vector<int> table = links().brillianceNumbers();
  // Without a table there is nothing to earn (and no entry to index).
  if (table.empty()) return;
  SetPlayingGameBrilliancePoint(engine::AddSaturated(PlayingGameBrilliancePoint(), EconomyRules::ComboPoints(table, value)));
}

int GameData::PlayingGameBrilliancePoint() const { return Store().GetInt(playingGameBrilliancePointKey, 0); }

void GameData::SetPlayingGameBrilliancePoint(int value) { Store().SetInt(playingGameBrilliancePointKey, value); }

std::string GameData::MatchLevelWordString() const { return Store().GetString(matchLevelWordKey, ""); }
void GameData::SetMatchLevelWordString(std::string_view value) { Store().SetString(matchLevelWordKey, value); }
std::string GameData::UnMatchLevelWordString() const { return Store().GetString(unmatchLevelWordKey, ""); }
void GameData::SetUnMatchLevelWordString(std::string_view value) { Store().SetString(unmatchLevelWordKey, value); }
std::string GameData::BonusDictionaryWordString() const { return Store().GetString(bonusDictionaryWordKey, ""); }
void GameData::SetBonusDictionaryWordString(std::string_view value) {
  Store().SetString(bonusDictionaryWordKey, value);
}

bool GameData::isRated() const { return Store().GetInt(rateFlagKey, 0) == 1; }
void GameData::SetIsRated(bool value) { Store().SetInt(rateFlagKey, value ? 1 : 0); }

int GameData::HintTimes() const { return Store().GetInt("player_Hint_time", 0); }
void GameData::SetHintTimes(int value) { Store().SetInt("player_Hint_time", value); }

// The factor lives in memory only. After a restart CheckCountDown sets it again from the stored
// countdown keys.
void GameData::SetHintCostMultiply(float value) {
  hintCostMultiply = value;
  onHintCostMultiplyChange.Raise();
}

std::string GameData::CountryCode() const { return TryGetCountryCode(); }

// The configured price as it stands; hintCostMultiply is not applied here.
float GameData::priceForHint() { return links().hintRequiredCoins(); }

// Made on first use and then reused until DestroyCountDown clears the pointer. The callbacks
// capture this object, which is why DestroyCountDown has to unhook them.
GUICountDown& GameData::CardActiveCountDown() {
  if (!cardActiveCountDown) {
    cardActiveCountDown = &GetNode().AddComponent<GUICountDown>(&Store());
    cardActiveCountDown->UpdateAction = [this](int64_t m, int64_t s) { CountDownUpdateAction(m, s); };
    cardActiveCountDown->FinishCountDownAction = [this] { CardExpiredAction(); };
  }
  return *cardActiveCountDown;
}

// --- operations ---

void GameData::GetCoin(float increase) { SetCoinBalance(CoinBalance() + increase); }
// No lower bound is applied, so whether the player can afford the cost is for the caller to check.
void GameData::SpendCoin(float cost) { SetCoinBalance(CoinBalance() - cost); }
void GameData::UpdateBrilliancePoint(int increasement) { SetBrilliancePoint(engine::AddSaturated(BrilliancePoint(), increasement)); }

// Moves the level's points into the total, whether or not RecordLevelPayout ran first. With a
// total of 100 and 12 earned, the 12 sits either in the level's points or in the pending ones, and
// both ways give 112. Both sources are cleared afterwards, so a second call adds nothing.
void GameData::UpdateBrilliancePointAfterPlayingANewLevel() {
  engine::StoreTransaction commit(Store());
  SetBrilliancePoint(engine::AddSaturated(engine::AddSaturated(BrilliancePoint(), PlayingGameBrilliancePoint()),
                                          PendingPayoutBrilliance()));
  Store().SetInt(playingGameCombotKey, 0);
  Store().SetInt(playingGameBrilliancePointKey, 0);
  Store().DeleteKey(pendingPayoutBrillianceKey);
}

float GameData::PendingPayoutCoins() const { return Store().GetFloat(pendingPayoutCoinsKey, 0.0f); }
int GameData::PendingPayoutBrilliance() const { return Store().GetInt(pendingPayoutBrillianceKey, 0); }

// Notes what a finished level has earned without touching the balance or the total. The level's
// points are moved, not copied: setting them to zero keeps
// UpdateBrilliancePointAfterPlayingANewLevel, which adds both, from counting them twice.
void GameData::RecordLevelPayout(float coins) {
  engine::StoreTransaction commit(Store());
  const int points = engine::AddSaturated(PendingPayoutBrilliance(), PlayingGameBrilliancePoint());
  // With nothing owed the key stays absent, because PayPendingLevelPayout takes the presence of a
  // key as a sign that something is due.
  if (points != 0) Store().SetInt(pendingPayoutBrillianceKey, points);
  Store().SetInt(playingGameBrilliancePointKey, 0);
  if (coins > 0.0f) Store().SetFloat(pendingPayoutCoinsKey, PendingPayoutCoins() + coins);
}

// Pays coins into the balance and takes the same amount off the pending sum, never below zero.
// With 30 pending, crediting 10 leaves 20 for later; crediting 40 pays all 40 and removes the key.
void GameData::CreditLevelPayout(float coins) {
  engine::StoreTransaction commit(Store());
  const float pending = PendingPayoutCoins();
  const float left = pending - std::min(pending, coins);
  if (left > 0.0f) Store().SetFloat(pendingPayoutCoinsKey, left);
  else Store().DeleteKey(pendingPayoutCoinsKey);
  SetCoinBalance(CoinBalance() + coins);
}

void GameData::PayPendingLevelPayout() {
  engine::SettingsStore& store = Store();
  // The usual start: nothing was left pending, so nothing is written or logged.
  if (!store.HasKey(pendingPayoutCoinsKey) && !store.HasKey(pendingPayoutBrillianceKey)) return;
  const float coins = store.GetFloat(pendingPayoutCoinsKey, 0.0f);
  const int points = store.GetInt(pendingPayoutBrillianceKey, 0);
  {
    engine::StoreTransaction commit(store);
    // Through the instance when there is one, so the labels and the sync hear of it.
    GameData* data = Instance();
    // Infinity passes the first test, so the second is needed to keep it out of the balance; NaN
    // already fails the first. An amount refused here is still deleted below.
    if (coins > 0.0f && std::isfinite(coins)) {
      if (data != nullptr) data->SetCoinBalance(data->CoinBalance() + coins);
      else store.SetFloat(playerCointKey, store.GetFloat(playerCointKey, DefaultCoins) + coins);
    }
    if (points > 0) {
      if (data != nullptr) data->SetBrilliancePoint(engine::AddSaturated(data->BrilliancePoint(), points));
      else store.SetInt(brilliancePointKey, engine::AddSaturated(store.GetInt(brilliancePointKey, 0), points));
    }
    // Deleted in the same transaction as the payment, so the next start does not pay the same
    // amounts again.
    store.DeleteKey(pendingPayoutCoinsKey);
    store.DeleteKey(pendingPayoutBrillianceKey);
  }
  engine::Log::Warning("GameData: paid what the last completed level had earned before the game closed: " +
                       engine::FormatSettingFloat(coins) + " coins, " + std::to_string(points) + " brilliance");
}

void GameData::ResetMatchedWord() { TryResetMatchedWord(); }

// Clears the matched words together with the saved hint word and index. The unmatched and bonus
// words have their own keys and stay.
void GameData::TryResetMatchedWord() {
  Store().DeleteKey(matchLevelWordKey);
  Store().DeleteKey(HintWordSaveKey);
  Store().DeleteKey(HintWordIndexSaveKey);
}

void GameData::ResetDictionaryBonus() { TryResetDictionaryBonus(); }
void GameData::TryResetDictionaryBonus() { Store().DeleteKey(bonusDictionaryWordKey); }

void GameData::RateCompleted() { SetIsRated(true); }
void GameData::OnHintSuccess() { SetHintTimes(engine::AddSaturated(HintTimes(), 1)); }

// Serves both a new period and one resumed by CheckCountDown. The duration is stored because the
// resume has to pass it to the timer again.
void GameData::StartHalfPriceCountdown(int duration) {
  Store().SetInt(coundDownTimeKey, duration);
  SetHintCostMultiply(EconomyRules::kHalfPriceFactor);
  CardActiveCountDown().GetSetGo(HalfPriceCountDownKey, duration);
}

void GameData::CheckCountDown() {
  // The presence of the timer's key marks a period that has not been closed; CardExpiredAction
  // deletes it.
  if (Store().HasKey(HalfPriceCountDownKey)) StartHalfPriceCountdown(Store().GetInt(coundDownTimeKey, 0));
}

void GameData::CountDownUpdateAction(int64_t minutes, int64_t seconds) { onCountDownUpdateAction.Raise(minutes, seconds); }

// Restores the full price and removes both keys, so CheckCountDown finds nothing to resume at the
// next launch.
void GameData::CardExpiredAction() {
  SetHintCostMultiply(1.0f);
  Store().DeleteKey(HalfPriceCountDownKey);
  Store().DeleteKey(coundDownTimeKey);
  DestroyCountDown();
}

// Leaves the stored keys alone, so a period still running when OnDestroy calls this can be resumed
// later. Only CardExpiredAction ends it for good.
void GameData::DestroyCountDown() {
  if (!cardActiveCountDown) return;
  // Removed at the end of the frame; from now on a read of the timer makes a new one.
  cardActiveCountDown->Stop();
  // The component outlives this call until the end of the frame, so its callbacks are emptied to
  // keep it from reaching this object meanwhile.
  cardActiveCountDown->UpdateAction = nullptr;
  cardActiveCountDown->FinishCountDownAction = nullptr;
  cardActiveCountDown->Destroy();
  cardActiveCountDown = nullptr;
}

// Joins with commas and no escaping, so items must not contain a comma if stringToList is to give
// the same list back. An empty list and a list of one empty string both become "".
std::string GameData::arrayToString(std::span<const std::string> list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    text += list[i];
  }
  return text;
}

// The reverse of arrayToString. Empty text gives an empty list, not one empty item, but empty
// pieces inside the text are kept: "cat,,dog" gives "cat", "" and "dog", and a trailing comma adds
// an empty last item.
std::vector<std::string> GameData::stringToList(std::string_view text) {
  std::vector<std::string> list;
  if (text.empty()) return list;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      list.emplace_back(text.substr(start));
      return list;
    }
    list.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// --- class-wide readers and counters ---

int GameData::TryGetCoinBalance() {
  const float balance = Store().GetFloat(playerCointKey, DefaultCoins);
  // Truncate toward zero; keep a damaged value from overflowing the conversion.
  if (std::isnan(balance)) return 0;
  // Infinities end up on these limits, and 99.9 becomes 99. NaN has to be handled before this
  // point, since std::clamp would pass it on to the cast.
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::clamp(balance, -kMax, kMax));
}

int GameData::TryGetBrilliancePoint() { return Store().GetInt(brilliancePointKey, 0); }
int GameData::TryGetLastPlayingLevelOrder() { return Store().GetInt(lastPlayingLevelOrderKey, 1); }
std::string GameData::TryGetCountryCode() { return Store().GetString("countryCode", ""); }
int GameData::GetFulladCnt() { return Store().GetInt(REPORT_FULLAD_CNT_KEY, 0); }
int GameData::GetVideoadCnt() { return Store().GetInt(REPORT_VIDEOAD_CNT_KEY, 0); }
int GameData::GetGameOpenCount() { return Store().GetInt(GAME_OPEN_COUNT, 0); }

void GameData::AddFulladCnt(int addvalue) {
  // Saved at once in both ad counters, unlike AddGameOpenCount, which makes no Save call of its
  // own.
  Store().SetInt(REPORT_FULLAD_CNT_KEY, engine::AddSaturated(GetFulladCnt(), addvalue));
  Store().Save();
}

void GameData::AddVideoadCnt(int addvalue) {
  Store().SetInt(REPORT_VIDEOAD_CNT_KEY, engine::AddSaturated(GetVideoadCnt(), addvalue));
  Store().Save();
}

void GameData::AddGameOpenCount() { Store().SetInt(GAME_OPEN_COUNT, engine::AddSaturated(GetGameOpenCount(), 1)); }

// Not a pure read: the first call on a new day raises the count and remembers the day. Only days
// with a call count, so a count of 4 with last day 120 becomes 5 on day 123, not 7.
int GameData::GetUserDays() {
  int days = Store().GetInt(DAYS_CNT, 0);
  const int lastDay = Store().GetInt(LAST_DAY, 0);
  const int today = engine::WallClock::Current().NowLocal().DayOfYear();
  if (today != lastDay) {
    days = engine::AddSaturated(days, 1);
    Store().SetInt(DAYS_CNT, days);
    Store().SetInt(LAST_DAY, today);
  }
  return days;
}

// Returns the stored id once there is one, so it stays the same between launches. A stored text of
// 10 bytes or less does not count as an id and is replaced.
std::string GameData::GetDeviceId() {
  const std::string stored = Store().GetString(KEY_DEVICE_ID, "");
  if (stored.size() > 10) return stored;

  const engine::Platform* platform = engine::Services::Current().platform;
  std::string digits = "35";
  for (const char* field : {"BOARD", "BRAND", "CPU_ABI", "DEVICE", "MANUFACTURER", "MODEL", "PRODUCT"}) {
    // Adds one digit per field, the last digit of its length: 12 units give '2', and an unreadable
    // field gives '0'.
    digits += static_cast<char>('0' + engine::Utf16Length(BuildField(platform, field)) % 10);
  }
  // A serial that cannot be read counts as none.
  const std::string serial = BuildField(platform, "SERIAL");
  std::string uuid;
  // A short or missing serial cannot tell devices apart, so the id is random. Otherwise it is
  // built from hashes, and the same device values give the same id even after the store is
  // emptied.
  if (engine::Utf16Length(serial) < 10) {
    uuid = RandomUuidText();
  } else {
    // Going through int64_t extends the sign: a hash of -2 fills the upper half with ones and the
    // text starts "ffffffff-ffff-fffe", while a non-negative hash starts with eight zeros.
    const auto high = static_cast<uint64_t>(static_cast<int64_t>(StringHash(digits)));
    const auto low = static_cast<uint64_t>(static_cast<int64_t>(StringHash(serial)));
    uuid = UuidText(high, low);
  }
  std::string id = "Guest_" + uuid;
  Store().SetString(KEY_DEVICE_ID, id);
  return id;
}

// Asks the platform each time, whereas TryGetCountryCode reads the stored code. Without a platform
// the result is empty.
std::string GameData::GetISOCountryCode() {
  const engine::Platform* platform = engine::Services::Current().platform;
  return platform ? platform->NetworkCountryCode() : std::string{};
}

std::span<const GameData::InterfaceText> GameData::InterfaceTexts() { return kInterfaceTexts; }

}  // namespace Quillet
