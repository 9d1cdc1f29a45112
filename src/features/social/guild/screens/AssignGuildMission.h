// AssignGuildMission: the guild mission panel inside the guild menu. It shows the period's mission
// (favoured career, description, normal reward, thresholds, the player's and the guild's progress,
// the time left), lists the player's supporters as cards and sends the chosen ones to the empty
// mission slots. GuildMissionChoice holds the choice rules; this shows them. The panel follows the
// broker's mission and slot messages (pushes 205 and 206) for its life. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "features/social/guild/screens/GuildMissionChoice.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::Supporters {
class TeamSupporterBox;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Guild {

class GuildMissionExtraRewardDetail;
class GuildMissionMembersView;

class AssignGuildMission : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;

    static constexpr const char* kName = "AssignGuildMission";
    static constexpr int kSlots = 3;

    AssignGuildMission() = default;
    AssignGuildMission(const AssignGuildMission& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(AssignGuildMission)

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Called by the guild menu when it initialises: buttons and the broker subscriptions.
    void Init();
    void ShowMission(const std::shared_ptr<Data::GuildMissionProto>& mission);
    void ShowProgress();
    void UpdateSupporters(const std::shared_ptr<Data::GuildMissionProto>& mission);
    void ShowInMissionSupporter();
    void ShowAllSupporter();
    void OnSupporterSelected(std::size_t card);
    void ClearAllSelected();
    void OneKeyArrange();
    platform::Routine OnArrangeClicked();
    // Shows the extra reward tiers of the player's mission; nothing without one.
    void OnExtraRewardClicked();

    // Widgets, found by name under the panel.
    platform::ui::UiSprite* _profession = nullptr;
    platform::ui::UiLabel* _leftTime = nullptr;
    platform::ui::UiLabel* _description = nullptr;
    platform::ui::UiLabel* _selfProgress = nullptr;
    platform::ui::UiLabel* _totalProgress = nullptr;
    UI::ItemBox* _normalReward = nullptr;
    std::vector<platform::ui::UiLabel*> _targetProgress;
    platform::ui::UiProgressBar* _progress = nullptr;
    platform::ui::UiButton* _btnOneKey = nullptr;
    platform::ui::UiButton* _btnArrange = nullptr;
    platform::ui::UiButton* _btnDetail = nullptr;
    platform::ui::UiButton* _btnExtraRewardDetail = nullptr;
    GuildMissionMembersView* _membersView = nullptr;
    GuildMissionExtraRewardDetail* _extraRewardDetail = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _supporterBoxPrefab = nullptr;
    platform::GameObject* _noEmptySlot = nullptr;
    std::vector<Supporters::TeamSupporterBox*> _supportersInMission;

    // State.
    std::vector<SupporterRef> _allSupporters;  // in card order
    std::vector<Supporters::TeamSupporterBox*> _supporterBoxs;
    std::optional<Data::GuildMissionMemberProto> _self;
    GuildMissionChoice _choice;

private:
    platform::Routine LoadAndShow();
    // The widgets by name, once: at the first Awake or Init, whichever comes first.
    void FindParts();
    void SetBoxDescription(std::size_t card);
    void ShowCountDown(platform::DateTime end);

    platform::rx::CompositeDisposable _subs;  // broker, for the component's life
    platform::rx::SerialDisposable _timer;
    bool _initialised = false;
    bool _partsFound = false;
};

}  // namespace Orvex::Guild
