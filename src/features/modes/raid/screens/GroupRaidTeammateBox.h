// GroupRaidTeammateBox: the card of one group-raid member (captain mark, filled or empty slot, kick,
// invite and detail buttons, name, rank and level, combat power, avatar, artifact, first supporter,
// tank mark), used by the room pane and, as a recycled list item, by the applicant list. Widgets are
// found by name when the card wakes; each may be missing. Names are player text: shown escaped.
#pragma once

#include <functional>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/IReusableItem.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::Data {
class UserData;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Raid {

class GroupRaidTeammateBox : public Flint::FlintBehaviour,
                             public UI::IReusableItem<std::shared_ptr<Data::UserData>> {
public:
    using Member = std::shared_ptr<Data::UserData>;
    using Entry = UI::IReusableData<Member>;
    static constexpr std::int32_t kTankGroup = 3851;  // the tank marks of one room

    GroupRaidTeammateBox() = default;
    GroupRaidTeammateBox(const GroupRaidTeammateBox& other)
        : Flint::FlintBehaviour(other),
          _formatCombat(other._formatCombat),
          _formatLevel(other._formatLevel) {}
    PLATFORM_CLONABLE(GroupRaidTeammateBox)

    void Awake() override;

    // Draws one card; `data` none is an empty slot.
    void SetDescription(const Member& data, bool isCaptain, std::function<void()> onInviteClicked);
    void SetAsTank();
    // The applicant list's form: the member with its invite button.
    void Init(std::shared_ptr<Entry> data) override;
    void Invite();
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<Entry> UIData() const override { return _uiData; }
    void Refresh() override {}
    // The member shown, none for an empty slot.
    const Member& Shown() const { return _member; }

    // What a successful invitation of the shown applicant reloads (the applicant list).
    std::function<void()> OnInvited;

    platform::WeakRef<platform::GameObject> _captainGo, _haveDataGo, _noDataGo;
    platform::WeakRef<platform::GameObject> _btnKick, _btnInvite, _btnDetail;
    platform::WeakRef<platform::ui::UiLabel> _name, _levelAndRank, _combatPoint;
    platform::WeakRef<platform::ui::UiSprite> _avatar, _iconAdd;
    platform::WeakRef<platform::GameObject> _artifact,
        _supporter;  // hero artifact and supporter cards
    platform::WeakRef<UI::UITab> _tabTank;
    bool _formatCombat = false;  // combat power with a unit suffix instead of all digits
    bool _formatLevel = false;   // "R{0} Lv{1}" instead of text 10896

private:
    void Bind();
    bool _bound = false;
    Member _member;
    std::shared_ptr<Entry> _uiData;
};

}  // namespace Orvex::Raid
