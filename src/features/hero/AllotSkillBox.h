// The library's allotment widgets. AllotSkillBox: the cell of one skill slot (and of the artifact's
// skill), the slot skill in the learning cell's upgrade state; an equipped rune shows as
// "skill - rune" with the skill's icon and the rune's description. AllotSkillMenu: the window that
// chooses a learned skill for a slot (choosing a skill another slot holds swaps the two).
// SkillDragDrop: a slot's drag handle; dropped on another slot's container it asks the menu to swap
// the two slots ("Exchange" with both containers' names).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/hero/SkillLearnBox.h"
#include "platform/ui/UiDragDropItem.h"

namespace Orvex::Hero {

class LibraryMenuLogic;

class AllotSkillBox : public SkillLearnBox {
public:
    AllotSkillBox() = default;
    AllotSkillBox(const AllotSkillBox& other) = default;
    ORVEX_HERO_CLONABLE(AllotSkillBox)
    void CopyRefs(const AllotSkillBox& other);

    using SkillLearnBox::SetDescription;
    // Container rows are shown through their first passive; the row shown is kept in `cfg`.
    void SetDescription(const Config::OneSkill* row, Action buttonCallback,
                        std::uint32_t level) override;
    void Init(const std::string& noSkillText);
    // No record: the empty look.
    void SetDescription(const std::shared_ptr<Data::SkillData>& skill, IdAction upgradeCallback);
    void SetRuneUnlock(bool unlocked);
    void SetSelected(bool selected);
    platform::ui::UiButton* BtnSelect() const { return Part(btnSelect); }
    std::uint32_t OriginSkillId() const { return originSkillId; }

    Ref<platform::GameObject> HaveSkillGo;
    Ref<platform::GameObject> NoSkillMask;
    Ref<platform::GameObject> DragDrop;
    Ref<platform::ui::UiLabel> NoSkillHint;
    Ref<platform::GameObject> runeMark;
    Ref<platform::ui::UiLabel> runeDescription;
    Ref<platform::ui::UiSprite> arrow;
    Ref<platform::ui::UiButton> btnSelect;

    void OnDestroy() override;

private:
    void RuneDisplay(std::uint32_t rune);

    platform::rx::Disposable runeDis;
    std::uint32_t originSkillId = 0;
    IdAction upgrade;
    const Config::OneSkill* cfg = nullptr;
};

class AllotSkillMenu : public Flint::FlintBehaviour {
public:
    AllotSkillMenu() = default;
    AllotSkillMenu(const AllotSkillMenu& other) = default;
    ORVEX_HERO_CLONABLE(AllotSkillMenu)
    void CopyRefs(const AllotSkillMenu& other);

    // Slot 1 to 3 of the player.
    void Init(int slot);
    void InitSkills();
    SkillBox* InstantiateSkillBox(std::uint32_t skillId);
    void Repositon();
    void SelectSkill(std::uint32_t skillId);
    void Hide();
    int Slot() const { return skillToChange; }
    SkillBox* Row(std::uint32_t skillId) const;

    platform::ui::ChildRef<platform::GameObject> btnReturn;
    platform::ui::ChildRef<SkillBox> SkillToAllotPrefab;
    platform::ui::ChildRef<platform::GameObject> RowContainer;

private:
    std::vector<platform::WeakRef<platform::GameObject>> Rows;
    int skillToChange = 0;
    std::array<std::uint32_t, 3> Skills{};
    std::map<std::uint32_t, platform::WeakRef<SkillBox>> CachedSkills;
    platform::WeakRef<LibraryMenuLogic> libraryMenu;
};

class SkillDragDrop : public platform::ui::UiDragDropItem {
public:
    SkillDragDrop() = default;
    SkillDragDrop(const SkillDragDrop& other) : platform::ui::UiDragDropItem(other) {}
    PLATFORM_CLONABLE(SkillDragDrop)

    void OnDragDropStart() override;
    void OnDragDropRelease(platform::GameObject* surface) override;

private:
    void SetAlpha(float alpha);
};

}  // namespace Orvex::Hero
