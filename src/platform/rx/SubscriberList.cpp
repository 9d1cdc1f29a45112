#include "platform/rx/SubscriberList.h"

#include <algorithm>

namespace platform::rx::detail {

struct SubscriberListBase::Core {
    mutable std::mutex mutex;
    Snapshot list = std::make_shared<const std::vector<std::shared_ptr<Entry>>>();
    bool stopped = false;
    std::exception_ptr error;

    void Remove(const Entry* entry) {
        std::lock_guard lock(mutex);
        const auto& old = *list;
        auto it = std::find_if(old.begin(), old.end(),
                               [entry](const auto& e) { return e.get() == entry; });
        if (it == old.end())
            return;
        auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
        next->reserve(old.size() - 1);
        next->insert(next->end(), old.begin(), it);
        next->insert(next->end(), it + 1, old.end());
        list = std::move(next);
    }
};

SubscriberListBase::Entry::~Entry() = default;

void SubscriberListBase::Entry::DisposeCore() {
    if (auto owner = owner_.lock())
        static_cast<Core*>(owner.get())->Remove(this);
}

SubscriberListBase::SubscriberListBase() : core_(std::make_shared<Core>()) {}

SubscriberListBase::~SubscriberListBase() {
    Snapshot list;
    {
        std::lock_guard lock(core_->mutex);
        list = core_->list;
    }
    for (const auto& e : *list)
        e->Release();
}

bool SubscriberListBase::TryAdd(const std::shared_ptr<Entry>& entry, std::exception_ptr& error) {
    std::lock_guard lock(core_->mutex);
    if (core_->stopped) {
        error = core_->error;
        return false;
    }
    entry->owner_ = core_;
    auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    const auto& old = *core_->list;
    next->reserve(old.size() + 1);
    next->insert(next->end(), old.begin(), old.end());
    next->push_back(entry);
    core_->list = std::move(next);
    return true;
}

SubscriberListBase::Snapshot SubscriberListBase::GetSnapshot() const {
    std::lock_guard lock(core_->mutex);
    return core_->list;
}

SubscriberListBase::Snapshot SubscriberListBase::Stop(std::exception_ptr error) {
    std::lock_guard lock(core_->mutex);
    if (core_->stopped)
        return nullptr;
    core_->stopped = true;
    core_->error = std::move(error);
    return std::exchange(core_->list,
                         std::make_shared<const std::vector<std::shared_ptr<Entry>>>());
}

bool SubscriberListBase::IsStopped() const {
    std::lock_guard lock(core_->mutex);
    return core_->stopped;
}

bool SubscriberListBase::HasObservers() const {
    std::lock_guard lock(core_->mutex);
    return !core_->list->empty();
}

}  // namespace platform::rx::detail
