// The props tab of "EquipMenu" (layer 2): PropsLayer lists the item stacks no other screen shows
// (not the currencies, the items other screens own or the gems; the pages as one more stack), one
// PropItem cell per held stack, the box, the bags and the guild reward first. A cell comes and goes with
// its count while the tab lives. A tap opens the item panel of the stack's kind; the panels'
// buttons end here: selling, opening the bags and the box, the vow draw, the guild reward and the
// way from a blessing piece to "BlessSuitMenu".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneItem;
}
namespace Orvex::Data {
class ItemData;
}
namespace Orvex::Message {
class DrawMsg;
}

namespace Orvex::Equipment {

class EquipMenuLogic;
class ItemPropInfo;

class PropItem : public Flint::FlintBehaviour {
public:
    PropItem() = default;
    PropItem(const PropItem& other);
    PLATFORM_CLONABLE(PropItem)
    ~PropItem() override;

    platform::ui::ChildRef<platform::ui::UiSprite> Bg, Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Count;
    std::shared_ptr<Data::ItemData> ItemData;
    const Config::OneItem* ItemConfig = nullptr;
    std::function<void(PropItem*)> OnCountChanged2Zero;

    // Draws the stack and follows its count ("x" and the count; zero or below raises
    // OnCountChanged2Zero); an id the item table lacks leaves the pictures empty, logged.
    void Init(std::shared_ptr<Data::ItemData> itemdata, bool redPoint);

    void OnDestroy() override;

private:
    platform::rx::Disposable _countDis;
};

class PropsLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t PriorKey = 100000000;
    static constexpr std::int32_t NonPriorKey = 500000000;
    static constexpr std::int32_t NoPropTextId = 10537;     // "你还没有任何道具呢~"
    static constexpr std::int32_t UnknownIdTextId = 10538;  // "所选ID不存在"
    static constexpr std::int32_t SellAskTextId =
        10539;  // "是否要卖出全部{0}个{1}，共可以获得{2}金币"
    static constexpr std::int32_t NoVowTextId = 10540;  // "许愿签不足"
    static constexpr std::int32_t NoBoxTextId = 10340;  // "宝箱不足"
    static constexpr std::int32_t NoKeyTextId = 10341;  // "钥匙不足"
    static constexpr std::uint32_t GemBagMinId = 102100, GemBagMaxId = 102110;
    static constexpr std::uint32_t GuildRewardId = 110001;
    static constexpr std::uint32_t BoxId = 300000, BoxKeyId = 300001, VowId = 300004;
    static constexpr std::uint32_t PageId = 100005;
    static constexpr const char* BlessSuitMenuName = "BlessSuitMenu";
    static constexpr const char* VowRewardMenuName = "Supplication";

    PropsLayer() = default;
    PropsLayer(const PropsLayer& other);
    PLATFORM_CLONABLE(PropsLayer)
    ~PropsLayer() override;

    platform::ui::ChildRef<platform::ui::UiScrollView> Sv;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::GameObject> ItemPref, NoPropSprite;
    platform::ui::ChildRef<ItemPropInfo> itempropinfo, blesspropinfo, ElementPropInfo, GemPropInfo,
        BoxInfo, VowInfo, GodWordInfo, BuildMaterialInfo, SkillBookBagInfo;
    platform::ui::ChildRef<platform::ui::UiLabel> NoPropLabel;

    // Whether a stack of `id` is one the bag lists (the item table aside).
    static bool Listed(std::uint32_t id);
    // The cell's name: its ordering key plus the item id, as decimal text.
    static std::string CellName(std::uint32_t id, const Config::OneItem& row);
    // The vow draw's outcome: "Supplication" with the drawn supporter and the name of the first
    // DrawProbNewYear row offering it; a draw without reward or a supporter in no row opens
    // nothing, logged.
    static void ShowVowReward(const Message::DrawMsg& reply);

    void Start() override;
    void OnDestroy() override;

    // The cells in the grid's order.
    std::vector<PropItem*> Cells() const;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    std::vector<ItemPropInfo*> Panels() const;
    platform::Routine CreatItems();
    void Watch(const std::shared_ptr<Data::ItemData>& stack);
    void AddCell(const std::shared_ptr<Data::ItemData>& stack);
    void RefreshNoProp();
    void OnTap(PropItem* cell);
    void WirePanels();
    void ShowMask(bool show);
    void Sell(const std::shared_ptr<Data::ItemData>& stack, std::int64_t total);
    void OpenBox();
    void OpenBagOf(ItemPropInfo* panel, bool all, bool skillBooks);

    platform::WeakRef<EquipMenuLogic> _parent;
    std::map<const Data::ItemData*, platform::WeakRef<PropItem>> _cells;
    std::vector<std::shared_ptr<Data::ItemData>> _stacks;
    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Equipment
