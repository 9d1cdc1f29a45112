// A plain activity screen: a tab menu and the page that shows one inner activity of the event table
// as a picture, its date range and its reward rows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "Configs/Activity.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiGrid;
class UiScrollView;
class Ui2DSprite;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityMenuLayer;

class ActivityMenuLogic : public UI::MenuBase {
public:
    ActivityMenuLogic() = default;
    ActivityMenuLogic(const ActivityMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivityMenuLogic)

    void Start() override;

    platform::WeakRef<platform::GameObject> TabPref;
    platform::WeakRef<platform::ui::UiGrid> TabGrid;
    platform::WeakRef<ActivityMenuLayer> GotoLayerPref;
    platform::WeakRef<ActivityMenuLayer> TaskLayerPref;
    std::map<platform::ui::UiToggle*, platform::WeakRef<platform::GameObject>> _tab2Layer;
    platform::WeakRef<platform::ui::UiToggle> _currentSelected;
};

class ActivityMenuLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t UNFINISH = 1000;
    static constexpr std::uint32_t FINISH = 5000;

    ActivityMenuLayer() = default;
    // A copy shares none of the original's rows or watches.
    ActivityMenuLayer(const ActivityMenuLayer& other)
        : Flint::FlintBehaviour(other), Key(other.Key) {}
    PLATFORM_CLONABLE(ActivityMenuLayer)

    // Builds the page from OneConfig; the rows follow on the base menu manager's frames.
    void ManulStart();
    platform::Routine Init();
    void AddClickEvent();
    void OnBtnGotoClicked(platform::GameObject* button);
    void OnDestroy() override;

    platform::WeakRef<platform::ui::Ui2DSprite> Img;
    platform::WeakRef<platform::ui::UiScrollView> Sv;
    platform::WeakRef<platform::ui::UiGrid> Grid;
    platform::WeakRef<platform::GameObject> TaskItemPref;
    platform::WeakRef<platform::GameObject> BtnTip;
    platform::WeakRef<platform::GameObject> BtnGoto;

    std::shared_ptr<const Config::OneActivity::InnerActivity> OneConfig;
    std::uint32_t Key = 0;
    platform::WeakRef<ActivityMenuLogic> Parent;

    // Reward index -> (item id, amount) of the rows shown.
    std::map<std::int32_t, std::pair<std::uint32_t, std::int64_t>> _rewards;

private:
    void DropWatches();
    void LoadPicture();

    std::map<platform::GameObject*, platform::rx::Disposable> _dis;
    std::unique_ptr<platform::rx::CompositeDisposable> _dataDis;
    platform::rx::Disposable _pictureLoad;
};

}  // namespace Orvex::Activities
