#include "battle/monsters/MonsterServices.h"

#include "app/AppManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/MapAssetMaps.h"
#include "battle/maps/PoolEffects.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/SampleMonsters.h"

namespace Orvex::Data {

void MonsterServices::Install() {
    App::AppManager::InstallManager("MonsterManager", [](App::AppManager& app) -> Flint::IManager* {
        return app.AddMissingManagerObject<MonsterManager>();
    });
    SampleMonsters::Register();
    static MapAssetMaps maps;
    static PoolEffects effects;
    BattleServices::InstallMapManager(&maps);
    effects.Install();
}

}  // namespace Orvex::Data
