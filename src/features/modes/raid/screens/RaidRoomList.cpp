/*
 * Asks the server for raid rooms and shows the answer as a list of reusable cells. RaidRoomList
 * sends a request when its page is enabled, on refresh and when the filter is toggled;
 * HandleRoomInfo then replaces the list's data and marks it dirty. Each GroupRaidRoomBox draws one
 * room with its title, its captain's card and an invite button. Requests on enabling start only
 * after Init has run.
 */
#include "features/modes/raid/screens/RaidRoomList.h"

#include <utility>

#include "Messages/GroupRaidMsg.pb.h"
#include "data/core/ServerNames.h"
#include "data/modes/GroupRoomData.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "net/OXTCPManager.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Raid {

void GroupRaidRoomBox::Awake() {
    Bind();
}

// Called from Awake and again from SetDescription, so a cell that is filled before it wakes still
// has its parts. The flag makes the later call free.
void GroupRaidRoomBox::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _captain = UI::PartAt<GroupRaidTeammateBox>(root, "Captain");
    _btnInvite = root->Find("BtnInvite");
}

void GroupRaidRoomBox::Init(std::shared_ptr<Entry> data) {
    _uiData = std::move(data);
    if (_uiData)
        SetDescription(std::make_shared<const Data::GroupRoomData>(
            Data::GroupRoomData::From(_uiData->Data())));
    // Undoes OnReuse, which hides the cell when it is handed back.
    GetGameObject()->SetActive(true);
}

void GroupRaidRoomBox::SetDescription(std::shared_ptr<const Data::GroupRoomData> room) {
    Bind();
    _room = std::move(room);
    if (!_room)
        return;
    const std::uint32_t roomId = _room->Info.id();
    // The handler keeps the id by value, so it does not depend on the cell's current _room when
    // the click comes.
    RaidWidgets::OnClick(_btnInvite, [roomId] { UI::MenuBaseExtensions::ShowTeam(roomId); });
    UI::SetText(_title, RaidListRules::RoomTitle(_room->Info));
    // The captain is found by comparing player keys with CaptainId. If no key matches, the card is
    // given a null record.
    if (GroupRaidTeammateBox* captain = _captain.Get()) {
        std::shared_ptr<Data::UserData> record;
        for (const auto& entry : _room->Info.players()) {
            if (entry.key() == _room->CaptainId)
                record = RaidRoom::BuildRecord(entry.value());
        }
        captain->SetDescription(record, true, {});
        UI::Show(captain->_btnKick, false);  // another captain's card: nobody to kick
    }
}

void GroupRaidRoomBox::OnReuse() {
    GetGameObject()->SetActive(false);
}

platform::ui::UiWidget* GroupRaidRoomBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

void RaidRoomList::Awake() {
    Base::Awake();
    Bind();
}

// Awake and Init both call this, so whichever comes first finds the parts; Init needs the buttons
// before it can wire them.
void RaidRoomList::Bind() {
    if (_bound)
        return;
    _bound = true;
    TakeOwnParts("List/CellTemplate", "List/NoItem", "List");
    platform::GameObject* root = GetGameObject();
    _leftAssistantChance = UI::PartAt<platform::ui::UiLabel>(root, "LeftAssistantChance");
    _btnRefresh = root->Find("BtnRefresh");
    _btnOnlyAvaliable = root->Find("BtnOnlyAvaliable");
    _onlyAvaliableGo = root->Find("BtnOnlyAvaliable/Check");
}

// Meant to run once per list, since each call adds another subscription to the assist chances;
// RaidMenuLogic guards this with _listsReady. The filter starts switched on, with its check mark
// shown to match.
void RaidRoomList::Init() {
    Bind();
    platform::WeakRef<RaidRoomList> self = this;
    RaidWidgets::OnClick(_btnRefresh, [self] {
        if (self)
            self->ShowRaidList();
    });
    RaidWidgets::OnClick(_btnOnlyAvaliable, [self] {
        if (self)
            self->OnOnlyAvaliableClicked();
    });
    _onlyAvaliable = true;
    UI::Show(_onlyAvaliableGo, true);
    Orvex::Data::UserData::Instance()
        .RaidAssistantChance()
        ->Subscribe([self](std::int32_t chances) {
            if (self)
                UI::SetText(self->_leftAssistantChance, RaidListRules::AssistLine(chances));
        })
        .AddTo(this);
    _ready = true;
    Base::Init();
}

void RaidRoomList::OnEnable() {
    // Before Init the buttons are not wired and the filter is not set, so an early enable sends no
    // request. Afterwards each enabling asks for a fresh list.
    if (_ready)
        ShowRaidList();
    Base::OnEnable();
}

void RaidRoomList::OnOnlyAvaliableClicked() {
    // Flipped before the request, because ShowRaidList reads the flag to choose what to ask for.
    _onlyAvaliable = !_onlyAvaliable;
    UI::Show(_onlyAvaliableGo, _onlyAvaliable);
    ShowRaidList();
}

void RaidRoomList::ShowRaidList() {
    auto* socket = Net::OXTCPManager::Instance();
    // Without a connection the rooms already listed stay as they are.
    if (socket == nullptr)
        return;
    // The answer can arrive after the list has been destroyed, so it holds only a weak reference.
    platform::WeakRef<RaidRoomList> self = this;
    auto answer = [self](const std::shared_ptr<const Message::SeveralGroupRoomInfoMsg>& reply) {
        if (self)
            self->HandleRoomInfo(reply.get());
    };
    // The filter is applied by choosing the request: the answer is not filtered by availability
    // here.
    if (_onlyAvaliable)
        Raid::GetJoinableRooms(*socket, std::move(answer));
    else
        Raid::GetAllRooms(*socket, std::move(answer));
}

void RaidRoomList::HandleRoomInfo(const Message::SeveralGroupRoomInfoMsg* msg) {
    // Cleared first, so an answer replaces the list instead of adding to it, and a null answer
    // leaves it empty.
    _data.clear();
    if (msg == nullptr) {
        ForceClear();
        MarkDirty();
        return;
    }
    // Gets the whole reply, including the rooms that ListedRooms leaves out below.
    Orvex::Data::ServerNames::Landed(*msg);
    // The player's own room id is read when the answer arrives, so a room joined since the request
    // is left out as well. ListedRooms returns copies, which is why each room can be moved into
    // its cell data.
    for (auto& room : RaidListRules::ListedRooms(*msg, RaidRoom::Instance().RoomId()))
        _data.push_back(
            std::make_shared<UI::ReusableData<Message::GroupRoomInfo>>(std::move(room)));
    MarkDirty();
}

}  // namespace Orvex::Raid
