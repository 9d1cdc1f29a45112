#include "platform/rx/FromRoutine.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/rx/ObservableAwaiter.h"

namespace platform::rx {

namespace {

struct RoutineSubscription {
    Observer<Unit> observer;
    RoutineHost* host = nullptr;
    Coroutine handle;
    bool ended = false;     // the routine reached its end (values may be on their way)
    bool disposed = false;  // the subscriber left
};

Routine Observe(std::function<Routine()> factory, std::shared_ptr<RoutineSubscription> s) {
    std::exception_ptr error;
    try {
        co_await factory();
    } catch (...) {
        error = std::current_exception();
    }
    s->ended = true;
    auto observer = std::exchange(s->observer, {});
    if (s->disposed)
        co_return;
    if (error) {
        observer.OnError(error);
    } else {
        observer.OnNext(Unit{});
        observer.OnCompleted();
    }
}

}  // namespace

Observable<Unit> FromRoutine(std::function<Routine()> factory, RoutineHost& host) {
    return Observable<Unit>([factory = std::move(factory), &host](const Observer<Unit>& o) {
        auto s = std::make_shared<RoutineSubscription>();
        s->observer = o;
        s->host = &host;
        s->handle = host.StartCoroutine(Observe(factory, s));
        if (!s->handle && !s->ended) {
            o.OnError(std::make_exception_ptr(
                std::runtime_error("FromRoutine: the host cannot run routines now")));
            return Disposable{};
        }
        // Weak: the routine's frame owns the subscription state, so a routine the engine drops
        // does not keep its subscriber alive through this handle.
        return Disposable::Create([weak = std::weak_ptr<RoutineSubscription>(s)] {
            auto s = weak.lock();
            if (!s)
                return;
            s->disposed = true;
            s->observer = {};
            // A routine that is delivering its end stops by itself.
            if (!s->ended && s->handle.IsRunning())
                s->host->StopCoroutine(s->handle);
        });
    });
}

Observable<Unit> FromRoutine(std::function<Routine()> factory) {
    return FromRoutine(std::move(factory), RoutineRunner::Main());
}

Routine RunCancellable(std::function<Routine()> factory, CancellationToken token,
                       RoutineHost& host) {
    if (token.IsCancellationRequested())
        co_return;
    // The awaiter's subscription stops the inner routine when the token wins.
    co_await FromRoutine(std::move(factory), host).Merge(token.WhenCancelled()).First();
}

Routine RunCancellable(std::function<Routine()> factory, CancellationToken token) {
    return RunCancellable(std::move(factory), std::move(token), RoutineRunner::Main());
}

}  // namespace platform::rx
