/*
 * Keeps live slots in a mutex-guarded list that they join on construction and leave on
 * destruction, and runs the wiring checks, resets and stubs as walks over it. The handler for
 * calls to unset slots sits under a separate mutex.
 */
#include "engine/Link.h"

#include <algorithm>
#include <mutex>

#include "engine/Log.h"

namespace engine {

// The live slots, as an intrusive list: slots are members of class-wide registries that may be
// made during static initialisation, so the list must need no construction itself.
class LinkList {
 public:
  static void Add(LinkSlot& slot) {
    std::lock_guard lock(mutex_);
    slot.next_ = head_;
    if (head_ != nullptr) head_->previous_ = &slot;
    head_ = &slot;
  }
  static void Remove(LinkSlot& slot) {
    std::lock_guard lock(mutex_);
    if (slot.previous_ != nullptr) slot.previous_->next_ = slot.next_;
    else if (head_ == &slot) head_ = slot.next_;
    if (slot.next_ != nullptr) slot.next_->previous_ = slot.previous_;
    slot.next_ = slot.previous_ = nullptr;
  }
  template <typename Fn>
  static void ForEach(Fn fn) {
    // The lock is held through the whole walk and is not recursive, so fn must not create or
    // destroy a slot.
    std::lock_guard lock(mutex_);
    for (LinkSlot* slot = head_; slot != nullptr; slot = slot->next_) fn(*slot);
  }

 private:
  static inline constinit LinkSlot* head_ = nullptr;
  static inline constinit std::mutex mutex_{};
};

namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}
UnsetLinkHandler& Handler() {
  static UnsetLinkHandler handler;
  return handler;
}

}  // namespace

// Only the name pointer is stored, so the text must outlive the slot.
LinkSlot::LinkSlot(const char* name, LinkNeed need) : name_(name), need_(need) { LinkList::Add(*this); }

LinkSlot::~LinkSlot() { LinkList::Remove(*this); }

void LinkSlot::ReportUnset() const {
  if (!reported_) {
    reported_ = true;
    Log::Error("Link " + std::string(name_) + " is not set; the call does nothing");
  }
  // Copied out so the handler runs unlocked and may itself call SetUnsetLinkHandler.
  UnsetLinkHandler handler;
  {
    std::lock_guard lock(HandlerMutex());
    handler = Handler();
  }
  if (handler) handler(name_);
}

std::vector<std::string> MissingRequiredLinks() {
  std::vector<std::string> missing;
  LinkList::ForEach([&missing](const LinkSlot& slot) {
    if (slot.Required() && !slot.IsSet()) missing.emplace_back(slot.Name());
  });
  // The list runs newest first, so sorting makes the result independent of construction order.
  std::sort(missing.begin(), missing.end());
  return missing;
}

bool CheckRequiredLinks(std::string_view when) {
  const std::vector<std::string> missing = MissingRequiredLinks();
  for (const std::string& name : missing) Log::Error("Link " + name + " is not set " + std::string(when));
  return missing.empty();
}

void ResetAllLinks() {
  LinkList::ForEach([](LinkSlot& slot) { slot.Reset(); });
}

void StubEmptyLinks(std::string_view prefix) {
  LinkList::ForEach([prefix](LinkSlot& slot) {
    // substr clamps to the name's length, so a name shorter than the prefix just fails to match.
    // An optional slot stubbed here answers true from IsSet() afterwards.
    if (!slot.IsSet() && slot.Name().substr(0, prefix.size()) == prefix) slot.Stub();
  });
}

void SetUnsetLinkHandler(UnsetLinkHandler handler) {
  std::lock_guard lock(HandlerMutex());
  Handler() = std::move(handler);
}

}  // namespace engine
