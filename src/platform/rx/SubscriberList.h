#pragma once

// The observers of a subject or property. Publishing walks the observers listed when it starts,
// so observers may subscribe or dispose from inside a handler: a disposed observer hears nothing
// more, a new one hears from the next publication.
//
// A list belongs to the thread that first uses it (a debug build checks), and then takes no lock:
// the frame code publishes on the main thread, and other threads reach it through the main-thread
// dispatcher. A list made for any thread (Threads::Any) locks, and publishes a copy of its
// observers taken under the lock.

#include <cassert>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#ifndef NDEBUG
#include <pthread.h>
#endif

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"

namespace platform::rx::detail {

class SubscriberListBase {
public:
    enum class Threads { One, Any };

    class Entry : public Disposable::State {
    public:
        ~Entry() override;
        // Drops the observer when the list dies: the subscriber's handle keeps this entry, and
        // the observer keeps that handle, so only the list can break the cycle.
        virtual void Release() = 0;

    protected:
        void DisposeCore() override;

    private:
        friend class SubscriberListBase;
        std::weak_ptr<void> owner_;  // the list's core, to take this entry out
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    explicit SubscriberListBase(Threads threads = Threads::One);
    SubscriberListBase(const SubscriberListBase&) = delete;
    SubscriberListBase& operator=(const SubscriberListBase&) = delete;
    ~SubscriberListBase();

    // False when the list has stopped; then `error` tells how (null: completed).
    bool TryAdd(const std::shared_ptr<Entry>& entry, std::exception_ptr& error);
    // Stops the list once and hands back the observers to notify; empty when already stopped
    // (`wasRunning` false).
    Entries Stop(std::exception_ptr error, bool& wasRunning);
    bool IsStopped() const;
    bool HasObservers() const;

protected:
    // Calls `visit` on each entry listed when it is called, in order, skipping disposed ones.
    template <class Visit>
    void VisitEntries(Visit&& visit) const {
        Core& c = *core_;
        if (c.mutex) {
            Entries copy;
            {
                std::lock_guard lock(*c.mutex);
                copy = c.list;
            }
            for (const auto& e : copy) {
                if (!e->IsDisposed())
                    visit(*e);
            }
            return;
        }
        CheckThread(c);
        const std::size_t count = c.list.size();
        if (count == 0)
            return;
        Publication publication(c);
        // Entries stay listed until the publications end, and a stop keeps them listed too.
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *c.list[i];
            if (!e.IsDisposed())
                visit(e);
        }
    }

private:
    struct Publication;
    struct Core {
        Entries list;
        std::unique_ptr<std::mutex> mutex;  // Threads::Any only
        Publication* publishing = nullptr;  // the innermost publication under way (Threads::One)
        std::size_t live = 0;               // listed and not disposed
        bool holes = false;                 // disposed entries still listed during a publication
        bool stopped = false;
        std::exception_ptr error;
#ifndef NDEBUG
        pthread_t owner{};
        bool ownerSet = false;
#endif
        void Remove(const Entry* entry);
        void EndPublications();
    };
    // One publication under way on the owning thread, on the stack.
    struct Publication {
        explicit Publication(Core& c) : core(c), outer(c.publishing) { c.publishing = this; }
        Publication(const Publication&) = delete;
        Publication& operator=(const Publication&) = delete;
        ~Publication() {
            core.publishing = outer;
            if (outer == nullptr)
                core.EndPublications();
        }
        Core& core;
        Publication* outer;
        std::shared_ptr<Core> keep;  // the core, when the list went during the publication
    };

    static void CheckThread([[maybe_unused]] Core& c) {
#ifndef NDEBUG
        const pthread_t here = pthread_self();
        if (!c.ownerSet) {
            c.owner = here;
            c.ownerSet = true;
        }
        assert(pthread_equal(c.owner, here) && "a subscriber list is used on one thread only");
#endif
    }

    std::shared_ptr<Core> core_;
};

template <class T>
class SubscriberList : public SubscriberListBase {
public:
    struct TypedEntry final : Entry {
        explicit TypedEntry(Observer<T> o) : observer(std::move(o)) {}
        void Release() override { observer = Observer<T>(); }
        Observer<T> observer;
    };

    using SubscriberListBase::SubscriberListBase;

    // Adds the observer; when the list has stopped, replays the end to it and returns an empty handle.
    Disposable Add(const Observer<T>& observer) {
        auto entry = std::make_shared<TypedEntry>(observer);
        std::exception_ptr error;
        if (TryAdd(entry, error))
            return Disposable(std::move(entry));
        if (error)
            observer.OnError(error);
        else
            observer.OnCompleted();
        return {};
    }

    void Publish(const T& value) const {
        VisitEntries([&value](Entry& e) {
            const auto& o = static_cast<const TypedEntry&>(e).observer;
            if (o)
                o.OnNext(value);
        });
    }

    void Complete() { Finish(nullptr); }
    void Fail(std::exception_ptr error) { Finish(std::move(error)); }

private:
    void Finish(std::exception_ptr error) {
        bool wasRunning = false;
        const Entries entries = Stop(error, wasRunning);
        if (!wasRunning)
            return;
        for (const auto& e : entries) {
            if (e->IsDisposed())
                continue;
            const auto& o = static_cast<const TypedEntry&>(*e).observer;
            if (!o)
                continue;
            if (error)
                o.OnError(error);
            else
                o.OnCompleted();
        }
    }
};

}  // namespace platform::rx::detail
