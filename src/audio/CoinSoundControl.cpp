#include "audio/CoinSoundControl.h"

#include "audio/AudioPlayer.h"
#include "audio/SoundManager.h"

namespace Quillet {

void CoinSoundControl::PlayFirstIdle(const std::vector<AudioPlayer*>& players) {
  for (AudioPlayer* player : players) {
    if (player != nullptr && !player->IsPlaying()) {
      player->Play();
      return;
    }
  }
}

void CoinSoundControl::PlayCoinSound(double delay) {
  if (SoundManager::SoundOn()) After(delay, [this] { PlayCoinAudio(); });
}

void CoinSoundControl::PlayCoinAudio() { PlayFirstIdle(coinAudio); }

void CoinSoundControl::PlayCoinDoneSound(double delay) {
  if (SoundManager::SoundOn()) After(delay, [this] { PlayCoinDoneAudio(); });
}

void CoinSoundControl::PlayCoinDoneAudio() { PlayFirstIdle(coinDoneAudio); }

}  // namespace Quillet
