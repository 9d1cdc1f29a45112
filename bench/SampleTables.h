// Benchmarks' table source: the local server's sample bundle, every registered table loaded once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/MapEntries.h"
#include "devserver/DevServerOptions.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"

namespace BenchSupport {

// The loading runs in the initializer of a function-local static, so the first call does it and
// later calls return at once, however many benchmarks ask for the tables.
inline void LoadSampleTables() {
    static const bool loaded = [] {
        auto bundle = std::make_shared<Orvex::Message::ConfigFileMsg>(
            devserver::ConfigBundleBuilder::BuildConfigBundle(
                devserver::DevServerOptions().DataDir));
        // The reader's function shares ownership of the bundle, which therefore outlives this call
        // for as long as that function is kept.
        Orvex::Config::ConfigReader::SetReadFunc(
            [bundle](const std::string& name) -> std::optional<std::string> {
                const auto* entry = Orvex::Data::MapEntries::Find(bundle->configs(), name);
                // An unknown name gives nullopt, so a missing table stays distinct from one with
                // empty content.
                if (entry == nullptr)
                    return std::nullopt;
                return entry->value();
            });
        for (const auto& table : Orvex::Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
        return true;
    }();
    (void)loaded;
}

}  // namespace BenchSupport
