// The detail view's passive skills and inheritance. SupporterPassive draws the passive slots by the
// supporter's skill level and quality, lists the materials (spare supporters and skill items) in
// the order that helps most first, sends an inheritance with the clicked material and shows the
// server's outcome on one of four result panels; a pending replacement waits for the player's
// answer, also across logins. The two material boxes answer IPassiveBox.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/widgets/ItemBox.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiScrollView;
}  // namespace platform::ui
namespace Orvex::Data {
class ItemData;
class SuperfluousSupporterData;
class SupporterData;
}  // namespace Orvex::Data
namespace Orvex::Message {
class TavernMsg;
}
namespace Orvex::UI {
class SeveralHint;
}

namespace Orvex::Supporters {

class IPassiveBox {
public:
    virtual ~IPassiveBox() = default;
    virtual std::uint32_t Id() const = 0;
    // The passive skill the material passes on; 0 for none.
    virtual std::uint32_t Skill() const = 0;
};

// The material state texts and colours shared by both boxes.
struct InheritState {
    static constexpr std::int32_t kFullTextId = 10823;   // "已满级"
    static constexpr std::int32_t kRaiseTextId = 10824;  // "可升级"
    static constexpr std::int32_t kLearnTextId = 10825;  // "可领悟"
    // Writes the state of a material teaching `skill` to `current` on the label.
    static void Show(platform::ui::UiLabel* label, const Data::SupporterData& current,
                     std::uint32_t skill, const platform::Color& usable,
                     const platform::Color& full);
};

class SupporterPassiveItemBox : public UI::ItemBox, public IPassiveBox {
public:
    using Click = std::function<void()>;

    SupporterPassiveItemBox() = default;
    SupporterPassiveItemBox(const SupporterPassiveItemBox& other)
        : UI::ItemBox(other),
          _inheritColor(other._inheritColor),
          _cannotInheritColor(other._cannotInheritColor) {}
    PLATFORM_CLONABLE(SupporterPassiveItemBox)
    using UI::ItemBox::SetDescription;

    // Found by name under the box ("InheritState", "TalentSkill", "btnArrange"); each may be absent.
    platform::WeakRef<platform::ui::UiLabel> _inheritState;
    platform::Color _inheritColor{0, 1, 0, 1};
    platform::Color _cannotInheritColor{0.5f, 0.5f, 0.5f, 1};
    platform::WeakRef<platform::GameObject> _talentSkill;
    platform::WeakRef<platform::ui::UiButton> _btnArrange;

    std::uint32_t Id() const override { return _id; }
    std::uint32_t Skill() const override { return _skill; }
    void SetId(std::uint32_t id) { _id = id; }
    void SetSkill(std::uint32_t skill) { _skill = skill; }

    void SetDescription(const std::shared_ptr<Data::ItemData>& item,
                        const std::shared_ptr<Data::SupporterData>& current, Click onClick);

    void Awake() override;

private:
    void Bind();

    std::uint32_t _id = 0;
    std::uint32_t _skill = 0;
};

class SuperfluousSupporterPassiveBox : public SuperfluousSupporterBoxTavern, public IPassiveBox {
public:
    SuperfluousSupporterPassiveBox() = default;
    SuperfluousSupporterPassiveBox(const SuperfluousSupporterPassiveBox& other);
    PLATFORM_CLONABLE(SuperfluousSupporterPassiveBox)
    using SuperfluousSupporterBoxTavern::SetDescription;

    Ref<platform::ui::UiLabel> _inheritState;
    platform::Color _inheritColor{0, 1, 0, 1};
    platform::Color _cannotInheritColor{0.5f, 0.5f, 0.5f, 1};

    std::uint32_t Id() const override { return SuperfluousSupporterBoxTavern::Id(); }
    std::uint32_t Skill() const override;

    void SetDescription(CopiesRef ssd, const std::shared_ptr<Data::SupporterData>& current,
                        Click onClick);
};

class SupporterPassive : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    template <class T>
    using Refs = std::vector<platform::WeakRef<T>>;

    static constexpr std::int32_t kExpTextId = 10843;  // "本次继承将获得{0}英雄经验"
    static constexpr std::int32_t kConfirmMaterialTextId =
        30015;  // "确定消耗掉{0}进行天赋洗练吗？"

    SupporterPassive() = default;
    SupporterPassive(const SupporterPassive& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SupporterPassive)
    ~SupporterPassive() override;

    // Found by name under the panel (see its layout); each may be absent.
    Refs<platform::GameObject> _passiveSkills;
    platform::WeakRef<platform::ui::UiButton> _btnShowInherit;
    platform::WeakRef<platform::ui::UiButton> _btnRefuse;
    platform::WeakRef<platform::ui::UiButton> _btnConfirm;
    platform::WeakRef<platform::GameObject> _inherit;
    platform::WeakRef<platform::GameObject> _selectSupporter;
    platform::WeakRef<platform::GameObject> _supporterTemplate;
    platform::WeakRef<platform::GameObject> _itemTemplate;
    platform::WeakRef<platform::ui::UiGrid> _grid;
    platform::WeakRef<platform::ui::UiScrollView> _scroll;
    platform::WeakRef<platform::GameObject> _getTalent;
    platform::WeakRef<platform::GameObject> _replaceTalent;
    platform::WeakRef<platform::GameObject> _upgradeTalent;
    platform::WeakRef<platform::GameObject> _fail;
    platform::WeakRef<platform::GameObject> _noItemHint;
    platform::WeakRef<platform::ui::UiButton> _trigger;
    platform::WeakRef<platform::GameObject> _getSkillBox;
    platform::WeakRef<platform::GameObject> _upgradeSkillBox;
    platform::WeakRef<platform::GameObject> _originSkillBox;
    platform::WeakRef<platform::GameObject> _targetSkillBox;
    platform::WeakRef<platform::ui::UiLabel> _failExp;
    platform::WeakRef<platform::ui::UiLabel> _replaceExp;
    Refs<platform::GameObject> _maxEffect;
    Refs<platform::GameObject> _hideAfterInherit;
    platform::WeakRef<UI::SeveralHint> _hint;

    void Init(SupporterRef supporter);
    void ShowSkills(const SupporterRef& supporter);
    static void ShowSkillsToUI(const std::vector<std::uint32_t>& skills,
                               const std::vector<platform::GameObject*>& boxes, bool hideEmptySkill,
                               const std::vector<platform::GameObject*>* maxEffects);
    // Rebuilds the material list over the next frames; a rebuild still running is stopped first.
    void InitBoxesAsync();
    std::int32_t SortBox(const IPassiveBox& x, const IPassiveBox& y) const;
    std::int32_t GetSkillSortOrder(std::uint32_t talent) const;
    void OnBoxClick(IPassiveBox* box);
    void ParseMsg(const Message::TavernMsg& msg, const std::vector<std::uint32_t>& originSkill);
    void ShowFail(const SupporterRef& supporter);
    void ShowUpgradeSkill(const std::vector<std::uint32_t>& originSkill,
                          const SupporterRef& supporter);
    void ShowResultPanel(const SupporterRef& supporter);
    void ShowGetSkill(const SupporterRef& supporter);
    void ShowInheritPanel(const SupporterRef& supporter);
    void HideInheritPanel();
    void ShowSelectSupporterPanel();
    void OnConfirmClicked(bool isInherit);

    // The quality of a material: the item's rank, else the supporter's quality.
    static std::int32_t MaterialQuality(std::uint32_t id);

    const SupporterRef& Supporter() const { return _supporter; }
    const std::vector<SuperfluousSupporterPassiveBox*> SupporterBoxes() const;
    const std::vector<SupporterPassiveItemBox*> ItemBoxes() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind();
    platform::Routine BuildBoxes();
    platform::Routine Inherit(platform::WeakRef<platform::Component> box);
    platform::Routine Confirm(bool isInherit);
    void ShowResult(platform::GameObject* panel);
    bool BoxLess(const platform::Transform* a, const platform::Transform* b) const;

    std::shared_ptr<platform::rx::CompositeDisposable> _comp;
    Refs<SuperfluousSupporterPassiveBox> _boxes;
    Refs<SupporterPassiveItemBox> _itemBoxes;
    SupporterRef _supporter;
    platform::WeakRef<platform::Component> _lastSelectedBox;
    platform::Coroutine _rebuild;
    bool _rebuilding = false;
    bool _rebuildPending = false;  // asked while hidden: runs when the panel is shown
};

}  // namespace Orvex::Supporters
