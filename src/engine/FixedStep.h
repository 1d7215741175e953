#pragma once
// A front end's game clock (the window's, the web page's): real time is added up and the game
// steps in fixed 1/60 s steps, as the headless runner does, so a window session and a script of
// the same input see the same frames. A late frame runs the steps it owes, at most kMaxSteps at once; time beyond that is
// dropped (the game slows down rather than racing to catch up).

namespace engine {

class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxSteps = 5;

  // Adds `seconds` of real time and answers how many steps are due now.
  int Advance(double seconds) {
    if (seconds > 0.0) owed_ += seconds;
    // A hair of slack, so 1/60 s measured as 0.0166666 still makes one step.
    int steps = 0;
    while (owed_ >= kStep - kSlack && steps < kMaxSteps) {
      owed_ -= kStep;
      ++steps;
    }
    if (steps == kMaxSteps && owed_ > kStep) owed_ = 0.0;
    if (owed_ < 0.0) owed_ = 0.0;
    return steps;
  }
  // Forgets the time owed (after a pause, nothing is made up).
  void Reset() { owed_ = 0.0; }
  double Owed() const { return owed_; }

 private:
  static constexpr double kSlack = 1e-6;
  double owed_ = 0.0;
};

}  // namespace engine
