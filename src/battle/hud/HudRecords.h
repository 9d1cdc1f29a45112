// The plain records the battle HUD's widgets read: producers fill them and hand them over, and keep
// owning the reactive values inside (the widget only subscribes). ShowHpPersonInfo, ShowStatusData
// and MessageBattleMenuMarkLabel travel in battle messages and live with them
// (battle/actors/BattleMessages.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

class SkillCD;

// The hunter run's side panel.
struct ShowHunterData {
    std::string Title;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> TimeLeft;  // seconds
    std::uint32_t ItemId = 0;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> ItemCount;
    std::shared_ptr<platform::rx::ReactiveProperty<std::string>> Tips;
};

// One skill button or skill-guide glow: the skill's own cool-down record, shared, never copied.
struct ShowSkillData {
    std::string iconName;
    std::string skillName;
    std::shared_ptr<SkillCD> CD;
};

}  // namespace Orvex::Data
