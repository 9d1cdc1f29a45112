// MapLoadingMenu: the loading screen of a battle map ("LoadingMenu2"): a random supporter drawing
// with its name and voice actor, random tips from the loading table, and the progress in percent.
#pragma once

#include "app/LoadingMenuLogic.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class MapLoadingMenu : public LoadingMenuLogic {
public:
    platform::WeakRef<platform::GameObject> _supporterDraw;
    platform::WeakRef<platform::ui::UiLabel> _name;
    platform::WeakRef<platform::ui::UiLabel> _cv;

    float Progress() const { return _progress; }
    platform::GameObject* Draw() const { return _draw.Get(); }

    // The open routine: the drawing first. It runs once, when the screen starts.
    platform::Routine Init();
    void Start() override;
    platform::Routine ShowTips() override;
    platform::Routine ShowLoadingText() override;
    void OnProgress(float progress) override;
    void unpopMe() override;

private:
    platform::Routine ShowSupporterDraw();

    float _progress = 0.0f;
    platform::WeakRef<platform::GameObject> _draw;
};

}  // namespace Orvex::App
