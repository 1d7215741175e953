/*
 * Keeps settings in memory and mirrors each change to the page as a line of text. Reads are
 * answered from values_ alone; a write changes values_ first, then adds its line to pending_.
 * Flush hands over the pending lines in one call, at once outside a transaction or when the
 * outermost one ends. Starting up runs the other way: LoadLines parses the page's stored lines
 * into values_.
 */
#include "platform/web/WebStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

namespace web {
namespace {

// clang-format off
EM_JS(char*, verbosa_store_loaded, (), {
  return stringToNewUTF8Compat(Module.verbosaStore ? Module.verbosaStore.loadedLines() : "");
});
EM_JS(void, verbosa_store_commit, (const char* lines), {
  if (Module.verbosaStore) Module.verbosaStore.commit(UTF8ToString(lines));
});
EM_JS(char*, verbosa_store_problem, (), {
  return stringToNewUTF8Compat(Module.verbosaStore ? Module.verbosaStore.problem() : "the page has no lasting storage");
});
// clang-format on

std::string Taken(char* text) {
  // Copies the page script's heap string and frees it, so the pointer is dead afterwards; null
  // becomes an empty string.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      // Any other escaped character stands for itself, which is how a doubled backslash becomes
      // one.
      default: out += text[i];
    }
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    // Empty fields are kept: a stored empty string ends its line with a tab and still gives four
    // fields. The views point into the line, so they must not outlive it.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line = line.substr(tab + 1);
  }
}

}  // namespace

// Fills values_ directly instead of going through the setters, so loading sends nothing back to
// the page.
WebStore::WebStore() { LoadLines(Taken(verbosa_store_loaded()), values_); }

std::string WebStore::ChangeLine(const engine::SettingEntry& put) {
  // Escaping keeps tabs and line breaks in a key or text from splitting the line; numbers need
  // none.
  return "P\t" + std::string(engine::ToString(put.type)) + "\t" + engine::EscapeSettingText(put.key) + "\t" +
         (put.type == engine::SettingType::String ? engine::EscapeSettingText(put.value) : put.value) + "\n";
}

void WebStore::LoadLines(std::string_view lines, engine::MemorySettingsStore& into) {
  int skipped = 0;
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    if (line.empty()) continue;
    const auto fields = Fields(line);
    if (fields.size() != 4 || fields[0] != "P") {
      ++skipped;
      continue;
    }
    const std::string key = Unescape(fields[2]);
    // A copy, because strtol and strtof need a terminating zero that a view into the line does not
    // have.
    const std::string value(fields[3]);
    char* stop = nullptr;
    if (fields[1] == "int") {
      const long number = std::strtol(value.c_str(), &stop, 10);
      // Refuses a value without digits and one with anything after the number, such as "12x".
      if (stop == value.c_str() || *stop != '\0') {
        ++skipped;
        continue;
      }
      into.SetInt(key, static_cast<int>(number));
    } else if (fields[1] == "float") {
      const float number = std::strtof(value.c_str(), &stop);
      if (stop == value.c_str() || *stop != '\0') {
        ++skipped;
        continue;
      }
      into.SetFloat(key, number);
    } else if (fields[1] == "string") {
      into.SetString(key, Unescape(value));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) engine::Log::Error("[Store] " + std::to_string(skipped) + " stored entries could not be read");
}

void WebStore::SetInt(std::string_view key, int value) {
  values_.SetInt(key, value);
  Changed(ChangeLine({std::string(key), engine::SettingType::Int, std::to_string(value)}));
}

void WebStore::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
  Changed(ChangeLine({std::string(key), engine::SettingType::Float, engine::FormatSettingFloat(value)}));
}

void WebStore::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
  Changed(ChangeLine({std::string(key), engine::SettingType::String, std::string(value)}));
}

void WebStore::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  Changed("D\t" + engine::EscapeSettingText(key) + "\n");
}

void WebStore::DeleteAll() {
  values_.DeleteAll();
  pending_.clear();  // what was not committed yet goes too
  // Inside a transaction the clear waits in pending_, and later writes follow it there, so the
  // page applies them in that order.
  Changed("C\n");
}

std::string WebStore::SaveProblem() const { return Taken(verbosa_store_problem()); }

void WebStore::CommitTransaction() {
  // A commit without a matching begin does nothing, and the depth stays at zero. With two nested
  // transactions the first commit only lowers it from 2 to 1; the second flushes.
  if (depth_ > 0 && --depth_ == 0) Flush();
}

void WebStore::Changed(std::string line) {
  pending_ += line;
  if (depth_ == 0) Flush();
}

void WebStore::Flush() {
  if (pending_.empty()) return;
  // The call returns nothing, so trouble with storing shows only through SaveProblem.
  verbosa_store_commit(pending_.c_str());
  pending_.clear();
}

}  // namespace web
