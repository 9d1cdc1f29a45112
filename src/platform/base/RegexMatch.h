// The result of one regular-expression match: the whole match and its groups, with positions both
// in bytes of the UTF-8 subject and in UTF-16 units (the unit that game rules count indexes in).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct RegexGroup {
    bool Success = false;
    std::string Value;  // empty for a group that did not take part
    size_t ByteIndex = 0;
    size_t ByteLength = 0;
    size_t Index = 0;   // UTF-16 units
    size_t Length = 0;  // UTF-16 units
};

class RegexMatch {
public:
    RegexMatch() = default;
    explicit RegexMatch(std::vector<RegexGroup> groups, std::vector<std::string> names = {});

    bool Success() const { return !groups_.empty() && groups_[0].Success; }
    const std::string& Value() const;
    size_t Index() const;
    size_t Length() const;
    size_t ByteIndex() const;
    size_t ByteLength() const;

    // Group 0 is the whole match; an unknown number or name gives an unsuccessful group.
    size_t GroupCount() const { return groups_.size(); }
    const RegexGroup& Group(size_t number) const;
    const RegexGroup& Group(const std::string& name) const;

private:
    std::vector<RegexGroup> groups_;
    std::vector<std::string> names_;  // name of each group number, empty when unnamed
};

}  // namespace platform
