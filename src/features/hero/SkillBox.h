// The widgets that show one skill: SkillBox (name, description, level and icon of a skill row, the
// hold window while its button is held, the information pop-up on press), SelectableSkillBox (with
// a selection frame), OpponentSkillBox (another player's skill with its rune), CommonSkillWindow
// (the window shown while a box is held) and SelectReplacableLineLogic (the lines linking a chosen
// box to the box it would replace). A row of skill id 100000 is a container, shown through the
// first passive skill of its first stage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/hero/CopyRefs.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Regex.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSkill;
}
namespace Orvex::Data {
class SkillData;
}

namespace Orvex::Hero {

class CommonSkillWindow;

// The row shown for `row`: a container's first passive skill, else the row itself; null stays null.
const Config::OneSkill* ShownSkillRow(const Config::OneSkill* row);
// The skill table's row of `id`, container rows replaced; null when the table lacks it.
const Config::OneSkill* ShownSkillRow(std::uint32_t id);
// Whether the player meets unlock condition `unlockId` with `value` (0: always); false when the
// condition cannot be measured.
bool UnlockMet(std::uint32_t unlockId, std::uint32_t value);
// The icon through the skill atlases, else the sprite's own atlas.
void SetSkillIcon(platform::ui::UiSprite* sprite, const std::string& name);

class SkillBox : public Flint::FlintBehaviour {
public:
    using Action = std::function<void()>;
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    static constexpr std::int32_t kNoneText = 10646;  // "无"

    SkillBox() = default;
    SkillBox(const SkillBox& other) = default;
    ORVEX_HERO_CLONABLE(SkillBox)
    void CopyRefs(const SkillBox& other);

    // A skill row (null: none) with its button's click action (replacing any earlier one).
    virtual void SetDescription(const Config::OneSkill* cfg, Action buttonCallback,
                                std::uint32_t level);
    // Each changing number as "old→new".
    virtual void SetLevelUpDescription(const Config::OneSkill* cfg, std::uint32_t level,
                                       std::uint32_t toLevel);
    // The skill of `id` (0: none). Each call adds one more hold handler on the button; the
    // information pop-up's press handler is replaced.
    virtual void SetDescription(std::uint32_t id, Action buttonCallback, std::uint32_t level);

    void Disable(const std::string& hint);
    void Enable();
    std::uint32_t SkillId() const { return _skillId; }

    // Set in the widget's resource.
    bool ShowSkillInfo = false;
    Ref<platform::ui::UiLabel> SkillName;
    Ref<platform::ui::UiLabel> SkillDescription;
    Ref<platform::ui::UiLabel> SkillLevel;
    Ref<platform::ui::UiSprite> SkillIcon;
    Ref<platform::ui::UiButton> Button;
    Ref<Hero::CommonSkillWindow> CommonSkillWindow;
    bool _useColorNumber = false;
    platform::Color _numberColor{1, 1, 1, 1};
    Ref<platform::ui::UiLabel> _unlockHint;
    Ref<platform::ui::UiSprite> _frame;

protected:
    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void SetText(const Ref<platform::ui::UiLabel>& label, const std::string& text) const;

    std::uint32_t _skillId = 0;
    platform::Regex _descriptionRegex{"({.+?})"};
};

class SelectableSkillBox : public SkillBox {
public:
    SelectableSkillBox() = default;
    SelectableSkillBox(const SelectableSkillBox& other) = default;
    ORVEX_HERO_CLONABLE(SelectableSkillBox)
    void CopyRefs(const SelectableSkillBox& other);

    using SkillBox::SetDescription;
    // No record hides the whole box.
    void SetDescription(const std::shared_ptr<Data::SkillData>& sd, Action buttonCallback);
    bool Seleted() const { return _selected; }
    void SetSeleted(bool selected);

    Ref<platform::GameObject> _selectedFrame;
    Ref<platform::ui::UiLabel> _level;

private:
    bool _selected = false;
};

class OpponentSkillBox : public SkillBox {
public:
    static constexpr std::int32_t kEmptyRuneText = 10517;  // "空"

    OpponentSkillBox() = default;
    OpponentSkillBox(const OpponentSkillBox& other) = default;
    ORVEX_HERO_CLONABLE(OpponentSkillBox)
    void CopyRefs(const OpponentSkillBox& other);

    using SkillBox::SetDescription;
    // A record whose ID is a rune shows the rune's skill with that rune. No record, or ID 0: the
    // none text in the name and the empty text in the rune.
    void SetDescription(const std::shared_ptr<Data::SkillData>& sd, Action buttonCallback);

    Ref<platform::ui::UiSprite> RuneIcon;
    Ref<platform::ui::UiLabel> RuneName;
};

class CommonSkillWindow : public Flint::FlintBehaviour {
public:
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    CommonSkillWindow() = default;
    CommonSkillWindow(const CommonSkillWindow& other) = default;
    ORVEX_HERO_CLONABLE(CommonSkillWindow)
    void CopyRefs(const CommonSkillWindow& other);

    virtual void SetDescription(std::uint32_t id);
    // The rune's row when the record carries one.
    virtual void SetDescription(const std::shared_ptr<Data::SkillData>& sd);
    // The row, then the level in decimal (also when the row was shown already).
    virtual void SetDescription(std::uint32_t id, std::uint32_t level);
    // Nothing for no row, or when the row of the same skill id is shown already.
    void SetDescription(const Config::OneSkill* cfg, std::uint32_t level);

    bool Active() const { return _active; }
    void SetActive(bool active);

    Ref<platform::ui::UiLabel> Level;
    Ref<platform::ui::UiLabel> Name;
    Ref<platform::ui::UiLabel> Description;
    Ref<platform::ui::UiSprite> Icon;

private:
    bool _active = false;
    const Config::OneSkill* cfg = nullptr;
};

class SelectReplacableLineLogic : public Flint::FlintBehaviour {
public:
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    SelectReplacableLineLogic() = default;
    SelectReplacableLineLogic(const SelectReplacableLineLogic& other) = default;
    ORVEX_HERO_CLONABLE(SelectReplacableLineLogic)
    void CopyRefs(const SelectReplacableLineLogic& other);

    // Links box topIndex of the upper row to box bottomIndex of the lower one (rows of three).
    void Select(int topIndex, int bottomIndex);

    Ref<platform::GameObject> _selectLineTop;
    Ref<platform::GameObject> _selectLineLeft;
    Ref<platform::GameObject> _selectLineRight;
    Ref<platform::GameObject> _selectLineBottom;
    std::vector<Ref<platform::GameObject>> _box;
    std::vector<Ref<platform::GameObject>> _boxToReplace;
};

}  // namespace Orvex::Hero
