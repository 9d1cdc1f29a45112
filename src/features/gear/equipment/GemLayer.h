// The gem tab of "EquipMenu" (layer 1): GemLayer lists the gems sitting in the 24 sockets (one cell
// per gem id with the number of sockets holding it) above the loose gems of the bag (one cell per
// gem id with its live count, by type, then higher id first). A cell opens GemInfo; a socketed
// gem's panel takes that gem out of every socket, the host's unmount button takes out all.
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
class UiButton;
class UiGrid;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class ItemData;
}

namespace Orvex::Equipment {

class EquipMenuLogic;

class GemItem : public Flint::FlintBehaviour {
public:
    GemItem() = default;
    GemItem(const GemItem& other);
    PLATFORM_CLONABLE(GemItem)
    ~GemItem() override;

    platform::ui::ChildRef<platform::ui::UiSprite> Bg, Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Count;
    std::function<void(GemItem*)> OnCountChanged2Zero;
    std::shared_ptr<Data::ItemData> ItemData;
    std::int32_t itemcount = 0;

    // A socket cell: `count` sockets hold the gem; its bag record (a zero-count one when the bag
    // has none) is kept for the panel.
    void Init(std::uint32_t gemKey, std::int32_t count);
    // A bag cell following the record's count ("x" and the count); 0 raises OnCountChanged2Zero.
    void Init(std::shared_ptr<Data::ItemData> data);

    void OnDestroy() override;

private:
    void Draw();
    platform::rx::Disposable _countDis;
};

class GemInfo : public Flint::FlintBehaviour {
public:
    GemInfo() = default;
    GemInfo(const GemInfo& other);
    PLATFORM_CLONABLE(GemInfo)

    platform::ui::ChildRef<platform::ui::UiSprite> Bg, Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name, Effect, Effect2, Count, BtnComposeText,
        From;
    platform::ui::ChildRef<platform::ui::UiButton> BtnClose, BtnCompose;
    std::function<void()> OnComposeClicked, OnOneKeyUnloadClicked, OnBtnCloseClicked;

    void Init(const Data::ItemData& itemData, bool equipped);
    void Awake() override;
    bool Equipped() const { return _equipped; }

private:
    bool _equipped = false;
};

class GemLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t NoGemTextId = 10445;  // "你还没有任何宝石呢~"

    GemLayer() = default;
    GemLayer(const GemLayer& other);
    PLATFORM_CLONABLE(GemLayer)
    ~GemLayer() override;

    platform::ui::ChildRef<platform::GameObject> GemPref, NoGemSprite;
    platform::ui::ChildRef<platform::ui::UiScrollView> Sv;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid, Grid2;
    platform::ui::ChildRef<platform::GameObject> _tipsNotEquiped, _tipsEquiped;
    platform::ui::ChildRef<Orvex::Equipment::GemInfo> GemInfo;
    platform::ui::ChildRef<platform::ui::UiLabel> NoGemLabel;
    float TipsStartY = 0;

    void Start() override;
    void OnDestroy() override;
    platform::Routine CreatItems(bool isStart);
    void SetNoGem(std::size_t equip, std::size_t notequip);

    // The socket cells and the bag cells in grid order.
    std::vector<GemItem*> SocketCells() const;
    std::vector<GemItem*> BagCells() const;
    GemItem* CurrentItem() const { return _currentItem.Get(); }

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    GemItem* NewCell(platform::ui::UiGrid* grid, std::uint32_t id);
    void AddBagCell(const std::shared_ptr<Data::ItemData>& record);
    void OpenInfo(GemItem* cell, const Data::ItemData& record, bool equipped);
    void UnloadAll();
    void UnloadCurrent();

    platform::WeakRef<GemItem> _currentItem;
    platform::WeakRef<EquipMenuLogic> _parent;
    std::vector<std::pair<std::uint32_t, std::int32_t>> _equipped;  // in socket order
    std::shared_ptr<Data::ItemData> _shownRecord;
    platform::rx::CompositeDisposable _itemWatches;
};

}  // namespace Orvex::Equipment
