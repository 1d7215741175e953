/*
 * Passes the sound name on as an owned string while a manager exists.
 */
#include "input/WordSounds.h"

#include "audio/SoundManager.h"

namespace Quillet {

void PlayWordSound(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioEffect(std::string(name));
}

}  // namespace Quillet
