#pragma once

// The receiving side of a stream: values, then at most one error or completion.
// Observer<T> is a shared handle to an IObserver<T>; operators pass it down the chain.

#include <exception>
#include <memory>
#include <utility>

namespace platform::rx {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
class Observer {
public:
    Observer() = default;
    explicit Observer(std::shared_ptr<IObserver<T>> impl) noexcept : impl_(std::move(impl)) {}

    void OnNext(const T& value) const { impl_->OnNext(value); }
    void OnError(std::exception_ptr error) const { impl_->OnError(std::move(error)); }
    void OnCompleted() const { impl_->OnCompleted(); }

    explicit operator bool() const noexcept { return impl_ != nullptr; }
    const std::shared_ptr<IObserver<T>>& Get() const noexcept { return impl_; }

private:
    std::shared_ptr<IObserver<T>> impl_;
};

}  // namespace platform::rx
