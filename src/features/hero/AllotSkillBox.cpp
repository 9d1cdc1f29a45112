/*
 * Keeps the library's slot cells in step with the skill records behind them and lets the player
 * fill a slot by choosing or dragging. A cell subscribes to its record's rune and redraws itself
 * as the rune comes and goes. The choosing window records which skills the three slots hold when
 * it opens, and a later choice is resolved against that record, so Init has to run before
 * SelectSkill. Rows are built once per skill id and reused on later openings. Callbacks hold weak
 * references, because they can outlive the widget that made them.
 */
#include "features/hero/AllotSkillBox.h"

#include <algorithm>
#include <any>
#include <array>
#include <string>

#include "Configs/Skill.pb.h"
#include "data/hero/SkillTable.h"
#include "features/hero/LibraryMenuLogic.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"

namespace Orvex::Hero {

void AllotSkillMenu::CopyRefs(const AllotSkillMenu& other) {
    ORVEX_HERO_COPY_REF(btnReturn);
    ORVEX_HERO_COPY_REF(SkillToAllotPrefab);
    ORVEX_HERO_COPY_REF(RowContainer);
}

void AllotSkillBox::CopyRefs(const AllotSkillBox& other) {
    SkillLearnBox::CopyRefs(other);
    ORVEX_HERO_COPY_REF(HaveSkillGo);
    ORVEX_HERO_COPY_REF(NoSkillMask);
    ORVEX_HERO_COPY_REF(DragDrop);
    ORVEX_HERO_COPY_REF(NoSkillHint);
    ORVEX_HERO_COPY_REF(runeMark);
    ORVEX_HERO_COPY_REF(runeDescription);
    ORVEX_HERO_COPY_REF(arrow);
    ORVEX_HERO_COPY_REF(btnSelect);
}

// The base is given the converted row, not the one passed in, so what it draws and what
// RuneDisplay later names through cfg are the same skill.
void AllotSkillBox::SetDescription(const Config::OneSkill* row, Action buttonCallback,
                                   std::uint32_t level) {
    cfg = ShownSkillRow(row);
    SkillLearnBox::SetDescription(cfg, std::move(buttonCallback), level);
}

void AllotSkillBox::Init(const std::string& noSkillText) {
    SetText(NoSkillHint, noSkillText);
}

void AllotSkillBox::SetDescription(const std::shared_ptr<Data::SkillData>& skill,
                                   IdAction upgradeCallback) {
    if (auto* go = Part(HaveSkillGo))
        go->SetActive(skill != nullptr);
    if (auto* go = Part(NoSkillMask))
        go->SetActive(skill == nullptr);
    if (!skill) {
        // An empty slot has no skill to raise.
        if (auto* button = Part(Button))
            button->GetGameObject()->SetActive(false);
        // Clearing the id matters as much as hiding the parts: if the same skill returns to this
        // slot, the equality test below must not take it for one already drawn.
        originSkillId = 0;
        runeDis.Dispose();
        StopLevelWatch();
        return;
    }
    // The record is already on display and its rune subscription is live, so there is nothing to
    // rebuild.
    if (skill->ID() == originSkillId)
        return;
    upgrade = std::move(upgradeCallback);
    const std::uint32_t id = skill->ID();
    platform::WeakRef<AllotSkillBox> self = this;
    // The lambda reads the upgrade member when the button is used instead of capturing the
    // callback, so the one most recently stored is what runs.
    SkillLearnBox::SetDescription(id, IdAction{}, [self](std::uint32_t skillId) {
        if (self && self->upgrade)
            self->upgrade(skillId);
    });
    // Set before subscribing, because RuneDisplay compares against this id and must see the new
    // skill, not the former one.
    originSkillId = id;
    // Ends the former skill's subscription first; otherwise a rune change on that record would
    // still repaint this cell.
    runeDis.Dispose();
    runeDis = skill->Rune()->Subscribe([self](std::uint32_t rune) {
        if (self)
            self->RuneDisplay(rune);
    });
}

// Switches the cell between two looks. A non-zero rune is drawn as if it were the skill, at the
// skill's level, and then the name and icon are put back to the slot's own. Zero undoes this and
// restores the original skill.
void AllotSkillBox::RuneDisplay(std::uint32_t rune) {
    if (!sd)
        return;
    const auto table = Config::SkillTable::Instance();
    if (rune != 0) {
        // Skips the redraw when this rune is already the one drawn; the name and icon below are
        // written either way.
        if (rune != _skillId) {
            SkillBox::SetDescription(rune, Action{}, sd->Level()->Value());
            if (auto* go = Part(runeMark))
                go->SetActive(true);
            if (auto* label = Part(runeDescription)) {
                if (auto* description = Part(SkillDescription)) {
                    // The rune's text has just been written to the normal description label, so it
                    // is copied from there before that label is hidden.
                    label->SetText(description->Text());
                    description->GetGameObject()->SetActive(false);
                }
                label->GetGameObject()->SetActive(true);
            }
        }
        const Config::OneSkill* own = ShownSkillRow(originSkillId);
        // Has to follow the rune's redraw, which would otherwise overwrite it. A skill "Fireball"
        // with a rune row "Frost" reads "Fireball - Frost"; without a row in cfg the second half
        // is empty.
        if (table && own)
            SetText(SkillName, platform::SafeFormat("{0} - {1}", table->GetName(*own),
                                                    cfg ? table->GetName(*cfg) : std::string()));
        if (own)
            SetSkillIcon(Part(SkillIcon), Config::SkillTable::GetIconName(*own));
        return;
    }
    if (auto* label = Part(runeDescription))
        label->GetGameObject()->SetActive(false);
    if (auto* description = Part(SkillDescription))
        description->GetGameObject()->SetActive(true);
    // The ids differ when a rune was drawn over the skill, so the original is set up again with
    // its upgrade callback. If they match, the cell already shows its own skill.
    if (_skillId != originSkillId) {
        platform::WeakRef<AllotSkillBox> self = this;
        SkillLearnBox::SetDescription(originSkillId, IdAction{}, [self](std::uint32_t skillId) {
            if (self && self->upgrade)
                self->upgrade(skillId);
        });
        if (auto* go = Part(runeMark))
            go->SetActive(false);
    }
}

void AllotSkillBox::SetRuneUnlock(bool unlocked) {
    if (auto* sprite = Part(arrow))
        sprite->GetGameObject()->SetActive(unlocked);
}

void AllotSkillBox::SetSelected(bool value) {
    if (auto* sprite = Part(arrow))
        sprite->SetFlip(value ? platform::ui::UiBasicSprite::Flip::Vertically
                              : platform::ui::UiBasicSprite::Flip::Nothing);
}

// The skill record can outlive this cell, so the subscription ends before the base tears down.
void AllotSkillBox::OnDestroy() {
    runeDis.Dispose();
    SkillLearnBox::OnDestroy();
}

// Opens the window for one slot. The rows must exist before the last skill's button is looked up
// near the end, which is why InitSkills comes earlier.
void AllotSkillMenu::Init(int slot) {
    if (!libraryMenu)
        libraryMenu = GetComponentInParent<LibraryMenuLogic>(true);
    if (auto* back = btnReturn.Get(GetGameObject())) {
        platform::WeakRef<AllotSkillMenu> self = this;
        // Replacing the handler keeps one click action however often the window is opened.
        platform::ui::UiEventListener::ReplaceClick(back, [self] {
            if (self)
                self->Hide();
        });
    }
    skillToChange = slot;
    Data::UserData& user = Data::UserData::Instance();
    for (int k = 1; k <= 3; ++k) {
        // Slots count from 1 and the array from 0, so slot 3 lands in index 2. An empty slot is
        // stored as 0.
        const auto& held = user.Skill(k)->Value();
        Skills[static_cast<std::size_t>(k - 1)] = held ? held->ID() : 0;
    }
    InitSkills();
    GetGameObject()->SetActive(true);
    if (LibraryMenuLogic* menu = libraryMenu.Get()) {
        if (platform::GameObject* page = menu->AllotPage())
            page->SetActive(false);
        menu->SetState(4);
        const auto& skills = *user.Skills();
        if (skills.Count() > 0) {
            const auto& last = skills[skills.Count() - 1];
            if (SkillBox* row = last ? Row(last->ID()) : nullptr)
                menu->btnChange03 = row->Button.Get(row->GetGameObject());
        }
    }
}

// Gives null both for an id without a row and for a row whose object has since been destroyed.
SkillBox* AllotSkillMenu::Row(std::uint32_t skillId) const {
    const auto found = CachedSkills.find(skillId);
    return found == CachedSkills.end() ? nullptr : found->second.Get();
}

void AllotSkillMenu::InitSkills() {
    for (const auto& skill : *Data::UserData::Instance().Skills()) {
        if (!skill)
            continue;
        if (SkillBox* row = Row(skill->ID()))
            row->SetDescription(skill->ID(), SkillBox::Action{}, skill->Level()->Value());
        else
            InstantiateSkillBox(skill->ID());
    }
    Repositon();
}

// Creates the row but does not place it; Repositon must run afterwards. Returns null when the
// prefab or the container is missing.
SkillBox* AllotSkillMenu::InstantiateSkillBox(std::uint32_t skillId) {
    SkillBox* prefab = SkillToAllotPrefab.Get(GetGameObject());
    platform::GameObject* container = RowContainer.Get(GetGameObject());
    if (!prefab || !container)
        return nullptr;
    platform::GameObject* go =
        platform::GameObject::Instantiate(prefab->GetGameObject(), container);
    go->SetName(std::to_string(skillId));
    go->SetActive(true);
    auto* row = go->GetComponent<SkillBox>();
    const auto held = Data::UserData::Instance().GetSkill(skillId);
    platform::WeakRef<AllotSkillMenu> self = this;
    row->SetDescription(
        skillId,
        [self, skillId] {
            if (self)
                self->SelectSkill(skillId);
        },
        held ? held->Level()->Value() : 1);
    CachedSkills[skillId] = row;
    Rows.emplace_back(go);
    return row;
}

// Stacks the rows downwards by their own heights: rows of 100, 120 and 100 land at 0, -100 and
// -220. Destroyed rows are skipped and leave no gap.
void AllotSkillMenu::Repositon() {
    float y = 0;
    for (const auto& row : Rows) {
        if (!row)
            continue;
        row->GetTransform()->SetLocalPosition({0, -y, 0});
        if (auto* widget = row->GetComponent<platform::ui::UiWidget>())
            y += static_cast<float>(widget->Height());
    }
}

// Swaps when another slot holds the chosen skill. With slots 11, 22, 33 and slot 1 being changed,
// choosing 33 first gives slot 3 the value 11, then slot 1 takes 33. The order matters: the
// target's old value must be handed over before it is overwritten.
void AllotSkillMenu::SelectSkill(std::uint32_t skillId) {
    Data::UserData& user = Data::UserData::Instance();
    if (skillToChange < 1 || skillToChange > 3)
        return;
    const auto& target = user.Skill(skillToChange);
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        if (Skills[i] == skillId && skillId != 0)
            user.Skill(static_cast<int>(i) + 1)->SetValue(target->Value());
    }
    target->SetValue(user.GetSkill(skillId));
    user.RecalculateSkillUpgradeRedPoint();
    Hide();
}

void AllotSkillMenu::Hide() {
    GetGameObject()->SetActive(false);
    if (LibraryMenuLogic* menu = libraryMenu.Get())
        if (platform::GameObject* page = menu->AllotPage())
            page->SetActive(true);
}

void SkillDragDrop::SetAlpha(float alpha) {
    if (auto* widget = GetGameObject()->GetComponent<platform::ui::UiWidget>())
        widget->SetAlpha(alpha);
}

void SkillDragDrop::OnDragDropStart() {
    UiDragDropItem::OnDragDropStart();
    SetAlpha(0.5f);
}

// A drop may land on another skill's handle instead of the container around it, so the surface is
// first moved up to that handle's parent. The exchange is requested when this is a drop container
// other than the one the drag started from.
void SkillDragDrop::OnDragDropRelease(platform::GameObject* surface) {
    if (surface) {
        if (surface->GetComponent<SkillDragDrop>() && surface->GetTransform()->Parent())
            surface = surface->GetTransform()->Parent()->GetGameObject();
    }
    platform::Transform* origin = OriginParent().Get();
    if (surface && origin && surface != origin->GetGameObject() &&
        surface->GetComponent<platform::ui::UiDragDropContainer>()) {
        if (auto* menu = GetComponentInParent<LibraryMenuLogic>(true))
            menu->CallOperation("Exchange", std::any(std::array<std::string, 2>{
                                                origin->GetGameObject()->Name(), surface->Name()}));
    }
    // The base receives the adjusted surface, and full opacity returns whether or not an exchange
    // took place.
    UiDragDropItem::OnDragDropRelease(surface);
    SetAlpha(1.0f);
}

}  // namespace Orvex::Hero
