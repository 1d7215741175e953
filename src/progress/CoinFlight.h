#pragma once
// The curved flights of the reward screens: coins that rise from a place and fly into the coin
// balance, and any label that follows a path. A flight is a tween sequence on the flying node, so
// it ends with that node; the coins destroy themselves when they arrive.
//
// The balance never waits for the coins: callers credit at once; only the balance label follows
// the coins as they land (onCoinsLaunched, onCoinArrived). Only the bonus payout credits when its
// last coin lands; it announces its amount (onPayoutAnnounced) so that the label still counts it
// in coin by coin.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "uikit/Vector3.h"

namespace engine {
class Node;
class Prefabs;
class Random;
}  // namespace engine

namespace Quillet {

class CoinFlight {
 public:
  static constexpr std::string_view kCoinPrefab = "CompleteLevel/Prefabs/coinPrefab";
  // Gap between two coins' starts (and so between their arrivals and their sounds).
  static constexpr double kCoinInterval = 0.02;
  // A shower flies one coin for every kCoinsPerShowerCoin paid (a part rounded up), at most
  // kMaxShowerCoins, and none for nothing: a 25-coin video sends five, a 50-coin chapter ten.
  static constexpr float kCoinsPerShowerCoin = 5.0f;
  static constexpr int kMaxShowerCoins = 10;
  static int CoinsFor(float paid);

  // Registers the coin template ("ui/coin", 80 x 80, half transparent until it flies) in the
  // registry unless the path has a builder already.
  static void RegisterCoinPrefab(engine::Prefabs& prefabs);

  // The shower's middle control point: x and y = m + 0.6 (c - m), with c the midpoint and m the
  // component-wise minimum of the ends; z = z0 + 0.3 (z2 - z0).
  static std::array<Vector3, 3> ShowerControlPoints(Vector3 from, Vector3 to);
  // The bonus payout's: the midpoint raised in y by half the distance between the ends.
  static std::array<Vector3, 3> RaisedControlPoints(Vector3 from, Vector3 to);
  // The curve through three control points, `segments` points a span (the start excluded).
  static std::vector<Vector3> Path(const std::array<Vector3, 3>& controlPoints, int segments);

  // After `delay`, moves `node` (world position) through the points, `pointSeconds` a move, then
  // runs `onArrive`. The sequence's target is the node.
  static engine::Sequence FollowPath(engine::Node& node, const std::vector<Vector3>& points, double delay,
                                     double pointSeconds, std::function<void()> onArrive);
  // Image alpha to 1 over `fadeIn`, then to 0 over `fadeOut`, after `delay`.
  static engine::Sequence FadeInOut(engine::Node& node, double delay, double fadeIn, double fadeOut);

  // Coins on their way to a balance display, so that it can count up as they arrive rather than
  // before they leave: a shower announces its target, its coins and the engine time its last
  // one lands; each arrival names its target (compared, never followed: it may be gone).
  static inline engine::Event<const engine::Node*, int, double> onCoinsLaunched;
  static inline engine::Event<const engine::Node*> onCoinArrived;
  // Raised just after a launch whose coins are credited only when the last one lands (the bonus
  // payout): the display counts that many coins in as they arrive, so the credit at the end
  // brings no jump.
  static inline engine::Event<const engine::Node*, float> onPayoutAnnounced;
};

// One coin on its way to a balance display. It lands once: at the end of its path, seen and
// heard, or at once and unseen when it can no longer be seen on its way (its screen or popup
// goes, or a popup or page is laid over it). Either way what it brings is counted in then, and
// no coin goes on flying where the player cannot see it.
class FlyingCoin final : public engine::Component {
 public:
  // Runs once, when the coin lands; `seen` is false for a coin cut short.
  std::function<void(bool seen)> onLand;

  // The end of its path (seen), or cut short (unseen: its tweens stop and it goes at once).
  void Land(bool seen);
  bool Landed() const { return landed_; }

  // The popup or page now over the screens (nullptr when none): coins outside it are covered.
  // The interface controller keeps it; covering a coin in flight lands it.
  static void SetCover(const engine::Node* top);
  static bool Covered(const engine::Node& node);
  // Coins made under `parent` now would be seen on their way.
  static bool CanBeSeenUnder(const engine::Node& parent);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static std::vector<FlyingCoin*>& Live();
  static inline const engine::Node* cover_ = nullptr;
  bool landed_ = false;
};

// Five coins that rise around a place and fly into the balance display, each a little after the
// one before; the coin and coin-done sounds play as each one lands.
struct CoinShower {
  engine::Node* parent = nullptr;         // the coins are made under it
  engine::Node* generatePlace = nullptr;  // they rise around its anchored position
  engine::Node* target = nullptr;         // they fly to its position
  std::string coinPrefab{CoinFlight::kCoinPrefab};
  int coins = 5;
  float minScale = 0.7692308f;
  float maxScale = 0.7769231f;
  double flightSeconds = 0.5;  // the whole path; each point takes flightSeconds / points
  double fadeIn = 0.4;
  double fadeOut = 0.1;
  float endScale = 0.0f;       // > 0: also scale to it over flightSeconds
  double arriveLinger = 0.1;   // a coin is destroyed this long after it arrives

  // Nothing (and no coin) when parent, place or target is missing, the template is unknown or
  // the coins could not be seen (a hidden or covered parent). Returns the coins made.
  std::vector<engine::Node*> Play(engine::Random& random, const engine::Prefabs& prefabs) const;
  std::vector<engine::Node*> Play() const;
};

}  // namespace Quillet
