// A routine wait until a predicate holds; checked at once, then in every frame's routine pass.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/CustomWait.h"

namespace platform {

class WaitUntil : public CustomWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

}  // namespace platform
