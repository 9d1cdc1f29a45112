// The ordered handler list behind Event and Hook: subscription returns a token, and handlers may
// change the list while it fires. It belongs to one thread, the one that first uses it (a debug
// build checks): the frame code that fires these lists every frame takes no lock and copies
// nothing. Work from another thread reaches it through the main-thread dispatcher.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#ifndef NDEBUG
#include <pthread.h>
#endif

namespace platform {

using SubscriptionToken = uint64_t;  // 0 is never handed out

// A handler removed during a firing is not called later in that firing; one added during a firing
// is first called by the next firing (a nested one included). The list may be destroyed by one of
// its own handlers: the firing then goes on through the handlers it had, as a snapshot would.
template <class Signature>
class HandlerList {
public:
    using Handler = std::function<Signature>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    ~HandlerList() {
        if (firing_ == nullptr)
            return;
        // Destroyed by a handler: the firings under way keep the entries to the end.
        auto* orphaned = new std::vector<Slot>(std::move(entries_));
        Firing* outermost = firing_;
        for (Firing* f = firing_; f != nullptr; f = f->outer) {
            f->list = nullptr;
            f->entries = orphaned;
            outermost = f;
        }
        outermost->orphaned = orphaned;
    }

    SubscriptionToken Subscribe(Handler handler) {
        CheckThread();
        if (!handler)
            return 0;
        auto entry = std::make_unique<Entry>();
        entry->handler = std::move(handler);
        const SubscriptionToken token = ++lastToken_;
        entries_.push_back(Slot{token, std::move(entry)});
        ++live_;
        return token;
    }

    // False when the token is unknown (never given, or already removed).
    bool Unsubscribe(SubscriptionToken token) {
        CheckThread();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token != token || !it->entry->alive)
                continue;
            it->entry->alive = false;
            --live_;
            if (firing_ != nullptr)
                holes_ = true;  // taken out once the firings are over
            else
                entries_.erase(it);
            return true;
        }
        return false;
    }

    void Clear() {
        CheckThread();
        if (firing_ == nullptr) {
            entries_.clear();
        } else {
            for (auto& slot : entries_)
                slot.entry->alive = false;
            holes_ = true;
        }
        live_ = 0;
    }

    size_t Count() const { return live_; }

    bool Empty() const { return live_ == 0; }

protected:
    struct Entry {
        Handler handler;
        bool alive = true;
    };

    // Calls `visit` on each entry that is subscribed when the firing starts and still is when its
    // turn comes. The entries are read in place: one that goes meanwhile is only marked.
    template <class Visit>
    void VisitLive(Visit&& visit) const {
        CheckThread();
        const size_t count = entries_.size();
        if (count == 0)
            return;
        Firing firing(*this);
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *(*firing.entries)[i].entry;
            if (entry.alive)
                visit(entry);
        }
    }

private:
    struct Slot {
        SubscriptionToken token;
        std::unique_ptr<Entry> entry;  // stays put while handlers add to the list
    };

    // One firing under way, on the stack; firings nest when a handler fires the list again. The
    // list forgets it when it ends (or the list is gone first), which the compiler cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    struct Firing {
        explicit Firing(const HandlerList& l) : list(&l), outer(l.firing_), entries(&l.entries_) {
            l.firing_ = this;
        }
        Firing(const Firing&) = delete;
        Firing& operator=(const Firing&) = delete;
        ~Firing() {
            if (list != nullptr) {
                list->firing_ = outer;
                if (outer == nullptr && list->holes_)
                    list->TakeOutHoles();
            }
            delete orphaned;
        }
        const HandlerList* list;  // null once the list is gone
        Firing* outer;
        std::vector<Slot>* entries;
        std::vector<Slot>* orphaned = nullptr;  // owned by the outermost firing
    };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    void TakeOutHoles() const {
        std::erase_if(entries_, [](const Slot& s) { return !s.entry->alive; });
        holes_ = false;
    }

    void CheckThread() const {
#ifndef NDEBUG
        const pthread_t here = pthread_self();
        if (!ownerSet_) {
            owner_ = here;
            ownerSet_ = true;
        }
        assert(pthread_equal(owner_, here) && "a handler list is used on one thread only");
#endif
    }

    mutable std::vector<Slot> entries_;
    mutable Firing* firing_ = nullptr;  // the innermost firing under way
    mutable bool holes_ = false;        // entries unsubscribed during a firing, still listed
    size_t live_ = 0;
    SubscriptionToken lastToken_ = 0;
#ifndef NDEBUG
    mutable pthread_t owner_{};  // the thread that first used the list
    mutable bool ownerSet_ = false;
#endif
};

}  // namespace platform
