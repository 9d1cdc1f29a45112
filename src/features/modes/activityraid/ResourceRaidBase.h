// The festival's resource raid page: today's raid name, the attempts left, one box per difficulty of
// the day's type for the hero's rank (rebuilt every full hour: the type alternates by day), and the
// root buffs: bonuses for the special supporters fielded and their equipped special artifacts.
// ResourceRaidBox: one difficulty (background of its map, recommended power, the level it needs, the
// challenge). IRootBuffMenu: what a page showing root buffs offers ShowRootBuff; any part may be
// missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/activities/ActivityType.h"
#include "features/activities/ActivityRaidMenuBase.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class Ui2DSprite;
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class IRootBuffCfg;
class ResourceRaidEntry;
}  // namespace Orvex::Config
namespace Orvex::Data {
class ICharacterData;
}
namespace Orvex::UI {
class ItemBox;
}
namespace Orvex::Supporters {
class SupporterBoxBase;
}
namespace Orvex::Artifacts {
class SupporterArtifactBox;
}

namespace Orvex::ActivityRaid {

class IRootBuffMenu {
public:
    virtual ~IRootBuffMenu() = default;
    virtual UI::ItemBox* SupporterItem() const = 0;
    virtual UI::ItemBox* SupporterArtifactItem() const = 0;
    virtual const std::vector<Supporters::SupporterBoxBase*>& BuffedSupporters() const = 0;
    virtual platform::ui::UiGrid* BuffedSupporterGrid() const = 0;
    virtual platform::GameObject* NoSupporterBuff() const = 0;
    virtual platform::GameObject* NoSupporterArtifactBuff() const = 0;
    virtual platform::ui::UiGrid* BuffedSupporterArtifactGrid() const = 0;
    virtual const std::vector<Artifacts::SupporterArtifactBox*>& BuffedSupporterArtifacts()
        const = 0;
};

// The root-buff widgets as a page template holds them: "rootBuff/supporterItem",
// "rootBuff/supporterArtifactItem", "rootBuff/supporters" (grid of supporter boxes),
// "rootBuff/artifacts" (grid of artifact boxes), "rootBuff/noSupporter", "rootBuff/noArtifact".
class RootBuffParts final : public IRootBuffMenu {
public:
    void Find(platform::GameObject* page);

    UI::ItemBox* SupporterItem() const override { return _supporterItem; }
    UI::ItemBox* SupporterArtifactItem() const override { return _supporterArtifactItem; }
    const std::vector<Supporters::SupporterBoxBase*>& BuffedSupporters() const override {
        return _buffedSupporters;
    }
    platform::ui::UiGrid* BuffedSupporterGrid() const override { return _buffedSupporterGrid; }
    platform::GameObject* NoSupporterBuff() const override { return _noSupporterBuff; }
    platform::GameObject* NoSupporterArtifactBuff() const override {
        return _noSupporterArtifactBuff;
    }
    platform::ui::UiGrid* BuffedSupporterArtifactGrid() const override {
        return _buffedSupporterArtifactGrid;
    }
    const std::vector<Artifacts::SupporterArtifactBox*>& BuffedSupporterArtifacts() const override {
        return _buffedSupporterArtifacts;
    }

private:
    UI::ItemBox* _supporterItem = nullptr;
    UI::ItemBox* _supporterArtifactItem = nullptr;
    std::vector<Supporters::SupporterBoxBase*> _buffedSupporters;
    platform::ui::UiGrid* _buffedSupporterGrid = nullptr;
    platform::ui::UiGrid* _buffedSupporterArtifactGrid = nullptr;
    platform::GameObject* _noSupporterBuff = nullptr;
    platform::GameObject* _noSupporterArtifactBuff = nullptr;
    std::vector<Artifacts::SupporterArtifactBox*> _buffedSupporterArtifacts;
};

// What a root-buff display shows for a character: per box slot the bonus (none: the box hidden), the
// equipped count for artifacts, and the sums; buffs beyond the boxes are neither shown nor counted.
struct RootBuffShown {
    struct Slot {
        float value = 0;
        std::int64_t count = 0;  // artifacts: how many equipped pieces carry the buff's id
    };
    std::vector<std::optional<Slot>> supporters, artifacts;
    float supporterSum = 0, artifactSum = 0;

    static RootBuffShown Of(const Config::IRootBuffCfg& cfg, const Data::ICharacterData& character,
                            std::size_t supporterBoxes, std::size_t artifactBoxes);
};

class ResourceRaidBox : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t RankText = 30023, DifficultyText = 30025;

    ResourceRaidBox() = default;
    ResourceRaidBox(const ResourceRaidBox& other)
        : Flint::FlintBehaviour(other),
          _normalColor(other._normalColor),
          _redColor(other._redColor) {}
    PLATFORM_CLONABLE(ResourceRaidBox)

    // Found by name: "bg", "bp", "raidRank", "difficulty", "btnChallenge".
    platform::ui::Ui2DSprite* _bg = nullptr;
    platform::ui::UiLabel* _bp = nullptr;
    platform::ui::UiLabel* _raidRank = nullptr;
    platform::ui::UiLabel* _difficultyLabel = nullptr;
    platform::ui::UiButton* _btnChallenge = nullptr;
    platform::Color _normalColor{1, 1, 1, 1};
    platform::Color _redColor{1, 0, 0, 1};

    void UpdateView(std::int32_t difficulty);
    // The picture of that resource name on the widget when it loads; a missing one leaves it.
    void ChangeSprite(platform::ui::Ui2DSprite* sprite, const std::string& spriteName);
    void OnDestroy() override;

private:
    void FindWidgets();
    platform::rx::Disposable _pictureLoad;
};

class ResourceRaidBase : public Flint::FlintBehaviour, public Activities::IActivityRaid {
public:
    static constexpr std::int32_t LevelTooLowText = 30024, ArtifactCountText = 30030;

    ResourceRaidBase() = default;
    ResourceRaidBase(const ResourceRaidBase& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ResourceRaidBase)

    Config::RaidType RaidType() const override { return Config::RaidType::ResourceRaid; }
    std::int32_t Index() const override { return 0; }
    void Clear() override;
    void Init(Config::ActivityType type) override;
    void OnDestroy() override;

    void ShowRaidBg();
    // Shows the buffs of cfg the player's fielded supporters and their artifacts earn.
    static void ShowRootBuff(const Config::IRootBuffCfg& cfg, const IRootBuffMenu& menu);
    // The difficulty's entry of today's type: the level check, a background raid resumed, an attempt
    // bought when none is left, the loadout, "EnterResourceRaid", the battle behind "LoadingMenu2".
    static platform::Routine OnChallengeClicked(std::int32_t difficulty);
    // The festival of the page initialised last; the battle is booked to it.
    static Config::ActivityType& CurrentType();

    const RootBuffParts& RootBuff() const { return _rootBuff; }
    const std::vector<ResourceRaidBox*>& Boxes() const { return _boxes; }
    bool Inited() const { return _inited; }

private:
    void FindWidgets();

    platform::ui::UiLabel* _leftChance = nullptr;
    platform::ui::UiLabel* _raidName = nullptr;
    RootBuffParts _rootBuff;
    platform::ui::UiGrid* _resourceRaidBoxGrid = nullptr;
    ResourceRaidBox* _resourceRaidBoxPrefab = nullptr;
    platform::rx::Disposable _chanceSubDis;
    platform::rx::Disposable _timer;
    bool _inited = false;
    bool _found = false;
    std::vector<ResourceRaidBox*> _boxes;
};

}  // namespace Orvex::ActivityRaid
