/*
 * Keeps shared entries in the order they were added and runs them by index rather than by
 * iterator, because a callee may change the vector during the run. After each call the loop looks
 * at the same index again to decide whether to advance, stay or stop. Copying a list clones its
 * entries, so later changes to one list's entries leave the other's alone.
 */
#include "platform/ui/EventList.h"

#include <algorithm>
#include <exception>

#include "platform/engine/EngineLog.h"

namespace platform::ui {

EventList::EventList(const EventList& other) {
    entries_.reserve(other.entries_.size());
    for (const auto& e : other.entries_) {
        if (e)
            entries_.push_back(e->Clone());
    }
}

EventList& EventList::operator=(const EventList& other) {
    if (this != &other) {
        // Cloning may throw; the old entries are replaced only once the copy is complete.
        EventList copy(other);
        entries_ = std::move(copy.entries_);
    }
    return *this;
}

std::shared_ptr<EventEntry> EventList::Add(std::shared_ptr<EventEntry> entry) {
    if (entry)
        entries_.push_back(entry);
    return entry;
}

std::shared_ptr<EventEntry> EventList::Add(EventEntry::Callback callback, bool oneShot) {
    auto entry = std::make_shared<EventEntry>(std::move(callback));
    entry->SetOneShot(oneShot);
    return Add(std::move(entry));
}

std::shared_ptr<EventEntry> EventList::AddValue(EventEntry::ValueCallback callback, bool oneShot) {
    auto entry = std::make_shared<EventEntry>(std::move(callback));
    entry->SetOneShot(oneShot);
    return Add(std::move(entry));
}

std::shared_ptr<EventEntry> EventList::Set(EventEntry::Callback callback) {
    entries_.clear();
    return Add(std::move(callback));
}

// Compares pointers, so a clone is not found; an entry added twice loses its first place only.
bool EventList::Remove(const std::shared_ptr<EventEntry>& entry) {
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

bool EventList::IsValid() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& e) { return e && e->IsValid(); });
}

void EventList::Execute(const std::any& value) {
    // The size is read again on each turn, so entries appended during the run are run too.
    size_t i = 0;
    while (i < entries_.size()) {
        std::shared_ptr<EventEntry> entry = entries_[i];  // kept alive while it runs
        if (!entry) {
            ++i;
            continue;
        }
        try {
            entry->Execute(value);
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "running a widget's event list");
        }
        if (i >= entries_.size())
            break;
        // With A, B, C and i = 1, B removing itself moves C to index 1; advancing would skip C.
        if (entries_[i] != entry)
            continue;  // the entry left the list while it ran: same index again
        if (entry->OneShot()) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace platform::ui
