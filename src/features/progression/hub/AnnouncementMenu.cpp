/*
 * Keeps the announcements in one static store, fed by pushes through Receive and by the replies to
 * the login fetch, whether or not a menu is open. A list message updates the store, may raise the
 * red point and redraws an open list; top and player notices go on to the main menu. An open menu
 * switches between list and detail view, and both read the store afresh through Listed.
 */
#include "features/progression/hub/AnnouncementMenu.h"

#include "Messages/AnnouncementMsg.pb.h"
#include "features/progression/hub/AnnouncementBox.h"
#include "features/progression/hub/AnnouncementRequests.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Hub {
namespace {

// The read flags as the player's local store keeps them, by title.
class LocalReadFlags final : public Data::IAnnouncementReadFlags {
public:
    Flags Load() const override {
        const auto& stored = Data::LocalData::Instance().Announcement();
        return Flags(stored.begin(), stored.end());
    }
    // Replaces the stored map as a whole, so a title missing from the given flags is forgotten.
    void Save(const Flags& flags) override {
        auto& stored = Data::LocalData::Instance().Announcement();
        stored.clear();
        stored.insert(flags.begin(), flags.end());
    }
};

// Does nothing if no subject is registered for announcements.
void SetRedPoint(bool on) {
    auto& points = Data::UserData::Instance().RedPointSubjects();
    auto it = points.find(Data::RedPointCondition::Announcement);
    if (it != points.end() && it->second)
        it->second->SetValue(on);
}

}  // namespace

// Works on a copy, so the store keeps the raw texts. It serves the main menu's notices only; boxes
// are given raw records because they escape the texts themselves.
Data::AnnouncementProto AnnouncementMenu::Escaped(const Data::AnnouncementProto& a) {
    Data::AnnouncementProto out = a;
    out.set_title(UI::NewUIText::EscapeMarkup(a.title()));
    out.set_subtitle(UI::NewUIText::EscapeMarkup(a.subtitle()));
    out.set_contents(UI::NewUIText::EscapeMarkup(a.contents()));
    return out;
}

void AnnouncementMenu::Receive(std::uint8_t command, const Message::AnnouncementMsg& msg) {
    switch (command) {
        case SendAnnouncement:
            return ReceiveAnnouncement(&msg);
        case SendTopAnnouncement:
            return ReceiveTopAnnouncement(&msg);
        case SendPlayerAnnouncement:
            return ReceivePlayerAnnouncement(&msg);
        default:
            // std::to_string turns the byte into an int, so command 99 is logged as "99" and not
            // as a character.
            Flint::FlintLog::LogError("announcement push " + std::to_string(command) +
                                      " is not handled");
    }
}

void AnnouncementMenu::ReceiveAnnouncement(const Message::AnnouncementMsg* msg) {
    LocalReadFlags flags;
    _store.ApplyList(msg, flags);
    // A list only ever raises the red point; reading clears it.
    if (_store.RedPoint())
        SetRedPoint(true);
    // An open detail view is left alone, so the reader is not thrown back to the list; the return
    // button then draws the new list.
    if (AnnouncementMenu* open = OpenMenu(); open != nullptr && !open->_inDetail)
        open->ShowAnnouncement();
}

AnnouncementMenu* AnnouncementMenu::OpenMenu() {
    // The base manager hands its opens to a group: look in its stack and theirs.
    UI::UIManager* managers[] = {UI::UIManager::BaseInstance(),
                                 UI::MainMenuUIGroupManager::Instance(),
                                 UI::GlobalMenuUIGroupManager::Instance()};
    // A missing manager is skipped, and the cast gives null for a menu of another type, so the
    // search goes on to the next manager.
    for (UI::UIManager* m : managers)
        if (auto* open = m ? dynamic_cast<AnnouncementMenu*>(m->getMenu(MenuName)) : nullptr)
            return open;
    return nullptr;
}

void AnnouncementMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    // Cleared first so that a repeated call does not add boxes twice. A box's position here is
    // also its index into Listed.
    AnnouncementBoxes.clear();
    if (platform::GameObject* slots = root->Find(Slots))
        for (platform::Transform* child : slots->GetTransform()->Children())
            if (auto* box = child->GetGameObject()->GetComponent<AnnouncementBox>())
                AnnouncementBoxes.push_back(box);
    platform::GameObject* detail = root->Find(Detail);
    Contents = detail != nullptr ? detail->GetComponent<AnnouncementBox>() : nullptr;
    btnReturn = root->Find(BtnReturn);
    btnClose = root->Find(BtnClose);
}

// Fills the list and marks everything read before the base class's Init is awaited.
platform::Routine AnnouncementMenu::Init() {
    ShowAnnouncement();
    UpdateAnnouncementRedPointCondition();
    co_await MenuBase::Init();
}

void AnnouncementMenu::OnBtnClick(platform::GameObject* btn) {
    if (btn == nullptr)
        return;
    // The return button has two roles: in the list view it closes the menu as the close button
    // does, in the detail view it leads back to the list.
    if (btn == btnClose || (btn == btnReturn && !_inDetail)) {
        unpopMe();
        return;
    }
    if (btn == btnReturn) {
        ShowAnnouncement();
        return;
    }
    // Box i shows listed item i, so the position of the tapped box is the index to open. This
    // holds because a new list redraws the open list view.
    for (std::size_t i = 0; i < AnnouncementBoxes.size(); ++i)
        if (AnnouncementBoxes[i] != nullptr && AnnouncementBoxes[i]->GetGameObject() == btn) {
            ShowAnnouncement(static_cast<int>(i));
            return;
        }
}

void AnnouncementMenu::ShowAnnouncement() {
    _inDetail = false;
    if (Contents != nullptr)
        Contents->GetGameObject()->SetActive(false);
    // With two announcements and three boxes, boxes 0 and 1 are filled and box 2 is hidden; with
    // five, items 3 and 4 get no box.
    const std::vector<Data::AnnouncementProto> listed = Listed();
    for (std::size_t i = 0; i < AnnouncementBoxes.size(); ++i) {
        AnnouncementBox* box = AnnouncementBoxes[i];
        if (box == nullptr)
            continue;
        const bool shown = i < listed.size();
        box->GetGameObject()->SetActive(shown);
        if (shown)
            box->ShowAnnouncement(listed[i]);
    }
}

void AnnouncementMenu::ShowAnnouncement(int index) {
    const std::vector<Data::AnnouncementProto> listed = Listed();
    // Checked before any state changes, so a bad index leaves the current view as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size())
        return;
    _inDetail = true;
    for (AnnouncementBox* box : AnnouncementBoxes)
        if (box != nullptr)
            box->GetGameObject()->SetActive(false);
    if (Contents != nullptr) {
        Contents->ShowAnnouncement(listed[static_cast<std::size_t>(index)]);
        Contents->GetGameObject()->SetActive(true);
    }
}

void AnnouncementMenu::ReceiveTopAnnouncement(const Message::AnnouncementMsg* msg) {
    _store.ApplyTop(msg);
    if (!_store.Top())
        return;
    // Kept even when there is no main menu yet, so that Top() can supply it later.
    _topEscaped = Escaped(*_store.Top());
    MainMenuLogic* menu = MainMenuLogic::Instance();
    if (menu != nullptr && !_topEscaped->contents().empty())
        menu->SetTopOrPlayerAnnouncement(*_topEscaped, true);
}

void AnnouncementMenu::ReceivePlayerAnnouncement(const Message::AnnouncementMsg* msg) {
    _store.ApplyPlayerNotice(msg);
    // Runs on the main runner because no announcement menu needs to be open when a notice arrives.
    platform::RoutineRunner::Main().StartCoroutine(HandPlayerNotice());
}

platform::Routine AnnouncementMenu::HandPlayerNotice() {
    // Checks once a second until the main menu exists, and gives up if the store no longer holds a
    // notice.
    while (MainMenuLogic::Instance() == nullptr && _store.PlayerNotice())
        co_await platform::WaitForSeconds{1};
    MainMenuLogic* menu = MainMenuLogic::Instance();
    // Read again after the wait, so the notice handed over is the one the store holds now.
    if (menu != nullptr && _store.PlayerNotice())
        menu->SetTopOrPlayerAnnouncement(Escaped(*_store.PlayerNotice()), false);
}

void AnnouncementMenu::MarkAllRead() {
    auto& stored = Data::LocalData::Instance().Announcement();
    // Bound by reference, so the flags change in the local store itself; Save must come after this
    // loop to include them.
    for (auto& [title, read] : stored)
        read = true;
    SetRedPoint(false);
    Data::LocalData::Instance().Save();
}

// Copies the store in reverse: stored A, B, C comes back as C, B, A, so index 0 is the last one
// stored.
std::vector<Data::AnnouncementProto> AnnouncementMenu::Listed() {
    return {_store.List().rbegin(), _store.List().rend()};
}

// Null until a top notice has been kept. The pointer leads into static state, so it must not be
// held across Reset.
const Data::AnnouncementProto* AnnouncementMenu::Top() {
    return _topEscaped ? &*_topEscaped : nullptr;
}

void AnnouncementMenu::FetchAfterLogin() {
    Net::OXTCPManager* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr) {
        Flint::FlintLog::Log("announcements: no game socket, nothing fetched");
        return;
    }
    // The callbacks capture nothing and call static methods, so the replies need no menu instance.
    Hub::FetchAnnouncementList(
        *socket,
        [](const std::shared_ptr<const Message::AnnouncementMsg>& list) {
            ReceiveAnnouncement(list.get());
        },
        [](const std::shared_ptr<const Message::AnnouncementMsg>& top) {
            ReceiveTopAnnouncement(top.get());
        });
}

// Clears the announcements in memory only; the read flags in the local store and the red point
// stay as they are.
void AnnouncementMenu::Reset() {
    _store = Data::Announcements{};
    _topEscaped.reset();
}

}  // namespace Orvex::Hub
