// VersionHelper: the running client's version as a comparable version number, read from the
// application's version text (its first run of digits and dots).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::App {

// Two to four numbers separated by dots, compared number by number from the left; a missing
// build or revision number reads as -1 and sorts first.
class Version {
public:
    // FormatException unless the text is two to four non-negative decimal numbers joined by dots.
    static Version Parse(std::string_view text);

    std::int32_t Major() const { return _parts[0]; }
    std::int32_t Minor() const { return _parts[1]; }
    std::int32_t Build() const { return _parts[2]; }
    std::int32_t Revision() const { return _parts[3]; }
    std::string ToString() const;

    friend auto operator<=>(const Version&, const Version&) = default;

private:
    std::int32_t _parts[4] = {0, 0, -1, -1};
};

class VersionHelper {
public:
    static Version ClientVersion();
    // The application's version text up to its first "_" (all of it without one): what the login
    // sends and the server lists compare.
    static std::string ClientVersionText();
    // The version in a version text: its first run of digits and dots.
    static Version FromText(std::string_view text);
};

}  // namespace Orvex::App
