#include "app/VersionHelper.h"

#include <charconv>
#include <regex>

#include "platform/base/FormatException.h"
#include "platform/engine/Application.h"

namespace Orvex::App {

Version Version::Parse(std::string_view text) {
    Version version;
    int count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
            count == 4) {
            throw platform::FormatException(
                "Version string portion was not in a correct format: \"" + std::string(text) +
                "\"");
        }
        version._parts[count++] = value;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (count < 2)
        throw platform::FormatException("Version string portion was not in a correct format: \"" +
                                        std::string(text) + "\"");
    return version;
}

std::string Version::ToString() const {
    std::string text = std::to_string(_parts[0]) + "." + std::to_string(_parts[1]);
    for (int i = 2; i < 4 && _parts[i] >= 0; ++i)
        text += "." + std::to_string(_parts[i]);
    return text;
}

Version VersionHelper::FromText(std::string_view text) {
    static const std::regex pattern(R"((\d+\.?)+)");
    std::match_results<std::string_view::const_iterator> match;
    std::string_view found;
    if (std::regex_search(text.begin(), text.end(), match, pattern))
        found = std::string_view(&*match[0].first, match[0].length());
    return Version::Parse(found);
}

std::string VersionHelper::ClientVersionText() {
    const std::string& version = platform::Application::Version();
    return version.substr(0, version.find('_'));
}

Version VersionHelper::ClientVersion() {
    return FromText(platform::Application::Version());
}

}  // namespace Orvex::App
