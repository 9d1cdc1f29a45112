// The guild mission panel's two pop-up views: the members of the mission with their progress and
// the supporters they sent (a recycled list of GuildMissionMemberBox rows over
// GuildMissionMemberData entries), and the extra rewards by the guild's total progress with the
// reached ones marked. Progress shows as "{0:F1}%". Names are player text: escaped. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/GuildMissionReward.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "ui/widgets/IReusableData.h"
#include "ui/widgets/IReusableItem.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class GuildMissionMemberProto;
class GuildMissionProto;
class SupporterData;
}  // namespace Orvex::Data
namespace Orvex::Supporters {
class SupporterBoxBase;
}
namespace Orvex::Tasks {
class MissionExtraRewardBox;
}

namespace Orvex::Guild {

// One member of a mission; its own reusable-data view.
class GuildMissionMemberData : public UI::IReusableData<GuildMissionMemberData> {
public:
    // The fields of the record in order; supporters the tables do not know are left out (logged).
    explicit GuildMissionMemberData(const Data::GuildMissionMemberProto& proto);
    const GuildMissionMemberData& Data() const override { return *this; }

    std::uint32_t PlayerId = 0;
    std::string Name;
    std::string Avatar;
    float Progress = 0;
    std::vector<std::shared_ptr<Data::SupporterData>> Supporters;
};

struct GuildMissionProgress {
    // "{0:F1}%": one decimal and a percent sign.
    static std::string Format(float progress);
    // The sum of the members' progress of the player's current mission (0 without one).
    static float Total();
    // The player's progress in `mission`; 0 when not among its members.
    static float Own(const Data::GuildMissionProto& mission, std::uint32_t playerId);
    // One entry per member, by progress, highest first; equal progress keeps the mission's order.
    static std::vector<std::shared_ptr<GuildMissionMemberData>> Entries(
        const Data::GuildMissionProto& mission);
};

class GuildMissionMemberBox : public Flint::FlintBehaviour,
                              public UI::IReusableItem<GuildMissionMemberData> {
public:
    GuildMissionMemberBox() = default;
    GuildMissionMemberBox(const GuildMissionMemberBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(GuildMissionMemberBox)

    // The row's parts by name: "avatar", "name", "progress", the cards "supporters/0".. . Also
    // found by the first Init: the list fills a new row before it first shows it.
    void Awake() override;

    void Init(std::shared_ptr<UI::IReusableData<GuildMissionMemberData>> data) override;
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<GuildMissionMemberData>> UIData() const override {
        return _uiData;
    }
    void Refresh() override {}

    platform::ui::UiSprite* _avatar = nullptr;
    platform::ui::UiLabel* _name = nullptr;
    platform::ui::UiLabel* _progress = nullptr;
    std::vector<Supporters::SupporterBoxBase*> _supporters;

private:
    void FindParts();

    std::shared_ptr<UI::IReusableData<GuildMissionMemberData>> _uiData;
    bool _partsFound = false;
};

class GuildMissionMembersView : public UI::ReuseItemScrollView<GuildMissionMemberData> {
public:
    GuildMissionMembersView() = default;
    GuildMissionMembersView(const GuildMissionMembersView& other)
        : UI::ReuseItemScrollView<GuildMissionMemberData>(other) {}
    PLATFORM_CLONABLE(GuildMissionMembersView)

    // The close button, both labels and the list's own parts ("panel", "CellTemplate"), by name.
    void TakeParts();
    // TakeParts, then the pool, on the view's own routines: a hidden view cannot start them.
    platform::Task<void> InitAsync() override;
    // The labels and the list of `mission`.
    void InitData(const Orvex::Data::GuildMissionProto& mission);

    platform::GameObject* _btnClose = nullptr;
    platform::ui::UiLabel* _selfProgress = nullptr;
    platform::ui::UiLabel* _totalProgress = nullptr;
};

class GuildMissionExtraRewardDetail : public Flint::FlintBehaviour {
public:
    GuildMissionExtraRewardDetail() = default;
    GuildMissionExtraRewardDetail(const GuildMissionExtraRewardDetail& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(GuildMissionExtraRewardDetail)

    // The close button and the reward table, read once.
    void Init();
    // The labels and one box per reward tier, marked when the total reaches it; boxes missing are
    // made one a frame.
    platform::Routine Show(std::shared_ptr<const Data::GuildMissionProto> mission);

    platform::GameObject* _extraRewardPrefab = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::ui::UiLabel* _selfProgress = nullptr;
    platform::ui::UiLabel* _totalProgress = nullptr;
    platform::GameObject* _btnClose = nullptr;
    std::vector<Tasks::MissionExtraRewardBox*> _rewards;
    // The tiers in table order: the needed total and its rewards.
    std::vector<std::pair<std::uint32_t, Config::OnePeriodMissionReward>> _cfgRewards;

private:
    void Fill(Tasks::MissionExtraRewardBox* box, std::size_t index, float total);
};

}  // namespace Orvex::Guild
