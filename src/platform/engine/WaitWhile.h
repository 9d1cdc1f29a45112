// A routine wait while a predicate holds; checked at once, then in every frame's routine pass.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/CustomWait.h"

namespace platform {

class WaitWhile : public CustomWait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool KeepWaiting() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

}  // namespace platform
