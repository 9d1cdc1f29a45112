// UIShowServerList: the server list panel of the login menu: asks the account centre for the list,
// shows the servers that fit this client (the first two also as recommended), marks those where the
// account has a character, and completes with the confirmed server, or none on an account switch.
#pragma once

#include <memory>
#include <optional>

#include "Configs/ServerList.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
namespace ui {
class DynamicFont;
}
}  // namespace platform

namespace Orvex::App {

class UIShowServerOne;

class UIShowServerList : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t DeviceGuideStep = 90005;
    static constexpr float EntryHeight = 80;

    // The panel with its grids and buttons under `parent`, its texts in `font`.
    static UIShowServerList* Create(platform::GameObject& parent,
                                    std::shared_ptr<platform::ui::DynamicFont> font = nullptr);

    // The servers this client may see: those tagged with its package identifier, else the untagged.
    static std::vector<const Orvex::Config::ServerListItem*> FilterServerByTag(
        const Orvex::Config::ServerList& servers);
    static bool IsTagMatch(const Orvex::Config::ServerListItem& server);

    platform::Task<std::optional<Orvex::Config::ServerListItem>> ShowAndGetServerAsync(
        Orvex::Message::CenterAuthMsg authMsg,
        std::optional<Orvex::Config::ServerListItem> defaultSelectServer);
    void CancelAsync();
    void OnConfirmClicked();
    void SwitchAccount();
    void OnServerSelect(UIShowServerOne* entry);
    // Builds the entries of a list reply (also what the reply callback runs).
    void OnList(const Orvex::Config::ServerList& list, const Orvex::Message::CenterAuthMsg& authMsg,
                const std::optional<Orvex::Config::ServerListItem>& defaultSelectServer);
    UIShowServerOne* SpawnOne(const Orvex::Config::ServerListItem& server,
                              platform::GameObject* grid, platform::GameObject* scrollView,
                              const Orvex::Message::CenterAuthMsg& authMsg, bool defaultSelected);

    std::vector<UIShowServerOne*> Entries(platform::GameObject* grid) const;
    UIShowServerOne* SelectedEntry() const { return _selectedServer.Get(); }
    bool Waiting() const { return _pending != nullptr; }

    platform::GameObject* _recommendGrid = nullptr;
    platform::GameObject* _serverList = nullptr;
    platform::GameObject* _scrollView = nullptr;
    platform::GameObject* _btnConfirm = nullptr;
    platform::GameObject* _btnSwitch = nullptr;

private:
    struct Pending {
        bool Done = false;
        std::optional<Orvex::Config::ServerListItem> Value;
    };
    void Complete(std::optional<Orvex::Config::ServerListItem> value);

    platform::WeakRef<UIShowServerOne> _selectedServer;
    std::shared_ptr<platform::ui::DynamicFont> _font;
    std::shared_ptr<Pending> _pending;
};

}  // namespace Orvex::App
