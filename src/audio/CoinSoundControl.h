#pragma once
// The overlapping coin sounds of a coin shower, on a fixed pool of players from the layout: a
// coin sound asked for while every player is busy is dropped, not queued.

#include <vector>

#include "engine/Node.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class AudioPlayer;

class CoinSoundControl final : public engine::SingleInstance<CoinSoundControl> {
 public:
  // Players that carry the "coin" and "coindone" clips (set by the layout).
  std::vector<AudioPlayer*> coinAudio;
  std::vector<AudioPlayer*> coinDoneAudio;

  // The main scene's pool: a "CoinSound" node under `parent` with `players` players of each
  // clip, their clips given when the sound manager is there. A shower flies up to ten coins
  // within 0.2 s and each is heard as it lands, so the pool holds one player per coin.
  static CoinSoundControl& Build(engine::Node& parent, int players = kPlayers);
  static constexpr int kPlayers = 10;

  void PlayCoinSound(double delay);
  void PlayCoinAudio();
  void PlayCoinDoneSound(double delay);
  void PlayCoinDoneAudio();
  // A flying coin lands on the balance: its coin sound and its coin-done sound, together, so the
  // ear hears the coins arrive rather than leave.
  void PlayCoinArrival();

 protected:
  void Start() override;

 private:
  static void PlayFirstIdle(const std::vector<AudioPlayer*>& players);
};

}  // namespace Quillet
