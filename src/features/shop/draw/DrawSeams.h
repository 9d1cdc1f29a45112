// What the draw screens reach of areas built elsewhere: the supporter and supporter-artifact
// detail views, the artifact names, the Japanese edition's share menu, the AR draw view, the town
// and its top bar, the guides and the tower draw. Until
// an area installs its entry, a call logs the entry's name and does nothing (the artifact name
// falls back to the table's translation). The AR view is not supported here: its stand-in is
// always closed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/shop/draw/DrawOperation.h"

namespace platform {
class GameObject;
}
namespace Orvex::Data {
class SupporterArtifactDataForUI;
}
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Draw {

class DrawCircle;

// The AR draw view as the reveal uses it.
class IDrawArBridge {
public:
    virtual ~IDrawArBridge() = default;
    virtual bool IsOpen() const = 0;
    // Loads the model of that draw name into the view, hidden; ShowSupporterDraw shows it.
    virtual void LoadSupporterDraw(const std::string& name) = 0;
    virtual void ShowSupporterDraw() = 0;
    // The view's own circle, none while closed.
    virtual DrawCircle* Circle() const = 0;
};

struct DrawSeams {
    // SupporterDetail on the panel's object: Init(id), Init(), ShowAsFirstGain().
    std::function<void(platform::GameObject* detail, std::uint32_t supporterId)>
        SupporterDetailInit;
    std::function<void(platform::GameObject* detail)> SupporterDetailRefresh;
    std::function<void(platform::GameObject* detail)> SupporterDetailShowAsFirstGain;
    // The opened "SupporterDetailMenu": its detail view in the first-gain form.
    std::function<void(UI::MenuBase* menu)> SupporterDetailMenuShowAsFirstGain;
    // SupporterArtifactDetail on the panel's object: Init(piece), ShowStory().
    std::function<void(platform::GameObject* detail,
                       const std::shared_ptr<Data::SupporterArtifactDataForUI>& piece)>
        SupporterArtifactDetailInit;
    std::function<void(platform::GameObject* detail)> SupporterArtifactDetailShowStory;
    // SupporterArtifactBox.GetNameTranslation: the display name of an artifact's Name.
    std::function<std::string(const std::string& name)> SupporterArtifactName;
    // ShareMenu.InitMenu on the opened "ShareMenuJp": supporter id to count, and every id.
    std::function<void(UI::MenuBase* menu, const std::map<std::uint32_t, std::int32_t>& counts,
                       const std::vector<std::uint32_t>& ids)>
        ShareMenuInit;
    // The AR draw view; null means the closed stand-in.
    IDrawArBridge* ArBridge = nullptr;
    // The town: MainScene.ClickLock (true lets the buildings take clicks), the main menu's building
    // names shown again, and the click on the draw building.
    std::function<void(bool)> SetClickLock;
    std::function<void()> ShowBuildingNames;
    std::function<void()> ClickDrawBuilding;
    // The global group's top bar (UpperBarLogic) shown or hidden.
    std::function<void(bool)> SetUpperBarShown;
    // GuideManager2: isGuideFinished and TriggerGuide.
    std::function<bool(std::uint32_t)> IsGuideFinished;
    std::function<void(std::uint32_t)> TriggerGuide;
    // OXRestClient.TowerDraw bound to the request client.
    DrawOperation TowerDraw;

    static DrawSeams& Current();
    static void Reset();
    // Logs that the named entry is not installed.
    static void Skipped(std::string_view name);
    // Runs the installed entry with the arguments, else logs its name.
    template <class F, class... Args>
    static void Call(const F& entry, std::string_view name, Args&&... args) {
        if (entry)
            entry(std::forward<Args>(args)...);
        else
            Skipped(name);
    }
    // The installed AR view, else the stand-in that is always closed.
    static IDrawArBridge& Ar();
    // The display name of a supporter artifact's Name (the table's translation until installed).
    static std::string ArtifactName(const std::string& name);
};

}  // namespace Orvex::Draw
