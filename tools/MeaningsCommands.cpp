// verbosa-tool meanings: the meanings file of a language from a WordNet database, holding only the
// words its levels, bonus lists and star words use.
#include <fstream>
#include <iostream>

#include "ToolCommand.h"
#include "content/SafetyUtils.h"
#include "levelgen/ContentFiles.h"
#include "levelgen/WordNetMeanings.h"

namespace {

constexpr size_t kMaxSenses = 3;

// The output is opened last, after the options, the language content and WordNet have all been
// read, so a failure in any of these returns early and leaves an existing meanings file as it was.
int RunMeanings(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args, {"wordnet", "lang", "out"}, {}, options, error)) return tool::Fail(error);
  if (options.positional.size() != 1) {
    return tool::Fail("usage: verbosa-tool meanings ASSETS [--lang us] [--wordnet DIR] [--out FILE]");
  }
  const std::string assets = options.positional[0];
  const std::string code = options.Get("lang", "us");
  // With ASSETS given as "assets" and no options, the output path is assets/Data/usm.
  const std::string out = options.Get("out", assets + "/Data/" + code + "m");
  std::vector<std::string> problems;
  const levelgen::LanguageContent content = levelgen::ReadLanguageContent(assets, code, problems);
  // Any reported problem stops the command, though just the first one is printed.
  if (!problems.empty()) return tool::Fail(problems.front());
  // Words are gathered as they come, with no removal of repeats: one that stands in a level and in
  // a bonus list goes in twice.
  std::vector<std::string> words;
  for (const auto& level : content.levels) {
    for (const auto& item : level.puzzleItems) words.push_back(item.puzzle.str());
  }
  for (const auto& list : content.bonusWords) words.insert(words.end(), list.begin(), list.end());
  for (const auto& [order, word] : content.specialWords) words.push_back(word);

  levelgen::WordNetMeanings wordnet;
  if (!wordnet.Load(options.Get("wordnet", "/usr/share/wordnet"), error)) return tool::Fail(error);
  const std::string text = levelgen::MeaningsText(wordnet, words, kMaxSenses);
  const std::string packed = Quillet::SafetyUtils::Compress(text);
  // Binary mode matters because the packed bytes may contain line feed values, which text mode
  // would rewrite on Windows.
  std::ofstream file(out, std::ios::binary);
  if (!file || !file.write(packed.data(), static_cast<std::streamsize>(packed.size()))) return tool::Fail("cannot write " + out);
  size_t lines = 0;
  // The count is taken from the uncompressed text, one for each line feed.
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  std::cout << "meanings: " << lines << " senses in " << packed.size() << " bytes to " << out << "\n";
  return 0;
}

const tool::Registration meaningsReg{"meanings", "meanings ASSETS [--lang us] [--wordnet DIR] [--out FILE]",
                                     "write a language's word meanings file from WordNet (the words its levels use)",
                                     &RunMeanings};

}  // namespace
