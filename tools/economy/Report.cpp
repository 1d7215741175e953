/*
 * Turns the raw samples of simulated players into per-level statistics, and those into a CSV table
 * and a readable summary. The samples hold running totals since a player's first level, so a row
 * describes the state reached after that level, not what happened in it. The averages and
 * percentiles are worked out once per level, and both texts are then built from the same rows. The
 * summary pairs runs and rows by index, so the two lists must be in the same order.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "economy/Simulator.h"
#include "state/EconomyRules.h"

namespace economy {

// Interpolates linearly between the two nearest ranks. For 10, 20, 30, 40 and q 0.5 the position
// is 1.5, so half of 20 and half of 30 give 25. The values come by copy because sorting would
// otherwise reorder the caller's list.
double Percentile(std::vector<float> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto low = static_cast<size_t>(std::floor(at));
  // At q 1 the position is already the last element, so the upper neighbour is held there instead
  // of running past the end.
  const size_t high = std::min(low + 1, values.size() - 1);
  const double share = at - static_cast<double>(low);
  return static_cast<double>(values[low]) * (1.0 - share) + static_cast<double>(values[high]) * share;
}

// The level count is taken from the first player, so the other players need at least as many
// samples. No players give no rows.
std::vector<LevelRow> Summarise(const TypeRun& run) {
  std::vector<LevelRow> rows;
  if (run.samples.empty()) return rows;
  const size_t levels = run.samples.front().size();
  const auto players = static_cast<double>(run.samples.size());
  std::vector<float> coins(run.samples.size());
  rows.reserve(levels);
  for (size_t l = 0; l < levels; ++l) {
    LevelRow row;
    row.level = static_cast<int>(l) + 1;
    int refused = 0;
    for (size_t p = 0; p < run.samples.size(); ++p) {
      const LevelSample& s = run.samples[p][l];
      coins[p] = s.coins;
      row.hintsBought += s.hintsBought;
      row.hintsUnaffordable += s.hintsUnaffordable;
      row.brilliance += s.brilliance;
      row.interstitials += s.interstitials;
      row.rewardedVideos += s.rewardedVideos;
      row.playHours += s.playSeconds / 3600.0;
      // Counts players, not refusals: someone refused five times adds one. The totals do not fall,
      // so a player once counted stays counted on later levels.
      if (s.hintsUnaffordable > 0) ++refused;
    }
    row.hintsBought /= players;
    row.hintsUnaffordable /= players;
    row.brilliance /= players;
    row.interstitials /= players;
    row.rewardedVideos /= players;
    row.playHours /= players;
    row.shareRefused = refused / players;
    row.coinsMedian = Percentile(coins, 0.5);
    row.coinsP10 = Percentile(coins, 0.1);
    row.coinsP90 = Percentile(coins, 0.9);
    rows.push_back(row);
  }
  return rows;
}

std::string CsvText(const std::vector<LevelRow>& rows) {
  std::ostringstream out;
  out << "level,coins_median,coins_p10,coins_p90,hints_bought,hints_unaffordable,brilliance,interstitials,"
         "rewarded_videos,play_hours\n";
  char line[256];
  for (const LevelRow& r : rows) {
    std::snprintf(line, sizeof line, "%d,%.1f,%.1f,%.1f,%.3f,%.3f,%.1f,%.3f,%.3f,%.4f\n", r.level, r.coinsMedian,
                  r.coinsP10, r.coinsP90, r.hintsBought, r.hintsUnaffordable, r.brilliance, r.interstitials,
                  r.rewardedVideos, r.playHours);
    out << line;
  }
  return out.str();
}

std::string SummaryText(const std::vector<TypeRun>& runs, const std::vector<std::vector<LevelRow>>& rows,
                        const EconomyConfig& config) {
  std::ostringstream out;
  char line[512];
  const float price = Quillet::EconomyRules::HintPrice(config.hintCoins, 1.0f);
  std::snprintf(line, sizeof line, "hint price %.0f, bonus word %.0f, star letter %.0f, chapter %.0f, video %.0f\n",
                static_cast<double>(price), static_cast<double>(config.bonusCoins),
                static_cast<double>(config.starCoins), static_cast<double>(config.chapterRewardCoins),
                static_cast<double>(config.videoRewardCoins));
  out << line;
  for (size_t t = 0; t < runs.size() && t < rows.size(); ++t) {
    const std::vector<LevelRow>& r = rows[t];
    if (r.empty()) continue;
    int belowPrice = 0, halfRefused = 0, firstRefused = 0;
    for (const LevelRow& row : r) {
      // Levels start at 1, so 0 can mean that nothing was found yet. With a price of 100 and
      // medians 150, 90, 120 this keeps level 2, though the median recovers afterwards.
      if (belowPrice == 0 && row.coinsMedian < static_cast<double>(price)) belowPrice = row.level;
      if (halfRefused == 0 && row.shareRefused >= 0.5) halfRefused = row.level;
      if (firstRefused == 0 && row.hintsUnaffordable > 0) firstRefused = row.level;
    }
    const LevelRow& last = r.back();
    // A run without play time would divide by zero below; one hour as the divisor leaves the plain
    // ad counts.
    const double hours = last.playHours > 0 ? last.playHours : 1.0;
    out << "\n" << runs[t].habits.name << " (" << runs[t].samples.size() << " players, " << r.size() << " levels)\n";
    // Turns a found level into a phrase, and the 0 of a search without result into the length of
    // the run.
    const auto when = [&r](int level, const char* before) {
      return level > 0 ? std::string(before) + std::to_string(level) : "not within " + std::to_string(r.size()) + " levels";
    };
    out << "  runs out of coins: median balance below one hint " << when(belowPrice, "from level ")
        << "; half the players refused a hint " << when(halfRefused, "by level ") << "; the first refusal "
        << when(firstRefused, "at level ") << "\n";
    std::snprintf(line, sizeof line, "  coins at the end: median %.0f (10%% %.0f, 90%% %.0f)\n", last.coinsMedian,
                  last.coinsP10, last.coinsP90);
    out << line;
    std::snprintf(line, sizeof line, "  hints bought %.1f, wanted but unaffordable %.1f, brilliance %.0f\n",
                  last.hintsBought, last.hintsUnaffordable, last.brilliance);
    out << line;
    std::snprintf(line, sizeof line,
                  "  play time %.1f h; ads per hour: %.2f interstitials, %.2f rewarded videos (%.2f in all)\n",
                  last.playHours, last.interstitials / hours, last.rewardedVideos / hours,
                  (last.interstitials + last.rewardedVideos) / hours);
    out << line;
  }
  return out.str();
}

}  // namespace economy
