/*
 * Draws the battle pane from the player's current room. Bind finds the parts and wires the clicks
 * once; Init may be called again whenever the room changes and sets marks, buttons, timer, boss
 * tabs and rewards from the room's status. While the raid runs, a one-second timer calls ShowTime.
 * Choosing a boss tab stores its index, which ShowBattleInfo then uses to pick the fight.
 */
#include "features/modes/raid/screens/RaidBattle.h"

#include <string>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "battle/results/BattleInfoMenuLogic.h"
#include "data/modes/GroupRoomData.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidTeam.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

using Rules = RaidScreenRules;

namespace {

// Null when the player has no room. Handlers and the timer ask again at each call, since the room
// may have changed since Init.
const Data::GroupRoomData* BattleRoom() {
    const auto& room = Data::UserData::Instance().GroupRoom();
    return room ? &*room : nullptr;
}

}  // namespace

void RaidBattle::Awake() {
    Bind();
}

void RaidBattle::OnDestroy() {
    // Stops the ticks before the base tears the object down.
    _timer.Dispose();
    FlintBehaviour::OnDestroy();
}

void RaidBattle::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _inBattle = root->Find("InBattle");
    _success = root->Find("Success");
    _failed = root->Find("Failed");
    _rewardGo = root->Find("RewardArea");
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _usedTime = UI::PartAt<platform::ui::UiLabel>(root, "UsedTime");
    _btnReward = root->Find("BtnReward");
    _btnRewardText = UI::PartAt<platform::ui::UiLabel>(root, "BtnReward/Label");
    _btnRestore = root->Find("BtnRestore");
    _monsterCenter = UI::PartAt<UI::UIJointCenter>(root, "Bosses");
    if (UI::UIJointCenter* center = _monsterCenter.Get())
        RaidWidgets::CenterChildren(*center);
    for (int i = 0; i < kBossSlots; ++i) {
        // Marks are children of their boss: i = 1 gives "Bosses/1", "Bosses/1/Win" and
        // "Bosses/1/Fail".
        const std::string boss = "Bosses/" + std::to_string(i);
        _monsters[i] = UI::PartAt<UI::UITab>(root, boss);
        _win[i] = root->Find(boss + "/Win");
        _fail[i] = root->Find(boss + "/Fail");
    }
    for (int i = 0; i < kRewardBoxes; ++i)
        _rewards[i] = UI::PartAt<UI::ItemBox>(root, "RewardArea/" + std::to_string(i));

    platform::WeakRef<RaidBattle> self = this;
    for (int i = 0; i < kBossSlots; ++i) {
        UI::UITab* tab = _monsters[i].Get();
        // A layout with fewer boss tabs is accepted; the missing slot just gets no handlers.
        if (tab == nullptr)
            continue;
        RaidWidgets::BindTab(*tab);
        platform::WeakRef<UI::UITab> ref = tab;
        // A click on the chosen tab opens its statistics again.
        RaidWidgets::OnClick(tab->GetGameObject()->Find("Icon"), [ref] {
            if (ref)
                ref->SetState(true, true);
        });
        tab->OnValueChange.Subscribe([self, i](bool on) {
            if (!on || !self)
                return;
            // The choice is stored for an unbeaten boss too, but statistics open for beaten ones
            // alone. With currentbossid at 2, tabs 0 and 1 open theirs and tab 2 is merely
            // selected.
            self->_selectedMonster = i;
            const Data::GroupRoomData* room = BattleRoom();
            const std::int64_t beaten = room != nullptr ? room->Info.currentbossid() : 0;
            if (i < beaten)
                self->ShowBattleInfo();
        });
    }
    RaidWidgets::OnClick(_btnReward, [self] {
        if (self)
            self->GetReward();
    });
    RaidWidgets::OnClick(_btnRestore, [self] {
        if (!self)
            return;
        platform::GameObject* go = self->GetGameObject();
        // The way back into the battle belongs to the team pane, which is reached through the menu
        // above this object; without either, the click does nothing.
        RaidMenuLogic* menu = go->GetComponentInParent<RaidMenuLogic>(true);
        if (menu != nullptr && menu->RaidTeam() != nullptr)
            menu->RaidTeam()->EnterGame();
    });
}

void RaidBattle::Init() {
    Bind();
    const Data::GroupRoomData* room = BattleRoom();
    // Without a room the pane keeps what it last showed.
    if (room == nullptr)
        return;
    const Message::GroupRoomInfo& info = room->Info;
    const Message::RoomStatus status = info.status();
    const bool captain = RaidTeam::IsCaptain();
    UI::Show(_inBattle, status == Message::Started);
    UI::Show(_success, status == Message::Passed);
    UI::Show(_failed, status == Message::Failed);
    // The two buttons exclude each other. In a running raid the captain gets the way back, while
    // other members see the reward button, which stays disabled until the raid has passed or
    // failed.
    const bool restore = status == Message::Started && captain;
    UI::Show(_btnRestore, restore);
    UI::Show(_btnReward, !restore);

    const Config::DifficultyConfig* difficulty = Rules::DifficultyOf(info.mapid());
    UI::SetText(_title, difficulty != nullptr ? Rules::Title(*difficulty) : std::string());

    // Disposed whatever the status: a finished raid must stop ticking, and a repeated Init in a
    // running one must not leave the earlier timer at work.
    _timer.Dispose();
    if (status == Message::Started) {
        UI::Show(_usedTime, true);
        // Drawn at once because the interval's first tick comes a second later; until then the
        // label would hold an old text.
        ShowTime();
        platform::WeakRef<RaidBattle> self = this;
        _timer = platform::rx::Interval(1.0).Subscribe([self](std::int64_t) {
            if (self)
                self->ShowTime();
        });
    } else {
        UI::Show(_usedTime, false);
    }
    RaidWidgets::SetEnabled(_btnReward, status == Message::Passed || status == Message::Failed);
    UI::SetText(_btnRewardText,
                UI::TranslationManager::GetTransResultById(
                    status == Message::Failed ? Rules::kFailedRewardText : Rules::kRewardText));

    // An unknown map gives 0 bosses and hides all the tabs. With 2 bosses, slots 0 and 1 show and
    // slot 2 is hidden.
    const std::size_t bosses = difficulty != nullptr ? Rules::Bosses(*difficulty)->size() : 0;
    for (std::size_t i = 0; i < _monsters.size(); ++i) {
        if (UI::UITab* tab = _monsters[i].Get())
            tab->GetGameObject()->SetActive(i < bosses);
    }
    // Centred after the tabs were shown or hidden, since the arrangement depends on which of them
    // are visible.
    if (UI::UIJointCenter* center = _monsterCenter.Get())
        center->Reposition();
    // Serves both as the number of beaten bosses and as the index of the one being fought. At 1 in
    // a failed raid, slot 0 gets the win mark, slot 1 the fail mark and slot 2 neither.
    const auto beaten = static_cast<std::int64_t>(info.currentbossid());
    for (std::size_t i = 0; i < _win.size(); ++i) {
        const auto n = static_cast<std::int64_t>(i);
        UI::Show(_win[i], n < beaten);
        UI::Show(_fail[i], status == Message::Failed && n == beaten);
    }
    UI::Show(_rewardGo, status == Message::Passed);
    const auto& rewards = captain ? info.rewards() : info.assistantrewards();
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        UI::ItemBox* box = _rewards[i].Get();
        if (box == nullptr)
            continue;
        // Boxes beyond the end of the reward list are hidden, so none keeps an item from an
        // earlier call; rewards beyond the last box are not shown.
        if (static_cast<int>(i) < rewards.size())
            RaidWidgets::ShowItem(*box, rewards.Get(static_cast<int>(i)).id());
        else
            box->GetGameObject()->SetActive(false);
    }
    // No boss is chosen after a redraw, and ShowBattleInfo does nothing until a tab sets an index
    // again.
    _selectedMonster = -1;
}

void RaidBattle::ShowTime() {
    const Data::GroupRoomData* room = BattleRoom();
    if (room == nullptr || !room->Info.has_timestamp())
        return;
    const auto used = Rules::UsedTime(Flint::ClientTime::FromServer(room->Info.timestamp()),
                                      Flint::ClientTime::Now());
    // No value means that the start lies ahead of the client's clock. The label then keeps its
    // last text, and a later tick may succeed.
    if (!used) {
        Flint::FlintLog::LogWarning("raid battle: its time stamp lies ahead");
        return;
    }
    UI::SetText(_usedTime, *used);
}

void RaidBattle::ShowBattleInfo() {
    if (_selectedMonster < 0)
        return;
    const Data::GroupRoomData* room = BattleRoom();
    // The selected index comes from a tab and the fights from the server, so the index is checked
    // against the number of fights before it is used.
    if (room == nullptr || _selectedMonster >= room->Info.battleinfos_size())
        return;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        return;
    const auto& fight = room->Info.battleinfos(_selectedMonster);
    // Fights and players are copied and moved into the callback, which therefore does not depend
    // on the room still being there when the menu runs it.
    std::vector<Data::BattleInfoMenuLogic::Info> infos(fight.playerinfos().begin(),
                                                       fight.playerinfos().end());
    std::vector<std::shared_ptr<Data::UserData>> players =
        RaidRoom::Instance().View().PlayersDataInBattle;
    main->popMenu<Data::BattleInfoMenuLogic>(
        Data::BattleInfoMenuLogic::MenuName,
        [infos = std::move(infos), players = std::move(players)](Data::BattleInfoMenuLogic* menu) {
            if (menu != nullptr)
                menu->ShowBattleInfo(infos, players, Rules::kBattleInfoRaid);
        });
}

void RaidBattle::GetReward() {
    // Without a connection no claim is sent. The reply handler is empty, so this call changes
    // nothing in the pane itself.
    if (auto* socket = Net::OXTCPManager::Instance())
        Raid::ClaimRoomReward(*socket, [](const auto&) {});
}

}  // namespace Orvex::Raid
