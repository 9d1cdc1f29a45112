// ActionEvent: an event without arguments: handlers run in subscription order, and adding or removing
// handlers while it fires changes only later firings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Flint {

class ActionEvent {
public:
    using Handler = std::function<void()>;
    using Id = std::uint64_t;

    // Returns the id that Unsubscribe takes.
    Id Subscribe(Handler handler) {
        auto next = std::make_shared<std::vector<Entry>>(*handlers_);
        next->push_back({++lastId_, std::move(handler)});
        handlers_ = std::move(next);
        return lastId_;
    }
    void Unsubscribe(Id id) {
        auto next = std::make_shared<std::vector<Entry>>(*handlers_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        handlers_ = std::move(next);
    }
    bool HasHandlers() const { return !handlers_->empty(); }

    // Runs the handlers subscribed when it starts.
    void Invoke() const {
        const auto current = handlers_;
        for (const Entry& e : *current) e.handler();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::shared_ptr<const std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    Id lastId_ = 0;
};

}  // namespace Flint
