#pragma once

// Shared fixture of the reactive tests: a fresh engine per test, unhandled stream errors
// collected instead of logged, and a recorder that writes what a stream delivers.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/rx/Observable.h"
#include "platform/rx/UnhandledError.h"

namespace rx = platform::rx;

inline std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

class RxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        previous_ = rx::SetUnhandledErrorHandler(
            [this](std::exception_ptr e) { unhandled.push_back(What(e)); });
    }
    void TearDown() override { rx::SetUnhandledErrorHandler(previous_); }

    // 0.25 s frames: exact in binary, so "after 1 s" is exactly the fourth frame.
    static void Step(int frames = 1, float seconds = 0.25f) {
        for (int i = 0; i < frames; ++i)
            platform::Engine::Instance().Step(seconds);
    }

    std::vector<std::string> unhandled;  // errors no subscriber handled

private:
    rx::UnhandledErrorHandler previous_;
};

// Everything a subscription receives, in order.
template <class T>
struct Recorder {
    std::vector<T> values;
    std::vector<std::string> errors;
    int completed = 0;

    rx::Disposable Attach(const rx::Observable<T>& source) {
        return source.Subscribe([this](const T& v) { values.push_back(v); },
                                [this](std::exception_ptr e) { errors.push_back(What(e)); },
                                [this] { ++completed; });
    }
};
