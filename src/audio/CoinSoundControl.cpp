/*
 * Plays short coin sounds that may overlap, using two lists of players, one list per clip. Build
 * creates the players on child nodes, and Start later gives a clip to those that have none. Each
 * request, immediate or delayed, ends in PlayFirstIdle, which starts the first player that is not
 * busy.
 */
#include "audio/CoinSoundControl.h"

#include <string>

#include "audio/AudioPlayer.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"

namespace Quillet {

CoinSoundControl& CoinSoundControl::Build(engine::Node& parent, int players) {
  engine::Node& node = parent.AddChild("CoinSound");
  auto& control = node.AddComponent<CoinSoundControl>();
  // The lists are filled after the component is added, so Start has to run later than this loop to
  // find the players.
  for (int i = 0; i < players; ++i) {
    control.coinAudio.push_back(&node.AddChild("Coin" + std::to_string(i)).AddComponent<AudioPlayer>());
    control.coinDoneAudio.push_back(&node.AddChild("CoinDone" + std::to_string(i)).AddComponent<AudioPlayer>());
  }
  return control;
}

void CoinSoundControl::Start() {
  SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr) return;
  const auto give = [sound](const std::vector<AudioPlayer*>& players, std::string_view name) {
    for (AudioPlayer* player : players) {
      // A clip the player already carries is kept.
      if (player != nullptr && player->Clip() == nullptr) player->SetClip(sound->clipForName(std::string(name)));
    }
  };
  give(coinAudio, SoundKey::coin);
  give(coinDoneAudio, SoundKey::coindone);
}

void CoinSoundControl::PlayFirstIdle(const std::vector<AudioPlayer*>& players) {
  // The sound setting holds for coins too, whoever asks for one.
  if (!SoundManager::SoundOn()) return;
  for (AudioPlayer* player : players) {
    if (player != nullptr && !player->IsPlaying()) {
      player->Play();
      return;
    }
  }
}

void CoinSoundControl::PlayCoinSound(double delay) {
  // The setting is read here and again in PlayFirstIdle, so a sound switched off during the delay
  // stays silent.
  if (SoundManager::SoundOn()) After(delay, [this] { PlayCoinAudio(); });
}

void CoinSoundControl::PlayCoinAudio() { PlayFirstIdle(coinAudio); }

void CoinSoundControl::PlayCoinDoneSound(double delay) {
  if (SoundManager::SoundOn()) After(delay, [this] { PlayCoinDoneAudio(); });
}

void CoinSoundControl::PlayCoinDoneAudio() { PlayFirstIdle(coinDoneAudio); }

void CoinSoundControl::PlayCoinArrival() {
  // The two clips use separate lists, so a full coin list does not hold back the coin-done sound.
  PlayCoinAudio();
  PlayCoinDoneAudio();
}

}  // namespace Quillet
