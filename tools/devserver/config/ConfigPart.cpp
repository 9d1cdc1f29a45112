/*
 * Serves the config bundle and an override as deflated binary downloads. Registration fills both
 * before adding their routes, the override starting out empty, and the setters replace them later.
 * One lock guards both bodies and the token.
 */
#include "devserver/config/ConfigPart.h"

#include "data/config_pipeline/ConfigReader.h"
#include "devserver/DevServer.h"
#include "devserver/config/ConfigBundleBuilder.h"

namespace devserver {

DEVSERVER_PART(ConfigPart);

void ConfigPart::RegisterEndpoints(DevServer& server) {
    SetBundle(ConfigBundleBuilder::BuildConfigBundle(server.Options().DataDir));
    SetOverride({});
    auto binary = [](std::string body) {
        DevReply reply = DevReply::Text(std::move(body));
        reply.ContentType = "application/octet-stream";
        return reply;
    };
    server.AddGet(BundlePath, [this, binary](const std::string&) {
        std::lock_guard guard(_lock);
        return binary(_bundle);
    });
    server.AddGet(OverridePath, [this, binary](const std::string&) {
        std::lock_guard guard(_lock);
        return binary(_override);
    });
}

std::string ConfigPart::Token() const {
    std::lock_guard guard(_lock);
    return _token;
}

// Compression and the token are worked out before locking, so downloads wait only for the moves.
// Body and token change under one lock, which keeps them a matching pair.
void ConfigPart::SetBundle(Orvex::Message::ConfigFileMsg bundle) {
    std::string deflated = ConfigBundleBuilder::Deflate(bundle);
    std::string token = Orvex::Config::ConfigReader::TokenOf(bundle);
    std::lock_guard guard(_lock);
    _bundle = std::move(deflated);
    _token = std::move(token);
}

// Leaves the token alone, as it is derived from the bundle only.
void ConfigPart::SetOverride(Orvex::Message::ConfigFileMsg overrides) {
    std::string deflated = ConfigBundleBuilder::Deflate(overrides);
    std::lock_guard guard(_lock);
    _override = std::move(deflated);
}

}  // namespace devserver
