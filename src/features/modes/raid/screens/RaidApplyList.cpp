/*
 * Drives the list of players who applied to the room, its sort panel and its auto-add switch. Bind
 * wires the buttons and tabs once, from Awake or Init. A reload runs through two requests, first
 * the room and then the applicants' missing summaries, before SortData rebuilds the rows and
 * MarkDirty has them redrawn. A change of sort order takes the short way, from the cached
 * summaries without a request. Callbacks hold the list weakly and read the room anew, because
 * either may be gone when a reply arrives.
 */
#include "features/modes/raid/screens/RaidApplyList.h"

#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/modes/GroupRoomData.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "net/OXTCPManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

namespace {

// Null while there is no room. The pointer leads into the room's own state, so it is fetched again
// inside each callback and not captured across a request.
const Data::GroupRoomData* ApplyListRoom() {
    const auto& room = RaidRoom::Instance().Rules().Room();
    return room ? &*room : nullptr;
}

}  // namespace

void RaidApplyList::Awake() {
    Base::Awake();
    Bind();
}

void RaidApplyList::Init() {
    Bind();
    Base::Init();
}

void RaidApplyList::Bind() {
    if (_bound)
        return;
    _bound = true;
    // Hands the cell template, the empty notice and the list object to the base, which is why Init
    // calls Bind before Base::Init.
    TakeOwnParts("List/CellTemplate", "List/NoItem", "List");
    platform::GameObject* root = GetGameObject();
    _btnSort = root->Find("BtnSort");
    _btnRefresh = root->Find("BtnRefresh");
    _btnSetAutoAdd = root->Find("BtnSetAutoAdd");
    _autoAddGo = root->Find("BtnSetAutoAdd/Check");
    _sorter = root->Find("Sorter");
    _btnConfirmSort = root->Find("Sorter/BtnConfirm");
    _sortLabel = UI::PartAt<platform::ui::UiLabel>(root, "SortLabel");
    const std::pair<platform::WeakRef<UI::UITab>*, Orvex::Data::SortType> tabs[] = {
        {&_tabDefault, Orvex::Data::SortType::ID},
        {&_tabLevel, Orvex::Data::SortType::Rank},
        {&_tabCombat, Orvex::Data::SortType::CombatPoint},
        {&_tabArtifact, Orvex::Data::SortType::Artifact}};
    // Paired with tabs by index: i = 2 joins "Sorter/Combat" to SortType::CombatPoint. A change in
    // one array needs the same change in the other.
    const char* names[] = {"Sorter/Default", "Sorter/Level", "Sorter/Combat", "Sorter/Artifact"};
    platform::WeakRef<RaidApplyList> self = this;
    for (std::size_t i = 0; i < 4; ++i) {
        auto [tab, type] = tabs[i];
        *tab = UI::PartAt<UI::UITab>(root, names[i]);
        if (UI::UITab* t = tab->Get()) {
            // Only the button: the tabs join their group when the sort panel first shows them.
            if (!t->TabButton)
                t->TabButton = UI::PartAt<platform::ui::UiButton>(t->GetGameObject(), "Button");
            // Acts on a switch to on; the tab that goes off at the same time must not set its own
            // order.
            t->OnValueChange.Subscribe([self, type](bool on) {
                if (on && self)
                    self->SetSorter(type);
            });
        }
    }
    RaidWidgets::OnClick(_btnSort, [self] {
        if (self)
            UI::Show(self->_sorter, true);
    });
    RaidWidgets::OnClick(_btnConfirmSort, [self] {
        if (self)
            UI::Show(self->_sorter, false);
    });
    RaidWidgets::OnClick(_btnRefresh, [self] {
        if (self)
            self->ShowApplyList();
    });
    RaidWidgets::OnClick(_btnSetAutoAdd, [self] {
        auto* socket = Net::OXTCPManager::Instance();
        if (socket == nullptr)
            return;
        const Orvex::Data::GroupRoomData* room = ApplyListRoom();
        // Asks for the opposite of the room's present state, and for on when there is no room. The
        // check mark is not flipped at the click: ShowAutoAdd redraws it from the room in the
        // callback.
        Raid::SetRoomAutoAdd(*socket, room == nullptr || !room->Info.autoadd(), [self] {
            if (self)
                self->ShowAutoAdd();
        });
    });
}

void RaidApplyList::OnEnable() {
    Base::OnEnable();
    if (ApplyListRoom() != nullptr)
        ShowApplyList();
}

void RaidApplyList::InitItem(Item* item, const Base::Data& data) {
    // A successful invitation takes the applicant into the room: the list reloads.
    if (auto* box = dynamic_cast<GroupRaidTeammateBox*>(item)) {
        platform::WeakRef<RaidApplyList> self = this;
        // Set each time a cell receives data, before the base fills it. Cells of another type go
        // straight to the base.
        box->OnInvited = [self] {
            if (self)
                self->ShowApplyList();
        };
    }
    Base::InitItem(item, data);
}

void RaidApplyList::ShowApplyList() {
    ShowAutoAdd();
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    platform::WeakRef<RaidApplyList> self = this;
    // The reply's own arguments are ignored; what counts is the room as it stands once the reply
    // is in. If the list, the room or the connection is gone by then, the chain ends and the old
    // rows stay.
    Raid::CheckRoom(*socket, [self](bool, const std::shared_ptr<const Message::GroupRoomInfo>&) {
        const Orvex::Data::GroupRoomData* room = ApplyListRoom();
        auto* socket = Net::OXTCPManager::Instance();
        if (!self || room == nullptr || socket == nullptr)
            return;
        Friends::GetSeveralSimpleData(
            *socket,
            RaidListRules::MissingApplicants(room->Info,
                                             RaidRoom::Instance().View().CachedAppliedPlayers),
            [self](const std::shared_ptr<Message::SeveralPlayerMsg>& reply) {
                // Summaries are cached before the check on self, so they are kept even if the list
                // has been destroyed meanwhile. A null reply still leads to a sort, with the
                // summaries already cached.
                if (reply != nullptr) {
                    for (const auto& summary : reply->playersdata())
                        RaidRoom::Instance().Rules().CacheApplicant(summary);
                }
                if (!self)
                    return;
                self->SortData();
                self->MarkDirty();
            });
    });
}

void RaidApplyList::ShowAutoAdd() {
    const Orvex::Data::GroupRoomData* room = ApplyListRoom();
    UI::Show(_autoAddGo, room != nullptr && room->Info.autoadd());
}

void RaidApplyList::SortData() {
    // Cleared before the room check, so that having no room leaves an empty list and not the
    // former applicants. Redrawing is left to the caller, which follows up with MarkDirty.
    _data.clear();
    const Orvex::Data::GroupRoomData* room = ApplyListRoom();
    if (room == nullptr)
        return;
    for (auto& applicant : RaidListRules::SortApplicants(
             room->Info, RaidRoom::Instance().View().CachedAppliedPlayers, _sortType))
        _data.push_back(std::make_shared<UI::ReusableData<std::shared_ptr<Orvex::Data::UserData>>>(
            std::move(applicant)));
}

void RaidApplyList::SetSorter(Orvex::Data::SortType type) {
    // Choosing the current order again does nothing, so the label keeps its text until the order
    // really changes.
    if (type == _sortType)
        return;
    _sortType = type;
    UI::SetText(_sortLabel,
                UI::TranslationManager::GetTransResultById(RaidListRules::SortTypeText(type)));
    SortData();
    MarkDirty();
}

}  // namespace Orvex::Raid
