#include "economy/Plots.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/desktop/DesktopPlatform.h"

namespace economy {

namespace {

// One colour per type, in order.
const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e"};

const char* Colour(size_t i) { return kColours[i % (sizeof kColours / sizeof kColours[0])]; }

}  // namespace

std::string GnuplotQuoted(const std::string& text) {
  if (text.find_first_of("\n\r") != std::string::npos) return "''";
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

std::string PlotScript(const std::vector<PlotInput>& types, const std::string& outDir, const std::string& title) {
  std::ostringstream gp;
  gp << "set terminal pngcairo size 1200,700 enhanced font 'Sans,13'\n"
     << "set datafile separator ','\n"
     << "set key top left box opaque\n"
     << "set grid lc rgb '#dddddd'\n"
     << "set xlabel 'level'\n"
     << "set xrange [1:*]\n";
  // Coins: the median of each type, with its 10th to 90th percentile band.
  gp << "set output " << GnuplotQuoted(outDir + "/coins.png") << "\n"
     << "set title " << GnuplotQuoted(title + ": coin balance by level (median, band from 10th to 90th percentile)")
     << "\n"
     // A balance that piles up and one that hovers near nothing both stay readable on a log scale
     // (an empty balance is drawn at 1).
     << "set ylabel 'coins (log scale)'\n"
     << "set logscale y\n"
     << "set yrange [1:*]\n"
     << "plot ";
  for (size_t i = 0; i < types.size(); ++i) {
    const std::string csv = GnuplotQuoted(types[i].csvPath);
    gp << (i ? ", \\\n  " : "") << csv << " every ::1 using 1:($3 < 1 ? 1 : $3):($4 < 1 ? 1 : $4) with filledcurves fs transparent solid 0.18 noborder lc rgb '"
       << Colour(i) << "' title " << GnuplotQuoted(types[i].name + " 10th-90th") << ", \\\n  " << csv
       << " every ::1 using 1:($2 < 1 ? 1 : $2) with lines lw 2.5 lc rgb '" << Colour(i) << "' title "
       << GnuplotQuoted(types[i].name + " median");
  }
  gp << "\n";
  // Ads per hour of play so far: interstitials solid, rewarded videos dashed. The first levels'
  // rates stand on minutes of play and would swamp the scale; a long run starts at level 10.
  int shortest = 0;
  for (const PlotInput& type : types) shortest = shortest == 0 ? type.levels : std::min(shortest, type.levels);
  const int from = shortest >= 20 ? 10 : 1;
  const std::string rows = " every ::" + std::to_string(from);
  gp << "unset logscale y\n"
     << "set output " << GnuplotQuoted(outDir + "/ads_per_hour.png") << "\n"
     << "set title " << GnuplotQuoted(title + ": ads per hour of play, counted from the start" +
                                    (from > 1 ? " (from level " + std::to_string(from) + ")" : std::string())) << "\n"
     << "set ylabel 'ads per hour'\n"
     << "set yrange [0:*]\n"
     << "set key top right box opaque\n"
     << "plot ";
  for (size_t i = 0; i < types.size(); ++i) {
    const std::string csv = GnuplotQuoted(types[i].csvPath);
    gp << (i ? ", \\\n  " : "") << csv << rows << " using 1:($10 > 0 ? $8/$10 : 1/0) with lines lw 2.5 lc rgb '"
       << Colour(i) << "' title " << GnuplotQuoted(types[i].name + " interstitials") << ", \\\n  " << csv
       << rows << " using 1:($10 > 0 ? $9/$10 : 1/0) with lines lw 2 dt 2 lc rgb '" << Colour(i) << "' title "
       << GnuplotQuoted(types[i].name + " rewarded videos");
  }
  gp << "\n";
  // Hints wanted that the balance could not pay, per player, counted from the start.
  gp << "set output " << GnuplotQuoted(outDir + "/hints_unaffordable.png") << "\n"
     << "set title " << GnuplotQuoted(title + ": hints wanted but unaffordable, and hints bought (mean per player, so far)") << "\n"
     << "set ylabel 'hints per player'\n"
     << "set yrange [0:*]\n"
     << "set key top left box opaque\n"
     << "plot ";
  for (size_t i = 0; i < types.size(); ++i) {
    const std::string csv = GnuplotQuoted(types[i].csvPath);
    gp << (i ? ", \\\n  " : "") << csv << " every ::1 using 1:6 with lines lw 2.5 lc rgb '" << Colour(i)
       << "' title " << GnuplotQuoted(types[i].name + " unaffordable") << ", \\\n  " << csv
       << " every ::1 using 1:5 with lines lw 2 dt 2 lc rgb '" << Colour(i) << "' title "
       << GnuplotQuoted(types[i].name + " bought");
  }
  gp << "\nunset output\n";
  return gp.str();
}

bool DrawPlots(const std::vector<PlotInput>& types, const std::string& outDir, const std::string& title,
               std::string& error) {
  const std::string scriptPath = outDir + "/plots.gp";
  {
    std::ofstream script(scriptPath, std::ios::binary | std::ios::trunc);
    script << PlotScript(types, outDir, title);
    if (!script) {
      error = "cannot write " + scriptPath;
      return false;
    }
  }
  const int status = desktop::RunAndWait({"gnuplot", scriptPath});
  if (status != 0) {
    error = status < 0 ? "gnuplot could not be started (is it installed?)"
                       : "gnuplot failed on " + scriptPath + " (exit " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

}  // namespace economy
