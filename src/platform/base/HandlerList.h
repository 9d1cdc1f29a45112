// The ordered handler list behind Event and Hook: subscription returns a token, subscribe and
// unsubscribe are thread-safe, and firing walks a snapshot so handlers may change the list meanwhile.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

using SubscriptionToken = uint64_t;  // 0 is never handed out

// A handler removed during a firing is not called later in that firing; one added during a firing
// is first called by the next firing.
template <class Signature>
class HandlerList {
public:
    using Handler = std::function<Signature>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    SubscriptionToken Subscribe(Handler handler) {
        if (!handler)
            return 0;
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        std::lock_guard lock(mutex_);
        entry->token = ++lastToken_;
        entries_.push_back(std::move(entry));
        return entries_.back()->token;
    }

    // False when the token is unknown (never given, or already removed).
    bool Unsubscribe(SubscriptionToken token) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive.store(false);
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        for (auto& e : entries_)
            e->alive.store(false);
        entries_.clear();
    }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    bool Empty() const { return Count() == 0; }

protected:
    struct Entry {
        SubscriptionToken token = 0;
        Handler handler;
        std::atomic<bool> alive{true};
    };

    std::vector<std::shared_ptr<Entry>> Snapshot() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    // Calls `visit` on each entry of a snapshot. Most lists hold a handler or two and fire every
    // frame: a few entries are copied to the stack instead of into a fresh vector.
    template <class Visit>
    void VisitSnapshot(Visit&& visit) const {
        constexpr size_t Few = 4;
        std::shared_ptr<Entry> few[Few];
        std::vector<std::shared_ptr<Entry>> many;
        size_t count = 0;
        {
            std::lock_guard lock(mutex_);
            count = entries_.size();
            if (count <= Few) {
                for (size_t i = 0; i < count; ++i)
                    few[i] = entries_[i];
            } else {
                many = entries_;
            }
        }
        const std::shared_ptr<Entry>* entries = count <= Few ? few : many.data();
        for (size_t i = 0; i < count; ++i)
            visit(*entries[i]);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionToken lastToken_ = 0;
};

}  // namespace platform
