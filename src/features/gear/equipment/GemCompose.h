// The smithy's gem composition page: GemComposeMenu holds seven family buttons, GemCompose lists
// one row per composable level of a family (highest first), GemComposeItem is a row. Three gems
// and some melting currency make one gem of the next level. A tap composes once; a held button
// composes on the local counts, faster and faster, and sends the series as one request on release.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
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

class GemComposeItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t ComposeTextId = 10444;    // "合成"
    static constexpr std::int32_t NotEnoughTextId = 10403;  // "资源不足"
    static constexpr float HoldDelay = 0.5f;                // before a press repeats
    static constexpr std::int32_t MaterialPerCompose = 3;

    GemComposeItem() = default;
    GemComposeItem(const GemComposeItem& other);
    PLATFORM_CLONABLE(GemComposeItem)
    ~GemComposeItem() override;

    platform::ui::ChildRef<platform::ui::UiSprite> Bg, Icon, MatIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name, Effect, Effect2, MatName, MatNum,
        ComposeLabel;
    platform::ui::ChildRef<platform::ui::UiButton> BtnCompose;
    platform::ui::ChildRef<platform::GameObject> _btnComposeGray, _btnComposeColor;
    std::function<void(bool)> OnComposeClicked;

    void Init(std::uint32_t gemKey, std::shared_ptr<Data::ItemData> meltingMoney);
    void Start() override;
    void OnDestroy() override;

    // The button's tap (arrives on release) and its press and release.
    void OnTap();
    void BtnComposePress(bool pressed);

    std::uint32_t Key() const { return _key; }
    std::int32_t PressCount() const { return _pressCount; }
    bool Processing() const { return _isProcessing; }

private:
    void EnableBtnCompose();
    bool CanCompose() const;
    platform::Routine HeldPress();
    void SendSeries();

    std::uint32_t _key = 0;
    std::int32_t _cost = 0;
    platform::ui::UiLabel* _textCost = nullptr;
    std::shared_ptr<Data::ItemData> _sourceGemData, _currentGemData, _meltingMoney;
    std::int64_t _matNum = 0;
    std::int64_t _originalGemCount = 0, _originalMeltingCount = 0;
    bool _press = false, _isPressed = false, _isProcessing = false;
    std::int32_t _pressCount = 0;
    platform::rx::CompositeDisposable _watches;
};

class GemCompose : public Flint::FlintBehaviour {
public:
    GemCompose() = default;
    GemCompose(const GemCompose& other);
    PLATFORM_CLONABLE(GemCompose)

    platform::ui::ChildRef<platform::ui::UiScrollView> Sv;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::ui::UiLabel> MeltingCount;
    platform::ui::ChildRef<platform::GameObject> GemPref, NoItemSprite;
    platform::ui::ChildRef<platform::ui::UiButton> BtnClose;
    std::function<void()> ItemComposeClickedEvent, OnBtnCloseClicked;
    std::uint32_t GemType = 0;

    void Init(std::uint32_t gemtype);
    void Start() override;
    void OnDestroy() override;
    platform::Routine CreatItems();
    void ItemComposeClicked(bool success);

    std::vector<GemComposeItem*> Rows() const;
    bool ComposeSucceeded() const { return _isComposeSuccess; }

private:
    std::int32_t HighestHeldLevel() const;
    void Close();

    std::uint32_t _minKey = 0, _maxKey = 0;
    std::int32_t _maxLevel = 0;
    bool _isComposeSuccess = false;
    bool _started = false;
    platform::rx::CompositeDisposable _meltingWatch;
};

class GemComposeMenu : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t Families = 7;

    GemComposeMenu() = default;
    GemComposeMenu(const GemComposeMenu& other);
    PLATFORM_CLONABLE(GemComposeMenu)

    std::vector<platform::ui::ChildRef<platform::ui::UiButton>> gems;
    platform::ui::ChildRef<Orvex::Equipment::GemCompose> gemCompose;

    void Init();
};

namespace GemComposeLayouts {
// The page under parent: seven family buttons and the (hidden) composition panel with its row
// template.
GemComposeMenu* BuildGemComposeMenu(platform::GameObject& parent);
}  // namespace GemComposeLayouts

}  // namespace Orvex::Equipment
