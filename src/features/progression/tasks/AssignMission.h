// AssignMission ("AssignMission"): sends up to three supporters on an open mission: the mission's
// description, rewards and skill demands, one card per owned supporter (busy ones masked), three
// slots, the party's success chance, automatic choice and the start. ArrangeSupporter is the card
// list inside it. The slots start empty at each opening. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/model/ModelMembers.h"
#include "ui/menu/MenuBase.h"

namespace platform {
template <class T>
class Task;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneMission;
}
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::Supporters {
class TeamSupporterBox;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Tasks {

class ArrangeSupporter;

class AssignMission : public UI::MenuBase {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    using Skills = std::vector<std::pair<std::int32_t, std::uint32_t>>;  // career, summed level

    static constexpr const char* MenuName = "AssignMission";
    static constexpr int kSlots = 3;
    static constexpr std::int32_t kChooseFirstText = 10674;  // "请先选择队员！"
    static constexpr std::int32_t kNoneFreeText = 10678;     // "无英雄可接受委托！"

    AssignMission() = default;
    AssignMission(const AssignMission& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(AssignMission)

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void OnDestroy() override;
    void OnMenuFocusChange(bool isCurrentFocus) override;

    void Initialize(std::uint32_t missionId);
    void SetMissionDescription();
    static void ShowSkills(const std::vector<platform::ui::UiSprite*>& missionSkill,
                           const std::vector<platform::ui::UiLabel*>& missionSkillLevel,
                           const std::vector<std::pair<std::uint32_t, std::uint32_t>>& skills);
    void SortSupporters();
    void CalculateSuccessChance();
    static std::int32_t CalculateRewardChance(std::uint32_t missionId,
                                              const std::vector<SupporterRef>& supporters);
    static Skills GetAllSkills(const std::vector<SupporterRef>& supporters);
    static Skills GetTeamSkills(const std::vector<std::uint32_t>& supporters);
    void ShowWeight(platform::ui::UiLabel* levelWeight, platform::ui::UiLabel* skillWeight) const;
    void AutoChooseSupporters();
    void SubmitArrange();
    // The menu closes once the party is accepted.
    platform::Task<void> Arrange(std::vector<std::uint32_t> chosen);
    void ShowSupporter(int index, std::uint32_t id);
    void ShowEmpty(int i);

    // Parts, found by name.
    platform::ui::UiLabel* MissionName = nullptr;
    platform::ui::UiLabel* MissionLevel = nullptr;
    platform::ui::UiLabel* MissionRank = nullptr;
    platform::ui::UiLabel* MissionDescription = nullptr;
    std::vector<platform::ui::UiLabel*> MissionSkillLevel;
    std::vector<platform::ui::UiSprite*> MissionSkill;
    std::vector<SupporterRef> AllSupporters;
    std::vector<platform::GameObject*> SupportersView;
    std::vector<platform::GameObject*> SupportersEmpty;
    platform::ui::UiButton* btnAutoAssign = nullptr;
    platform::ui::UiButton* btnSubmit = nullptr;
    platform::ui::UiButton* btnReturn = nullptr;
    UI::ItemBox* BaseReward = nullptr;
    UI::ItemBox* ExtraReward1 = nullptr;
    UI::ItemBox* ExtraReward2 = nullptr;
    std::uint32_t MissionId = 0;
    platform::GameObject* FloatHint = nullptr;
    std::array<std::uint32_t, kSlots> SupporterValues{};
    std::array<Data::Reactive<std::uint32_t>, kSlots> Supporters;
    Data::Reactive<std::int32_t> SuccessChance;
    platform::ui::UiLabel* _chance = nullptr;
    platform::ui::UiProgressBar* _chanceBar = nullptr;
    ArrangeSupporter* _arrange = nullptr;
    const Config::OneMission* _config = nullptr;

private:
    platform::rx::CompositeDisposable _openSubs;     // from Init, for this opening
    platform::rx::CompositeDisposable _missionSubs;  // from Initialize
};

class ArrangeSupporter : public Flint::FlintBehaviour {
public:
    ArrangeSupporter() = default;
    ArrangeSupporter(const ArrangeSupporter& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ArrangeSupporter)

    // Builds the cards afresh for `am` and follows its slots; `index` is the slot a card fills
    // when all three are taken.
    void Initialze(AssignMission* am, int index);
    void InitPages(int index);
    Supporters::TeamSupporterBox* ShowSupporterBox(const AssignMission::SupporterRef& supporterData,
                                                   int index, platform::GameObject* grid);
    void OnDestroy() override { _subs.Dispose(); }

    platform::GameObject* SupporterBoxInMissionPrefab = nullptr;
    platform::ui::UiButton* btnArrange = nullptr;
    platform::ui::UiGrid* Grid = nullptr;
    AssignMission* _assignMission = nullptr;
    std::map<std::uint32_t, Supporters::TeamSupporterBox*> _boxes;
    std::array<std::uint32_t, AssignMission::kSlots> _lastSelected{};

private:
    platform::rx::CompositeDisposable _subs;
};

}  // namespace Orvex::Tasks
