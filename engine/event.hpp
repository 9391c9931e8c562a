// Multicast events: handlers run in registration order; a handler added twice runs twice.
// A handler may be tied to an owner's lifetime and is then skipped (and dropped) once the owner is gone.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) { return AddImpl(std::move(handler), {}, false); }
  // The handler never runs after `owner` has expired.
  Id Add(Handler handler, std::weak_ptr<const void> owner) { return AddImpl(std::move(handler), std::move(owner), true); }
  void Remove(Id id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
  }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // Runs the handlers registered at the moment of the call.
  void Invoke(Args... args) {
    std::vector<Entry> snapshot = entries_;
    bool expired = false;
    for (const Entry& e : snapshot) {
      if (e.owned && e.owner.expired()) {
        expired = true;
        continue;
      }
      e.handler(args...);
    }
    if (expired) {
      entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return e.owned && e.owner.expired(); }),
                     entries_.end());
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  Id AddImpl(Handler h, std::weak_ptr<const void> owner, bool owned) {
    entries_.push_back(Entry{++next_id_, std::move(h), std::move(owner), owned});
    return next_id_;
  }
  std::vector<Entry> entries_;
  Id next_id_ = 0;
};

}  // namespace engine
