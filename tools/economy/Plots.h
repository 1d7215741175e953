#pragma once
// The simulator's pictures, drawn by gnuplot: the data are the CSV files already written, the
// drawing instructions a script file beside them, and gnuplot is started directly with that
// file as its one argument (no shell), then waited for.

#include <string>
#include <vector>

namespace economy {

struct PlotInput {
  std::string name;     // the player type ("casual"), also the legend
  std::string csvPath;  // its CSV file
  int levels = 0;       // rows of the file after its header
};

// "coins.png", "ads_per_hour.png" and "hints_unaffordable.png" in `outDir`, from the CSV files,
// with `scriptPath` (the gnuplot instructions) written first. false with a reason when gnuplot
// could not be run or failed.
bool DrawPlots(const std::vector<PlotInput>& types, const std::string& outDir, const std::string& title,
               std::string& error);

// A text as a gnuplot single-quoted string ('' stands for a quote inside); texts with a line
// break cannot be quoted and give "".
std::string GnuplotQuoted(const std::string& text);

// The instructions for the three pictures.
std::string PlotScript(const std::vector<PlotInput>& types, const std::string& outDir, const std::string& title);

}  // namespace economy
