#include "battle/monsters/MonsterServices.h"

#include "app/AppManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/MapManager.h"
#include "battle/effects/EffectManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"

namespace Orvex::Data {

void MonsterServices::Install() {
    App::AppManager::InstallManager("MonsterManager", [](App::AppManager& app) -> Flint::IManager* {
        return app.AddMissingManagerObject<MonsterManager>();
    });
    SampleMonsters::Register();
    MapManager::Install();
    EffectManager::RegisterSampleTemplates();
}

}  // namespace Orvex::Data
