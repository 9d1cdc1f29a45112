#include "platform/rx/MessageBroker.h"

#include <mutex>
#include <unordered_map>

namespace platform::rx {

// Each entry is a Subject<T> behind shared_ptr<void>, plus how to complete it without knowing T.
struct MessageBroker::Impl {
    struct Entry {
        std::shared_ptr<void> subject;
        void (*complete)(void*);  // OnCompleted of the Subject<T>
    };
    mutable std::mutex mutex;
    std::unordered_map<std::type_index, Entry> subjects;
};

MessageBroker::MessageBroker() : impl_(std::make_unique<Impl>()) {}
MessageBroker::~MessageBroker() = default;

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

std::shared_ptr<void> MessageBroker::Find(std::type_index type) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->subjects.find(type);
    return it == impl_->subjects.end() ? nullptr : it->second.subject;
}

std::shared_ptr<void> MessageBroker::GetOrAdd(std::type_index type, std::shared_ptr<void> (*make)(),
                                              void (*complete)(void*)) {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->subjects.find(type);
    if (it != impl_->subjects.end())
        return it->second.subject;
    auto subject = make();
    return impl_->subjects.emplace(type, Impl::Entry{subject, complete}).first->second.subject;
}

void MessageBroker::Clear() {
    std::unordered_map<std::type_index, Impl::Entry> old;
    {
        std::lock_guard lock(impl_->mutex);
        old.swap(impl_->subjects);
    }
    for (auto& [type, entry] : old) {
        entry.complete(entry.subject.get());
    }
}

}  // namespace platform::rx
