// PlotMenuLogic: the plot book ("PlotMenu"): tab 0 the main line, tab 1 the branches, every further
// tab one supporter's hero task. It switches the tabs' layers, shows and masks the hero tabs, keeps
// the branch tab locked until its guide or floor, shows each tab's effect once per player, plays the
// supporter-up show after a claimed hero-task reward and the blurred backdrop behind the branch
// picker, and starts or resumes the branch battle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class RenderTexture;
}
namespace platform::ui {
class UiCamera;
class UiGrid;
class UiToggle;
}  // namespace platform::ui
namespace Orvex::Config {
class ItemInfo;
}
namespace Orvex::Data {
class HeroTaskData;
class ItemProto;
}  // namespace Orvex::Data

namespace Orvex::Guide {

class PlotMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "PlotMenu";
    static constexpr std::uint32_t GUIDEID = 12302;  // its completion opens the branch tab
    static constexpr const char* HEROTABEFFECT = "HeroTabEffect";
    static constexpr const char* BranchOpenKey = "PlotBranchOpen";
    static constexpr int TabGroup = 18;
    static constexpr std::uint32_t BranchFloor = 86;  // the floor that opens the branch tab too
    static constexpr std::uint32_t ReachFloorCondition = 1160;  // "到达第{0}层"
    static constexpr std::int32_t UnlockConditionText = 10415;  // "解锁条件:"
    static constexpr std::uint32_t FirstSupporterGuide = 2053;
    static constexpr std::uint32_t FirstGuideSupporter = 14;
    static constexpr std::uint32_t PotionItem = 105001;  // shown on the rank-up panel
    static constexpr std::int32_t LevelRaisedText = 10528;

    PlotMenuLogic() = default;
    PlotMenuLogic(const PlotMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(PlotMenuLogic)

    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Tab `index` starts selected (1: the branch tab).
    void SetStartTab(int index);
    void InitSupporterup(int type, std::uint32_t supporterId,
                         const google::protobuf::RepeatedPtrField<Config::ItemInfo>& rewardInfo);
    void PlaySupporterup(int type, std::int32_t storyId, std::uint32_t supporterId,
                         const std::vector<Data::ItemProto>& items, std::function<void()> callback);
    void PlayFirstStory(std::uint32_t taskId);
    void ShowCameraBlur();
    void DisableCameraBlur();
    void StartGameSubLine();
    // Shows tab `index` (a click on it).
    void SelectTab(int index);

    // The preference keys of this player.
    static std::string BranchOpenPreference();
    static std::string TabEffectPreference(std::uint32_t supporterId);

    float TabEffectDelay = 0.1f;  // seconds from an owned supporter to its tab's effect

    // The parts found when the menu wakes.
    const std::vector<platform::WeakRef<platform::ui::UiToggle>>& Tabs() const { return _tabs; }
    const std::vector<platform::WeakRef<platform::GameObject>>& Layers() const { return _layers; }
    int SelectedTab() const { return state; }
    platform::GameObject* BlurTexture() const { return _blurTexture.Get(); }
    bool HoldsBlurImage() const { return _blurImage != nullptr; }
    // The supporter-up show waits for a click on its panel.
    bool SupporterupWaiting() const { return _supporterupWaiting; }
    platform::GameObject* SupporterupPanel(int index) const;
    void EndSupporterup();

private:
    void OnTabChanged();
    void ShowHeroTabs();
    void SubscribeHeroTask(const std::shared_ptr<Data::HeroTaskData>& task);
    platform::Routine ShowSupporterup(int panel, std::uint32_t supporterId);
    platform::Routine CaptureBlur();
    void RepositionGrid();
    int TabIndexOf(const platform::ui::UiToggle* toggle) const;

    std::vector<platform::WeakRef<platform::ui::UiToggle>> _tabs;
    std::vector<platform::WeakRef<platform::GameObject>> _layers;
    platform::WeakRef<platform::ui::UiGrid> _heroTaskGrid;
    platform::WeakRef<platform::GameObject> _branchMask;  // the branch tab's lock
    platform::WeakRef<platform::GameObject> _blurTexture;
    platform::WeakRef<platform::ui::UiCamera> _uiCamera;
    std::shared_ptr<platform::RenderTexture> _blurImage;  // the captured backdrop
    platform::rx::CompositeDisposable _lifetime;
    int _startTab = -1;
    // The running supporter-up show.
    std::int32_t _supporterupStory = 0;
    int _supporterupPanel = 0;
    std::uint32_t _supporterupId = 0;
    std::function<void()> _supporterupDone;
    bool _supporterupWaiting = false;
};

}  // namespace Orvex::Guide
