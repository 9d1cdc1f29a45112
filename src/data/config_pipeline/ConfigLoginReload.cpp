/*
 * Reloads the config tables one after another, pausing regularly so that frames can run in
 * between, and hands replaced tables to the main thread dispatcher for release. The translation
 * function is set only once all tables are loaded. The result is false when an exception stopped
 * the run; reloads done before it are not undone.
 */
#include "data/config_pipeline/ConfigLoginReload.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "framework/FlintLog.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Orvex::Config {
namespace {

void ReleaseNextFrame(std::vector<std::shared_ptr<const IConfig>>& tables) {
    if (tables.empty())
        return;
    // The closure shares ownership of the list, so the old tables live until it runs; clearing the
    // list then drops them even if the closure itself is kept longer.
    platform::MainThreadDispatcher::Post(
        [held = std::make_shared<std::vector<std::shared_ptr<const IConfig>>>(std::move(tables))] {
            held->clear();
        });
    tables.clear();
}

}  // namespace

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
        // The tables a reload replaces are freed on the next frame, inside the pause, not on the
        // frame that loads their successors: freeing a generation costs a third of loading it.
        std::vector<std::shared_ptr<const IConfig>> replaced;
        for (std::size_t i = 0; i < count; ++i) {
            // Taken before the reload, while the published instance is still the old one.
            if (std::shared_ptr<const IConfig> old = tables[i].PublishedInstance())
                replaced.push_back(std::move(old));
            tables[i].ReloadConfigStatic();
            loaded.push_back(tables[i].Instance());
            if (i % 30 == 0 && hooks.ReleaseUnusedAssets)
                hooks.ReleaseUnusedAssets();
            // With 50 tables the reports run from 0.2 at index 0 to 0.47 at index 45.
            if (i % 5 == 0) {
                if (hooks.SetProgress) {
                    hooks.SetProgress(0.2f +
                                      0.3f * static_cast<float>(i) / static_cast<float>(count));
                }
                ReleaseNextFrame(replaced);
                co_await platform::Delay(50);
            }
        }
        // Covers tables after the last pause: of 7, index 5 releases those up to itself and index
        // 6 is left for here.
        ReleaseNextFrame(replaced);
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
