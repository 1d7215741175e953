#pragma once
// Command line of the game program.

#include <string>

#include "platform/headless/HeadlessRunner.h"

namespace app {

struct ProgramOptions {
  bool headless = false;
  bool demo = false;
  bool help = false;
  std::string scene;  // first scene to load; empty: the game's loading scene
  // The ad networks: "none", or a test network mode ("test", ...); empty: "test" in the window,
  // "none" headless (scripts ask for ads with --ads).
  std::string ads;
  headless::RunnerOptions runner;
};

// Parses argv; returns false with `error` set for an unknown flag or a bad value.
bool ParseProgramOptions(int argc, const char* const* argv, ProgramOptions& out, std::string& error);

const char* UsageText();

// The ad mode the run uses: the --ads value, or the default for a window / headless run.
std::string EffectiveAdsMode(const ProgramOptions& options);

}  // namespace app
