// ItemPropInfo: the pop-up that describes one item stack of the bag. One component serves every
// kind of item (plain, blessing piece, element bag, gem bag, treasure box, god-word, skill-book and
// build-material bags); each instance uses only the widgets its template gives it. The panel sends
// nothing: its buttons end in the owner's callbacks, and the owner reads the choice back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
class UiToggle;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
class NumSelect;
}  // namespace Orvex::UI
namespace Orvex::Data {
class ItemData;
}
namespace Orvex::Config {
class OneItem;
}

namespace Orvex::Equipment {

class ItemPropInfo : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t ElementToggleGroup = 31;
    static constexpr std::int32_t GemToggleGroup = 32;
    static constexpr std::uint32_t MonsterMaterialType = 11;
    static constexpr std::int64_t MonsterMaterialPrice = 200;
    static constexpr std::uint32_t BoxKeyId = 300001;
    static constexpr std::uint32_t GemBagBaseId = 102100;
    static constexpr std::int32_t BlessConditionTextId = 10497;  // "需要{0}级激活"

    ItemPropInfo() = default;
    ItemPropInfo(const ItemPropInfo& other);
    PLATFORM_CLONABLE(ItemPropInfo)
    ~ItemPropInfo() override;

    platform::ui::ChildRef<platform::ui::UiGrid> BlessAttrGrid;
    platform::ui::ChildRef<platform::ui::UiSprite> Bg, Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name, Effect, Count, BlessCondition, BlessAttr,
        From, BoxKeyCount;
    platform::ui::ChildRef<platform::ui::UiButton> BtnClose, BtnSure, BtnSell, BtnAll;
    platform::ui::ChildRef<UI::NumSelect> NumSelect;
    std::vector<platform::ui::ChildRef<platform::ui::UiToggle>> ElementToggles, GemToggles;
    std::function<void()> OnSureAllClicked, OnSureClicked, OnBtnCloseClicked;
    std::function<void(const std::shared_ptr<Data::ItemData>&, std::int64_t)> OnBtnSellClicked;
    platform::rx::ReactiveProperty<std::uint32_t> CurrentElementID{0};
    platform::rx::ReactiveProperty<std::uint32_t> GemId{0};
    platform::ui::ChildRef<UI::ItemBox> BuildMaterial1, BuildMaterial2, BuildMaterial3,
        BuildMaterial4;
    platform::Color Green{0.2f, 0.8f, 0.2f, 1.0f};
    platform::Color Red{0.9f, 0.2f, 0.2f, 1.0f};
    std::shared_ptr<Data::ItemData> ItemData;

    void Init(std::shared_ptr<Data::ItemData> itemData);
    void InitBless(std::shared_ptr<Data::ItemData> itemData);
    void InitElement(std::shared_ptr<Data::ItemData> itemData);
    void InitGem(std::shared_ptr<Data::ItemData> itemData);
    void InitBox(std::shared_ptr<Data::ItemData> itemData);
    void InitGodWord(std::shared_ptr<Data::ItemData> itemData);
    void InitSkillBookBag(std::shared_ptr<Data::ItemData> itemData);
    void InitBuildMaterial(std::shared_ptr<Data::ItemData> itemData);
    void Clear();

    std::int64_t Price() const { return _price; }
    // The attribute lines under BlessAttrGrid, shown or not.
    std::vector<platform::ui::UiLabel*> BlessLines() const;

    void OnEnable() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void Open(std::shared_ptr<Data::ItemData> itemData);
    void ShowCost();  // _price in the sell button's "Cost"
    // The quality frame, icon and name of the stack's item; its row.
    const Config::OneItem& DrawFrame();
    void WireButtons();
    void FollowCount();
    void SetSureEnabled(bool enabled);
    // Sure follows a choice: enabled only with an id chosen and at least one to take.
    void FollowChoice(platform::rx::ReactiveProperty<std::uint32_t>& choice);
    std::uint32_t ActiveId(std::int32_t group) const;

    std::int64_t _price = 0;
    std::function<void(std::int64_t)> _selectCountChanged;
    platform::rx::CompositeDisposable _composite;
    platform::rx::CompositeDisposable _lifetime;
    platform::rx::Disposable _dis;
    bool toggleInited = false;
    bool _buttonsWired = false;
    bool _boxWatched = false;
};

}  // namespace Orvex::Equipment
