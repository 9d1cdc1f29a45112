/*
 * One name-sorted map holds the slots; Add fills it, and Lines builds its text from Slots. Find
 * and Slots return pointers into the map, which stay valid until that slot is removed, even while
 * others are added. Whether a slot is installed is not stored: its probe is run when asked.
 */
#include "framework/SeamRegistry.h"

#include <map>
#include <stdexcept>

namespace Flint {
namespace {

// Sorted by name; filled at static initialisation, read on the main thread after.
std::map<std::string, SeamRegistry::Slot, std::less<>>& Registered() {
    // A function-local static is built on first use, so slots can register from other files'
    // static initialisers, whatever order those run in.
    static std::map<std::string, SeamRegistry::Slot, std::less<>> slots;
    return slots;
}

}  // namespace

void SeamRegistry::Add(std::string name, std::string owner, std::function<bool()> installed) {
    if (name.empty() || owner.empty() || !installed)
        throw std::invalid_argument("a seam slot needs a name, an owner and a probe: " + name);
    auto& slots = Registered();
    if (slots.contains(name))
        throw std::logic_error("seam slot registered twice: " + name);
    // The name is copied into the slot first, because the next line moves it into the key.
    Slot slot{name, std::move(owner), std::move(installed)};
    slots.emplace(std::move(name), std::move(slot));
}

bool SeamRegistry::Remove(std::string_view name) {
    auto& slots = Registered();
    const auto found = slots.find(name);
    if (found == slots.end())
        return false;
    slots.erase(found);
    return true;
}

const SeamRegistry::Slot* SeamRegistry::Find(std::string_view name) {
    const auto& slots = Registered();
    const auto found = slots.find(name);
    return found == slots.end() ? nullptr : &found->second;
}

std::vector<const SeamRegistry::Slot*> SeamRegistry::Slots() {
    std::vector<const Slot*> all;
    all.reserve(Registered().size());
    for (const auto& [name, slot] : Registered())
        all.push_back(&slot);
    return all;
}

std::vector<std::string> SeamRegistry::Lines() {
    std::vector<std::string> lines;
    for (const Slot* slot : Slots())
        lines.push_back(slot->Name + (slot->Installed() ? " installed " : " stand-in ") +
                        slot->Owner);
    return lines;
}

}  // namespace Flint
