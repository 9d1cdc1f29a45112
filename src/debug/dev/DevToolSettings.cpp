/*
 * Keeps one process-wide settings object and lays the values of a JSON file over its defaults.
 * Load passes the file's text to Parse, which sends the address and the token through the same
 * checking setters other callers use and checks the looks itself, so one refused entry does not
 * stop the others.
 */
#include "debug/dev/DevToolSettings.h"

#include <nlohmann/json.hpp>

#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace Orvex::Debug {

using Flint::FlintLog;

DevToolSettings& DevToolSettings::Current() {
    static DevToolSettings settings;
    return settings;
}

void DevToolSettings::Load() {
    const auto text =
        platform::Files::TryReadAllText(platform::Paths::PersistentDataPath() / FileName);
    if (text)
        Parse(*text);
}

void DevToolSettings::Parse(const std::string& json) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const std::exception&) {
        FlintLog::LogWarning(std::string(FileName) + " is unreadable; the defaults stay");
        return;
    }
    if (!doc.is_object()) {
        FlintLog::LogWarning(std::string(FileName) + " holds no object; the defaults stay");
        return;
    }
    if (auto it = doc.find("BaseAddress"); it != doc.end() && it->is_string())
        SetBaseAddress(it->get<std::string>());
    if (auto it = doc.find("Token"); it != doc.end() && it->is_string())
        SetToken(it->get<std::string>());
    if (auto it = doc.find("Looks"); it != doc.end()) {
        // Filled aside and moved in only when all three pairs are good: a number in the third pair
        // leaves the current looks whole, not two of them replaced.
        std::array<Look, 3> looks;
        bool good = it->is_array() && it->size() == looks.size();
        for (std::size_t i = 0; good && i < looks.size(); ++i) {
            const auto& pair = (*it)[i];
            good =
                pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
            if (good)
                looks[i] = {pair[0].get<std::string>(), pair[1].get<std::string>()};
        }
        if (good)
            _looks = std::move(looks);
        else
            FlintLog::LogWarning(std::string(FileName) +
                                 ": Looks is not three pairs of shader names; the defaults stay");
    }
}

std::string DevToolSettings::BaseAddress() const {
    if (!_baseAddress.empty())
        return _baseAddress;
    // Asked at each call, not stored, so a changed API value is followed. The result ends in a
    // slash, or is empty when there is no client or its API is empty.
    auto* rest = Net::OXRestClient::Instance();
    std::string api = rest ? rest->API().Value() : std::string();
    if (!api.empty() && api.back() != '/')
        api += '/';
    return api;
}

bool DevToolSettings::SetBaseAddress(const std::string& address) {
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        FlintLog::LogWarning("DevToolSettings: the base address " + address +
                             " is not http(s); refused");
        return false;
    }
    _baseAddress = address;
    // back() is valid here, since the prefix test rules out an empty string.
    if (_baseAddress.back() != '/')
        _baseAddress += '/';
    return true;
}

bool DevToolSettings::SetToken(const std::string& token) {
    // Read as unsigned, so bytes of 0x80 and above do not turn negative and fall under 0x20. An
    // empty token passes.
    for (unsigned char c : token) {
        if (c < 0x20 || c == 0x7f) {
            FlintLog::LogWarning("DevToolSettings: a token with control characters is refused");
            return false;
        }
    }
    _token = token;
    return true;
}

}  // namespace Orvex::Debug
