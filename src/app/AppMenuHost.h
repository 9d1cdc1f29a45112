// AppMenuHost: the menus start-up can show before the menu framework installs its own: a UI root with
// one object per menu group, and the screens this folder owns (the loading screens), opened by
// resource name. A name it has no screen for opens through the group's menu manager when a menu of
// that name is registered; other names open nothing, with a log line naming them. The menu
// framework's base manager and groups live on the same group objects, so its dialogs (the call
// policy's notices among them) open here; logout resets them through BaseInstance. The first
// host of a run makes them; later ones share them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/AppSeams.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class DynamicFont;
class UiCamera;
}  // namespace platform::ui

namespace Orvex::UI {
class UIManager;
}

namespace Orvex::App {

class AppMenuHost : public IAppMenus {
public:
    using Builder = std::function<void(platform::GameObject& menu,
                                       const std::shared_ptr<platform::ui::DynamicFont>& font)>;

    // Makes the UI root (width by height virtual pixels) with its camera and the group objects.
    AppMenuHost(int width, int height, std::shared_ptr<platform::ui::DynamicFont> font);
    ~AppMenuHost() override;

    // The screens every host opens (registered by their owners); null removes one.
    static void Register(std::string name, Builder builder);
    // This host's own screen for a name, in place of the registered one; null removes it here.
    void SetBuilder(std::string name, Builder builder);
    // Also takes the screens registered since this host was made (its own ones stay).
    void AdoptRegistered();
    platform::ui::UiCamera* Camera() const { return _camera.Get(); }

    Flint::IManager* BaseInstance() override;
    std::string PrefabPath() override { return "UI/"; }
    platform::GameObject* GroupRoot(MenuGroup group) override;
    platform::Task<platform::GameObject*> PopMenu(MenuGroup group, std::string name,
                                                  bool managed) override;
    void CloseMenu(platform::GameObject* menu) override;
    bool ClickBackButton(MenuGroup) override { return false; }
    void SetMenusShown(bool shown) override;
    void SetCameraClearDepthOnly() override {}
    void ResetAutoDepth() override {}
    platform::Routine PopAllButtonMenu() override;
    platform::Routine PopTimelineDialogMenu() override;

    // The menu framework's manager of a group; null before it exists.
    static UI::UIManager* GroupManager(MenuGroup group);
    // A plain name with a registered menu resource.
    static bool IsRegisteredMenu(const std::string& name);

private:
    platform::WeakRef<platform::GameObject> _root;
    platform::WeakRef<platform::ui::UiCamera> _camera;
    std::map<MenuGroup, platform::WeakRef<platform::GameObject>> _groups;
    std::shared_ptr<platform::ui::DynamicFont> _font;
    std::map<std::string, Builder>
        _builders;  // the registered screens when made, then SetBuilder's
};

}  // namespace Orvex::App
