/*
 * Runs one server choice from opening to answer. ShowAndGetServerAsync empties both grids,
 * requests the list, binds the buttons and waits on a shared Pending record. The reply goes to
 * OnList, which spawns the rows; a tapped row reports to OnServerSelect, which keeps a single row
 * highlighted. Confirming, cancelling or switching the account ends in Complete, which fills the
 * record and so lets the waiting coroutine return. The callbacks hold weak references, because the
 * panel may be gone by the time they run.
 */
#include "app/VersionHelper.h"
#include "app/login/UIShowServerList.h"

#include <google/protobuf/util/message_differencer.h>

#include <sstream>

#include "app/bridges/BridgeUi.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "app/login/LoginRequests.h"
#include "app/login/UIShowServerOne.h"
#include "data/core/ServerListRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"

namespace Orvex::App {

namespace {

void DestroyChildren(platform::GameObject* grid) {
    if (grid == nullptr)
        return;
    platform::Transform* t = grid->GetTransform();
    // Goes from the last child to the first, so the indices still to visit stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        platform::GameObject::Destroy(t->GetChild(i)->GetGameObject());
}

}  // namespace

UIShowServerList* UIShowServerList::Create(platform::GameObject& parent,
                                           std::shared_ptr<platform::ui::DynamicFont> font) {
    platform::GameObject* panel = platform::GameObject::Create("ServerList", &parent);
    auto* list = panel->AddComponent<UIShowServerList>();
    list->_font = font;
    // The recommended servers on top, all of them below, the two buttons at the bottom.
    const auto at = [](platform::GameObject* o, float y) {
        o->GetTransform()->SetLocalPosition({0, y, 0});
        return o;
    };
    list->_recommendGrid = at(platform::GameObject::Create("RecommendGrid", panel), 500);
    list->_scrollView = at(platform::GameObject::Create("ScrollView", panel), 260);
    // The grid of all servers hangs under the scroll view and moves with it, while the recommended
    // grid is a direct child of the panel.
    list->_serverList = platform::GameObject::Create("Grid", list->_scrollView);
    // Bound to their actions at each opening.
    list->_btnConfirm =
        BridgeUi::Button(*panel, "BtnConfirm", BridgeUi::InEdition("확인", "決定", "確定", "确定"),
                         font, -460, {})
            ->GetGameObject();
    list->_btnSwitch =
        BridgeUi::Button(*panel, "BtnSwitch",
                         BridgeUi::InEdition("계정 전환", "アカウント切替", "切換帳號", "切换账号"),
                         font, -560, {})
            ->GetGameObject();
    return list;
}

// Reads the tag as words split at whitespace and compares each one whole and case-sensitively. For
// the identifier "a.b" the tag "x a.b" matches and "a.b.c" does not; a tag without words matches
// nothing.
bool UIShowServerList::IsTagMatch(const Orvex::Config::ServerListItem& server) {
    std::istringstream parts(server.tag());
    std::string part;
    while (parts >> part) {
        if (part == platform::Application::Identifier())
            return true;
    }
    return false;
}

std::vector<const Orvex::Config::ServerListItem*> UIShowServerList::FilterServerByTag(
    const Orvex::Config::ServerList& servers) {
    return Orvex::Config::ServerListRules::TagFilter(servers, platform::Application::Identifier());
}

platform::Task<std::optional<Orvex::Config::ServerListItem>>
UIShowServerList::ShowAndGetServerAsync(
    Orvex::Message::CenterAuthMsg authMsg,
    std::optional<Orvex::Config::ServerListItem> defaultSelectServer) {
    DestroyChildren(_serverList);
    DestroyChildren(_recommendGrid);
    // Forgets the row of an earlier opening, so a confirm before the new rows arrive cannot return
    // a server from the old list.
    _selectedServer = {};
    platform::WeakRef<UIShowServerList> self(this);
    if (auto* rest = Orvex::Net::OXRestClient::Instance()) {
        // The callback takes its own copies of the login message and the default server, because
        // the reply may come after this coroutine and its parameters have ended.
        LoginRequests::GetList(
            *rest, [self, authMsg, defaultSelectServer](const Orvex::Config::ServerList& list) {
                if (auto* me = self.Get())
                    me->OnList(list, authMsg, defaultSelectServer);
            });
    } else {
        // The wait below starts even without a client; no rows appear then, and it still ends
        // through Complete, for example on an account switch.
        AppSeams::Skipped("OXRestClient", "the server list");
    }
    // Reuses a button component that is already there, so opening the panel again does not add a
    // second one.
    auto bind = [self](platform::GameObject* o, void (UIShowServerList::*click)()) {
        if (o != nullptr) {
            o->GetOrAddComponent<platform::ui::UiButton>()->SetOnClick([self, click] {
                if (auto* me = self.Get())
                    (me->*click)();
            });
        }
    };
    bind(_btnSwitch, &UIShowServerList::SwitchAccount);
    bind(_btnConfirm, &UIShowServerList::OnConfirmClicked);
    // The coroutine keeps its own share of the record. Complete moves _pending out of the panel,
    // and the loop can still read Done and Value without touching any member.
    auto pending = std::make_shared<Pending>();
    _pending = pending;
    while (!pending->Done)
        co_await platform::Task<void>::Delay(1);
    co_return pending->Value;
}

void UIShowServerList::OnList(const Orvex::Config::ServerList& list,
                              const Orvex::Message::CenterAuthMsg& authMsg,
                              const std::optional<Orvex::Config::ServerListItem>& defaultSelect) {
    const auto shown = Orvex::Config::ServerListRules::MenuServers(
        list, platform::Application::Identifier(), VersionHelper::ClientVersionText());
    const auto recommended = Orvex::Config::ServerListRules::Recommended(shown);
    for (const Orvex::Config::ServerListItem* server : shown) {
        // Compares every field and not just the id, so a remembered server whose status or name
        // has changed since is not preselected.
        const bool preselect = defaultSelect && google::protobuf::util::MessageDifferencer::Equals(
                                                    *server, *defaultSelect);
        SpawnOne(*server, _serverList, _scrollView, authMsg, preselect);
    }
    // A recommended server gets a second row here. It is never preselected, so the default choice
    // is highlighted in the full list only.
    for (const Orvex::Config::ServerListItem* server : recommended)
        SpawnOne(*server, _recommendGrid, nullptr, authMsg, false);
    LoginRequests::LogDeviceGuide(DeviceGuideStep);
}

UIShowServerOne* UIShowServerList::SpawnOne(const Orvex::Config::ServerListItem& server,
                                            platform::GameObject* grid,
                                            platform::GameObject* scrollView,
                                            const Orvex::Message::CenterAuthMsg& authMsg,
                                            bool defaultSelected) {
    UIShowServerOne* one = nullptr;
    // A row that fails is logged, its half-built object destroyed and null returned, so OnList
    // goes on with the remaining servers.
    try {
        if (grid == nullptr)
            throw std::runtime_error("no grid");
        // Created before it is placed, so the child count already includes it: in an empty grid
        // the first row lands at 0, the second at -80 and the third at -160.
        one = UIShowServerOne::Create(*grid, _font);
        // One row under the other, in the order of the list.
        one->GetTransform()->SetLocalPosition(
            {0, -EntryHeight * static_cast<float>(grid->GetTransform()->ChildCount() - 1), 0});
        platform::WeakRef<UIShowServerList> self(this);
        // With defaultSelected set, Init calls this callback before it returns, so OnServerSelect
        // already runs during spawning.
        one->Init(server, CreateRoleMenuLogic2::HasCharacterInServer(authMsg, server), scrollView,
                  defaultSelected, [self](UIShowServerOne* entry) {
                      if (auto* me = self.Get())
                          me->OnServerSelect(entry);
                  });
        one->GetTransform()->SetLocalScale({1, 1, 1});
        return one;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UishowServerList SpawnOne Err:") + e.what());
        if (one != nullptr)
            platform::GameObject::Destroy(one->GetGameObject());
        return nullptr;
    }
}

std::vector<UIShowServerOne*> UIShowServerList::Entries(platform::GameObject* grid) const {
    std::vector<UIShowServerOne*> out;
    if (grid == nullptr)
        return out;
    platform::Transform* t = grid->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        platform::GameObject* child = t->GetChild(i)->GetGameObject();
        // A child marked for destruction can still hang in the grid; skipping it keeps rows of an
        // earlier opening out of the result.
        if (child->IsDestroying())
            continue;
        if (auto* one = child->GetComponent<UIShowServerOne>())
            out.push_back(one);
    }
    return out;
}

void UIShowServerList::OnServerSelect(UIShowServerOne* entry) {
    // The row has switched its own highlight on before reporting. Without this return, a second
    // tap on the selected row would clear that highlight again.
    if (entry == _selectedServer.Get())
        return;
    if (auto* previous = _selectedServer.Get())
        previous->CancelSelect();
    _selectedServer = platform::WeakRef<UIShowServerOne>(entry);
}

void UIShowServerList::OnConfirmClicked() {
    // Once a choice has completed, _pending is null and further taps on the button do nothing.
    if (!_pending)
        return;
    const UIShowServerOne* selected = _selectedServer.Get();
    // A refusal leaves the panel waiting and only shows a message. Reading selected afterwards
    // relies on ConfirmRefusal refusing a null server.
    if (const auto refusal = Orvex::Config::ServerListRules::ConfirmRefusal(
            selected ? &selected->ServerData : nullptr)) {
        BridgeUi::Float(*refusal, *refusal == Orvex::Config::ServerListRules::TextMaintenance
                                      ? "服务器维护中~"
                                      : "请选择一个服务器");
        return;
    }
    Complete(selected->ServerData);
}

void UIShowServerList::SwitchAccount() {
    // The logout needs the SDK handler, but the wait ends without a server whether or not there is
    // one.
    if (auto* sdk = SDKEventHandler::Instance())
        sdk->Logout();
    CancelAsync();
}

void UIShowServerList::CancelAsync() {
    Complete(std::nullopt);
}

void UIShowServerList::Complete(std::optional<Orvex::Config::ServerListItem> value) {
    // Detaches the record first, so Waiting is already false when the result is set and a second
    // completion finds nothing to overwrite.
    std::shared_ptr<Pending> pending = std::move(_pending);
    _pending.reset();
    if (!pending)
        return;
    // The value goes in before Done, since the waiting coroutine reads it as soon as it sees the
    // flag.
    pending->Value = std::move(value);
    pending->Done = true;
}

}  // namespace Orvex::App
