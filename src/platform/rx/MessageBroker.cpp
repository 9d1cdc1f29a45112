/*
 * Keeps one type-erased subject per message type in a map guarded by a mutex. Receive creates the
 * entry through GetOrAdd, while Publish only looks it up through Find, so a message of a type that
 * was never asked for is dropped. The lock covers the map, not delivery: values and completions go
 * out after it is released.
 */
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
    // A type with its hash, so that a publish with the hash it keeps hashes no name.
    struct Key {
        std::type_index type;
        std::size_t hash;
        // The hash takes no part in equality, so types with colliding hashes stay apart; a hash
        // given to Find must still be the one KeyOf computes, or the lookup misses.
        bool operator==(const Key& other) const { return type == other.type; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    static Key KeyOf(std::type_index type) { return {type, std::hash<std::type_index>()(type)}; }

    mutable std::mutex mutex;
    std::unordered_map<Key, Entry, KeyHash> subjects;
};

MessageBroker::MessageBroker() : impl_(std::make_unique<Impl>()) {}
MessageBroker::~MessageBroker() = default;

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

std::shared_ptr<void> MessageBroker::Find(std::type_index type, std::size_t hash) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->subjects.find(Impl::Key{type, hash});
    return it == impl_->subjects.end() ? nullptr : it->second.subject;
}

std::shared_ptr<void> MessageBroker::GetOrAdd(std::type_index type, std::shared_ptr<void> (*make)(),
                                              void (*complete)(void*)) {
    std::lock_guard lock(impl_->mutex);
    const Impl::Key key = Impl::KeyOf(type);
    auto it = impl_->subjects.find(key);
    if (it != impl_->subjects.end())
        return it->second.subject;
    auto subject = make();
    return impl_->subjects.emplace(key, Impl::Entry{subject, complete}).first->second.subject;
}

void MessageBroker::Clear() {
    std::unordered_map<Impl::Key, Impl::Entry, Impl::KeyHash> old;
    {
        std::lock_guard lock(impl_->mutex);
        // Emptied under the lock but completed outside it: a completion handler that calls Receive
        // would otherwise lock this non-recursive mutex twice.
        old.swap(impl_->subjects);
    }
    for (auto& [type, entry] : old) {
        entry.complete(entry.subject.get());
    }
}

}  // namespace platform::rx
