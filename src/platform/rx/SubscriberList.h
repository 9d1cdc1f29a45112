#pragma once

// The observers of a subject or property. Publishing walks a snapshot, so observers may
// subscribe or dispose from inside a handler: a disposed observer hears nothing more, a new
// one hears from the next publication. Add/remove/snapshot are thread-safe.

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"

namespace platform::rx::detail {

class SubscriberListBase {
public:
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
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Entry>>>;

    SubscriberListBase();
    SubscriberListBase(const SubscriberListBase&) = delete;
    SubscriberListBase& operator=(const SubscriberListBase&) = delete;
    ~SubscriberListBase();

    // False when the list has stopped; then `error` tells how (null: completed).
    bool TryAdd(const std::shared_ptr<Entry>& entry, std::exception_ptr& error);
    Snapshot GetSnapshot() const;
    // Stops the list once and hands back the observers to notify; null when already stopped.
    Snapshot Stop(std::exception_ptr error);
    bool IsStopped() const;
    bool HasObservers() const;

private:
    struct Core;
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

    // Adds the observer; when the list has stopped, replays the end to it and returns an empty handle.
    Disposable Add(const Observer<T>& observer) {
        auto entry = std::make_shared<TypedEntry>(observer);
        std::exception_ptr error;
        if (TryAdd(entry, error))
            return Disposable(entry);
        if (error)
            observer.OnError(error);
        else
            observer.OnCompleted();
        return {};
    }

    void Publish(const T& value) const {
        auto snapshot = GetSnapshot();
        for (const auto& e : *snapshot) {
            if (e->IsDisposed())
                continue;
            const auto& o = static_cast<const TypedEntry&>(*e).observer;
            if (o)
                o.OnNext(value);
        }
    }

    void Complete() { Finish(nullptr); }
    void Fail(std::exception_ptr error) { Finish(std::move(error)); }

private:
    void Finish(std::exception_ptr error) {
        auto snapshot = Stop(error);
        if (!snapshot)
            return;
        for (const auto& e : *snapshot) {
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
