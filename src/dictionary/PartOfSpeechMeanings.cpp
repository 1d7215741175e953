/*
 * Joins a word's grouped senses into one display string, cached in the object.
 */
#include "dictionary/PartOfSpeechMeanings.h"

namespace Quillet {

const std::string& PartOfSpeechMeanings::Description() {
  // Once text is cached, later changes to meaningItems no longer show here.
  if (!_description.empty()) return _description;
  std::string text;
  int n = 0;
  for (const PartOfSpeechMeaningItem& item : meaningItems) {
    for (const std::string& meaning : item.MeaningList) {
      ++n;
      text += std::to_string(n);
      text += ".(";
      text += item.PartOfSpeech;
      text += ") ";
      text += meaning;
      text += "\n\n";
    }
  }
  _description = std::move(text);
  return _description;
}

}  // namespace Quillet
