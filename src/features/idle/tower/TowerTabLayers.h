// The tower menus' own tab layers. TowerMenuRoleLayer: what the tower character carries (artifact,
// three skills with their runes, three supporters), drawn once when the layer first starts; it
// watches nothing, so a later change shows in a layer started later. TestTowerTestLayer: the best
// floor and one TowerTaskItem row per target floor of the current week, each row marked done live
// once the best floor reaches it. EternalBlessingMenuLayer: one EternalBlessingItem row per blessing
// of the weekly buff table, built once, earned marks as they were then. Each finds its parts below
// its own object by name. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneWeekTowerTask;
}
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::Hero {
class RuneBox;
class SelectableSkillBox;
}  // namespace Orvex::Hero
namespace Orvex::Supporters {
class SupporterBoxBase;
class SupporterBoxTavern;
}  // namespace Orvex::Supporters
namespace Orvex::Artifacts {
class ArtifactBox;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Tower {

class TowerMenuRoleLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t NoArtifactText = 10567;  // "你还没有任何神器呢"
    static constexpr const char* DefaultWeaponIcon = "sartifact1_1";

    TowerMenuRoleLayer() = default;
    TowerMenuRoleLayer(const TowerMenuRoleLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TowerMenuRoleLayer)

    void Start() override;
    void SetInfo();
    // "ArtifactMenuTower" with the artifact held now, or the floating text when it is the default
    // weapon or none.
    void ShowDetail();
    // "SupporterDetailMenu" in the battle group, shown as a first gain with point and rank.
    static void ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value);

    Artifacts::ArtifactBox* _atfBox = nullptr;
    std::array<Hero::SelectableSkillBox*, 3> _skBox{};  // slots 1 to 3
    std::array<Hero::RuneBox*, 3> _rBox{};
    std::array<Supporters::SupporterBoxTavern*, 3> _supBox{};
    platform::ui::UiButton* _btnAtfDetail = nullptr;

private:
    void Bind();
};

class TowerTaskItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t FloorText = 10578;  // "最高楼层达到{0}"
    static constexpr std::int32_t PurpleText = 10579;  // "奖励的单抽券必定抽到紫色品质及以上英雄"
    static constexpr std::int32_t RareText = 10580;  // "奖励的单抽券有一定几率抽到特殊稀有英雄{0}"
    static constexpr std::uint32_t TicketItem = 108002;  // the draw ticket a row wins

    TowerTaskItem() = default;
    TowerTaskItem(const TowerTaskItem& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TowerTaskItem)

    void Init(const Config::OneWeekTowerTask& task, std::uint32_t floor);
    // "SupporterDetailMenu" in the main group, shown as a first gain.
    static void ShowSupporterDetail(std::shared_ptr<Data::SupporterData> supporter,
                                    bool overTheClimb = false);

    platform::GameObject* isFinishTask = nullptr;
    platform::ui::UiSprite* _leftIconBg = nullptr;
    platform::ui::UiSprite* _rightIconBg = nullptr;
    platform::ui::UiSprite* _rightIcon = nullptr;
    platform::ui::UiSprite* _leftSupBg = nullptr;
    platform::ui::UiSprite* _leftSupIcon = nullptr;
    platform::ui::UiSprite* _leftIcon = nullptr;
    platform::ui::UiLabel* _name = nullptr;
    platform::ui::UiLabel* _leftLabel = nullptr;
    platform::ui::UiLabel* _leftSupLabel = nullptr;
    platform::ui::UiLabel* _buffName = nullptr;
    platform::ui::UiLabel* _buffDesc = nullptr;
    UI::ItemBox* _ticket = nullptr;
    Supporters::SupporterBoxBase* _sup = nullptr;
    const Config::OneWeekTowerTask* _weekTask = nullptr;
    std::uint32_t _f1 = 0;
    std::uint32_t _f2 = 0;
    std::uint32_t _f3 = 0;

private:
    void Bind();
};

class TestTowerTestLayer : public Flint::FlintBehaviour {
public:
    TestTowerTestLayer() = default;
    TestTowerTestLayer(const TestTowerTestLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TestTowerTestLayer)

    // The best floor bound for the layer's life, then the rows rebuilt.
    void Init();
    void InitTowerTasks();

    platform::ui::UiLabel* _towerStageHighest = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _pref = nullptr;

private:
    void Bind();
    void ReloadTasks();

    platform::rx::Disposable _bestFloor;
};

class EternalBlessingItem : public Flint::FlintBehaviour {
public:
    EternalBlessingItem() = default;
    EternalBlessingItem(const EternalBlessingItem& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(EternalBlessingItem)

    // Throws the skill table's error for a skill id it lacks.
    void Init(std::uint32_t progress, std::uint32_t skillId);

    platform::ui::UiLabel* _buffName = nullptr;
    platform::ui::UiLabel* _buffCount = nullptr;
    platform::ui::UiLabel* _name = nullptr;
    platform::GameObject* _isGet = nullptr;
    platform::GameObject* _notGet = nullptr;
    platform::ui::UiSprite* _buffIcon = nullptr;
};

class EternalBlessingMenuLayer : public Flint::FlintBehaviour {
public:
    EternalBlessingMenuLayer() = default;
    EternalBlessingMenuLayer(const EternalBlessingMenuLayer& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(EternalBlessingMenuLayer)

    void Start() override;
    // The rows, once per layer.
    void InitLists();

    platform::ui::UiButton* _closeBtn = nullptr;
    platform::ui::UiButton* _tipBtn = nullptr;
    platform::GameObject* _pref = nullptr;
    platform::GameObject* _tip = nullptr;
    platform::ui::UiGrid* _grid = nullptr;

private:
    void Bind();
};

}  // namespace Orvex::Tower
