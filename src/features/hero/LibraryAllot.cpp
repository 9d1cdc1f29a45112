// The library's slot page: the three slot cells and the artifact's skills, the choice window, the
// drag swap, and the rune row under the selected slot.
#include <array>
#include <string>
#include <vector>

#include "Configs/Artifact.pb.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "features/hero/AllotSkillBox.h"
#include "features/hero/LibraryMenuLogic.h"
#include "features/hero/RuneBox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/records/ArtifactData.h"
#include "state/records/BuildingData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Hero {
namespace {

using Data::UserData;

// The artifact id that stands for none: ArtifactDisplay empties the cell for it, and a null
// artifact is passed on as this id.
constexpr std::uint32_t kDefaultArtifact = 1000;
// Library level from which a change of the selected slot's skill redraws the open rune row.
constexpr std::uint32_t kRuneRowLibraryLevel = 4;

// The slot property named "Skill1" to "Skill3"; 0 for any other name.
int SlotOfName(const std::string& name) {
    static const std::array<const char*, 3> kNames{"Skill1", "Skill2", "Skill3"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<int>(i) + 1;
    return 0;
}

// Reads the unlock flags afresh on each call, so an unlock during the menu's life counts at the
// next tap.
bool RunesOpen() {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::Rune);
}

// A missing widget counts as height 0, so the layout sums need no null checks of their own.
float HeightOf(platform::ui::UiWidget* widget) {
    return widget ? static_cast<float>(widget->Height()) : 0.0f;
}

}  // namespace

// Slots count from 1 to 3, as in the user data; any other number gives null, as does a slot whose
// cell is missing. Callers check for null in both cases.
AllotSkillBox* LibraryMenuLogic::Slot(int k) const {
    switch (k) {
        case 1:
            return Part(Skill1);
        case 2:
            return Part(Skill2);
        case 3:
            return Part(Skill3);
        default:
            return nullptr;
    }
}

platform::GameObject* LibraryMenuLogic::AllotPage() const {
    return TabFunction ? TabFunction->AttachedObject() : nullptr;
}

// Wires the slot page to the user data and to the menu's own events. Init calls it before it
// subscribes the sources behind OnPageChange and OnRuneSystemUnlock, so these listeners are in
// place for the first value passed on. The handlers hold the menu weakly, and the user-data
// subscriptions end with it through `subscriptions`.
void LibraryMenuLogic::InitAllotSkillFunction() {
    platform::WeakRef<LibraryMenuLogic> self = this;
    UserData& user = UserData::Instance();
    for (int k = 1; k <= 3; ++k) {
        AllotSkillBox* cell = Slot(k);
        if (!cell)
            continue;
        if (auto* choose = cell->BtnSelect())
            platform::ui::UiEventListener::ReplaceClick(choose->GetGameObject(), [self, k] {
                if (self)
                    if (auto* window = self->Part(self->ChooseSkillWindow))
                        window->Init(k);
            });
        // A tap on the drag handle selects the slot, and a second tap on the same slot closes the
        // rune row again.
        if (platform::GameObject* handle = cell->DragDrop.Get(cell->GetGameObject()))
            platform::ui::UiEventListener::ReplaceClick(handle, [self, k] {
                if (!self)
                    return;
                self->SelectSkill(k);
                // SelectSkill leaves `selected` at 0 when it closed or refused the row, so the
                // rune mark goes out only when the row really opened. The sum relies on the three
                // Skill_EquipRune conditions being consecutive: slot 3 gives Skill_EquipRune1 + 2.
                // This change is not persisted.
                if (self->selected != 0)
                    self->SwitchOff(
                        static_cast<std::int32_t>(Data::RedPointCondition::Skill_EquipRune1) +
                            (k - 1),
                        false);
            });
        user.Skill(k)
            ->Subscribe([self, k](const std::shared_ptr<Data::SkillData>& value) {
                if (!self)
                    return;
                // The cell is looked up again for each value rather than captured, so a cell that
                // has gone is skipped.
                if (AllotSkillBox* slot = self->Slot(k))
                    slot->SetDescription(value, [self](std::uint32_t id) {
                        if (self)
                            self->UpgradeSkill(id);
                    });
                // Init assigns `library` after this wiring; while it is null the level counts as 0
                // and the rune row is left alone.
                const std::uint32_t level = self->library ? self->library->Level()->Value() : 0;
                if (self->selected == k && level >= kRuneRowLibraryLevel)
                    self->UpdateRuneAllot(value);
            })
            .AddTo(subscriptions);
    }
    // This button stands apart from the cells' own and opens the choice window for slot 3.
    if (auto* choose = Part(btnSelect))
        platform::ui::UiEventListener::ReplaceClick(choose->GetGameObject(), [self] {
            if (self)
                if (auto* window = self->Part(self->ChooseSkillWindow))
                    window->Init(3);
        });
    if (AllotSkillBox* artifact = Part(ArtifactSkill))
        artifact->Init(UI::TranslationManager::GetTransResultById(kArtifactNoSkillText));
    user.Artifact()
        ->Subscribe([self](const std::shared_ptr<Data::ArtifactData>& artifact) {
            if (self)
                self->ArtifactDisplay(artifact ? artifact->ID() : kDefaultArtifact);
        })
        .AddTo(subscriptions);
    if (TabFunction)
        TabFunction->OnValueChange.Subscribe([self](bool on) {
            if (on && self)
                self->SwitchOff(static_cast<std::int32_t>(Data::RedPointCondition::Skill_Upgrade),
                                true);
        });
    OnRuneSystemUnlock.Subscribe([self](bool open) {
        if (!self)
            return;
        for (int k = 1; k <= 3; ++k)
            if (AllotSkillBox* cell = self->Slot(k))
                cell->SetRuneUnlock(open);
    });
    OnPageChange.Subscribe([self](std::int64_t pages) {
        if (!self)
            return;
        for (int k = 1; k <= 3; ++k)
            if (AllotSkillBox* cell = self->Slot(k))
                cell->SetPage(pages);
    });
}

// Shows the artifact's main skill in its cell and its related skills in the small boxes. The
// default id empties the cell, a missing table leaves everything as drawn, and an exception while
// reading or drawing the row also ends in the empty cell.
void LibraryMenuLogic::ArtifactDisplay(std::uint32_t artifactId) {
    AllotSkillBox* cell = Part(ArtifactSkill);
    if (!cell)
        return;
    if (artifactId == kDefaultArtifact) {
        // The null is spelled out as a SkillData pointer to pick the overload that takes a held
        // skill.
        cell->SetDescription(std::shared_ptr<Data::SkillData>(), SkillLearnBox::IdAction{});
        return;
    }
    const auto artifacts = Config::ArtifactTable::Instance();
    if (!artifacts)
        return;
    try {
        const auto& row = artifacts->GetOneArtifactConfig(artifactId);
        if (platform::GameObject* mask = cell->NoSkillMask.Get(cell->GetGameObject()))
            mask->SetActive(false);
        // The qualified call goes straight to SkillBox's version, since an artifact's skill comes
        // from the config row and has no SkillData of the player's behind it.
        cell->SkillBox::SetDescription(Config::ArtifactTable::GetShowSkill(row), SkillBox::Action{},
                                       1);
        // Boxes beyond the row's related skills are hidden: with three boxes and two skills, the
        // third goes.
        for (std::size_t i = 0; i < artifactSkillBoxs.size(); ++i) {
            SkillBox* box = Part(artifactSkillBoxs[i]);
            if (!box)
                continue;
            if (static_cast<int>(i) < row.relationskill_size())
                box->SetDescription(row.relationskill(static_cast<int>(i)), SkillBox::Action{}, 1);
            else
                box->GetGameObject()->SetActive(false);
        }
    } catch (const std::exception&) {
        cell->SetDescription(std::shared_ptr<Data::SkillData>(), SkillLearnBox::IdAction{});
    }
}

// Stacks the slot cells with the rune row right after slot `index`; 0 and 3 both put it last. The
// free height is shared out as the gap between neighbours, and a stack that is too tall gets a
// negative gap.
void LibraryMenuLogic::LayoutSlots(int index, bool withRow) {
    RuneDetailRow* row = Part(AllotRune);
    auto* rowWidget = row ? row->GetGameObject()->GetComponent<platform::ui::UiWidget>() : nullptr;
    const auto widgetOf = [this](int k) -> platform::ui::UiWidget* {
        AllotSkillBox* cell = Slot(k);
        return cell ? cell->GetGameObject()->GetComponent<platform::ui::UiWidget>() : nullptr;
    };
    std::vector<platform::ui::UiWidget*> targets;
    switch (index) {
        case 1:
            targets = {widgetOf(1), rowWidget, widgetOf(2), widgetOf(3)};
            break;
        case 2:
            targets = {widgetOf(1), widgetOf(2), rowWidget, widgetOf(3)};
            break;
        default:
            targets = {widgetOf(1), widgetOf(2), widgetOf(3), rowWidget};
            break;
    }
    float total = 0;
    // A closed row adds no height, although it keeps its place in the target list.
    for (auto* target : targets)
        if (target && (withRow || target != rowWidget))
            total += HeightOf(target);
    const float height = HeightOf(Part(AllotSkill));
    // With height 600 and three cells of 140, the total is 420 and the gap 60. An open row of 220
    // makes the total 640 and the gap (600 - 640) * 0.25 = -10; the container then rises by (640 -
    // 600) / 2 = 20.
    const float spacing = withRow ? (height - total) * 0.25f : (height - total) / 3.0f;
    platform::GameObject* container = Part(allotSkillContainer);
    if (!container)
        return;
    // Taller than its area, the stack keeps its foot and rises into the free band under the tabs:
    // the artifact's row lies right below it.
    container->GetTransform()->SetLocalPosition(
        spacing < 0 ? platform::Vector3{0, (total - height) / 2.0f, 0} : platform::Vector3{});
    if (auto* joint = container->GetComponent<UI::UIJointCenter>()) {
        std::vector<platform::ui::UiWidget*> laid;
        for (auto* target : targets)
            if (target)
                laid.push_back(target);
        // Targets and spacing go in before Reposition, so that one pass works with both.
        joint->SetTargets(laid);
        joint->SetSpacingY(spacing);
        joint->Reposition();
    }
}

// Selects a slot and opens its rune row, or closes the row. It opens only for a non-zero index
// that is not already selected, with runes unlocked and a skill in the slot. Anything else, a
// second tap on the same slot included, closes the row and resets `selected` to 0.
void LibraryMenuLogic::SelectSkill(int index) {
    RuneDetailRow* row = Part(AllotRune);
    // An index other than 1 or 2 reads slot 3, which keeps the lookup in range for 0; the test for
    // 0 below still stops that index from opening the row.
    const int slot = index == 1 || index == 2 ? index : 3;
    const bool open = index != 0 && index != selected && RunesOpen() &&
                      UserData::Instance().Skill(slot)->Value() != nullptr;
    if (open) {
        if (row)
            row->GetGameObject()->SetActive(true);
        selected = index;
        UpdateRuneAllot(UserData::Instance().Skill(slot)->Value());
    } else {
        if (row)
            row->GetGameObject()->SetActive(false);
        selected = 0;
    }
    for (int k = 1; k <= 3; ++k)
        if (AllotSkillBox* cell = Slot(k))
            cell->SetSelected(selected == k);
    LayoutSlots(index, open);
}

// Redraws the current selection. `selected` has to be cleared first, or SelectSkill would take the
// same index for a second tap and close the row.
void LibraryMenuLogic::RefreshSelect() {
    const int remembered = selected;
    selected = 0;
    SelectSkill(remembered);
}

// Cell 0 stands for the plain skill and carries the skill's own id; cells 1 to 3 take the first
// three runes of the skill. With two runes, cells 1 and 2 show them and cell 3 is hidden; without
// the rune table all three are hidden.
void LibraryMenuLogic::UpdateRuneAllot(const std::shared_ptr<Data::SkillData>& sd) {
    RuneDetailRow* row = Part(AllotRune);
    if (!row || !sd)
        return;
    ShowOneRune(row->Rune(0), sd->ID(), sd);
    const auto runes = Config::RuneUnlockTable::Instance();
    const auto* list = runes ? &runes->GetRunesBySkillId(sd->ID()) : nullptr;
    for (std::size_t i = 1; i < 4; ++i) {
        RuneBox* cell = row->Rune(i);
        if (!cell)
            continue;
        if (list && i - 1 < list->size())
            ShowOneRune(cell, Config::RuneUnlockTable::GetRuneID(*(*list)[i - 1]), sd);
        else
            cell->GetGameObject()->SetActive(false);
    }
    UpdateRuneFrame(sd);
}

void LibraryMenuLogic::ShowOneRune(RuneBox* cell, std::uint32_t id,
                                   const std::shared_ptr<Data::SkillData>& sd) {
    if (!cell || !sd)
        return;
    cell->GetGameObject()->SetActive(true);
    platform::WeakRef<LibraryMenuLogic> self = this;
    // The cell keeps this handler, so a weak pointer stops it from holding the skill alive.
    std::weak_ptr<Data::SkillData> weak = sd;
    cell->SetDescription(
        id,
        [self, weak, id] {
            const auto skill = weak.lock();
            if (!self || !skill)
                return;
            const auto runes = Config::RuneUnlockTable::Instance();
            // An id that is not a rune's stores 0, the value for no rune. That is what a tap on
            // the first cell relies on to take the rune off.
            skill->Rune()->SetValue(runes && runes->IsRuneId(id) ? id : 0);
            self->UpdateRuneFrame(skill);
        },
        sd->Level()->Value());
}

// Marks the cell of the equipped rune, and with rune 0 the one carrying the skill's own id. For
// skill 101, rune 0 marks the cell with id 101 and rune 205 the cell with id 205.
void LibraryMenuLogic::UpdateRuneFrame(const std::shared_ptr<Data::SkillData>& sd) {
    RuneDetailRow* row = Part(AllotRune);
    if (!row || !sd)
        return;
    const std::uint32_t marked = sd->Rune()->Value() != 0 ? sd->Rune()->Value() : sd->ID();
    for (std::size_t i = 0; i < row->Runes.size(); ++i)
        if (RuneBox* cell = row->Rune(i))
            cell->SetSelected(cell->SkillId() == marked);
}

// Swaps the skills of two slots named "Skill1" to "Skill3"; the menu's "Exchange" operation calls
// it. Unknown names, the same slot twice or an empty slot on either side change nothing.
void LibraryMenuLogic::Exchange(const std::string& name1, const std::string& name2) {
    const int a = SlotOfName(name1);
    const int b = SlotOfName(name2);
    if (a == 0 || b == 0 || a == b)
        return;
    UserData& user = UserData::Instance();
    const auto& first = user.Skill(a);
    const auto& second = user.Skill(b);
    if (!first->Value() || !second->Value())
        return;
    // Between the two writes both slots hold the second skill, so they are made inside one batch.
    Data::CombatPointBatch::Apply([&] {
        // A copy of the pointer, since the next line overwrites the slot it was read from.
        const auto held = first->Value();
        first->SetValue(second->Value());
        second->SetValue(held);
    });
}

}  // namespace Orvex::Hero
