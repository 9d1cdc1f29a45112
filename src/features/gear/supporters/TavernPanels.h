// The three panels of the tavern: the line-up (the hero's card, the three team cards and the team
// summary), the list of every supporter of the game, and the assist team with each member's attack,
// magic and life including what its assist lends. Each is built once by the tavern when it opens and
// follows the line-up slots for as long as it lives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hero/BattlePointRules.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::UI {
class AttributeEntry;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

class PlayerBoxInTeam;
class SortableSupporterMenu;
class SupporterBoxBase;
class SupporterBoxTavern;
class TavernMenuLogic;
class TeamSupporterBox;

template <class T>
using PanelRef = platform::ui::ChildRef<T>;

// The text of the first unlock condition of `type`; empty without one (a table fault is logged).
std::string FirstUnlockHint(Config::SystemUnlockType type);
// Opens "SupporterDetailMenu" on the supporter, paging in the open tavern list's order as it is
// at this call.
void OpenSupporterDetail(std::uint32_t supporterId);

class SupporterTeamMenu : public Flint::FlintBehaviour {
public:
    SupporterTeamMenu() = default;
    SupporterTeamMenu(const SupporterTeamMenu& other);
    PLATFORM_CLONABLE(SupporterTeamMenu)

    PanelRef<PlayerBoxInTeam> _playerBox;
    PanelRef<TeamSupporterBox> _supporter1;
    PanelRef<TeamSupporterBox> _supporter2;
    PanelRef<TeamSupporterBox> _supporter3;
    std::vector<PanelRef<platform::ui::UiLabel>> _teamAttrDes;  // as long as _teamAttrNum
    std::vector<PanelRef<platform::ui::UiLabel>> _teamAttrNum;

    void Init(TavernMenuLogic* tavern);
    void ShowTeamAttribute();

    void OnDestroy() override;

private:
    platform::WeakRef<TavernMenuLogic> _tavern;
    platform::rx::CompositeDisposable _slotObservers;
};

class AllSupporterMenu : public Flint::FlintBehaviour {
public:
    AllSupporterMenu() = default;
    AllSupporterMenu(const AllSupporterMenu& other);
    PLATFORM_CLONABLE(AllSupporterMenu)

    PanelRef<SortableSupporterMenu> _sorter;
    PanelRef<platform::GameObject> _allSupporterBoxPrafab;  // carries a SupporterBoxTavern
    PanelRef<platform::GameObject> _grid;                   // with a grid and a panel
    PanelRef<platform::ui::UiButton> _btnSell;

    void Init(TavernMenuLogic* tavern);
    // Every card's id in the list's order, hidden and not-owned cards included.
    std::vector<std::uint32_t> GetOrderedId() const;
    void Refresh();
    void OnBoxClick(SupporterBoxTavern* box);
    // Before the list goes with its tavern: the cards that can stand in for fresh copies wait,
    // unshown, for the next list to take them up in place of copies of its template.
    void ParkCards();
    // Destroys the cards kept by ParkCards.
    static void DropParkedCards();
    const std::map<std::uint32_t, platform::WeakRef<SupporterBoxTavern>>& Boxes() const {
        return _supporterBoxes;
    }

    void OnDestroy() override;

private:
    void BuildCards();

    std::map<std::uint32_t, platform::WeakRef<SupporterBoxTavern>> _supporterBoxes;
    platform::rx::CompositeDisposable _observers;
};

class AssistTeamMenu : public Flint::FlintBehaviour {
public:
    using Buffs = Config::BattlePointRules::BuffDictionary;
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    static constexpr std::uint32_t kAttack = 100;
    static constexpr std::uint32_t kMagic = 110;
    static constexpr std::uint32_t kLife = 105;

    AssistTeamMenu() = default;
    AssistTeamMenu(const AssistTeamMenu& other);
    PLATFORM_CLONABLE(AssistTeamMenu)

    PanelRef<SupporterBoxBase> _supporter1;
    PanelRef<SupporterBoxBase> _supporter2;
    PanelRef<SupporterBoxBase> _supporter3;
    PanelRef<TeamSupporterBox> _assistSupporter0;
    PanelRef<TeamSupporterBox> _assistSupporter1;
    PanelRef<TeamSupporterBox> _assistSupporter2;
    PanelRef<TeamSupporterBox> _assistSupporter3;
    PanelRef<platform::ui::UiSprite> _avatar;
    std::vector<PanelRef<platform::Transform>> _nums;
    std::vector<PanelRef<UI::AttributeEntry>> _attr0;  // the hero's block
    std::vector<PanelRef<UI::AttributeEntry>> _attr1;  // team slots 1 to 3
    std::vector<PanelRef<UI::AttributeEntry>> _attr2;
    std::vector<PanelRef<UI::AttributeEntry>> _attr3;
    float _numX = 0;

    void Init();
    void CalculateTeamBuff();
    void ProcessMainSupporterBuff(std::optional<Buffs>& buffs, const SupporterRef& supporter) const;
    void ProcessAssistSupporterBuff(std::optional<Buffs>& buffs,
                                    const SupporterRef& supporter) const;
    void ShowMainBuff(const std::vector<PanelRef<UI::AttributeEntry>>& entries,
                      const std::optional<Buffs>& member, const std::optional<Buffs>& assist);
    void OnSupporterChanged(int slot, const SupporterRef& supporter);        // team slots 1 to 3
    void OnAssistSupporterChanged(int slot, const SupporterRef& supporter);  // assist slots 0 to 3

    void OnEnable() override;
    void OnDestroy() override;

private:
    const std::vector<PanelRef<UI::AttributeEntry>>& Block(int slot) const;
    SupporterBoxBase* MemberCard(int slot) const;
    TeamSupporterBox* AssistCard(int slot) const;

    bool _initialized = false;
    Buffs _userBuff;
    std::optional<Buffs> _supporterBuff[4];  // by team slot 1 to 3
    std::optional<Buffs> _assistBuff[4];     // by assist slot 0 to 3
    Buffs _teamBuff;
    platform::rx::CompositeDisposable _observers;
};

}  // namespace Orvex::Supporters
