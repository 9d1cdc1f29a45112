// ActionEvent: an event without arguments: handlers run in subscription order, and adding or removing
// handlers while it fires changes only later firings. Subscribing and unsubscribing swap the handler
// list atomically, so they are safe from any thread; firing is for the main thread.
#pragma once

#include <atomic>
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
        const Id id = lastId_.fetch_add(1) + 1;
        Update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    void Unsubscribe(Id id) {
        Update(
            [id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
    }
    bool HasHandlers() const { return !handlers_.load()->empty(); }

    // Runs the handlers subscribed when it starts.
    void Invoke() const {
        const auto current = handlers_.load();
        for (const Entry& e : *current)
            e.handler();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Replaces the list with an edited copy, retrying when another thread swapped it meanwhile.
    template <class Edit>
    void Update(Edit edit) {
        auto current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            edit(*next);
            if (handlers_.compare_exchange_weak(current,
                                                std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
    std::atomic<Id> lastId_{0};
};

}  // namespace Flint
