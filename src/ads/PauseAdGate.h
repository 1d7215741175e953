#pragma once
// The ad side of the game coming back from the background, for the application controller to
// own and call on every return to the foreground:
//   - a return caused by the game itself (an ad it opened, a store page, the support mail) shows
//     no pause interstitial and only clears `applicationPauseByAd`;
//   - the first return of the run shows none either (`pauseCnt` is still 0);
//   - otherwise the ad policy offers the resume interstitial behind its cover;
//   - in every case the return is counted and the banner is put back at the bottom.
// Cancelling the reminders on return stays with the application controller.

namespace Quillet {

class PauseAdGate {
 public:
  // Set just before the game itself leaves (an ad, a store page, the support mail).
  bool applicationPauseByAd = false;
  // Returns to the foreground seen in this run.
  int pauseCnt = 0;

  void OnReturnToForeground();
};

}  // namespace Quillet
