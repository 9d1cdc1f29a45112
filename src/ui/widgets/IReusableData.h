// IReusableData<T>: one entry of a recycled list; ReusableData<T> is the plain holder of a payload.
#pragma once

#include <utility>

namespace Orvex::UI {

template <class T>
class IReusableData {
public:
    virtual ~IReusableData() = default;
    virtual const T& Data() const = 0;
};

template <class T>
class ReusableData : public IReusableData<T> {
public:
    explicit ReusableData(T data) : data_(std::move(data)) {}
    const T& Data() const override { return data_; }

private:
    T data_;
};

}  // namespace Orvex::UI
