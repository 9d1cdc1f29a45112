// UIShowServerOne: one server entry of the server list: the server's name, whether the account has
// a character there, the status marker and load light, and the selection highlight.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Configs/ServerList.pb.h"
#include "framework/FlintBehaviour.h"

namespace platform {
class GameObject;
namespace ui {
class DynamicFont;
class UiLabel;
class UiSprite;
}  // namespace ui
}  // namespace platform

namespace Orvex::App {

class UIShowServerOne : public Flint::FlintBehaviour {
public:
    // An entry object with its widgets under `parent`; a finger selects it by its name.
    static UIShowServerOne* Create(
        platform::GameObject& parent,
        const std::shared_ptr<platform::ui::DynamicFont>& font = nullptr);

    void Init(const Orvex::Config::ServerListItem& server, bool hasCharacterInServer,
              platform::GameObject* parentScroll, bool defaultSelect,
              std::function<void(UIShowServerOne*)> onSelected);
    void OnServerClick();
    void CancelSelect();
    bool Selected() const;

    Orvex::Config::ServerListItem ServerData;
    platform::ui::UiLabel* _serverName = nullptr;
    platform::GameObject* _hasCharacterInServerTag = nullptr;
    std::vector<platform::GameObject*> _status;
    platform::ui::UiSprite* _statusIcon = nullptr;
    platform::GameObject* _selectBg = nullptr;

private:
    std::function<void(UIShowServerOne*)> _onSelectd;
};

}  // namespace Orvex::App
