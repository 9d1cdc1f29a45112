/*
 * Runs the pane of a raid room that is waiting for players. Init draws it from two sources, the
 * room record in the user data and the member data in RaidRoom's view, and wires the buttons,
 * while a one-second timer refreshes just the remaining time. Clicks send room requests over the
 * socket; entering goes from OnEnterClick through EnterGame to StartGame, which waits for the
 * server's consent. Callbacks that touch the pane hold it weakly, because it may be destroyed
 * before a tick or a reply arrives.
 */
#include "features/modes/raid/screens/RaidTeam.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "data/modes/GroupRoomData.h"
#include "data/modes/TeamWorkTable.h"
#include "app/chat/ChatClient.h"
#include "features/hero/ConfigSelector.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidStart.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "features/modes/raid/screens/ShowRaidMonster.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"
#include "net/OXTCPManager.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Raid {

using Rules = RaidScreenRules;

namespace {

// A borrowed pointer into the user's room, null when there is none. The methods fetch it anew and
// do not store it, as the room can change or end between two calls.
const Data::GroupRoomData* TeamRoom() {
    const auto& room = Data::UserData::Instance().GroupRoom();
    return room ? &*room : nullptr;
}

}  // namespace

void RaidTeam::Awake() {
    Bind();
    platform::WeakRef<RaidTeam> self = this;
    // Drawn once directly, so that the label need not wait for the timer's first tick.
    ShowLeftTime();
    _timer = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
        if (self)
            self->ShowLeftTime();
    });
}

void RaidTeam::OnDestroy() {
    _timer.Dispose();
    FlintBehaviour::OnDestroy();
}

void RaidTeam::Bind() {
    // Awake and Init both come here, in whichever order they run; the flag makes the look-ups
    // happen once.
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _btnLeave = root->Find("BtnLeave");
    _btnEnter = root->Find("BtnEnter");
    _btnDissolve = root->Find("BtnDissolve");
    _btnShowMonster = root->Find("BtnShowMonster");
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _recommendTeam = UI::PartAt<platform::ui::UiLabel>(root, "RecommendTeam");
    _leftTime = UI::PartAt<platform::ui::UiLabel>(root, "LeftTime");
    _allMonsters = UI::PartAt<ShowRaidMonster>(root, "BossPreview");
    _captainBox = UI::PartAt<GroupRaidTeammateBox>(root, "Captain");
    // The names run from Member0 to Member2. The captain is not among them and has a box of his
    // own.
    for (int i = 0; i < kTeammateBoxes; ++i)
        _teammateBoxes[i] = UI::PartAt<GroupRaidTeammateBox>(root, "Member" + std::to_string(i));
    _selector = UI::PartAt<Hero::ConfigSelector>(root, "Selector");
    _invite = root->Find("Invite");
}

bool RaidTeam::IsCaptain() {
    const Data::GroupRoomData* room = TeamRoom();
    return room != nullptr && room->Info.ownerid() == Data::UserData::Instance().ID()->Value();
}

// Draws the whole pane and may be called again for a changed room, since the click handlers are
// replaced and do not pile up. Without a room it returns after binding and leaves the pane as it
// was.
void RaidTeam::Init() {
    Bind();
    const Data::GroupRoomData* room = TeamRoom();
    if (room == nullptr)
        return;
    platform::WeakRef<RaidTeam> self = this;
    RaidWidgets::OnClick(_btnShowMonster, [self] {
        if (self && self->_allMonsters)
            self->_allMonsters->Show(0);
    });
    // Leaving and dissolving send the same request; the captain merely sees a different button. A
    // missing reply counts as a failure, and success changes nothing here. The handler captures
    // nothing, so the failure message appears even if the pane has gone meanwhile.
    const auto leave = [] {
        auto* socket = Net::OXTCPManager::Instance();
        if (socket == nullptr)
            return;
        Raid::LeaveRoom(*socket, [](const std::shared_ptr<const Message::CommonMsg>& reply) {
            if (reply == nullptr || !reply->success())
                UI::KZExtensions::PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(Rules::kLeaveFailedText));
        });
    };
    RaidWidgets::OnClick(_btnLeave, leave);
    RaidWidgets::OnClick(_btnDissolve, leave);
    RaidWidgets::OnClick(_btnEnter, [self] {
        if (self)
            self->OnEnterClick();
    });
    const bool captain = IsCaptain();
    UI::Show(_btnLeave, !captain);
    UI::Show(_btnEnter, captain);
    UI::Show(_btnDissolve, captain);

    // A map id without a difficulty gives null. The texts and the boss list are then set to empty
    // ones, so that nothing of an earlier room stays behind.
    const Config::DifficultyConfig* difficulty = Rules::DifficultyOf(room->Info.mapid());
    UI::SetText(_title, difficulty != nullptr ? Rules::Title(*difficulty) : std::string());
    UI::SetText(_recommendTeam,
                difficulty != nullptr ? difficulty->recommendteam() : std::string());
    if (ShowRaidMonster* preview = _allMonsters.Get())
        preview->Init(difficulty != nullptr ? Rules::Bosses(*difficulty)
                                            : std::make_shared<Rules::BossList>());

    const RoomView& view = RaidRoom::Instance().View();
    if (GroupRaidTeammateBox* box = _captainBox.Get())
        box->SetDescription(view.CaptainData, captain, {});
    const auto onInvite = [self] {
        if (self)
            self->OnInviteClicked();
    };
    for (std::size_t i = 0; i < _teammateBoxes.size(); ++i) {
        GroupRaidTeammateBox* box = _teammateBoxes[i].Get();
        if (box == nullptr)
            continue;
        // maxplayer includes the captain, who has his own box, hence the minus one: a room for
        // three uses boxes 0 and 1 and hides box 2.
        const bool slot = static_cast<std::int64_t>(i) < room->Info.maxplayer() - 1;
        box->GetGameObject()->SetActive(slot);
        // A place beyond the known players is drawn with null data: with two entries in
        // PlayersData and a room for four, box 2 gets null together with the invite handler.
        if (slot)
            box->SetDescription(i < view.PlayersData.size() ? view.PlayersData[i] : nullptr,
                                captain, onInvite);
    }
    // Has to follow the SetDescription calls, because it finds the tank's box by the player that
    // the box shows.
    MarkTank();
    ShowLeftTime();

    // Other members stop here: the loadout selector is filled for the captain alone.
    if (!captain)
        return;
    // The loadout the captain is in the room with. It stays 0, the current equipment, when the
    // room has no entry for its owner.
    std::uint32_t entered = 0;
    for (const auto& entry : room->Info.players()) {
        if (entry.key() == room->Info.ownerid())
            entered = entry.value().dbsimpledata().id();
    }
    if (Hero::ConfigSelector* selector = _selector.Get()) {
        // The selector gets the same support test that OnSelect applies again before it sends
        // anything.
        selector->Init({}, entered, &UI::KZExtensions::IsConfigDistantSupport);
        if (UI::UIShowPopUpList* list = selector->PopUpList())
            list->SetOnItemSelected([self](UI::UIShowPopUpItem* item) {
                if (self)
                    self->OnSelect(item);
            });
    }
}

// Picks the tank from the players in view order with the captain last. Scores are built in that
// same order, so the index from TankIndex fits both lists: with two players, 0 and 1 are those
// players and 2 is the captain.
void RaidTeam::MarkTank() {
    const RoomView& view = RaidRoom::Instance().View();
    std::vector<std::shared_ptr<Data::UserData>> candidates(view.PlayersData.begin(),
                                                            view.PlayersData.end());
    candidates.push_back(view.CaptainData);
    std::vector<std::pair<std::int32_t, std::int32_t>> scores;
    for (const auto& c : candidates) {
        // A missing player is scored 0 and 0 and not skipped, which keeps the two lists aligned.
        scores.emplace_back(c ? c->GetSortOrder(Data::SortType::Special) : 0,
                            c ? c->GetSortOrder(Data::SortType::CombatPoint) : 0);
    }
    const auto tank = Rules::TankIndex(scores);
    // Empty entries are scored too, so the chosen one is tested before its id is read.
    if (!tank || !candidates[*tank])
        return;
    const std::uint32_t id = candidates[*tank]->ID()->Value();
    // Reads a box that shows nobody as id 0.
    const auto idOf = [](const GroupRaidTeammateBox& box) {
        return box.Shown() ? box.Shown()->ID()->Value() : 0u;
    };
    // The captain's box is tried first, then the members'; the return after a match keeps this to
    // one mark per call.
    if (GroupRaidTeammateBox* captain = _captainBox.Get();
        captain != nullptr && idOf(*captain) == id) {
        captain->SetAsTank();
        return;
    }
    for (const auto& ref : _teammateBoxes) {
        if (GroupRaidTeammateBox* box = ref.Get(); box != nullptr && idOf(*box) == id) {
            box->SetAsTank();
            return;
        }
    }
}

void RaidTeam::ShowLeftTime() {
    const Data::GroupRoomData* room = TeamRoom();
    // Without a time stamp the label keeps the text it has.
    if (room == nullptr || !room->Info.has_timestamp())
        return;
    // The stamp is the server's, so it is converted first; both arguments are then client times
    // and can be compared.
    const auto left = Rules::LeftTime(Flint::ClientTime::FromServer(room->Info.timestamp()),
                                      Flint::ClientTime::Now());
    if (!left) {
        Flint::FlintLog::LogWarning("raid room: its time stamp lies ahead");
        return;
    }
    UI::SetText(_leftTime, *left);
}

void RaidTeam::OnInviteClicked() {
    auto* chat = Chat::ChatClient::Instance();
    // An invitation needs a chat login. Without one the player gets a message and the panel stays
    // closed.
    if (chat == nullptr || !chat->ChatLoginMsg) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(Rules::kChatOfflineText));
        return;
    }
    if (!ShowInvite) {
        Flint::FlintLog::LogWarning("GroupRaidInvite is not installed");
        return;
    }
    ShowInvite(*this);
}

// Changes the captain's loadout by joining the room he is already in once more, this time with the
// new loadout id.
void RaidTeam::OnSelect(UI::UIShowPopUpItem* item) {
    const Data::GroupRoomData* room = TeamRoom();
    if (item == nullptr || room == nullptr)
        return;
    // Loadout takes the id by reference and sets it to 0 when it is no longer saved, so it has to
    // run before the request: the server then gets 0, matching the equipment tested here.
    std::uint32_t id = static_cast<std::uint32_t>(item->Id);
    const auto loadout = RaidStart::Loadout(id);
    if (loadout != nullptr && !UI::KZExtensions::IsConfigDistantSupport(*loadout))
        return;
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    platform::WeakRef<RaidTeam> self = this;
    Raid::JoinRoom(*socket, room->Info.id(), id,
                   [self](bool answered, const std::shared_ptr<const Message::GroupRoomInfoMsg>&) {
                       if (!answered || !self)
                           return;
                       // Drawn from RaidRoom's view and not from the reply's message. IsCaptain is
                       // asked again, since the room may have changed while the request was under
                       // way.
                       if (GroupRaidTeammateBox* box = self->_captainBox.Get())
                           box->SetDescription(RaidRoom::Instance().View().CaptainData, IsCaptain(),
                                               {});
                   });
}

void RaidTeam::OnEnterClick() {
    const Data::GroupRoomData* room = TeamRoom();
    if (room == nullptr)
        return;
    // The room's player map holds the captain as well, so it is compared with the full maxplayer:
    // four of four enter at once, three of four are asked first.
    if (room->Info.players_size() >= room->Info.maxplayer()) {
        EnterGame();
        return;
    }
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        return;
    platform::WeakRef<RaidTeam> self = this;
    main->popMenu<UI::WhetherMenu>("WhetherMenu", [self](UI::WhetherMenu* dialog) {
        if (dialog == nullptr)
            return;
        // The dialog is held weakly too. Both answers close it, and entering does not depend on it
        // still being there.
        platform::WeakRef<UI::WhetherMenu> shown = dialog;
        dialog->ShowTrueOrFalse(
            UI::TranslationManager::GetTransResultById(Rules::kNotFullText),
            [self, shown] {
                if (self)
                    self->EnterGame();
                if (shown)
                    shown->unpopMe();
            },
            [shown] {
                if (shown)
                    shown->unpopMe();
            });
    });
}

// Asks the server to start the room once the play mode may be entered. StartGame follows a
// successful reply and a pane that still lives; otherwise no battle is started from here.
void RaidTeam::EnterGame() {
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(static_cast<std::int32_t>(Data::GameMode::Raid)))
        return;
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    platform::WeakRef<RaidTeam> self = this;
    Raid::StartRoom(*socket, [self](const std::shared_ptr<const Message::CommonMsg>& reply) {
        if (reply != nullptr && reply->success() && self)
            self->StartGame();
    });
}

void RaidTeam::StartGame() {
    auto* game = Data::GameManager::Instance();
    // A raid already running in the background is resumed, without a loading menu or a new battle.
    if (game != nullptr && game->isRunBackGround() && game->CurrentMode() == Data::GameMode::Raid) {
        game->restoreGame();
        return;
    }
    RaidStart::Run(RaidStart::WithLoadingMenu([](RaidStart::Progress progress) {
        // Read when the loading menu is ready and not at the click, so the battle gets the members
        // known at that moment. The function captures nothing of the pane, whose menu is closed
        // right after the start.
        const RoomView& view = RaidRoom::Instance().View();
        if (auto* g = Data::GameManager::Instance())
            g->StartGameRaid(view.CaptainData, view.PlayersData, std::move(progress));
    }));
}

// The slot is filled from outside this class, which is why OnInviteClicked tests it before the
// call.
ORVEX_SEAM_SLOT("RaidTeam.ShowInvite", "raid", RaidTeam::ShowInvite);

}  // namespace Orvex::Raid
