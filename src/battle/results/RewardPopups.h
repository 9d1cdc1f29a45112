// The two small result displays of the battle screens: the potion's result pop-up DrugRewardMenu
// ("DrugReward": bosses beaten, gold, equipment, two materials; closes itself after 3 s) and the
// world-boss damage and grade panel UIShowWorldBossReward, a sub-panel of the settlement screen.
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneWorldBoss;
}
namespace Orvex::Message {
class WorldBossMsg;
class SingleBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class DrugRewardMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "DrugReward";
    static constexpr float AutoUnpopSeconds = 3;
    static constexpr std::int32_t BossCountText = 10379;

    DrugRewardMenu() = default;
    DrugRewardMenu(const DrugRewardMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(DrugRewardMenu)

    using UI::MenuBase::Init;
    // Five 64-bit counts: bosses, gold, equipment pieces, item 100008, item 100007.
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;
    platform::Routine AutoUnpop();

    platform::WeakRef<platform::ui::UiLabel> _bossCount, _goldCount, _equipCount, _shenliCount,
        _yuntieCount;
    platform::WeakRef<platform::GameObject> _mask;

private:
    bool _closed = true;
};

class UIShowWorldBossReward : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t DamageText = 10928;
    static constexpr std::int32_t DefeatText = 10929;

    UIShowWorldBossReward() = default;
    UIShowWorldBossReward(const UIShowWorldBossReward& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowWorldBossReward)

    void Awake() override;
    void Show(float takeDamageTotal, const Message::WorldBossMsg* msg,
              const Message::SingleBossMsg* msgSingle);
    static bool IsSucess(const Message::WorldBossMsg* msg, const Message::SingleBossMsg* msgSingle);
    // The grade sprite of the last threshold at most `damage` in the reward table of the player's
    // level; empty, with an error, when that table is missing or no threshold is reached.
    static std::string GetGradeSpriteNameByDamage(float damage, const Config::OneWorldBoss& cfg);

    platform::WeakRef<platform::ui::UiLabel> _damageDes, _damage;
    platform::WeakRef<platform::ui::UiSprite> _finishGrade;
    platform::WeakRef<platform::GameObject> _gradeHolder;
};

}  // namespace Orvex::Data
