// StartMenuLogic: a start menu that closes itself a fixed time after Wait starts; the start routine
// shows the start menus one after another, each once the previous has closed.
#pragma once

#include <functional>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class DynamicFont;
}

namespace Orvex::App {

class StartMenuLogic : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    float Duration = 5.0f;  // seconds of scaled game time

    StartMenuLogic() = default;
    StartMenuLogic(const StartMenuLogic& other) : FlintBehaviour(other), Duration(other.Duration) {}
    PLATFORM_CLONABLE(StartMenuLogic)

    void Init(std::function<void()> callback) { _callback = std::move(callback); }
    platform::Routine Wait();
    // Closes the menu without caching it.
    void unpopMe();

    // The bundle prefab kind "StartMenu": payload "<seconds>\n<title>", built as a panel with the title.
    static constexpr const char* PrefabKind = "StartMenu";
    static void RegisterPrefabKind(std::shared_ptr<platform::ui::DynamicFont> font);

    // The start menu resource starts its own wait when it comes to life.
    void Start() override;

private:
    std::function<void()> _callback;
};

}  // namespace Orvex::App
