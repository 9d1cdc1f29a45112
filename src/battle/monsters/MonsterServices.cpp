/*
 * Wires the monster area into the app: it registers a named factory for the manager, the map
 * manager and the sample templates, and gives the menus a boss lookup. Install only sets these up;
 * the two lambdas run later, when the app or a menu calls them.
 */
#include "battle/monsters/MonsterServices.h"

#include <exception>

#include "app/AppManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/MapManager.h"
#include "battle/effects/EffectManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"
#include "data/idle/MonsterPropertyTable.h"
#include "ui/menu/MenuSeams.h"

namespace Orvex::Data {

void MonsterServices::Install() {
    App::AppManager::InstallManager("MonsterManager", [](App::AppManager& app) -> Flint::IManager* {
        return app.AddMissingManagerObject<MonsterManager>();
    });
    SampleMonsters::Register();
    MapManager::Install();
    EffectManager::RegisterSampleTemplates();
    // The menus' boss preview loads the model the boss's monster row names.
    UI::MenuSeams::Current().BossAnimation =
        [](std::uint32_t bossId) -> std::optional<std::string> {
        const auto monsters = Config::MonsterPropertyTable::Instance();
        if (!monsters)
            return std::nullopt;
        // A std::exception from the row lookup ends as nullopt, just like an empty name, so
        // neither reaches the menu. The optional holds its own copy of the string.
        try {
            const std::string& animation = monsters->GetMonsterPropertyById(bossId).animation();
            if (!animation.empty())
                return animation;
        } catch (const std::exception&) {
        }
        return std::nullopt;
    };
}

}  // namespace Orvex::Data
