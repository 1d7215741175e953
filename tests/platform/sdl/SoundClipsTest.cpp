// Every packaged sound, decoded the way the game decodes it, judged by measures that stand in for
// an ear: no clipping, no offset from silence, no click where a clip starts, ends or loops, and
// enough music that its loops are not noticed.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace {

constexpr double kPeakLimit = 0.98;       // of full scale: headroom left by the mastering
constexpr double kOffsetLimit = 0.005;    // mean of the samples, of full scale
constexpr double kEdgeLimit = 0.02;       // a one-shot starts and ends this close to silence
constexpr double kSeamMargin = 1.1;       // the loop's step against the clip's own large steps
constexpr double kLevelWindow = 0.25;     // seconds compared at the two ends of a loop
constexpr double kLevelRatioLimit = 1.41;  // 3 dB
constexpr double kMusicSeconds = 180.0;   // music in all, so the loops are not noticed
constexpr double kTrackSeconds = 45.0;    // the shortest loop

struct Clip {
  std::vector<double> samples;  // one channel, -1..1
  int rate = 0;
  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

double Peak(const Clip& clip) {
  double peak = 0;
  for (double s : clip.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Offset(const Clip& clip) {
  if (clip.samples.empty()) return 0;
  return std::accumulate(clip.samples.begin(), clip.samples.end(), 0.0) / static_cast<double>(clip.samples.size());
}

// The sample step that 99 steps in a hundred stay under.
double TypicalLargeStep(const Clip& clip) {
  std::vector<double> steps;
  for (size_t i = 1; i < clip.samples.size(); ++i) steps.push_back(std::fabs(clip.samples[i] - clip.samples[i - 1]));
  if (steps.empty()) return 0;
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

// The step from the last sample back to the first, as a loop plays it.
double SeamStep(const Clip& clip) {
  return clip.samples.empty() ? 0 : std::fabs(clip.samples.front() - clip.samples.back());
}

double Rms(const Clip& clip, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < clip.samples.size(); ++i) sum += clip.samples[i] * clip.samples[i];
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// Loudness at the end against the start: 1 when they match.
double EndsLevelRatio(const Clip& clip) {
  const size_t window = std::min(clip.samples.size() / 2, static_cast<size_t>(kLevelWindow * clip.rate));
  const double head = Rms(clip, 0, window);
  const double tail = Rms(clip, clip.samples.size() - window, window);
  if (head <= 0 || tail <= 0) return head == tail ? 1.0 : 1e9;
  return std::max(head, tail) / std::min(head, tail);
}

// What is wrong with a clip to the ear ("" when nothing).
std::string Faults(const Clip& clip, bool loops) {
  std::string faults;
  if (clip.samples.empty()) return "no samples";
  if (Peak(clip) >= kPeakLimit) faults += " clips (peak " + std::to_string(Peak(clip)) + ")";
  if (std::fabs(Offset(clip)) >= kOffsetLimit) faults += " offset from silence (" + std::to_string(Offset(clip)) + ")";
  if (loops) {
    if (SeamStep(clip) > kSeamMargin * TypicalLargeStep(clip)) {
      faults += " clicks at the loop (" + std::to_string(SeamStep(clip)) + " against " +
                std::to_string(TypicalLargeStep(clip)) + ")";
    }
    if (EndsLevelRatio(clip) > kLevelRatioLimit) faults += " ends louder or softer than it starts";
  } else {
    if (std::fabs(clip.samples.front()) > kEdgeLimit) faults += " clicks as it starts";
    if (std::fabs(clip.samples.back()) > kEdgeLimit) faults += " clicks as it ends";
  }
  return faults;
}

Clip Tone(double seconds, double amplitude, double hz = 440, int rate = 22050) {
  Clip clip;
  clip.rate = rate;
  const auto n = static_cast<size_t>(seconds * rate);
  for (size_t i = 0; i < n; ++i) clip.samples.push_back(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
  return clip;
}

// Fades in and out over `edge` seconds.
Clip Faded(Clip clip, double edge = 0.01) {
  const auto n = static_cast<size_t>(edge * clip.rate);
  for (size_t i = 0; i < n && i < clip.samples.size(); ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(n);
    clip.samples[i] *= k;
    clip.samples[clip.samples.size() - 1 - i] *= k;
  }
  return clip;
}

TEST(SoundMeasures, NameTheFaultsAnEarWouldHear) {
  struct Case {
    const char* what;
    Clip clip;
    bool loops;
    const char* fault;  // part of the faults found; "" for none
  };
  Clip offset = Faded(Tone(0.5, 0.5));
  for (double& s : offset.samples) s += 0.05;
  offset.samples.front() = offset.samples.back() = 0;
  Clip cut = Tone(0.5, 0.5);  // stops mid-wave
  cut.samples.resize(cut.samples.size() - 7);
  Clip swell = Tone(1.0, 0.5, 441);  // a whole number of cycles: the seam itself is smooth
  for (size_t i = 0; i < swell.samples.size(); ++i) swell.samples[i] *= 0.2 + 0.8 * static_cast<double>(i) / swell.samples.size();
  const Case cases[] = {
      {"a clean one-shot", Faded(Tone(0.5, 0.7)), false, ""},
      {"a clean loop: whole cycles", Tone(1.0, 0.7, 441), true, ""},
      {"at full scale", Faded(Tone(0.5, 1.0)), false, "clips"},
      {"lifted off silence", offset, false, "offset"},
      {"starting mid-wave", Tone(0.5, 0.5, 440.0) /* sin starts at 0, ends off it */, false, "clicks as it ends"},
      {"a loop cut mid-wave", cut, true, "clicks at the loop"},
      {"a loop that swells", swell, true, "louder or softer"},
  };
  for (const Case& c : cases) {
    const std::string faults = Faults(c.clip, c.loops);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(faults, "") << c.what;
    } else {
      EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ": " << faults;
    }
  }
}

class SoundClipsTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The game's decoder, at the format the mixer opens: channel 0 of its samples.
Clip Decode(const std::string& path) {
  Clip clip;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) return clip;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return clip;
  const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
  const size_t frames = chunk->alen / sizeof(Sint16) / static_cast<size_t>(channels);
  clip.rate = rate;
  clip.samples.reserve(frames);
  for (size_t i = 0; i < frames; ++i) clip.samples.push_back(samples[i * static_cast<size_t>(channels)] / 32768.0);
  Mix_FreeChunk(chunk);
  return clip;
}

TEST_F(SoundClipsTest, EveryPackagedSoundSoundsClean) {
  sdl::MixerAudioBackend audio;  // opens the mixer as the game does
  ASSERT_TRUE(audio.Open());
  const std::filesystem::path folder = std::filesystem::path(VERBOSA_SOURCE_DIR) / "assets" / "AudioClip";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  double music = 0;
  int tracks = 0;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    const bool loops = name.rfind("bgm", 0) == 0;  // the music loops; everything else plays once
    const Clip clip = Decode(file.string());
    EXPECT_EQ(Faults(clip, loops), "") << name;
    if (loops) {
      EXPECT_GE(clip.Seconds(), kTrackSeconds) << name;
      music += clip.Seconds();
      ++tracks;
    }
  }
  EXPECT_GE(tracks, 1);
  EXPECT_GE(music, kMusicSeconds) << "seconds of music in " << tracks << " tracks";
}

}  // namespace
