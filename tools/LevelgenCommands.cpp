// The content pipeline commands: make a language's level, bonus-word and star-word files from
// its word lists, check shipped content against every rule of a level, and show its curve.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <unordered_set>

#include "ToolCommand.h"
#include "content/SafetyUtils.h"
#include "engine/Resources.h"
#include "engine/Utf.h"
#include "levelgen/ContentFiles.h"
#include "levelgen/ContentReport.h"
#include "levelgen/ContentValidator.h"
#include "levelgen/LevelGenerator.h"

namespace {

// Makes a language's content files from word lists, checks the content of an assets folder, and
// prints a report on its levels. Generation goes from Lexicon::Load through
// LevelGenerator::Generate to texts that are compressed and written under the output folder.
// Validation and the report both read content back through ReadLanguageContent. The generator and
// validator settings hold pointers to local objects, which must outlive the calls that use them.
// List options pass through SplitList, which drops empty pieces: "a,,b" gives a and b, and an
// empty text gives no entries.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    const size_t end = text.find(',', start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// stoll throws on text that is no number and on overflow, which the catch turns into false.
// Trailing text fails too, as "12x" uses 2 of its 3 characters. The value may already be
// overwritten when the range test fails, so callers must not use it after false; those here return
// at once.
bool ParseInt(const std::string& text, long long min, long long max, long long& value) {
  try {
    size_t used = 0;
    value = std::stoll(text, &used);
    return used == text.size() && value >= min && value <= max;
  } catch (...) {
    return false;
  }
}

// Writes through a temporary file so a failed run never leaves half a file behind.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
  // The error code is not looked at: if the folder could not be made, opening the temporary file
  // fails and reports it.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The temporary file sits beside its target, "Data/usl.tmp" for "Data/usl", which keeps the
  // rename within one folder and so one file system.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  // The block above has closed the stream by now, which matters on Windows, where an open file may
  // refuse to be renamed. An existing target is replaced.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot write " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Forms of a second dictionary (or any list of words as they occur), in wheel form.
bool ReadWordSet(const std::vector<std::string>& paths, const levelgen::LanguageRules& rules,
                 std::unordered_set<std::u16string>& out, std::string& error) {
  // Words are added to whatever the set already holds, so several lists merge into one and
  // duplicates fall together.
  for (const std::string& path : paths) {
    std::vector<std::string> lines;
    if (!levelgen::ReadLines(path, lines)) {
      error = "cannot read word list " + path;
      return false;
    }
    for (const std::string& line : lines) {
      // A line that does not normalise to a word of the language is skipped without an error.
      if (auto word = levelgen::NormalizeWord(line, rules, levelgen::WordSource::Corpus)) out.insert(std::move(*word));
    }
  }
  return true;
}

// The set's order, by UTF-16 code unit, fixes the order of the lines, so the same words give the
// same text. The last word ends with a newline too, and an empty set gives an empty text.
std::string SortedLines(const std::set<std::u16string>& words) {
  std::string text;
  for (const std::u16string& word : words) text += engine::Utf16ToUtf8(word) + "\n";
  return text;
}

// The tutorial words from the language's interface texts, in wheel form.
bool TutorialWords(const std::string& path, const levelgen::LanguageRules& rules, std::u16string& first,
                   std::u16string& second, std::string& error) {
  std::map<std::string, std::string> texts;
  std::vector<std::string> others;
  if (!levelgen::ReadInterfaceTexts(path, texts, others, error)) {
    error += " (level 1 needs its tutorial words)";
    return false;
  }
  // Presence is tested before the lookups below, because operator[] on a map would add a missing
  // key with an empty text and hide the real cause.
  if (texts.count("first_word") == 0 || texts.count("second_word") == 0) {
    error = path + " has no \"first_word\" and \"second_word\" texts";
    return false;
  }
  const auto a = levelgen::NormalizeWord(texts["first_word"], rules, levelgen::WordSource::Corpus);
  const auto b = levelgen::NormalizeWord(texts["second_word"], rules, levelgen::WordSource::Corpus);
  if (!a || !b) {
    error = "the tutorial words of " + path + " are not words of the language";
    return false;
  }
  // The outputs are assigned after both words have passed, so a failure leaves the caller's pair
  // unchanged.
  first = *a;
  second = *b;
  return true;
}

// Levels kept by hand: PREFIX + "l.json", "b.txt" and "s.txt" (the level, bonus and star word texts).
bool ReadPinned(const std::string& prefix, std::vector<levelgen::GeneratedLevel>& levels, std::string& error) {
  std::string texts[3];
  // The prefix is joined as plain text, not as a folder: "keep/us-" reads "keep/us-l.json". The
  // order of the endings must match the order in which ParsePinnedLevels takes the three texts.
  const char* endings[3] = {"l.json", "b.txt", "s.txt"};
  for (int i = 0; i < 3; ++i) {
    const auto bytes = engine::ReadFileBytes(prefix + endings[i]);
    if (!bytes) {
      error = "cannot read " + prefix + endings[i];
      return false;
    }
    texts[i] = *bytes;
  }
  if (!levelgen::ParsePinnedLevels(texts[0], texts[1], texts[2], levels, error)) {
    error = prefix + "l.json: " + error;
    return false;
  }
  return true;
}

// Options, word lists, pinned levels and tutorial words are all dealt with before generation,
// which is the long step, and the content files are written after it. A run that fails up to that
// point leaves the files under --out as they were.
int RunLevelgen(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args,
                          {"lang", "words", "bonus-words", "corpus", "freq", "min-count", "blocklist", "texts", "count", "seed",
                           "out", "accept", "themes", "names", "english-words", "english-freq", "accepted-out", "not-words", "pinned"},
                          {}, options, error)) {
    return tool::Fail(error);
  }
  if (!options.positional.empty()) return tool::Fail("unexpected argument " + options.positional.front());
  if (!options.Has("lang") || !options.Has("words") || !options.Has("out")) {
    return tool::Fail("levelgen needs --lang, --words and --out");
  }
  const std::string code = options.Get("lang");
  const levelgen::LanguageRules* rules = levelgen::FindLanguage(code);
  if (rules == nullptr) return tool::Fail("no language rules for code " + code);
  long long count = 2000;
  long long seed = 1;
  long long minCount = 0;
  if (options.Has("count") && !ParseInt(options.Get("count"), 1, 100000, count)) return tool::Fail("bad --count");
  // The bounds keep the seed inside int32_t for the cast below; -2147483648 is the one value of
  // that type they leave out.
  if (options.Has("seed") && !ParseInt(options.Get("seed"), -2147483647, 2147483647, seed)) return tool::Fail("bad --seed");
  if (options.Has("min-count") && !ParseInt(options.Get("min-count"), 0, 1000000, minCount)) {
    return tool::Fail("bad --min-count");
  }
  const std::filesystem::path out = options.Get("out");

  levelgen::LexiconSources sources;
  sources.boardWords = SplitList(options.Get("words"));
  sources.bonusWords = SplitList(options.Get("bonus-words"));
  sources.corpus = options.Get("corpus");
  sources.frequencyList = options.Get("freq");
  sources.minCorpusCount = static_cast<uint32_t>(minCount);
  sources.blocklists = SplitList(options.Get("blocklist"));
  sources.accepted = SplitList(options.Get("accept"));
  sources.themes = SplitList(options.Get("themes"));
  sources.notWords = SplitList(options.Get("not-words"));
  sources.nameLists = SplitList(options.Get("names"));
  sources.englishWords = SplitList(options.Get("english-words"));
  sources.englishFrequency = options.Get("english-freq");
  levelgen::Lexicon lexicon;
  if (!lexicon.Load(sources, *rules, error)) return tool::Fail(error);
  // The words no wheel may read: the offensive lists as the wheel spells them.
  Quillet::WheelWords wheelWords;
  for (const std::u16string& word : lexicon.blocklist().words()) wheelWords.Add(word);

  levelgen::GeneratorOptions generate;
  generate.count = static_cast<int>(count);
  generate.seed = static_cast<int32_t>(seed);
  // The pointer is set when there are words to give, and the object it names lives until this
  // function returns, past the Generate call. The same test decides further down whether the word
  // list file is written.
  if (!wheelWords.empty()) generate.wheelWords = &wheelWords;
  generate.repeatWindow = rules->repeatWindow;
  if (options.Has("pinned") && !ReadPinned(options.Get("pinned"), generate.pinned, error)) return tool::Fail(error);
  // Without --texts the interface texts come from the output folder, "Language/ust" for code us,
  // so that file has to exist there before the first run.
  const std::string texts = options.Get("texts", (out / "Language" / (code + "t")).string());
  if (!TutorialWords(texts, *rules, generate.firstTutorialWord, generate.secondTutorialWord, error)) {
    return tool::Fail(error);
  }
  // A steady clock keeps the elapsed seconds right even if the system time is changed during a
  // long run.
  const auto started = std::chrono::steady_clock::now();
  // The callback captures locals by reference, which holds because Generate is called in this same
  // scope. It prints to standard error, so standard output carries just the results.
  generate.progress = [&](int done, int total) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "levelgen " << code << ": " << done << "/" << total << " levels (" << static_cast<int>(seconds)
              << " s)\n";
  };
  std::vector<levelgen::GeneratedLevel> levels;
  levelgen::LevelGenerator generator(lexicon, *rules);
  if (!generator.Generate(generate, levels, error)) return tool::Fail(error);

  // Each name is the folder, the language code and one letter, so code us gives Data/usl, Data/usb
  // and Data/uss.
  std::vector<std::pair<std::string, std::string>> files = {
      {"Data/" + code + "l", levelgen::LevelsJson(levels)},
      {"Data/" + code + "b", levelgen::BonusText(levels)},
      {"Data/" + code + "s", levelgen::SpecialText(levels)},
  };
  if (!wheelWords.empty()) {
    // Copying into an ordered set gives SortedLines a fixed order, whatever order the source
    // container walks in.
    const std::set<std::u16string> sorted(wheelWords.words().begin(), wheelWords.words().end());
    files.emplace_back("Data/" + code + "o", SortedLines(sorted));
  }
  if (options.Has("accepted-out")) {
    // The second dictionary's verdict on the shipped board words, so that the checks run by the
    // tests need no dictionary installed.
    std::unordered_set<std::u16string> accepted;
    // Without --accept there is nothing to read, so the set stays empty and the file written below
    // is empty as well.
    if (!ReadWordSet(sources.accepted, *rules, accepted, error)) return tool::Fail(error);
    std::set<std::u16string> used;
    for (const levelgen::GeneratedLevel& level : levels) {
      for (const levelgen::Placement& p : level.words) {
        // What is kept is the overlap of board words and dictionary: boards with cat, dog and cat
        // against a dictionary of cat and sun give the single line cat.
        if (accepted.count(p.word) != 0) used.insert(p.word);
      }
    }
    // This list is written as plain text to the path given, while the content files are compressed
    // and go under --out.
    if (!WriteFile(options.Get("accepted-out"), SortedLines(used), error)) return tool::Fail(error);
  }
  for (const auto& [name, text] : files) {
    const std::string bytes = Quillet::SafetyUtils::Compress(text);
    // An empty string is how Compress refuses a text; testing it before the write keeps the file
    // already under that name.
    if (bytes.empty()) return tool::Fail(name + " is too large to pack");
    if (!WriteFile(out / name, bytes, error)) return tool::Fail(error);
    std::cout << name << ": " << bytes.size() << " bytes (" << text.size() << " bytes of text)\n";
  }
  std::cout << "levelgen " << code << ": " << levels.size() << " levels from " << lexicon.BoardWordCount()
            << " board words and " << lexicon.words().size() << " words in all\n";
  return 0;
}

// Two kinds of trouble are kept apart. Broken content is collected per language, printed and
// counted, and makes the exit status 1 at the end. A bad argument or an unreadable list ends the
// whole run at once through tool::Fail.
int RunValidate(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args,
                          {"lang", "words", "corpus", "freq", "min-count", "bonus-words", "blocklist", "accept", "themes",
                           "names", "english-words", "english-freq", "data", "not-words"},
                          {}, options, error)) {
    return tool::Fail(error);
  }
  if (options.positional.size() != 1) return tool::Fail("usage: validate ASSETS [--lang CODE]");
  const std::string root = options.positional.front();
  if (!std::filesystem::is_directory(root)) return tool::Fail("no assets folder " + root);
  // With --lang the single code is taken as given, without looking it up among the shipped ones;
  // otherwise the codes come from the assets folder itself.
  std::vector<std::string> codes =
      options.Has("lang") ? std::vector<std::string>{options.Get("lang")} : levelgen::ShippedLanguages(root);
  for (const char* list : {"words", "bonus-words", "blocklist", "accept", "themes"}) {
    if (options.Has(list) && !options.Has("lang")) {
      return tool::Fail(std::string("--") + list + " names one language's lists: give --lang too");
    }
  }
  // The project's lists shipped in the tree: per language the family themes and the second
  // dictionary's verdict on the shipped board words.
  const std::string data = options.Get("data");
  long long minCount = 0;
  if (options.Has("min-count") && !ParseInt(options.Get("min-count"), 0, 1000000, minCount)) {
    return tool::Fail("bad --min-count");
  }
  if (codes.empty()) return tool::Fail("no level file under " + root + "/Data");
  // The root must be set before the loop, since WheelWords::Load is given a path relative to it.
  engine::Resources::SetRoot(root);

  size_t totalLevels = 0;
  size_t totalProblems = 0;
  for (const std::string& code : codes) {
    std::vector<std::string> problems;
    const levelgen::LanguageRules* rules = levelgen::FindLanguage(code);
    // Content is read before the rules are tested, so a code without rules still gets its reading
    // problems and its level count reported.
    levelgen::LanguageContent content = levelgen::ReadLanguageContent(root, code, problems);
    if (rules == nullptr) {
      problems.push_back("no language rules for code " + code);
    } else {
      // The options object below receives pointers to these, so they have to stay alive until
      // ValidateLanguage returns at the end of this block. They are made afresh for each language,
      // so no words carry over from one to the next.
      levelgen::Lexicon bonusLexicon;
      levelgen::Lexicon commonLexicon;
      levelgen::Blocklist blocklist;
      levelgen::Blocklist themes;
      std::unordered_set<std::u16string> accepted;
      levelgen::ValidationOptions check;
      check.repeatWindow = rules->repeatWindow;
      // The shipped list of words no wheel may read is offensive on a board too.
      const Quillet::WheelWords wheelWords = Quillet::WheelWords::Load("Data/" + code + "o");
      // A missing or empty list counts as a broken rule of the content and does not stop the run;
      // the other checks still go ahead.
      if (wheelWords.empty()) {
        problems.push_back("no list of words the wheels must not read (Data/" + code + "o)");
      } else {
        check.wheelWords = &wheelWords;
        for (const std::u16string& word : wheelWords.words()) blocklist.Add(word);
        check.blocklist = &blocklist;
      }
      // These files add to the shipped words already in the blocklist, so a board word is checked
      // against both together.
      for (const std::string& path : SplitList(options.Get("blocklist"))) {
        if (!blocklist.AddFile(path, *rules)) return tool::Fail("cannot read offensive-word list " + path);
        check.blocklist = &blocklist;
      }
      std::vector<std::string> themeLists = SplitList(options.Get("themes"));
      std::vector<std::string> acceptLists = SplitList(options.Get("accept"));
      std::vector<std::string> notWordLists = SplitList(options.Get("not-words"));
      // This must be worked out before the block below adds the accepted list from --data; after
      // it, that short list would pass for a whole dictionary.
      check.acceptedBonus = !acceptLists.empty();  // the whole dictionary, not only the shipped board words
      if (!data.empty()) {
        // With --data the theme file is required: for folder d and code us, d/themes/us.txt must
        // be readable or the loop below fails the run.
        themeLists.push_back(data + "/themes/" + code + ".txt");
        const std::string notWords = data + "/notwords/" + code + ".txt";
        // Unlike the theme file, this list is optional, so its existence is tested before it joins
        // the lists that must be readable.
        if (std::filesystem::exists(notWords)) notWordLists.push_back(notWords);
        // The shipped list stands in when --accept is absent; a list given by hand replaces it and
        // is not merged with it.
        if (acceptLists.empty()) acceptLists.push_back(data + "/accepted/" + code + ".txt");
      }
      for (const std::string& path : themeLists) {
        if (!themes.AddFile(path, *rules)) return tool::Fail("cannot read theme list " + path);
        // Setting the pointer inside the loop means it is assigned just when at least one list was
        // read; with none, the option keeps its default.
        check.themes = &themes;
      }
      levelgen::Blocklist notWords;
      for (const std::string& path : notWordLists) {
        if (!notWords.AddFile(path, *rules)) return tool::Fail("cannot read list " + path);
        check.notWords = &notWords;
      }
      if (!acceptLists.empty()) {
        if (!ReadWordSet(acceptLists, *rules, accepted, error)) return tool::Fail(error);
        check.accepted = &accepted;
      }
      if (options.Has("bonus-words")) {
        levelgen::LexiconSources sources;
        // The bonus lists are loaded as the board words of a lexicon of their own, kept apart from
        // the common one below. The minimum count is not passed here, so --min-count has no effect
        // on this lexicon.
        sources.boardWords = SplitList(options.Get("bonus-words"));
        sources.accepted = SplitList(options.Get("accept"));
        // The same filters as the generator's, so that a word it left out is not missed.
        sources.corpus = options.Get("corpus");
        sources.frequencyList = options.Get("freq");
        // The collected lists are used instead of the option's text, so the file found under
        // --data filters this lexicon too.
        sources.notWords = notWordLists;
        sources.nameLists = SplitList(options.Get("names"));
        sources.englishWords = SplitList(options.Get("english-words"));
        sources.englishFrequency = options.Get("english-freq");
        if (!bonusLexicon.Load(sources, *rules, error)) return tool::Fail(error);
        check.bonusLexicon = &bonusLexicon;
      }
      if (options.Has("words")) {
        // The same common words the generator draws from (the offensive ones are checked apart).
        levelgen::LexiconSources sources;
        sources.boardWords = SplitList(options.Get("words"));
        sources.corpus = options.Get("corpus");
        sources.frequencyList = options.Get("freq");
        // The range check on --min-count, 0 to 1000000, makes this cast lossless.
        sources.minCorpusCount = static_cast<uint32_t>(minCount);
        sources.nameLists = SplitList(options.Get("names"));
        sources.accepted = SplitList(options.Get("accept"));
        sources.themes = SplitList(options.Get("themes"));
        sources.notWords = notWordLists;
        sources.englishWords = SplitList(options.Get("english-words"));
        sources.englishFrequency = options.Get("english-freq");
        if (!commonLexicon.Load(sources, *rules, error)) return tool::Fail(error);
        check.commonLexicon = &commonLexicon;
      }
      // Findings are appended to the same list as the reading problems, so both are printed and
      // counted together.
      levelgen::ValidateLanguage(content, *rules, check, problems);
    }
    // Each line starts with the language code, so the output of a run over many languages can be
    // filtered by it.
    for (const std::string& problem : problems) std::cout << code << " " << problem << "\n";
    std::cout << code << ": " << content.levels.size() << " levels, " << problems.size() << " broken rules\n";
    totalLevels += content.levels.size();
    totalProblems += problems.size();
  }
  std::cout << "validate: " << codes.size() << " languages, " << totalLevels << " levels, " << totalProblems
            << " broken rules\n";
  return totalProblems == 0 ? 0 : 1;
}

// Prints the report for one language. Which words count as common is worked out just when a corpus
// or a frequency list is given; without them the report gets an empty map and the closing line
// about common words is left out.
int RunContentReport(const tool::Args& args) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args, {"lang", "corpus", "freq", "top"}, {}, options, error)) return tool::Fail(error);
  if (options.positional.size() != 1 || !options.Has("lang")) {
    return tool::Fail("usage: content-report ASSETS --lang CODE [--corpus TEXT] [--freq LIST] [--top N]");
  }
  const std::string root = options.positional.front();
  const std::string code = options.Get("lang");
  const levelgen::LanguageRules* rules = levelgen::FindLanguage(code);
  if (rules == nullptr) return tool::Fail("no language rules for code " + code);
  std::vector<std::string> problems;
  const levelgen::LanguageContent content = levelgen::ReadLanguageContent(root, code, problems);
  // Having no levels ends the run, with the first reading problem as the reason when there is one.
  if (content.levels.empty()) return tool::Fail(problems.empty() ? "no levels for " + code : problems.front());
  long long top = 10000;
  if (options.Has("top") && !ParseInt(options.Get("top"), 1, 10000000, top)) return tool::Fail("bad --top");
  // Used as a set: a word that is present is common, and the stored value is true for each entry.
  std::unordered_map<std::u16string, bool> common;
  if (options.Has("corpus") || options.Has("freq")) {
    std::unordered_map<std::u16string, uint32_t> counts;
    if (options.Has("corpus")) {
      const auto text = engine::ReadFileBytes(options.Get("corpus"));
      if (!text) return tool::Fail("cannot read corpus " + options.Get("corpus"));
      counts = levelgen::CountCorpusWords(*text, *rules);
    }
    // The list goes into the same map as the corpus counts, so with both options the ranking below
    // draws on the two together.
    if (options.Has("freq") && !levelgen::AddFrequencyList(options.Get("freq"), *rules, counts)) {
      return tool::Fail("cannot read frequency list " + options.Get("freq"));
    }
    std::vector<std::pair<uint32_t, std::u16string>> byCount;
    for (const auto& [word, count] : counts) byCount.emplace_back(count, word);
    // Higher counts come first and equal counts are ordered by word. Without that second rule the
    // cut at --top would depend on the hash map's order: with a top of 2 and b, c and d all at 5,
    // b and c are kept every time.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // The loop ends at whichever runs out first, so 3 words under the default of 10000 are all
    // taken.
    for (size_t i = 0; i < byCount.size() && i < static_cast<size_t>(top); ++i) common[byCount[i].second] = true;
  }
  std::cout << levelgen::FormatReport(code, levelgen::ReportBands(content, common));
  // The size printed is the number of words really kept, which can be lower than --top.
  if (!common.empty()) {
    std::cout << "common: share of board words among the " << common.size() << " most frequent word forms\n";
  }
  return 0;
}

// The usage text is kept by hand apart from the names given to ParseOptions, so a new option has
// to be added in both places.
const tool::Registration levelgenReg{
    "levelgen",
    "levelgen --lang CODE --words LIST[,LIST] [--bonus-words LIST[,LIST]] [--corpus TEXT] [--freq LIST] [--min-count N] [--blocklist FILE,...] "
    "[--accept LIST,...] [--themes FILE,...] [--not-words FILE,...] [--names LIST,...] [--english-words LIST --english-freq LIST] [--pinned PREFIX] "
    "[--texts FILE] [--count N] [--seed S] [--accepted-out FILE] --out ASSETS",
    "make the level, bonus-word and star-word files of a language", &RunLevelgen};
// The word list options stand inside the brackets of --lang because each of them describes a
// single language.
const tool::Registration validateReg{"validate",
                                     "validate ASSETS [--data DIR] [--lang CODE [--words LIST [--corpus TEXT] [--freq LIST] [--min-count N] "
                                     "[--names LIST] [--english-words LIST --english-freq LIST]] "
                                     "[--bonus-words LIST] [--blocklist FILE,...] [--accept LIST,...] [--themes FILE,...] [--not-words FILE,...]]",
                                     "check shipped content against every rule of a level", &RunValidate};
const tool::Registration reportReg{"content-report", "content-report ASSETS --lang CODE [--corpus TEXT] [--freq LIST] [--top N]",
                                   "show the difficulty curve of a language's levels", &RunContentReport};

}  // namespace
