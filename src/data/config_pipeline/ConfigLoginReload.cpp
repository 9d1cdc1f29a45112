#include "data/config_pipeline/ConfigLoginReload.h"

#include <exception>
#include <memory>
#include <string>

#include "framework/FlintLog.h"

namespace Orvex::Config {

platform::Task<bool> ConfigLoginReload::Run(ConfigReloadHooks hooks) {
    return Run(std::move(hooks), ConfigRegistry::All());
}

platform::Task<bool> ConfigLoginReload::Run(ConfigReloadHooks hooks,
                                            std::vector<ConfigTableEntry> tables) {
    std::string error;
    try {
        const std::size_t count = tables.size();
        std::vector<std::shared_ptr<const IConfig>> loaded;
        loaded.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            tables[i].ReloadConfigStatic();
            loaded.push_back(tables[i].Instance());
            if (i % 30 == 0 && hooks.ReleaseUnusedAssets)
                hooks.ReleaseUnusedAssets();
            if (i % 5 == 0) {
                if (hooks.SetProgress) {
                    hooks.SetProgress(0.2f +
                                      0.3f * static_cast<float>(i) / static_cast<float>(count));
                }
                co_await platform::Delay(50);
            }
        }
        for (const std::shared_ptr<const IConfig>& table : loaded) {
            if (table)
                table->SetTranslationFunc(hooks.Translation);
        }
        co_return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    Flint::FlintLog::LogError("InitCfg thread error." + error);
    co_return false;
}

}  // namespace Orvex::Config
