/*
 * Draws a member card and carries out its buttons. SetDescription does the drawing for both uses:
 * a room slot calls it directly, while the applicant list goes through Init, which keeps the list
 * entry and adds the invite action. Kick and invite are sent to the game server, and their replies
 * may come after the card has been recycled or destroyed, so they capture an id or a weak
 * reference. Bind must have found the widgets before anything is drawn, which SetDescription
 * ensures itself.
 */
#include "features/modes/raid/screens/GroupRaidTeammateBox.h"

#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomRules.h"
#include "features/modes/duel/PlayerDetailBox.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/RaidMenuLogic.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/RefusalShow.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Raid {

void GroupRaidTeammateBox::Awake() {
    Bind();
}

// Looks the widgets up once; later calls return at once, so a recycled card keeps its references
// and the tank tab is not bound again.
void GroupRaidTeammateBox::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _captainGo = root->Find("Captain");
    _haveDataGo = root->Find("HaveData");
    _noDataGo = root->Find("NoData");
    _btnKick = root->Find("BtnKick");
    _btnInvite = root->Find("BtnInvite");
    _btnDetail = root->Find("HaveData/BtnDetail");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "HaveData/Name");
    _levelAndRank = UI::PartAt<platform::ui::UiLabel>(root, "HaveData/LevelAndRank");
    _combatPoint = UI::PartAt<platform::ui::UiLabel>(root, "HaveData/CombatPoint");
    _avatar = UI::PartAt<platform::ui::UiSprite>(root, "HaveData/Avatar");
    _iconAdd = UI::PartAt<platform::ui::UiSprite>(root, "NoData/IconAdd");
    _artifact = root->Find("HaveData/Artifact");
    _supporter = root->Find("HaveData/Supporter");
    _tabTank = UI::PartAt<UI::UITab>(root, "TankTab");
    if (UI::UITab* tank = _tabTank.Get())
        RaidWidgets::BindTab(*tank);
}

// Redraws every visible part on each call, since the same card may have shown another member or an
// empty slot before.
void GroupRaidTeammateBox::SetDescription(const Member& data, bool isCaptain,
                                          std::function<void()> onInviteClicked) {
    Bind();
    _member = data;
    // The handler owns a share of the member, so the details stay available even if the room drops
    // that member. The menu is looked up at click time and may be absent.
    RaidWidgets::OnClick(_btnDetail, [data] {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        RaidMenuLogic* menu = main != nullptr ? main->getMenu<RaidMenuLogic>() : nullptr;
        if (menu != nullptr && menu->PlayerDetail() != nullptr)
            menu->PlayerDetail()->SetDescription(data);
    });
    RaidWidgets::OnClick(_btnInvite, std::move(onInviteClicked));
    UI::Show(_captainGo, isCaptain);
    UI::Show(_haveDataGo, data != nullptr);
    UI::Show(_noDataGo, data == nullptr);
    // Only a captain kicks, and never from its own card: a member sees no kick at all.
    UI::Show(_btnKick, data != nullptr && isCaptain &&
                           data->ID()->Value() != Data::UserData::Instance().ID()->Value());
    UI::Show(_btnInvite, data == nullptr);
    if (auto* add = _iconAdd.Get())
        add->SetSpriteName("img_wenhao");
    // An empty slot stops here, before the member is dereferenced. Labels keep their old text, but
    // they lie under the HaveData object hidden above.
    if (data == nullptr)
        return;
    Data::UserData& d = *data;
    UI::SetText(_name, UI::NewUIText::EscapeMarkup(d.Name()->Value().value_or("")));
    const std::uint32_t level = d.Level()->Value();
    const std::uint32_t current = d.CurrentLevel()->Value();
    // With _formatLevel set, Level 5 and CurrentLevel 32 give "R5 Lv32"; otherwise the same two
    // numbers, in the same order, fill the translated text.
    UI::SetText(_levelAndRank, _formatLevel
                                   ? "R" + std::to_string(level) + " Lv" + std::to_string(current)
                                   : UI::TranslationManager::FormatById(
                                         RaidScreenRules::kLevelAndRankText, level, current));
    const auto combat = static_cast<std::int32_t>(d.CombatPoint()->Value());
    UI::SetText(_combatPoint, _formatCombat ? UI::MenuBaseExtensions::ToFormattedString(combat)
                                            : std::to_string(combat));
    if (auto* avatar = _avatar.Get())
        avatar->SetSpriteName(d.Avatar()->Value().value_or(""));
    if (auto* card = _artifact.Get()) {
        // The artifact is optional: a member without one is drawn with row id 0.
        const auto artifact = d.Artifact()->Value();
        UI::CardSeams::ShowRow(card, artifact ? artifact->GetId() : 0);
    }
    if (auto* card = _supporter.Get())
        UI::CardSeams::Show(card, d.Supporter(1)->Value());
    const std::uint32_t memberId = d.ID()->Value();
    // Captures only the member's id, so the handler doesn't depend on the card. It is bound again
    // on each drawing, to match the member now shown.
    RaidWidgets::OnClick(_btnKick, [memberId] {
        auto* socket = Net::OXTCPManager::Instance();
        if (socket == nullptr)
            return;
        Raid::KickFromRoom(*socket, memberId,
                           [](const std::shared_ptr<const Message::CommonMsg>& reply) {
                               // Success changes nothing here; a missing reply or a refusal is
                               // only logged, with an empty reason when there was no reply.
                               if (reply == nullptr || !reply->success())
                                   Flint::FlintLog::LogError(
                                       std::string("[RPC] GroupRaidKick: ") +
                                       (reply != nullptr ? reply->message() : std::string()));
                           });
    });
}

// Does nothing until Bind has found the tab, so draw the card first. This only ever turns the mark
// on.
void GroupRaidTeammateBox::SetAsTank() {
    if (UI::UITab* tab = _tabTank.Get())
        tab->SetActive(true);
}

// Passes false for the captain flag, so an applicant shows neither the captain mark nor the kick
// button. An entry that is null is drawn as an empty slot.
void GroupRaidTeammateBox::Init(std::shared_ptr<Entry> data) {
    _uiData = std::move(data);
    platform::WeakRef<GroupRaidTeammateBox> self = this;
    SetDescription(_uiData ? _uiData->Data() : Member{}, false, [self] {
        if (self)
            self->Invite();
    });
    // Has to follow SetDescription, which hides the invite button whenever the card holds a
    // member.
    UI::Show(_btnInvite, true);
    // Undoes OnReuse, which deactivates the card when the list takes it back.
    GetGameObject()->SetActive(true);
}

// Works from the list entry, which only Init sets, so a card drawn by SetDescription alone sends
// nothing.
void GroupRaidTeammateBox::Invite() {
    if (!_uiData || !_uiData->Data())
        return;
    auto* socket = Net::OXTCPManager::Instance();
    if (socket == nullptr)
        return;
    platform::WeakRef<GroupRaidTeammateBox> self = this;
    Raid::InviteToRoom(*socket, _uiData->Data()->ID()->Value(),
                       [self](const std::shared_ptr<const Message::GroupRoomInfoMsg>& reply) {
                           // The reply is applied to the room data even if the card is gone by
                           // then; the weak reference guards only the OnInvited call. On failure
                           // the server's message is shown, and no reply at all passes silently.
                           if (Data::GroupRoomRules::ApplyInvite(reply.get())) {
                               if (self && self->OnInvited)
                                   self->OnInvited();
                               return;
                           }
                           if (reply != nullptr)
                               Net::ShowRefusal(reply->message());
                       });
}

// Only hides the card. The entry and member stay set until the next Init replaces them.
void GroupRaidTeammateBox::OnReuse() {
    GetGameObject()->SetActive(false);
}

// Looked up on each call, and null if the card's object has no widget component.
platform::ui::UiWidget* GroupRaidTeammateBox::Widget() const {
    return GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

}  // namespace Orvex::Raid
