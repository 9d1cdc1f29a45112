/*
 * Builds the bundle at start-up, loads the process's own tables from it when PublishTables is set,
 * and serves compressed copies on two GET routes. SetBundle and SetOverride do the slow work first
 * and take the lock just to swap the results in; the route handlers and Token copy out under the
 * same lock.
 */
#include "devserver/config_pipeline/ConfigPart.h"

#include <filesystem>
#include <stdexcept>

#include <memory>
#include <optional>

#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/MapEntries.h"
#include "devserver/DevServer.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"

namespace devserver {

DEVSERVER_PART(ConfigPart);

namespace {

// Every table reads its rows from the bundle (kept alive by the hook) and is published, in the
// registry's order, so a table whose preparation reads others finds them loaded.
void Publish(std::shared_ptr<const Orvex::Message::ConfigFileMsg> bundle) {
    using Orvex::Config::ConfigReader;
    // Installed before the reload loop, so the reloads read from this bundle.
    ConfigReader::SetReadFunc(
        [bundle](const std::string& name) -> std::optional<Orvex::Config::TableBytes> {
            const auto* entry = Orvex::Data::MapEntries::Find(bundle->configs(), name);
            if (entry == nullptr)
                return std::nullopt;
            return Orvex::Config::TableBytes::Borrowed(entry->value());
        });
    for (const Orvex::Config::ConfigTableEntry& table : Orvex::Config::ConfigRegistry::All())
        table.ReloadConfigStatic();
}

}  // namespace

void ConfigPart::RegisterEndpoints(DevServer& server) {
    auto bundle = std::make_shared<const Orvex::Message::ConfigFileMsg>(
        ConfigBundleBuilder::BuildConfigBundle(server.Options().DataDir));
    // The whole registry is checked before Publish runs, so a missing table stops the start before
    // any table is reloaded.
    if (server.Options().PublishTables) {
        // The server plays by these tables: it does not start without one of them, naming it.
        for (const Orvex::Config::ConfigTableEntry& table : Orvex::Config::ConfigRegistry::All()) {
            if (!Orvex::Data::MapEntries::Contains(bundle->configs(), *table.Name)) {
                throw std::runtime_error(
                    (std::filesystem::path(server.Options().DataDir) / (*table.Name + ".json"))
                        .string() +
                    ": the table " + *table.Name + " is missing from the tables folder");
            }
        }
        Publish(bundle);
    }
    SetBundle(*bundle);
    // Stores a compressed empty message, so the override route has a valid deflate stream to serve
    // before anyone sets an override.
    SetOverride({});
    auto binary = [](std::string body) {
        DevReply reply = DevReply::Text(std::move(body));
        reply.ContentType = "application/octet-stream";
        return reply;
    };
    // The handlers keep `this`, so the part must live as long as the routes can be called.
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

// Replaces what is downloaded and the token logins are checked against, but does not publish the
// tables again. Both members change under one lock, so they stay a pair.
void ConfigPart::SetBundle(Orvex::Message::ConfigFileMsg bundle) {
    std::string deflated = ConfigBundleBuilder::Deflate(bundle);
    std::string token = Orvex::Config::ConfigReader::TokenOf(bundle);
    std::lock_guard guard(_lock);
    _bundle = std::move(deflated);
    _token = std::move(token);
}

// Leaves the token alone, so a new override does not by itself make a client out of date.
void ConfigPart::SetOverride(Orvex::Message::ConfigFileMsg overrides) {
    std::string deflated = ConfigBundleBuilder::Deflate(overrides);
    std::lock_guard guard(_lock);
    _override = std::move(deflated);
}

}  // namespace devserver
