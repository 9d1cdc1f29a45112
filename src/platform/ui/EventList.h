// The list of event entries a widget runs when it fires (a button's clicks, a toggle's changes, a
// tween's finish). Running it tolerates entries that add or remove entries meanwhile, drops one-shot
// entries after their run, and logs a failing entry without stopping the others. A copy (cloned
// object trees) holds copies of the entries.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/ui/EventEntry.h"

namespace platform::ui {

class EventList {
public:
    EventList() = default;
    EventList(const EventList& other);
    EventList& operator=(const EventList& other);
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;

    // Appends an entry and returns it.
    std::shared_ptr<EventEntry> Add(std::shared_ptr<EventEntry> entry);
    std::shared_ptr<EventEntry> Add(EventEntry::Callback callback, bool oneShot = false);
    std::shared_ptr<EventEntry> AddValue(EventEntry::ValueCallback callback, bool oneShot = false);
    // Replaces every entry by this one.
    std::shared_ptr<EventEntry> Set(EventEntry::Callback callback);
    // Removes that very entry; false when it is not in the list.
    bool Remove(const std::shared_ptr<EventEntry>& entry);
    void Clear() { entries_.clear(); }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::shared_ptr<EventEntry>>& Entries() const { return entries_; }
    // Some entry can be called.
    bool IsValid() const;

    // Runs every entry in order with the value (empty for plain events).
    void Execute(const std::any& value = {});

private:
    std::vector<std::shared_ptr<EventEntry>> entries_;
};

}  // namespace platform::ui
