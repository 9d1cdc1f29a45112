/*
 * Runs actions at due times read from a supplied clock, but only when Tick is called. ScheduleAt
 * queues an item that doubles as the state of the returned handle, so cancelling merely disposes
 * it and the queue sheds it later. The mutex guards the queue and the numbering, and is released
 * while actions run so that they can schedule more.
 */
#include "platform/rx/ClockScheduler.h"

#include <algorithm>
#include <mutex>
#include <queue>
#include <utility>
#include <vector>

#include "platform/rx/UnhandledError.h"

namespace platform::rx {

namespace {

struct Item final : Disposable::State {
    Item(double d, std::uint64_t s, std::function<void()> a)
        : due(d), seq(s), action(std::move(a)) {}
    double due;
    std::uint64_t seq;

    // Whoever comes first gets the action: the tick that runs it, or a cancel that drops it
    // (so a cancelled item does not keep its captures alive while it waits in the queue).
    std::function<void()> TakeAction() {
        std::lock_guard lock(mutex);
        return std::exchange(action, nullptr);
    }

protected:
    // The action is destroyed after TakeAction has unlocked, so captures may reach back to this
    // item.
    void DisposeCore() override { auto dropped = TakeAction(); }

private:
    std::mutex mutex;
    std::function<void()> action;
};

struct Later {
    bool operator()(const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) const {
        // The queue keeps its greatest element on top, so the order is reversed: due 1.5 comes
        // before 2.0, and equal dues go by lower seq.
        return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
};

}  // namespace

struct ClockScheduler::Impl {
    std::function<double()> clock;
    mutable std::mutex mutex;
    std::priority_queue<std::shared_ptr<Item>, std::vector<std::shared_ptr<Item>>, Later> queue;
    std::uint64_t nextSeq = 0;
    std::size_t compactAt = 1024;  // rebuild without cancelled items past this size

    // The caller holds the mutex.
    void CompactIfLarge() {
        if (queue.size() < compactAt)
            return;
        std::vector<std::shared_ptr<Item>> live;
        live.reserve(queue.size());
        while (!queue.empty()) {
            if (!queue.top()->IsDisposed())
                live.push_back(queue.top());
            queue.pop();
        }
        for (auto& item : live)
            queue.push(std::move(item));
        // Doubling spaces out the rebuilds: 1500 live items set the next one at 3000, while 300 go
        // back to 1024.
        compactAt = std::max<std::size_t>(1024, queue.size() * 2);
    }
};

ClockScheduler::ClockScheduler(std::function<double()> clock) : impl_(std::make_shared<Impl>()) {
    impl_->clock = std::move(clock);
}

ClockScheduler::~ClockScheduler() {
    Clear();
}

double ClockScheduler::Now() const {
    return impl_->clock();
}

Disposable ClockScheduler::ScheduleAt(double due, std::function<void()> action) {
    std::lock_guard lock(impl_->mutex);
    impl_->CompactIfLarge();
    auto item = std::make_shared<Item>(due, impl_->nextSeq++, std::move(action));
    impl_->queue.push(item);
    return Disposable(item);
}

void ClockScheduler::Tick() {
    const double now = Now();
    std::uint64_t limit;
    {
        std::lock_guard lock(impl_->mutex);
        // Numbers from here on belong to items scheduled during this tick; without the limit, an
        // action that reschedules itself for now would loop forever.
        limit = impl_->nextSeq;
    }
    std::vector<std::shared_ptr<Item>> deferred;  // scheduled during this tick
    for (;;) {
        std::shared_ptr<Item> item;
        {
            std::lock_guard lock(impl_->mutex);
            auto& q = impl_->queue;
            while (!q.empty() && q.top()->IsDisposed())
                q.pop();
            if (q.empty() || q.top()->due > now)
                break;
            item = q.top();
            q.pop();
            // Set aside rather than left on top, where it would hide older due items: with limit
            // 5, seq 5 due at 1.0 must not block seq 3 due at 2.0.
            if (item->seq >= limit) {
                deferred.push_back(std::move(item));
                continue;
            }
        }
        // Taken before Dispose, which would drop it; empty if a cancel came first.
        auto action = item->TakeAction();
        item->Dispose();  // its handle now reads disposed
        try {
            if (action)
                action();
        } catch (...) {
            ReportUnhandledError(std::current_exception());
        }
    }
    if (!deferred.empty()) {
        std::lock_guard lock(impl_->mutex);
        for (auto& item : deferred)
            impl_->queue.push(std::move(item));
    }
}

std::size_t ClockScheduler::PendingCount() const {
    std::lock_guard lock(impl_->mutex);
    // A priority queue cannot be walked, so a copy is drained instead.
    auto copy = impl_->queue;
    std::size_t n = 0;
    while (!copy.empty()) {
        if (!copy.top()->IsDisposed())
            ++n;
        copy.pop();
    }
    return n;
}

void ClockScheduler::Clear() {
    // Swapped out so that the disposals below run without the mutex, which captures being
    // destroyed may need.
    decltype(impl_->queue) dropped;
    {
        std::lock_guard lock(impl_->mutex);
        dropped.swap(impl_->queue);
    }
    // Disposing drops each action, which may hold the handle of its own item.
    while (!dropped.empty()) {
        dropped.top()->Dispose();
        dropped.pop();
    }
}

}  // namespace platform::rx
