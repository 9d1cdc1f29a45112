#pragma once

// A property that follows a source stream: it subscribes at construction, keeps the latest
// value and publishes it like ReactiveProperty (current value on subscribe, then distinct
// changes unless built with distinct = false). Before the source's first value there is no
// value: subscribers then wait for it, and Value() reads T{} (a logic_error for types without
// a default). The source's end passes to the subscribers and is replayed to later ones after
// the value. Destroying or disposing it ends its subscription to the source.

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/rx/Observable.h"
#include "platform/rx/SubscriberList.h"
#include "platform/rx/ValueEquality.h"

namespace platform::rx {

template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
public:
    explicit ReadOnlyReactiveProperty(const Observable<T>& source, bool distinct = true)
        : ReadOnlyReactiveProperty(std::make_shared<Core>(distinct), source) {}
    ReadOnlyReactiveProperty(const Observable<T>& source, T initial, bool distinct = true)
        : ReadOnlyReactiveProperty(std::make_shared<Core>(distinct, std::move(initial)), source) {}

    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty(ReadOnlyReactiveProperty&&) noexcept = default;
    ReadOnlyReactiveProperty& operator=(ReadOnlyReactiveProperty&& other) noexcept {
        if (this != &other) {
            if (core_)
                core_->source.Dispose();
            Observable<T>::operator=(std::move(other));
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ~ReadOnlyReactiveProperty() {
        if (core_)
            core_->source.Dispose();
    }

    bool HasValue() const { return core_->value.has_value(); }
    const T& Value() const {
        if (core_->value)
            return *core_->value;
        if constexpr (std::default_initializable<T>) {
            static const T none{};
            return none;
        } else {
            throw std::logic_error("ReadOnlyReactiveProperty has no value yet");
        }
    }

    Observable<T> SkipLatestValueOnSubscribe() const {
        return Observable<T>([core = core_](const Observer<T>& o) { return core->list.Add(o); });
    }

    void Dispose() {
        core_->source.Dispose();
        core_->list.Complete();
    }

private:
    struct Core {
        explicit Core(bool d) : distinct(d) {}
        Core(bool d, T v) : distinct(d), value(std::move(v)) {}
        bool distinct;
        std::optional<T> value;
        detail::SubscriberList<T> list;
        Disposable source;
    };

    class SourceObserver final : public IObserver<T> {
    public:
        explicit SourceObserver(std::weak_ptr<Core> core) : core_(std::move(core)) {}
        void OnNext(const T& v) override {
            auto core = core_.lock();
            if (!core)
                return;
            if (core->distinct && core->value && ValueEquality<T>::Equal(*core->value, v))
                return;
            core->value = v;
            core->list.Publish(*core->value);
        }
        void OnError(std::exception_ptr e) override {
            if (auto core = core_.lock())
                core->list.Fail(std::move(e));
        }
        void OnCompleted() override {
            if (auto core = core_.lock())
                core->list.Complete();
        }

    private:
        std::weak_ptr<Core> core_;
    };

    ReadOnlyReactiveProperty(std::shared_ptr<Core> core, const Observable<T>& source)
        : Observable<T>([core](const Observer<T>& o) {
              if (core->list.IsStopped() && core->value)
                  o.OnNext(*core->value);
              auto d = core->list.Add(o);
              if (!d.IsDisposed() && core->value)
                  o.OnNext(*core->value);
              return d;
          }),
          core_(std::move(core)) {
        core_->source = source.Subscribe(Observer<T>(std::make_shared<SourceObserver>(core_)));
    }

    std::shared_ptr<Core> core_;
};

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty() const {
    return ReadOnlyReactiveProperty<T>(*this);
}

}  // namespace platform::rx
