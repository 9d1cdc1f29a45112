#pragma once

// Typed messages between parts that do not know each other. Publish<T> hands the message to
// every current subscriber of T synchronously, in subscription order: when it returns, all of
// them have handled it. A subscriber added while a message is being delivered hears from the
// next message on. Meant for the main thread; Default() is the shared broker of the client.

#include <functional>
#include <memory>
#include <typeindex>

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform::rx {

class MessageBroker {
public:
    MessageBroker();
    ~MessageBroker();
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        // The type's hash hashes its name: taken once per type, not once per message.
        static const std::size_t hash = std::hash<std::type_index>()(typeid(T));
        if (auto subject = Find(typeid(T), hash))
            static_cast<Subject<T>*>(subject.get())->OnNext(message);
    }

    template <class T>
    Observable<T> Receive() {
        auto subject = GetOrAdd(
            typeid(T), [] { return std::shared_ptr<void>(std::make_shared<Subject<T>>()); },
            [](void* s) { static_cast<Subject<T>*>(s)->OnCompleted(); });
        return *static_cast<Subject<T>*>(subject.get());
    }

    // Completes every stream handed out and forgets them (a fresh start, as at logout or in tests).
    void Clear();

private:
    std::shared_ptr<void> Find(std::type_index type, std::size_t hash) const;
    std::shared_ptr<void> GetOrAdd(std::type_index type, std::shared_ptr<void> (*make)(),
                                   void (*complete)(void*));

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::rx
