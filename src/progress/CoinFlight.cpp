/*
 * Turns a reward into coins that fly along a curve to a balance display. CoinShower::Play makes
 * the coins, gives each one a path and a fade as tween sequences, and hangs a FlyingCoin on it
 * whose onLand raises onCoinArrived. The end of the path calls Land(true), while hiding or
 * covering the coin calls Land(false); whichever comes first sets landed_, so an arrival is raised
 * once per coin. Live coins share one static list and one cover pointer, which SetCover uses to
 * find those to cut short.
 */
#include "progress/CoinFlight.h"

#include <algorithm>
#include <cmath>

#include "audio/CoinSoundControl.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Prefabs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "uikit/GUIBezierPathTool.h"

namespace Quillet {

namespace {

void BuildCoin(engine::Node& root) {
  root.Transform().sizeDelta = {80, 80};
  engine::Image& image = root.AddImage();
  image.sprite = "ui/coin";
  image.color.a = 0.5f;
  image.raycastTarget = false;  // a coin in flight never takes a touch
}

void PlayCoinArrivalSound() {
  if (CoinSoundControl* sound = CoinSoundControl::Instance()) sound->PlayCoinArrival();
}

Vector3 WorldOf(const engine::Node& node) { return Vector3(node.WorldPosition()); }

}  // namespace

// Play() calls this before each shower, so the check makes repeated calls change nothing.
void CoinFlight::RegisterCoinPrefab(engine::Prefabs& prefabs) {
  if (!prefabs.Has(kCoinPrefab)) prefabs.Register(std::string(kCoinPrefab), BuildCoin);
}

static_assert(CoinSoundControl::kPlayers >= CoinFlight::kMaxShowerCoins, "every coin of a shower is heard");

int CoinFlight::CoinsFor(float paid) {
  // Written as a negated comparison so that NaN also gives no coins.
  if (!(paid > 0.0f)) return 0;
  const float pieces = std::ceil(paid / kCoinsPerShowerCoin);
  // The limit is compared as a float before the cast, so a huge amount cannot overflow the int. 12
  // paid gives ceil(2.4) = 3 coins.
  return pieces >= static_cast<float>(kMaxShowerCoins) ? kMaxShowerCoins : std::max(1, static_cast<int>(pieces));
}

std::array<Vector3, 3> CoinFlight::ShowerControlPoints(Vector3 from, Vector3 to) {
  const Vector3 centre = (from + to) / 2.0f;
  const Vector3 low{std::min(from.x, to.x), std::min(from.y, to.y), 0.0f};
  // The curve bends towards the lower left whichever way the coin flies: from (0, 0) to (100,
  // -200), centre is (50, -100) and low is (0, -200), so middle is (30, -140).
  const Vector3 middle{low.x + 0.6f * (centre.x - low.x), low.y + 0.6f * (centre.y - low.y),
                       from.z + 0.3f * (to.z - from.z)};
  return {from, middle, to};
}

std::array<Vector3, 3> CoinFlight::RaisedControlPoints(Vector3 from, Vector3 to) {
  Vector3 middle = (from + to) / 2.0f;
  // From (0, 0) to (300, 400) the distance is 500, so the midpoint (150, 200) rises to (150, 450).
  middle.y += Vector3::Distance(from, to) / 2.0f;
  return {from, middle, to};
}

std::vector<Vector3> CoinFlight::Path(const std::array<Vector3, 3>& controlPoints, int segments) {
  return GUIBezierPathTool::bezierPathForPoints(controlPoints, segments);
}

engine::Sequence CoinFlight::FollowPath(engine::Node& node, const std::vector<Vector3>& points, double delay,
                                        double pointSeconds, std::function<void()> onArrive) {
  engine::Sequence sequence = node.GetScene().GetTweens().NewSequence(&node);
  if (delay > 0.0) sequence.AppendInterval(delay);
  for (const Vector3& point : points) sequence.Append(engine::TweenPosition(node, point.xy(), pointSeconds));
  // Runs after the last move, or right after the delay when there are no points. The sequence is
  // returned so that a caller can append steps after the arrival, as Play does with its linger.
  if (onArrive) sequence.AppendCallback(std::move(onArrive));
  return sequence;
}

engine::Sequence CoinFlight::FadeInOut(engine::Node& node, double delay, double fadeIn, double fadeOut) {
  engine::Sequence sequence = node.GetScene().GetTweens().NewSequence(&node);
  if (delay > 0.0) sequence.AppendInterval(delay);
  sequence.Append(engine::TweenImageAlpha(node, 1.0f, fadeIn));
  sequence.Append(engine::TweenImageAlpha(node, 0.0f, fadeOut));
  return sequence;
}

// --- a coin in flight -----------------------------------------------------------------------

std::vector<FlyingCoin*>& FlyingCoin::Live() {
  static std::vector<FlyingCoin*> live;
  return live;
}

void FlyingCoin::Awake() { Live().push_back(this); }

void FlyingCoin::OnDestroy() {
  std::vector<FlyingCoin*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void FlyingCoin::OnDisable() {
  // Hidden with its screen or popup: it lands now rather than fly on unseen (and land later
  // wherever the player is by then).
  if (!landed_ && !GetNode().IsDestroying()) Land(false);
}

void FlyingCoin::Land(bool seen) {
  if (landed_) return;
  // Set before anything else, so that an OnDisable caused by the Destroy below, or a second call
  // from onLand, does nothing.
  landed_ = true;
  if (!seen) {
    // Stops the path's sequence too, so its callback cannot land this coin later. A seen coin
    // keeps its sequence, which destroys it after the linger.
    GetScene().GetTweens().KillTarget(&GetNode());
    GetNode().Destroy();
  }
  if (onLand) onLand(seen);
}

void FlyingCoin::SetCover(const engine::Node* top) {
  cover_ = top;
  if (top == nullptr) return;
  const std::vector<FlyingCoin*> live = Live();  // landing changes the list
  for (FlyingCoin* coin : live) {
    if (!coin->landed_ && Covered(coin->GetNode())) coin->Land(false);
  }
}

// A node is clear of the cover when it is the cover itself or lies anywhere below it. The cover is
// only compared by address, and with no cover nothing is covered.
bool FlyingCoin::Covered(const engine::Node& node) {
  if (cover_ == nullptr) return false;
  for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (at == cover_) return false;
  }
  return true;
}

bool FlyingCoin::CanBeSeenUnder(const engine::Node& parent) { return parent.ActiveInHierarchy() && !Covered(parent); }

// --- the shower ----------------------------------------------------------------------------

std::vector<engine::Node*> CoinShower::Play() const {
  CoinFlight::RegisterCoinPrefab(engine::Prefabs::Shared());
  return Play(engine::Random::Global(), engine::Prefabs::Shared());
}

std::vector<engine::Node*> CoinShower::Play(engine::Random& random, const engine::Prefabs& prefabs) const {
  std::vector<engine::Node*> made;
  if (parent == nullptr || generatePlace == nullptr || target == nullptr) return made;
  if (!FlyingCoin::CanBeSeenUnder(*parent)) return made;
  const float width = generatePlace->Width();
  const engine::Vec2 place = generatePlace->Transform().anchoredPosition;
  const Vector3 destination = WorldOf(*target);
  for (int i = 0; i < coins; ++i) {
    engine::Node* coin = prefabs.Instantiate(coinPrefab, *parent);
    if (coin == nullptr) return made;
    coin->SetLocalPosition({0, 0});
    coin->Transform().localScale = engine::Vec2{1, 1} * random.Range(minScale, maxScale);
    // The width serves both axes, so the coins start in a square: a 220-wide place scatters them
    // up to 110 each way.
    const float dx = random.Range(-width / 2.0f, width / 2.0f);
    const float dy = random.Range(-width / 2.0f, width / 2.0f);
    coin->Transform().anchoredPosition = place + engine::Vec2{dx, dy};
    coin->SetActive(true);

    // Needs the anchored position set above, because the path starts from the coin's world
    // position at this moment.
    const std::vector<Vector3> path =
        CoinFlight::Path(CoinFlight::ShowerControlPoints(WorldOf(*coin), destination), 5);
    const double delay = static_cast<double>(i) * CoinFlight::kCoinInterval;
    const double pointSeconds = path.empty() ? 0.0 : flightSeconds / static_cast<double>(path.size());
    const double linger = arriveLinger;
    // Copied so that the callback holds no reference to this CoinShower, which may be gone when
    // the coin lands.
    const engine::Node* goal = target;
    FlyingCoin& flying = coin->AddComponent<FlyingCoin>();
    flying.onLand = [goal](bool seen) {
      if (seen) PlayCoinArrivalSound();
      // Raised for an unseen coin as well, so the display's count still reaches the number
      // launched.
      CoinFlight::onCoinArrived.Raise(goal);
    };
    engine::Sequence flight =
        CoinFlight::FollowPath(*coin, path, delay, pointSeconds, [&flying] { flying.Land(true); });
    flight.AppendInterval(linger).AppendCallback([coin] { coin->Destroy(); });
    // Takes the same delay as the path; with the default times, 0.4 + 0.1 fills the 0.5 second
    // flight and the coin fades out as it arrives.
    CoinFlight::FadeInOut(*coin, delay, fadeIn, fadeOut);
    if (endScale > 0.0f) engine::TweenScale(*coin, endScale, flightSeconds).SetDelay(delay);
    made.push_back(coin);
  }
  if (!made.empty()) {
    // The last coin's start delay plus its flight: five coins at the default speed give 4 * 0.02 +
    // 0.5 = 0.58 seconds from now.
    const double last = static_cast<double>(made.size() - 1) * CoinFlight::kCoinInterval + flightSeconds;
    CoinFlight::onCoinsLaunched.Raise(target, static_cast<int>(made.size()), made.front()->GetScene().Now() + last);
  }
  return made;
}

}  // namespace Quillet
