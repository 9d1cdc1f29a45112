// The config bundle of the local server: packed from the sample tables when the server starts,
// served deflated at BundlePath (and an override bundle, empty unless a test sets one, at
// OverridePath), with the version token a current client sends at login.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "Messages/ConfigFilesMsg.pb.h"
#include "devserver/DevServerPart.h"

namespace devserver {

class ConfigPart final : public DevServerPart {
public:
    static constexpr const char* BundlePath = "/Static/Config/Configs.bytes";
    static constexpr const char* OverridePath = "/Static/Config/Override.bytes";

    std::string_view Name() const override { return "config"; }
    void RegisterEndpoints(DevServer& server) override;

    // The token of the served bundle (ConfigReader's form).
    std::string Token() const;
    // Replaces the served bundle or the override bundle (tests).
    void SetBundle(Orvex::Message::ConfigFileMsg bundle);
    void SetOverride(Orvex::Message::ConfigFileMsg overrides);

private:
    mutable std::mutex _lock;  // HTTP workers read what tests may replace
    std::string _bundle;       // deflated
    std::string _override;     // deflated
    std::string _token;
};

}  // namespace devserver
