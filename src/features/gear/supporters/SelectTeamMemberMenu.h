// SelectTeamMemberMenu: the member selection of one line-up slot ("SelectTeamMemberMenu"): lists the
// owned supporters as tavern cards and applies the chosen one to the slot: placing, swapping with
// another slot or taking it out, team and assist slots alike, inside one combat-power batch; then
// sends the line-up and closes. Its statics are the line-up's slot rules, which the drag swap of the
// team cards shares. A slot is one of the seven reactive properties of UserData, known by identity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ChildRef.h"
#include "state/model/ModelMembers.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class Ui2DSprite;
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

class SortableSupporterMenu;
class SupporterBoxTavern;

class SelectTeamMemberMenu : public UI::MenuBase {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    using Slot = Data::Reactive<SupporterRef>;

    static constexpr std::int32_t kEmptyWithCaptainTextId = 10797;  // "不能将空位与队长位交换！"
    static constexpr std::int32_t kEmptyWithAssistedTextId =
        10798;  // "不能将空位与其要支援的出战位交换！"

    // What a choice did: applied, or refused because of the captain or the assisted slot.
    enum class Choice { Applied, RefusedCaptain, RefusedAssisted };

    SelectTeamMemberMenu() = default;
    SelectTeamMemberMenu(const SelectTeamMemberMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(SelectTeamMemberMenu)

    // Found by name under the menu when the menu opens.
    platform::WeakRef<platform::ui::UiButton> _btnReturn;
    platform::WeakRef<platform::GameObject> _grid;  // carries the panel the cards stack on
    platform::WeakRef<SupporterBoxTavern> _supporterTeamBoxPrefab;
    platform::WeakRef<SortableSupporterMenu> _sorter;
    // The first candidate card's arrange button (a guide target).
    platform::WeakRef<platform::ui::UiButton> btnArrange_1;

    // The first parameter is the slot to edit; anything else (or none) closes the menu with an
    // error line.
    platform::Routine Init(Param parameters) override;
    platform::Routine Init() override { return Init(Param{}); }
    // Applies the card's supporter to the edited slot; a refusal shows its bar and keeps the menu.
    void OnBoxClick(SupporterBoxTavern* box);
    const Slot& Target() const { return _targetSupporter; }

    // ---- Slot rules ----
    static bool Filled(const Slot& slot);
    // Team slots 1 to 3.
    static bool IsTeamSupporter(const Slot& slot);
    // The paired slot (team k <-> assist k for k = 1 to 3); none for assist slot 0 and others.
    static Slot GetRelevantPosition(const Slot& slot);
    // The slot holding this very record: team 1, 2, 3, assist 0, 1, 2; else assist slot 3.
    static Slot GetEquipedPosition(const SupporterRef& data);
    // Whether `slot` is one of the seven line-up slots.
    static bool IsLineUpSlot(const Slot& slot);
    // The writes of choosing `chosen` for `target`, without the batch, the request or the bar.
    static Choice ApplyChoice(const Slot& target, const SupporterRef& chosen);
    // The two slots exchange their supporters, and their paired slots too when both have one.
    static void Swap(const Slot& a, const Slot& b);

private:
    void Bind();

    Slot _targetSupporter;
};

// "SelectTeamMemberMenu"'s plain candidate card.
class SelectTeamMemberBox : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    SelectTeamMemberBox() = default;
    SelectTeamMemberBox(const SelectTeamMemberBox& other);
    PLATFORM_CLONABLE(SelectTeamMemberBox)

    Ref<platform::ui::UiSprite> Frame;
    Ref<platform::ui::UiSprite> Avatar;
    Ref<platform::GameObject> SkillIcon;  // the skill widget
    Ref<platform::ui::UiSprite> BackGround;
    Ref<platform::ui::UiLabel> Name;
    Ref<platform::ui::UiLabel> Rank;
    Ref<platform::ui::UiLabel> Level;
    Ref<platform::ui::UiLabel> Attribute1Des;
    Ref<platform::ui::UiLabel> Attribute1Num;
    Ref<platform::ui::UiLabel> Attribute2Des;
    Ref<platform::ui::UiLabel> Attribute2Num;
    Ref<platform::ui::UiLabel> btnEnterLabel;
    Ref<platform::ui::UiLabel> SkillDes1;
    Ref<platform::ui::UiLabel> SkillDes2;
    Ref<platform::ui::UiButton> btnEnter;
    Ref<platform::GameObject> Legend;
    SupporterRef supporter;

    // A supporter without a row is logged and leaves the card as it was.
    void SetData(SupporterRef sd);

private:
    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
};

}  // namespace Orvex::Supporters
