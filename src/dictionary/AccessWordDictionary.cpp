/*
 * Passes each enable on to the single WordDictionary, whose fetch replaces its found list; without
 * an instance nothing is reloaded.
 */
#include "dictionary/AccessWordDictionary.h"

#include "dictionary/WordDictionary.h"
#include "engine/Log.h"

namespace Quillet {

void AccessWordDictionary::OnEnable() {
  WordDictionary* dictionary = WordDictionary::Instance();
  if (dictionary == nullptr) {
    engine::Log::Error("AccessWordDictionary: no word dictionary to reload the found bonus words into");
    return;
  }
  dictionary->FetchLastRecordBonusWord();
}

}  // namespace Quillet
