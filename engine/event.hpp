// Multicast events: handlers run in registration order; a handler added twice runs twice.
// A handler may be tied to an owner's lifetime and is then skipped (and dropped) once the owner is gone.
// Raising an event allocates nothing: a handler added while the event runs waits for the next time, and
// one removed while it runs (before its turn) does not run.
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

  Event() = default;
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }

  Id Add(Handler handler) { return AddImpl(std::move(handler), {}, false); }
  // The handler never runs after `owner` has expired.
  Id Add(Handler handler, std::weak_ptr<const void> owner) { return AddImpl(std::move(handler), std::move(owner), true); }
  void Remove(Id id) {
    for (auto& e : entries_)
      if (e->id == id) e->removed = true;
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    Compact();
  }
  std::size_t size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
  }

  // Runs the handlers registered at the moment of the call.
  void Invoke(Args... args) {
    ++running_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];  // entries never move while the event runs
      if (e.removed) continue;
      if (e.owned && e.owner.expired()) {
        e.removed = true;
        continue;
      }
      e.handler(args...);
    }
    --running_;
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    std::weak_ptr<const void> owner;
    bool owned;
    bool removed = false;
  };
  Id AddImpl(Handler h, std::weak_ptr<const void> owner, bool owned) {
    entries_.push_back(std::make_unique<Entry>(Entry{++next_id_, std::move(h), std::move(owner), owned}));
    return next_id_;
  }
  void CopyFrom(const Event& other) {
    for (const auto& e : other.entries_)
      if (!e->removed) entries_.push_back(std::make_unique<Entry>(*e));
    next_id_ = std::max(next_id_, other.next_id_);
  }
  // Removed entries leave once no raise of this event is running.
  void Compact() {
    if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->removed; });
  }
  std::vector<std::unique_ptr<Entry>> entries_;
  Id next_id_ = 0;
  int running_ = 0;
};

}  // namespace engine
