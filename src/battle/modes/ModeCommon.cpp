#include "battle/modes/ModeCommon.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/actors/BattleServices.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IEffectManager.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "framework/PoolRes.h"
#include "platform/engine/Resources.h"
#include "state/local/LocalSettings.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {

bool ModeCommon::SmartOnHookStored() {
    try {
        return LocalSettings::Instance().SmartOnHook();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("smart idle not read: ") + e.what());
        return false;
    }
}

platform::Routine ModeCommon::LoadPools(std::vector<Flint::PoolRes> monsters,
                                        std::function<void(float)> onProgress) {
    if (auto* pools = Flint::OXPoolManager::Instance())
        co_await pools->CreatePool(Flint::OXPoolManager::EFFECT_POOL, GameManager::GetPreLoadRes());
    co_await BattleServices::EffectManager().CreateInvisiablePool(std::move(monsters),
                                                                  std::move(onProgress));
}

void ModeCommon::OpenBattleMenu(const std::string& name) {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr || !platform::Resources::IsRegistered("UI/" + name)) {
        Flint::FlintLog::LogWarning("no menu " + name + " in the battle group");
        return;
    }
    group->popMenu<UI::MenuBase>(name, [](UI::MenuBase*) {});
}

}  // namespace Orvex::Data
