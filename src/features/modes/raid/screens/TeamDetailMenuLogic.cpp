/*
 * Shows a snapshot of a raid room and sends the request to join it with a chosen loadout. Init
 * turns its parameter into the shared room, InitRoom draws it, and OnSelect keeps the loadout id
 * that Apply later sends. A press on the apply button runs OnApplyClicked, which may wait on
 * ShowHint before Apply calls JoinRoom and handles the reply. ShowHint and Apply use the same hint
 * panel and confirm button, so each sets the click handler along with the text. Callbacks hold
 * weak references because the menu can be gone when they run.
 */
#include "features/modes/raid/screens/TeamDetailMenuLogic.h"

#include <any>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "data/modes/GroupRoomData.h"
#include "features/hero/ConfigSelector.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/FlintExtensions.h"
#include "net/OXTCPManager.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Raid {

namespace {

// With no game manager, no solo raid counts as running, so the apply button is not held back by
// it.
bool SoloRaidRunning() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr && game->CurrentMode() == Data::GameMode::RaidSolo;
}

// Accepts the room by value, which is copied into a new shared object, or as a shared pointer,
// which is passed on. The pointer form of any_cast gives null on another type instead of throwing,
// so an empty or foreign parameter ends as null.
std::shared_ptr<const Data::GroupRoomData> DetailRoomOf(const UI::MenuBase::Param& param) {
    if (param.empty())
        return nullptr;
    if (const auto* room = std::any_cast<Data::GroupRoomData>(&param.front()))
        return std::make_shared<const Data::GroupRoomData>(*room);
    if (const auto* room =
            std::any_cast<std::shared_ptr<const Data::GroupRoomData>>(&param.front()))
        return *room;
    return nullptr;
}

// Searches the room's player list for the id. An id without an entry gives null, which the callers
// must handle.
std::shared_ptr<Data::UserData> DetailRecord(const Data::GroupRoomData& room, std::uint32_t id) {
    for (const auto& entry : room.Info.players()) {
        if (entry.key() == id)
            return RaidRoom::BuildRecord(entry.value());
    }
    return nullptr;
}

}  // namespace

// Caches the widgets by their path under the root. The index is part of the name: the reward boxes
// are "Rewards/0" to "Rewards/3", the member cards "Member0" to "Member2".
void TeamDetailMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    _btnReturn = root->Find("BtnReturn");
    _btnApply = root->Find("BtnApply");
    _hint = root->Find("Hint");
    _btnConfirm = root->Find("Hint/BtnConfirm");
    _hintLabel = UI::PartAt<platform::ui::UiLabel>(root, "Hint/Label");
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _recommendTeam = UI::PartAt<platform::ui::UiLabel>(root, "RecommendTeam");
    for (int i = 0; i < kRewardBoxes; ++i)
        _rewards[i] = UI::PartAt<UI::ItemBox>(root, "Rewards/" + std::to_string(i));
    _captainBox = UI::PartAt<GroupRaidTeammateBox>(root, "Captain");
    for (int i = 0; i < kTeammateBoxes; ++i)
        _teammates[i] = UI::PartAt<GroupRaidTeammateBox>(root, "Member" + std::to_string(i));
    _selector = UI::PartAt<Hero::ConfigSelector>(root, "Selector");
}

platform::Routine TeamDetailMenuLogic::Init(Param param) {
    platform::WeakRef<TeamDetailMenuLogic> self = this;
    RaidWidgets::OnClick(_btnReturn, [self] {
        if (self)
            self->unpopMe();
    });
    RaidWidgets::OnClick(_btnApply, [self] {
        if (self)
            self->StartCoroutine(self->OnApplyClicked());
    });
    // The parameter is read here, before it is moved into the base Init at the end of this
    // routine.
    InitRoom(DetailRoomOf(param));
    // Runs before the selector is set up, because the selector starts from _configId. Without a
    // default loadout the id stays as it was, 0 in a new menu.
    if (const auto current = Data::UserData::Instance().GetDefaultDbSimpleUserData())
        OnSelect(*current);
    if (Hero::ConfigSelector* selector = _selector.Get()) {
        selector->Init({}, _configId, &UI::KZExtensions::IsConfigDistantSupport);
        if (UI::UIShowPopUpList* list = selector->PopUpList())
            list->SetOnItemSelected([self](UI::UIShowPopUpItem* item) {
                if (self)
                    self->SelectConfig(item);
            });
    }
    co_await UI::MenuBase::Init(std::move(param));
}

void TeamDetailMenuLogic::InitRoom(std::shared_ptr<const Data::GroupRoomData> room) {
    _room = std::move(room);
    // Without a room nothing is drawn, and OnApplyClicked and Apply both return early on the null
    // _room.
    if (!_room)
        return;
    const Data::GroupRoomData& r = *_room;
    // Null when the map id has no difficulty. Title and recommended team are then blank and the
    // reward count is 0, which hides every reward box.
    const Config::DifficultyConfig* difficulty = RaidScreenRules::DifficultyOf(r.Info.mapid());
    UI::SetText(_title,
                difficulty != nullptr ? RaidScreenRules::Title(*difficulty) : std::string());
    const int rewards = difficulty != nullptr ? difficulty->assistantreward_size() : 0;
    for (int i = 0; i < kRewardBoxes; ++i) {
        UI::ItemBox* box = _rewards[i].Get();
        if (box == nullptr)
            continue;
        // With two rewards, boxes 0 and 1 are filled and 2 and 3 hidden. A fifth reward would have
        // no box and is not shown.
        if (i < rewards) {
            RaidWidgets::ShowItem(*box, difficulty->assistantreward(i).itemid());
        } else {
            box->GetGameObject()->SetActive(false);
        }
    }
    const auto captain = DetailRecord(r, r.CaptainId);
    // Another captain's room: its cards kick nobody.
    if (GroupRaidTeammateBox* box = _captainBox.Get()) {
        box->SetDescription(captain, false, {});
        UI::Show(box->_btnKick, false);
    }
    std::vector<std::int64_t> combat;
    for (std::size_t i = 0; i < _teammates.size(); ++i) {
        GroupRaidTeammateBox* box = _teammates[i].Get();
        const auto member = i < r.MemberIds.size() ? DetailRecord(r, r.MemberIds[i]) : nullptr;
        if (box != nullptr) {
            box->SetDescription(member, false, {});
            UI::Show(box->_btnKick, false);
            // The captain has a separate card, so a room for three shows member cards 0 and 1 and
            // hides card 2. A free place keeps its card, filled from a null record.
            box->GetGameObject()->SetActive(static_cast<std::int64_t>(i) < r.Info.maxplayer() - 1);
        }
    }
    // Goes over the member ids rather than the cards, so the average does not depend on which
    // widgets exist. A member without a record is left out, while a missing captain is passed as
    // 0.
    for (std::uint32_t id : r.MemberIds) {
        if (const auto member = DetailRecord(r, id))
            combat.push_back(static_cast<std::int64_t>(member->CombatPoint()->Value()));
    }
    const float average = RaidListRules::AverageCombat(
        captain != nullptr ? static_cast<std::int64_t>(captain->CombatPoint()->Value()) : 0,
        combat);
    UI::SetText(_recommendTeam,
                UI::TranslationManager::FormatById(
                    RaidListRules::kRecommendText,
                    Flint::FlintExtensions::ToLocalization(
                        difficulty != nullptr ? difficulty->recommendteam() : std::string()),
                    UI::MenuBaseExtensions::ToFormattedString(average)));
    // The owner cannot apply to their own room, so the button is hidden rather than greyed out.
    if (r.Info.ownerid() == Data::UserData::Instance().ID()->Value()) {
        UI::Show(_btnApply, false);
        return;
    }
    UI::Show(_btnApply, true);
    RaidWidgets::SetEnabled(_btnApply, RaidListRules::Enterable(r.Info) && !SoloRaidRunning());
}

// Stores the id even when the loadout fails the distant support check; the button is then
// disabled, which keeps that id from being sent by a press.
void TeamDetailMenuLogic::OnSelect(const Data::DbSimpleUserData& data) {
    _configId = data.id();
    RaidWidgets::SetEnabled(_btnApply,
                            UI::KZExtensions::IsConfigDistantSupport(data) && !SoloRaidRunning());
}

void TeamDetailMenuLogic::SelectConfig(UI::UIShowPopUpItem* item) {
    if (item == nullptr)
        return;
    auto& user = Data::UserData::Instance();
    // Item id 0 stands for the current default loadout; other ids are looked up among the saved
    // ones. An id found nowhere leaves the earlier choice in place.
    if (item->Id == 0) {
        if (const auto current = user.GetDefaultDbSimpleUserData())
            OnSelect(*current);
        return;
    }
    for (const auto& saved : *user.BattleConfig()) {
        if (saved && saved->id() == static_cast<std::uint32_t>(item->Id)) {
            OnSelect(*saved);
            return;
        }
    }
}

platform::Routine TeamDetailMenuLogic::OnApplyClicked() {
    if (!_room)
        co_return;
    auto& user = Data::UserData::Instance();
    // With at least one assistant chance left the application goes out at once; with none, the
    // player has to confirm the hint first.
    if (user.RaidAssistantChance()->Value() < 1) {
        // The hint only informs: the application is sent once it is confirmed.
        platform::WeakRef<TeamDetailMenuLogic> self = this;
        co_await ShowHint(UI::TranslationManager::GetTransResultById(
            RaidListRules::ApplyHintText(user.DailyRaidAssistTime()->Value())));
        // The menu may have been destroyed during the wait, so the weak reference is checked
        // before any member is used again.
        if (!self)
            co_return;
    }
    Apply();
}

// This is a plain function, not a coroutine: the text is used before it returns, so a temporary
// string may be passed. The click handler shares ownership of the completion source, which keeps
// it alive until the press.
platform::Task<bool> TeamDetailMenuLogic::ShowHint(const std::string& hint) {
    auto done = std::make_shared<platform::TaskCompletionSource<bool>>();
    UI::Show(_hint, true);
    UI::SetText(_hintLabel, hint);
    platform::WeakRef<TeamDetailMenuLogic> self = this;
    RaidWidgets::OnClick(_btnConfirm, [self, done] {
        if (self)
            UI::Show(self->_hint, false);
        // Completed even if the menu is gone, so that the waiting routine can resume and reach its
        // own check.
        done->TrySetResult(true);
    });
    return done->Task();
}

void TeamDetailMenuLogic::Apply() {
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr || !_room)
        return;
    platform::WeakRef<TeamDetailMenuLogic> self = this;
    Raid::JoinRoom(
        *socket, _room->Info.id(), _configId,
        [self](bool answered, const std::shared_ptr<const Message::GroupRoomInfoMsg>& reply) {
            // No answer and an empty reply are treated alike. The floating bar does not belong to
            // this menu, so the message needs no check of self.
            if (!answered || reply == nullptr) {
                UI::KZExtensions::PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(RaidListRules::kNoReplyText));
                return;
            }
            if (reply->success()) {
                UI::KZExtensions::PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(RaidListRules::kAppliedText));
                if (self)
                    self->unpopMe();
                return;
            }
            // The remaining outcomes are shown in this menu's hint panel, so they are dropped once
            // the menu is gone.
            if (!self)
                return;
            UI::Show(self->_hint, true);
            if (reply->message() == RaidListRules::kAlreadyInRoom) {
                UI::SetText(self->_hintLabel, UI::TranslationManager::GetTransResultById(
                                                  RaidListRules::kAlreadyInRoomText));
                // Here confirming leaves the page and goes to the team tab. After unpopMe only the
                // main menu group is used, not self, and a raid menu that cannot be found just
                // skips the tab change.
                RaidWidgets::OnClick(self->_btnConfirm, [self] {
                    if (!self)
                        return;
                    self->unpopMe();
                    auto* main = UI::MainMenuUIGroupManager::Instance();
                    if (auto* menu = main != nullptr ? main->getMenu<RaidMenuLogic>() : nullptr)
                        menu->TabToTeam();
                });
                return;
            }
            // Server text in the hint: its markup escaped as the refusal bar's is.
            UI::SetText(self->_hintLabel, UI::NewUIText::EscapeMarkup(reply->message()));
            // After any other refusal, confirming only closes the hint; the page stays open and
            // the player can apply again.
            RaidWidgets::OnClick(self->_btnConfirm, [self] {
                if (self)
                    UI::Show(self->_hint, false);
            });
        });
}

}  // namespace Orvex::Raid
