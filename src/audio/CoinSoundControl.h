#pragma once
// The overlapping coin sounds of a coin shower, on a fixed pool of players from the layout: a
// coin sound asked for while every player is busy is dropped, not queued.

#include <vector>

#include "engine/SingleInstance.h"

namespace Quillet {

class AudioPlayer;

class CoinSoundControl final : public engine::SingleInstance<CoinSoundControl> {
 public:
  // Players that carry the "coin" and "coindone" clips (set by the layout).
  std::vector<AudioPlayer*> coinAudio;
  std::vector<AudioPlayer*> coinDoneAudio;

  void PlayCoinSound(double delay);
  void PlayCoinAudio();
  void PlayCoinDoneSound(double delay);
  void PlayCoinDoneAudio();

 private:
  static void PlayFirstIdle(const std::vector<AudioPlayer*>& players);
};

}  // namespace Quillet
