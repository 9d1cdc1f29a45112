/*
 * Reads a finished match through its groups: the whole-match getters all go through group 0, and a
 * lookup that finds nothing ends at one shared unsuccessful group, so a default-constructed match
 * reads as empty text at position zero.
 */
#include "platform/base/RegexMatch.h"

namespace platform {

namespace {

// Handed out by reference, hence static: a local would dangle in the caller.
const RegexGroup& Empty() {
    static const RegexGroup empty;
    return empty;
}

}  // namespace

RegexMatch::RegexMatch(std::vector<RegexGroup> groups, std::vector<std::string> names)
    : groups_(std::move(groups)), names_(std::move(names)) {}

const std::string& RegexMatch::Value() const {
    return Group(0).Value;
}
size_t RegexMatch::Index() const {
    return Group(0).Index;
}
size_t RegexMatch::Length() const {
    return Group(0).Length;
}
size_t RegexMatch::ByteIndex() const {
    return Group(0).ByteIndex;
}
size_t RegexMatch::ByteLength() const {
    return Group(0).ByteLength;
}

const RegexGroup& RegexMatch::Group(size_t number) const {
    return number < groups_.size() ? groups_[number] : Empty();
}

const RegexGroup& RegexMatch::Group(const std::string& name) const {
    // With duplicate names the first group of that name that took part wins.
    const RegexGroup* found = nullptr;
    // Bounded by both lists, because the names may be left out entirely.
    for (size_t i = 0; i < names_.size() && i < groups_.size(); ++i) {
        if (names_[i] != name)
            continue;
        if (groups_[i].Success)
            return groups_[i];
        if (!found)
            found = &groups_[i];
    }
    return found ? *found : Empty();
}

}  // namespace platform
