/*
 * Keeps the raid menu's panes, arrows and tabs in step with the player's room. OnAwake finds the
 * parts by path, and Init draws the current room and subscribes to later changes. Both ways lead
 * to OnRoomChange, which handles the case without a room itself and passes a room's status on to
 * OnStatusChange. The arrow buttons step from the series last stored by SwitchToSeries.
 */
#include "features/modes/raid/screens/RaidMenuLogic.h"

#include <string>

#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomChangeMsg.h"
#include "data/modes/GroupRoomData.h"
#include "features/modes/duel/PlayerDetailBox.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/modes/raid/screens/DefaultRaid.h"
#include "features/modes/raid/screens/RaidApplyList.h"
#include "features/modes/raid/screens/RaidBattle.h"
#include "features/modes/raid/screens/RaidRoomList.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidTeam.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/ClientTime.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

using Rules = RaidScreenRules;

void RaidMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    // The paths must match the child names of the built menu. The parts are held by weak
    // references, so the methods below test them before use.
    _defaultRaid = UI::PartAt<DefaultRaid>(root, "TeamPage/DefaultRaid");
    _btnLeftArrow = root->Find("TeamPage/DefaultRaid/BtnLeftArrow");
    _btnRightArrow = root->Find("TeamPage/DefaultRaid/BtnRightArrow");
    _btnReturn = root->Find("BtnReturn");
    _raidTeam = UI::PartAt<Raid::RaidTeam>(root, "TeamPage/RaidTeam");
    _raidBattle = UI::PartAt<RaidBattle>(root, "TeamPage/RaidBattle");
    _tabGrid = UI::PartAt<platform::ui::UiGrid>(root, "Tabs");
    _roomList = UI::PartAt<RaidRoomList>(root, "ListPage");
    _applyList = UI::PartAt<RaidApplyList>(root, "ApplyPage");
    _playerDetail = UI::PartAt<Duel::PlayerDetailBox>(root, "PlayerDetail");
    // A copied tab keeps neither its button nor its page: both are found here.
    const std::pair<platform::WeakRef<UI::UITab>*, const char*> tabs[] = {
        {&_tabTeam, "Team"}, {&_tabApply, "Apply"}, {&_tabList, "List"}};
    // One name gives both paths: "Apply" finds the tab at "Tabs/Apply" and its page at
    // "ApplyPage", so the two children have to be renamed together.
    for (auto [tab, page] : tabs) {
        *tab = UI::PartAt<UI::UITab>(root, std::string("Tabs/") + page);
        if (UI::UITab* t = tab->Get()) {
            RaidWidgets::BindTab(*t);
            t->ModifyObject = true;
            t->SetAttachedObject(root->Find(std::string(page) + "Page"));
        }
    }
}

void RaidMenuLogic::OnDestroy() {
    // A pane drawn while hidden binds its cards' tabs into their groups before they ever wake, and
    // a tab that never woke is not told of its end: the menu takes all of its tabs out.
    for (UI::UITab* tab : GetGameObject()->GetComponentsInChildren<UI::UITab>(true)) {
        // Looked up with find, so that a group id without an entry does not gain an empty one
        // while the menu is being taken down.
        const auto group = UI::UITab::TabsGroup().find(tab->GroupId());
        if (group != UI::UITab::TabsGroup().end())
            std::erase(group->second, tab);
    }
    UI::MenuBase::OnDestroy();
}

// Can run more than once: the guide, the room lookup and the redraw are repeated, while the two
// flags keep the one-time set-up from being done again.
platform::Routine RaidMenuLogic::Init() {
    if (auto* guides = Guide::GuideManager2::Instance()) {
        if (!guides->isGuideFinished(Rules::kGuide))
            guides->TriggerGuide(Rules::kGuide);
    }
    // The room list's Init subscribes to the assist chances on every call, so a second run would
    // leave two subscriptions writing the same label.
    if (!_listsReady) {
        _listsReady = true;
        if (auto* list = _roomList.Get())
            list->Init();
        if (auto* list = _applyList.Get())
            list->Init();
    }
    // Drawn at once from the stored room, because the subscription below only reports later
    // changes. A null pointer stands for having no room.
    const auto& room = Data::UserData::Instance().GroupRoom();
    OnRoomChange(room ? &room->Info : nullptr);
    if (!_subscribed) {
        _subscribed = true;
        // The handler holds the menu weakly and tests it before the call, and AddTo ties the
        // subscription to the menu's life.
        platform::WeakRef<RaidMenuLogic> self = this;
        // The notice carries the room after every create, join, leave, reward and push.
        platform::rx::MessageBroker::Default()
            .Receive<Data::GroupRoomChangeMsg>()
            .Subscribe([self](const Data::GroupRoomChangeMsg& msg) {
                if (self)
                    self->OnRoomChange(msg.Room.get());
            })
            .AddTo(this);
    }
    co_await UI::MenuBase::Init();
}

void RaidMenuLogic::OnBtnClick(platform::GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    // A button that was not found also reads as null, so without this test a null click would
    // match it below and could close the menu.
    if (btn == nullptr)
        return;
    if (btn == _btnReturn.Get())
        unpopMe();
    else if (btn == _btnLeftArrow.Get())
        OnLeftArrowClick();
    else if (btn == _btnRightArrow.Get())
        OnRightArrowClick();
}

void RaidMenuLogic::OnRoomChange(const Message::GroupRoomInfo* roomInfo) {
    // The arrows are children of this pane and disappear with it, so the branch for a room need
    // not touch them.
    UI::Show(_defaultRaid ? _defaultRaid->GetGameObject() : nullptr, roomInfo == nullptr);
    if (roomInfo != nullptr) {
        OnStatusChange(roomInfo->status());
        return;
    }
    UI::Show(_raidTeam ? _raidTeam->GetGameObject() : nullptr, false);
    UI::Show(_raidBattle ? _raidBattle->GetGameObject() : nullptr, false);
    const Rules::DaySeries today = Rules::SeriesOfDay(Flint::ClientTime::Now().DayOfWeek());
    UI::Show(_btnLeftArrow, today.Arrows);
    UI::Show(_btnRightArrow, today.Arrows);
    // Every notice without a room goes back to the day's series, replacing one chosen with the
    // arrows.
    SwitchToSeries(today.Series);
    if (UI::UITab* apply = _tabApply.Get())
        apply->GetGameObject()->SetActive(false);
    Relay();
}

// Picks the pane by status: LFG shows the room pane, Closed shows neither, and any other status
// shows the battle pane. The selection pane is left alone, since OnRoomChange has already hidden
// it by the time it calls this.
void RaidMenuLogic::OnStatusChange(std::int32_t status) {
    UI::Show(_raidTeam ? _raidTeam->GetGameObject() : nullptr, status == Message::LFG);
    UI::Show(_raidBattle ? _raidBattle->GetGameObject() : nullptr,
             status != Message::LFG && status != Message::Closed);
    // Captaincy is read again on each call, so a player who becomes captain gets the tab with the
    // next notice.
    if (UI::UITab* apply = _tabApply.Get())
        apply->GetGameObject()->SetActive(status == Message::LFG && Raid::RaidTeam::IsCaptain());
    Relay();
    if (status == Message::LFG) {
        if (auto* team = _raidTeam.Get())
            team->Init();
    } else if (status == Message::Started || status == Message::Passed ||
               status == Message::Failed) {
        if (auto* battle = _raidBattle.Get())
            battle->Init();
    }
}

// To be called after a tab has been shown or hidden, as both callers do; otherwise the row keeps
// the layout of the earlier set of tabs.
void RaidMenuLogic::Relay() {
    if (auto* grid = _tabGrid.Get())
        grid->Reposition();
}

void RaidMenuLogic::SwitchToSeries(std::uint32_t id) {
    // Stored even if the pane is missing, because the arrows compute their next step from this
    // value.
    _seriesId = id;
    if (auto* page = _defaultRaid.Get())
        page->Init(id);
}

void RaidMenuLogic::OnLeftArrowClick() {
    SwitchToSeries(Rules::PreviousSeries(_seriesId));
}

void RaidMenuLogic::OnRightArrowClick() {
    SwitchToSeries(Rules::NextSeries(_seriesId));
}

// This and the two methods below do nothing until OnAwake has found their tab. The page that
// belongs to the tab is the one attached there.
void RaidMenuLogic::TabToTeam() {
    if (auto* tab = _tabTeam.Get())
        tab->SetState(true, false);
}

void RaidMenuLogic::TabToApply() {
    if (auto* tab = _tabApply.Get())
        tab->SetState(true, false);
}

void RaidMenuLogic::TabToList() {
    if (auto* tab = _tabList.Get())
        tab->SetState(true, false);
}

}  // namespace Orvex::Raid
