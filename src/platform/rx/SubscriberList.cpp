/*
 * Keeps a subject's observers in a shared core: entries join through TryAdd, leave through Remove
 * when their handle is disposed, and are handed out once by Stop. On a single-thread list, nothing
 * is erased while a publication walks it by index; the outermost publication cleans up through
 * EndPublications. With a mutex, walkers use copies and publishing stays null, so removal is
 * immediate.
 */
#include "platform/rx/SubscriberList.h"

#include <algorithm>
#include <optional>

namespace platform::rx::detail {

namespace {

// The core's lock for a list of any thread; none for a list of one.
std::optional<std::lock_guard<std::mutex>> LockOf(std::mutex* mutex) {
    if (mutex == nullptr)
        return std::nullopt;
    return std::optional<std::lock_guard<std::mutex>>(std::in_place, *mutex);
}

}  // namespace

void SubscriberListBase::Core::Remove(const Entry* entry) {
    const auto lock = LockOf(mutex.get());
    if (!mutex)
        CheckThread(*this);
    auto it =
        std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == list.end())
        return;
    // Stop has already set live to 0; another decrement would wrap the unsigned count.
    if (!stopped)
        --live;
    // Erasing now would shift entries under the index walk: with three listed and the second
    // erased at i = 1, the third moves to index 1 and i = 2 reads past the end.
    if (publishing != nullptr)
        holes = true;  // the publications under way still walk it
    else
        list.erase(it);
}

void SubscriberListBase::Core::EndPublications() {
    if (stopped) {
        list.clear();
    } else if (holes) {
        std::erase_if(list, [](const auto& e) { return e->IsDisposed(); });
    }
    holes = false;
}

SubscriberListBase::Entry::~Entry() = default;

void SubscriberListBase::Entry::DisposeCore() {
    if (auto owner = owner_.lock())
        static_cast<Core*>(owner.get())->Remove(this);
}

SubscriberListBase::SubscriberListBase(Threads threads) : core_(std::make_shared<Core>()) {
    if (threads == Threads::Any)
        core_->mutex = std::make_unique<std::mutex>();
}

SubscriberListBase::~SubscriberListBase() {
    Entries list;
    {
        const auto lock = LockOf(core_->mutex.get());
        list = core_->list;
        // Gone during its own publication: the publications under way finish on the core.
        if (Publication* p = core_->publishing) {
            // The outermost publication touches the core last, in its destructor body; its keep
            // member is destroyed only after that body.
            while (p->outer != nullptr)
                p = p->outer;
            p->keep = core_;
        }
    }
    // Releases from a copy and without the lock, because dropping an observer can dispose handles
    // that come back through Remove.
    for (const auto& e : list)
        e->Release();
}

bool SubscriberListBase::TryAdd(const std::shared_ptr<Entry>& entry, std::exception_ptr& error) {
    Core& c = *core_;
    const auto lock = LockOf(c.mutex.get());
    if (!c.mutex)
        CheckThread(c);
    if (c.stopped) {
        error = c.error;
        return false;
    }
    // Set only on acceptance, so a refused entry has no core to leave.
    entry->owner_ = core_;
    c.list.push_back(entry);
    ++c.live;
    return true;
}

SubscriberListBase::Entries SubscriberListBase::Stop(std::exception_ptr error, bool& wasRunning) {
    Core& c = *core_;
    const auto lock = LockOf(c.mutex.get());
    if (!c.mutex)
        CheckThread(c);
    wasRunning = !c.stopped;
    if (c.stopped)
        return {};
    c.stopped = true;
    c.error = std::move(error);
    c.live = 0;
    if (c.publishing != nullptr)
        return c.list;  // still walked by the publications under way; cleared after them
    return std::exchange(c.list, {});
}

bool SubscriberListBase::IsStopped() const {
    const auto lock = LockOf(core_->mutex.get());
    return core_->stopped;
}

bool SubscriberListBase::HasObservers() const {
    const auto lock = LockOf(core_->mutex.get());
    return core_->live > 0;
}

}  // namespace platform::rx::detail
