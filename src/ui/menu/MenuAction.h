// MenuAction: a parameterless multicast action (a menu's destroy event): handlers added in order, the
// whole action replaced, run once and cleared by its owner.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orvex::UI {

class MenuAction {
public:
    using Handler = std::function<void()>;

    void Add(Handler handler) {
        if (handler)
            handlers_.push_back(std::move(handler));
    }
    // Replaces every handler by this one (none clears).
    void Set(Handler handler) {
        handlers_.clear();
        Add(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    explicit operator bool() const { return !handlers_.empty(); }

    // Runs a copy of the handlers, so handlers may change the action meanwhile.
    void Invoke() const {
        std::vector<Handler> copy = handlers_;
        for (const Handler& h : copy)
            h();
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Orvex::UI
