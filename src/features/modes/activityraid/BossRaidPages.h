// The festival boss pages. WorldBossBase: the shared boss of the festival (its description, skills,
// the day's damage bonus, the grade rules of every rank, the rewards, the hit points the pushes move,
// the attempts) with the challenge that buys an attempt, chooses a loadout, joins and hands the fight
// to the world boss manager. SingleBossBase: the player's own boss (hit points from the player's
// record, which the entry and finish replies move) with the root buffs of its row; its challenge
// enters and starts the single boss battle.
#pragma once

#include <cstdint>
#include <vector>

#include "features/activities/ActivityRaidMenuBase.h"
#include "features/modes/activityraid/ResourceRaidBase.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneWorldBoss;
}
namespace Orvex::Data {
struct MessageParamWorldBoss;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::ActivityRaid {

// What both boss pages show of a boss row, found by name: "bossName", "bossDesc", "bossElement",
// "bossRace", "leftChance", "progressTxt", "elementSprite", "raceSprite", "skills/<k>",
// "extraSkills/<k>", "fightRewards/<k>", "defeatRewards/<k>", "viewHolder", "btnChallenge",
// "rules" (grid), "rulePref", "victory", "progress".
struct BossPageParts {
    platform::ui::UiLabel* _bossName = nullptr;
    platform::ui::UiLabel* _bossDesc = nullptr;
    platform::ui::UiLabel* _bossElement = nullptr;
    platform::ui::UiLabel* _bossRace = nullptr;
    platform::ui::UiLabel* _leftChance = nullptr;
    platform::ui::UiLabel* _progressTxt = nullptr;
    platform::ui::UiSprite* _bossElementSprite = nullptr;
    platform::ui::UiSprite* _bossRaceSprite = nullptr;
    std::vector<platform::GameObject*> _skills;  // skill boxes
    std::vector<platform::GameObject*> _extraSkills;
    std::vector<UI::ItemBox*> _fightRewards;
    std::vector<UI::ItemBox*> _defeatRewards;
    platform::Transform* _viewHolder = nullptr;
    platform::ui::UiButton* _btnChallenge = nullptr;
    platform::ui::UiGrid* _ruleGrid = nullptr;
    platform::GameObject* _rulePrefab = nullptr;
    platform::GameObject* _victoryGo = nullptr;  // the world boss page's only
    platform::ui::UiProgressBar* _progress = nullptr;

    void Find(platform::GameObject* page);
    // Name, description, element, race, skills, rewards of the player's rank, the 3D view.
    void ShowBossInfo(const Config::OneWorldBoss& cfg, platform::Coroutine* bossView);
    // One grade rule row per reward rank.
    void InitRules(const Config::OneWorldBoss& cfg);
    void ClearRules();
    // The bar, "0%" with the challenge off at 0 or below, else "{0:F3}%"; a value that is no finite
    // number is logged and leaves the bar.
    void ShowBossHp(float bossHpPercent);
};

class WorldBossBase : public Flint::FlintBehaviour, public Activities::IActivityRaid {
public:
    static constexpr std::int32_t NoBuffText = 30011, BuffHintText = 30012, BuffText = 30013,
                                  DefeatedText = 30014;

    WorldBossBase() = default;
    WorldBossBase(const WorldBossBase& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(WorldBossBase)

    Config::RaidType RaidType() const override { return Config::RaidType::WorldBoss; }
    std::int32_t Index() const override { return 1; }
    void Clear() override;
    void Init(Config::ActivityType type) override;
    void OnDestroy() override;

    void ShowBuff();
    platform::Routine GetBossInfo();
    void ReceivePush(const Data::MessageParamWorldBoss& msg);
    platform::Routine OnChallengeClicked();

    const BossPageParts& Parts() const { return _parts; }
    bool Inited() const { return _inited; }
    std::int32_t DefeatedTimes() const { return _defeatedTimes; }

private:
    void FindWidgets();

    BossPageParts _parts;
    platform::ui::UiLabel* _buff = nullptr;
    platform::ui::UiLabel* _buffHint = nullptr;
    const Config::OneWorldBoss* _cfg = nullptr;
    std::uint32_t _activityType = 0;
    bool _inited = false;
    bool _found = false;
    platform::rx::Disposable _timer;
    platform::rx::Disposable _chanceSubDis;
    platform::rx::Disposable _pushReceiver;
    std::int32_t _defeatedTimes = 0;
    platform::Coroutine _bossViewCoroutine;
};

class SingleBossBase : public Flint::FlintBehaviour, public Activities::IActivityRaid {
public:
    SingleBossBase() = default;
    SingleBossBase(const SingleBossBase& other)
        : Flint::FlintBehaviour(other), _index(other._index) {}
    PLATFORM_CLONABLE(SingleBossBase)

    Config::RaidType RaidType() const override { return Config::RaidType::SingleBoss; }
    std::int32_t Index() const override { return _index; }
    void Clear() override;
    void Init(Config::ActivityType type) override;
    void OnDestroy() override;

    platform::Routine OnChallengeClicked();

    std::int32_t _index = 2;  // the page's place in the festival's raid list
    const BossPageParts& Parts() const { return _parts; }
    const RootBuffParts& RootBuff() const { return _rootBuff; }
    bool Inited() const { return _inited; }

private:
    void FindWidgets();

    BossPageParts _parts;
    RootBuffParts _rootBuff;
    const Config::OneWorldBoss* _cfg = nullptr;
    std::uint32_t _activityType = 0;
    bool _inited = false;
    bool _found = false;
    platform::rx::Disposable _chanceSubDis;
    platform::rx::Disposable _dataSubDis;
    platform::Coroutine _bossViewCoroutine;
};

}  // namespace Orvex::ActivityRaid
