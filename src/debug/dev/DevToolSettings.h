// The developer tools' settings, read from the developer's own settings file
// ("DevToolSettings.json" in the data folder): the test server's base address for the harness
// (default: the game server API the request client uses, which in a local run is the in-process
// local server), the test token (empty by default; FieldTest's GetFriendList logs in with it;
// never logged), and the three hero looks of the debug panel as pairs of
// shader names. A bad value is refused with one log line and the default kept.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace Orvex::Debug {

class DevToolSettings {
public:
    static constexpr const char* FileName = "DevToolSettings.json";
    using Look = std::pair<std::string, std::string>;  // single-sided, double-sided shader

    static DevToolSettings& Current();
    // Reads the file from the data folder; a missing file keeps the defaults silently.
    void Load();
    // Reads `json`; what is malformed or refused keeps its default (one log line each).
    void Parse(const std::string& json);

    // The harness's base address: the configured one, else the request client's API.
    std::string BaseAddress() const;
    // Set only for an http or https address; answers whether it was taken.
    bool SetBaseAddress(const std::string& address);
    const std::string& Token() const { return _token; }
    // Refuses a token with control characters (logged without the token).
    bool SetToken(const std::string& token);
    const std::array<Look, 3>& Looks() const { return _looks; }

private:
    std::string _baseAddress;  // empty: the request client's API
    std::string _token;
    std::array<Look, 3> _looks{{{"Flint/HeroUnlitProbe", "Flint/HeroUnlitProbeDouble"},
                                {"Flint/HeroRimProbe", "Flint/HeroRimProbeDouble"},
                                {"Flint/HeroRimXray", "Flint/HeroRimXrayDouble"}}};
};

}  // namespace Orvex::Debug
