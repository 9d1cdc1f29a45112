// BattleInfoMenuLogic ("BattleInfoMenu"): the group raid's fight statistics as the server sent them
// with the room: for the player and each teammate one role box per hero and per supporter with the
// tab's value (damage dealt, healing done, damage taken), its share of the sum over every fighter
// of the raid, the rate on the damage tab, and a skill box below each line that its arrow opens.
// Two cells belong to it: BattleInfoRoleBox (one fighter's line) and BattleInfoRoleSkillBox (that
// fighter's skills and artifact). Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiProgressBar;
class UiSprite;
class UiTable;
}  // namespace platform::ui
namespace Orvex::UI {
class UIJointCenter;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Data {

class SupporterData;
class UserData;

class BattleInfoRoleSkillBox : public Flint::FlintBehaviour {
public:
    static constexpr int SkillBoxes = 4;

    BattleInfoRoleSkillBox() = default;
    BattleInfoRoleSkillBox(const BattleInfoRoleSkillBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(BattleInfoRoleSkillBox)

    void Awake() override;
    void SetDescription(const std::shared_ptr<UserData>& model);
    void SetDescription(const std::shared_ptr<SupporterData>& supporter, bool isCaptain);

    platform::WeakRef<platform::GameObject> artifact;
    std::vector<platform::WeakRef<platform::GameObject>> skills;
    platform::WeakRef<platform::GameObject> supporterArtifact;
    platform::WeakRef<UI::UIJointCenter> center;

private:
    void Fill(const std::vector<std::pair<std::uint32_t, std::int32_t>>& list);
};

class BattleInfoRoleBox : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t DamageText = 10376;
    static constexpr std::int32_t HealText = 10377;
    static constexpr std::int32_t TakenText = 10378;

    BattleInfoRoleBox() = default;
    BattleInfoRoleBox(const BattleInfoRoleBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(BattleInfoRoleBox)

    void Awake() override;
    void SetDescription(const std::shared_ptr<UserData>& model);
    void SetDescription(const std::shared_ptr<SupporterData>& supporter);
    void SetDamage(float damage, float percent, float totalTime);
    void SetHeal(float heal, float percent);
    void SetTaken(float taken, float percent);
    void OnArrowClick();

    BattleInfoRoleSkillBox* RoleSkillBox() const { return _roleSkillBox.Get(); }
    void SetRoleSkillBox(BattleInfoRoleSkillBox* box) { _roleSkillBox = box; }

    platform::WeakRef<platform::ui::UiButton> arrow;
    platform::WeakRef<platform::GameObject> player, supporter, dpsGo;
    platform::WeakRef<platform::ui::UiLabel> dpsLabel, numLabel, desLabel;
    platform::WeakRef<platform::ui::UiProgressBar> percent;

private:
    void SetValue(std::int32_t text, float value, float share);
    platform::WeakRef<BattleInfoRoleSkillBox> _roleSkillBox;
};

class BattleInfoMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BattleInfoMenu";
    static constexpr std::int32_t OwnHeading = 10679;
    static constexpr std::int32_t TeamHeading = 10680;
    static constexpr std::int64_t RaidType = 1LL << 14;  // SystemUnlockType::Raid

    using Info = DataStructs::PlayerBattleInfo;

    BattleInfoMenuLogic() = default;
    BattleInfoMenuLogic(const BattleInfoMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(BattleInfoMenuLogic)

    void OnAwake() override;
    using UI::MenuBase::Init;
    platform::Routine Init() override;

    void ShowBattleInfo(std::vector<Info> info, std::vector<std::shared_ptr<UserData>> players,
                        std::int64_t type);
    void TabToDamage();
    void TabToHeal();
    void TabToTakeHurt();

    // The lines made, each with the statistics record it shows, in the order they were made.
    const std::vector<std::pair<DataStructs::BattleInfo, platform::WeakRef<BattleInfoRoleBox>>>&
    Boxes() const {
        return boxes;
    }

    platform::WeakRef<platform::ui::UiButton> btnReturn;
    platform::WeakRef<platform::GameObject> roleBoxPrefab, roleSkillDetailPrefab, labelPrefab;
    platform::WeakRef<platform::ui::UiTable> table;
    platform::WeakRef<UI::UITab> tabDamage, tabHeal, tabTakeHurt;

private:
    void ShowAsRaid();
    void Instantiate(const Info& battleInfo, const std::shared_ptr<UserData>& playerData);
    void InstantiateRole(const DataStructs::BattleInfo& record,
                         const std::shared_ptr<UserData>& model);
    void InstantiateSupporter(const DataStructs::BattleInfo& record,
                              const std::shared_ptr<SupporterData>& supporter, bool isCaptain);
    void InstantiateLabel(const std::string& text);
    BattleInfoRoleBox* MakeLine(const DataStructs::BattleInfo& record,
                                BattleInfoRoleSkillBox** skillBox);
    float Sum(float (*value)(const DataStructs::BattleInfo&)) const;
    void Relayout();

    std::vector<Info> info;
    std::vector<std::shared_ptr<UserData>> players;
    std::vector<std::pair<DataStructs::BattleInfo, platform::WeakRef<BattleInfoRoleBox>>> boxes;
};

}  // namespace Orvex::Data
