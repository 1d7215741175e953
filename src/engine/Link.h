#pragma once
// A named callback slot through which a part calls a part built above it (which it cannot name
// in the build). The program fills every slot in one place at start-up; a call to a required
// slot that nobody filled is a wiring fault, so it is reported (an error line, once per slot, and
// the unset-link handler, which tests turn into a failure) and answers a default value instead
// of being skipped without a word. Optional slots are seams with a documented fallback: their
// callers test them first, and calling one unset answers the default quietly.
//
//   struct ShellLinks { engine::Link<void()> switchToHomeScene{"ShellLinks.switchToHomeScene"}; };
//   ShellLinks::links().switchToHomeScene = [] { ... };   // the wiring
//   ShellLinks::links().switchToHomeScene();               // a caller
//
// Every slot is listed while it lives, so the wiring can be checked (MissingRequiredLinks) and
// tests can empty them all at once (ResetAllLinks).

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class LinkNeed { Required, Optional };

class LinkSlot {
 public:
  LinkSlot(const char* name, LinkNeed need);
  virtual ~LinkSlot();
  LinkSlot(const LinkSlot&) = delete;
  LinkSlot& operator=(const LinkSlot&) = delete;

  std::string_view Name() const { return name_; }
  bool Required() const { return need_ == LinkNeed::Required; }
  virtual bool IsSet() const = 0;
  // Fills the slot with a target that does nothing and answers the default value.
  virtual void Stub() = 0;
  void Reset() {
    Clear();
    reported_ = false;
  }

 protected:
  virtual void Clear() = 0;
  // A call found the slot empty.
  void ReportUnset() const;

 private:
  friend class LinkList;
  const char* name_;
  LinkNeed need_;
  mutable bool reported_ = false;
  LinkSlot* next_ = nullptr;
  LinkSlot* previous_ = nullptr;
};

template <typename Signature>
class Link;

template <typename R, typename... Args>
class Link<R(Args...)> final : public LinkSlot {
 public:
  using Function = std::function<R(Args...)>;

  explicit Link(const char* name, LinkNeed need = LinkNeed::Required) : LinkSlot(name, need) {}

  template <typename F, typename = std::enable_if_t<!std::is_base_of_v<LinkSlot, std::decay_t<F>> &&
                                                    std::is_constructible_v<Function, F>>>
  Link& operator=(F&& fn) {
    fn_ = Function(std::forward<F>(fn));
    return *this;
  }
  Link& operator=(std::nullptr_t) {
    fn_ = nullptr;
    return *this;
  }

  bool IsSet() const override { return static_cast<bool>(fn_); }
  void Stub() override {
    fn_ = [](Args...) -> R {
      if constexpr (!std::is_void_v<R>) return R{};
    };
  }
  explicit operator bool() const { return IsSet(); }

  R operator()(Args... args) const {
    if (fn_) return fn_(std::forward<Args>(args)...);
    if (Required()) ReportUnset();
    if constexpr (!std::is_void_v<R>) return R{};
  }

 protected:
  void Clear() override { fn_ = nullptr; }

 private:
  Function fn_;
};

// Names of the required slots that are empty now, in no particular order.
std::vector<std::string> MissingRequiredLinks();
// Logs an error line for each required slot that is empty; true when none is.
bool CheckRequiredLinks(std::string_view when);
// Empties every slot (tests start from nothing).
void ResetAllLinks();
// Stubs every empty slot whose name starts with `prefix` ("GameData."): for tests and tools that
// build a part without the parts above it, where each call should do nothing and answer 0,
// false or nullptr.
void StubEmptyLinks(std::string_view prefix);
// Called with the slot's name at every call of an empty required slot (after the error line of
// its first one). Tests install one that fails the test; nullptr removes it.
using UnsetLinkHandler = std::function<void(std::string_view name)>;
void SetUnsetLinkHandler(UnsetLinkHandler handler);

}  // namespace engine
