// StoryMenu: shows a story's lines one after another, each with its speaker's portrait and name on
// the left or the right, the text and an optional voice; a tap on the background goes on. A pausing
// story stops game time until it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Config {
class OneStory;
}

namespace platform::ui {
class UiLabel;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Guide {

class StoryMenu : public UI::MenuBase {
public:
    static constexpr const char* HERO_USERDATA = "0";
    static constexpr const char* DefaultAnim = "moren";
    static constexpr const char* PortraitFolder = "PrefabsForUI/";
    static constexpr float DialogDuration = 5.0f;
    // 720 x 1280 printed with two decimals: the layout made for that screen.
    static constexpr const char* Ratio1280 = "0.56";

    StoryMenu() = default;
    StoryMenu(const StoryMenu& other);
    PLATFORM_CLONABLE(StoryMenu)

    void BeginStory(std::int32_t storyId, std::function<void()> showFinish);
    void ShowDialog(std::string name, const std::string& img, std::string text,
                    std::int32_t postion, const std::string& heroAnim, const std::string& voice);
    void PopNextDialog();
    void OneDialogShowFinish();
    void AdjustDialogPos(std::int32_t position);
    platform::Routine AutoShowNext();

    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsEventFinished() const { return isFinish; }

    // The parts, found by their child names.
    platform::ui::UiLabel* TxtHeroName() const;
    platform::ui::UiLabel* TxtHeroNameRight() const;
    platform::ui::UiLabel* Content() const;
    platform::GameObject* ArrowBtn() const;
    platform::GameObject* Mask() const;
    platform::GameObject* ImgView(bool right) const;

    std::function<void()> ShowFinish;
    bool IsOneDialogShowFinish = false;
    std::int32_t currentShowIndex = 0;
    const Config::OneStory* AllStory = nullptr;
    bool isFinish = false;
    // The voice last started by any story menu, or empty.
    static std::string VoicePlaying;

    // The layout of the dialogue block for a screen: scale and vertical offset.
    struct Layout {
        float scale;
        float y;
    };
    static Layout LayoutFor(int width, int height);

    static void Register();

private:
    void ShowLine(int index);
    void PlacePortrait(const std::string& img, std::int32_t postion, const std::string& heroAnim);
};

// Scales its widget by its width over 720, every frame.
class StoryMenuWidthAutoScale : public platform::Behaviour {
public:
    StoryMenuWidthAutoScale() = default;
    StoryMenuWidthAutoScale(const StoryMenuWidthAutoScale&) = default;
    PLATFORM_CLONABLE(StoryMenuWidthAutoScale)

    void Update() override;

private:
    platform::WeakRef<platform::ui::UiWidget> _widget;
};

}  // namespace Orvex::Guide
