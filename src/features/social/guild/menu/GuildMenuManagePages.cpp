// The guild menu's management pages: the leader's page (rename, texts, emblem, dissolution), the
// page of everybody else (temporary management and the leadership claim), the member list (kick,
// transfer, vice leaders) and the applicants (accept, refuse). Rights are the server's: these pages
// only hide, grey or refuse on the client. Member names are player text: escaped where shown.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/guild/menu/GuildMenuItem.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/menu/GuildMenuParts.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/GridAutoLayout.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild {

namespace MenuParts {

// Returns nothing on purpose of use: a handler can refuse and leave in one statement by returning
// this call, as the click handlers below do.
void Float(std::int32_t text) {
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(text));
}

// Does not escape arg itself. A caller that passes player text escapes it first, as these pages do
// through ManageName.
void FloatFormatted(std::int32_t text, const std::string& arg) {
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::FormatById(text, arg));
}

}  // namespace MenuParts

namespace {

using Data::UserData;
using platform::GameObject;
using Rules = GuildMenuRules;

std::uint32_t ManageSelf() {
    return UserData::Instance().ID()->Value();
}

// 0 stands for no guild. The player's guild data is a pointer that may be empty, so it is tested
// before the id is read.
std::uint32_t ManageGuildId() {
    const auto own = UserData::Instance().GuildData()->Value();
    return own ? own->ID()->Value() : 0;
}

bool ManageIsVice(const Data::GuildInfo& guild, std::uint32_t id) {
    return guild.ViceOwner()->Contains(id);
}

// A missing label is skipped, so a page whose layout lacks the part still opens.
void ManageLabel(platform::ui::UiLabel* label, std::int32_t text) {
    if (label != nullptr)
        label->SetText(UI::TranslationManager::GetTransResultById(text));
}

// Only the look is handled here. OnBtnTransferClicked tests the selection again and so does not
// depend on the button being grey.
void ManageGrey(GameObject* button, bool enabled) {
    if (button == nullptr)
        return;
    if (enabled)
        Flint::FlintExtensions::BeColours(button);
    else
        Flint::FlintExtensions::BeGray(button, false);
}

std::string ManageName(const Message::GuildMemberMsg& member) {
    return UI::NewUIText::EscapeMarkup(member.name());
}

}  // namespace

// ---- page 3: the leader's ------------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitManagementLayer() {
    // Clicks, replies and the resumed coroutine can all arrive after the page is gone, so they
    // hold it weakly and test the reference before touching a member.
    platform::WeakRef<GuildMenuLayer> self = this;
    // Picking the avatar the guild already has is answered on the spot with a made-up success, so
    // the picker finishes as after a real save and no request is sent. Any other avatar goes out
    // as the "avatar" field of ModifyGuild, and the completion gets the server's reply.
    OnAvatarClicked = [](const std::string& avatar,
                         std::function<void(const Message::CommonMsg&)> completion) {
        const auto guild = GuildReplies::Current();
        if (guild && guild->Avatar()->Value() == avatar) {
            Message::CommonMsg ok;
            ok.set_success(true);
            if (completion)
                completion(ok);
            return;
        }
        if (auto* rest = Net::OXRestClient::Instance())
            Guild::ModifyGuild(*rest, ManageGuildId(), "avatar", avatar, std::move(completion));
    };
    GameObject* root = GetGameObject();
    // The second string of a pair travels far: OnBtnNoticeClicked uses it to pick title, limit and
    // button, keeps it in _noticeType, and SendNotice sends it as the name of the field to modify.
    // A new entry here therefore also needs a title there.
    for (const auto& [button, type] : std::vector<std::pair<const char*, const char*>>{
             {"anchor/Grid/btnChangeName", "name"},
             {"anchor/Grid/btnChangeNotice", "notice"},
             {"anchor/Grid/btnRecruitment", "recruit"},
             {"anchor/Grid/btnBroadcast", "broadcast"}}) {
        MenuParts::OnPress(root->Find(button), [self, kind = std::string(type)] {
            if (self)
                self->OnBtnNoticeClicked(kind);
        });
    }
    MenuParts::OnPress(root->Find("anchor/Grid/btnDissolve"), [self] {
        if (self)
            self->OnBtnDissolveClicked();
    });
    // Only opens the picker. The guild is changed when OnAvatarClicked runs with the chosen
    // avatar.
    MenuParts::OnPress(root->Find("anchor/Grid/btnChangeIcon"), [self] {
        if (self)
            UI::Show(self->GetGameObject()->Find("SelectIcon"), true);
    });
    if (Parent != nullptr)
        Parent->StartCoroutine(InitAvatars());
    // The grid is laid out one frame after the setup. The page may be destroyed in that frame, so
    // nothing of this object may be used between the wait and the test of self.
    co_await platform::NextFrame{};
    if (!self)
        co_return;
    if (auto* layout = UI::PartAt<UI::GridAutoLayout>(self->GetGameObject(), "anchor/Grid"))
        layout->Excute();
}

// Looks the input box up on first use and wires it once; a filled _inputMenu is the mark that this
// has been done. On false the other _inputMenu fields must not be relied on, so the caller has to
// stop.
bool GuildMenuLayer::FindInputMenu() {
    if (_inputMenu != nullptr)
        return true;
    _inputMenu = GetGameObject()->Find("commonMenu");
    if (_inputMenu == nullptr) {
        Flint::FlintLog::LogWarning("GuildMenuLayer: no input box on the page");
        return false;
    }
    _inputMenu_Title = UI::PartAt<platform::ui::UiLabel>(_inputMenu, "title");
    _inputMenu_Input = UI::PartAt<platform::ui::UiInputField>(_inputMenu, "chatBg/input");
    _inputMenu_BtnOK = _inputMenu->Find("btnOK");
    _inputMenu_BtnChange = _inputMenu->Find("btnChange");
    platform::WeakRef<GuildMenuLayer> self = this;
    MenuParts::OnPress(_inputMenu_BtnOK, [self] {
        if (self)
            self->SendNotice();
    });
    // A rename costs kRenamePrice, so it goes through a confirmation, while btnOK sends directly.
    // SendNotice reads the input only when the popup is confirmed, so what stands in the box at
    // that moment is sent. The inner test of self is needed because the page can close while the
    // popup is open.
    MenuParts::OnPress(_inputMenu_BtnChange, [self] {
        if (!self)
            return;
        UI::KZExtensions::PopCommonMenu(
            UI::TranslationManager::FormatById(Rules::kRenameConfirmText, Rules::kRenamePrice),
            [self] {
                if (self)
                    self->SendNotice();
            });
    });
    MenuParts::OnPress(_inputMenu->Find("btnClose"), [self] {
        if (self)
            self->CloseInput();
    });
    // Uses the same constant as the confirmation text, so button and popup show the same price.
    if (auto* price = UI::PartAt<platform::ui::UiLabel>(_inputMenu_BtnChange, "txt"))
        price->SetText(std::to_string(Rules::kRenamePrice));
    return true;
}

void GuildMenuLayer::OnBtnNoticeClicked(const std::string& type) {
    // One box serves four buttons, so the type has to be remembered until SendNotice asks for it.
    _noticeType = type;
    if (!FindInputMenu())
        return;
    _inputMenu->SetActive(true);
    // A name shows btnChange with its price and confirmation; the three other types show btnOK.
    // Exactly one of the two is visible at a time.
    const bool rename = type == "name";
    UI::Show(_inputMenu_BtnOK, !rename);
    UI::Show(_inputMenu_BtnChange, rename);
    // Set on each opening because the input is shared: after a rename, a notice would otherwise
    // still be held to kNameLimit.
    if (_inputMenu_Input != nullptr)
        _inputMenu_Input->CharacterLimit = rename ? Rules::kNameLimit : Rules::kTextLimit;
    static const std::map<std::string, std::int32_t> titles = {
        {"name", 10481}, {"notice", 10482}, {"recruit", 10483}, {"broadcast", 10484}};
    // A type without an entry leaves the title of the previous opening in place.
    if (const auto it = titles.find(type); it != titles.end())
        ManageLabel(_inputMenu_Title, it->second);
}

// Sends the box's text under the remembered type. The box closes only on a successful reply; after
// a refusal it stays open with the text, so the player can correct it and send again.
void GuildMenuLayer::SendNotice() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr || _inputMenu_Input == nullptr)
        return;
    platform::WeakRef<GuildMenuLayer> self = this;
    Guild::ModifyGuild(*rest, ManageGuildId(), _noticeType, _inputMenu_Input->Value(),
                       [self](const Message::CommonMsg& reply) {
                           if (reply.success() && self)
                               self->CloseInput();
                       });
}

// The text is cleared along with the box, since the next opening may be for another type and would
// otherwise start with this one's text.
void GuildMenuLayer::CloseInput() {
    UI::Show(_inputMenu, false);
    if (_inputMenu_Input != nullptr)
        _inputMenu_Input->SetValue("");
}

// Leadership is read from the current guild at the moment of the click, because it may have passed
// to someone else while the page was open.
void GuildMenuLayer::OnBtnDissolveClicked() {
    const auto guild = GuildReplies::Current();
    if (!guild || guild->Owner()->Value() != ManageSelf())
        return MenuParts::Float(Rules::kNotLeaderText);
    // The membership's switch to the no-guild root follows the cleared guild data.
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::GetTransResultById(Rules::kDissolveConfirmText), [] {
            if (auto* rest = Net::OXRestClient::Instance())
                Guild::DissolveGuild(*rest, {});
        });
}

// ---- page 4: everybody else's ---------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitMemberManagementLayer() {
    GameObject* root = GetGameObject();
    GameObject* btnTempOwner = root->Find("anchor/Grid/btnTempOwner");
    // These widgets are captured by subscriptions that can fire after the page's objects are
    // destroyed, hence weak references instead of plain pointers.
    platform::WeakRef<GameObject> applyFor = root->Find("anchor/Grid/btnApplyFor");
    platform::WeakRef<GameObject> tip3 = root->Find("tip3");
    platform::WeakRef<GameObject> tip10 = root->Find("tip10");
    platform::WeakRef<platform::ui::UiLabel> label =
        UI::PartAt<platform::ui::UiLabel>(btnTempOwner, "txt");
    const auto guild = GuildReplies::Current();
    if (guild) {
        // The callbacks below are stored inside the guild's own properties. A shared pointer in
        // them would make the guild keep itself alive until the subscriptions are dropped.
        const std::weak_ptr<Data::GuildInfo> weak = guild;
        // The applicants button is for the temporary leader and the vice leaders. That depends on
        // two sources, so both subscriptions below call this.
        const auto showApplyFor = [weak, applyFor] {
            const auto g = weak.lock();
            if (g && applyFor)
                applyFor->SetActive(g->TempOwner()->Value() == ManageSelf() ||
                                    ManageIsVice(*g, ManageSelf()));
        };
        // A temporary leader id of 0 means there is none. With 0 the button offers temporary
        // management and tip3 shows; with an id such as 42 it offers the leadership claim and
        // tip10 shows instead.
        _dis.Add(guild->TempOwner()->Subscribe([=](std::uint32_t temp) {
            showApplyFor();
            ManageLabel(label.Get(), temp == 0 ? Rules::kTempManageText : Rules::kClaimText);
            UI::Show(tip3.Get(), temp == 0);
            UI::Show(tip10.Get(), temp != 0);
        }));
        _dis.Add(guild->ViceOwner()->ObserveCountChanged(true).Subscribe(
            [showApplyFor](int) { showApplyFor(); }));
    }
    // Checks the request against local data first and shows the reason when the rules refuse it.
    // The guild is fetched anew on the click, so the handler works on the current record and not
    // on the one the page was opened with.
    MenuParts::OnPress(btnTempOwner, [] {
        const auto g = GuildReplies::Current();
        const auto own = UserData::Instance().GuildData()->Value();
        if (!g || !own)
            return;
        const auto& cache = g->LocalMemberMsgCache();
        const std::uint32_t owner = g->Owner()->Value();
        // Stays empty when the leader's record is not in the cache. ClaimRefusal is handed that
        // empty value, so an unknown login time is told apart from a very old one.
        std::optional<platform::DateTime> leaderLogin;
        if (const auto it = cache.find(owner); it != cache.end() && it->second)
            leaderLogin = Flint::ClientTime::FromServer(it->second->lastlogintime());
        const std::vector<std::uint32_t> members(g->Members()->begin(), g->Members()->end());
        if (const auto refusal =
                Rules::ClaimRefusal(Rules::CandidateActives(members, cache, owner),
                                    own->Active()->Value(), leaderLogin, Flint::ClientTime::Now()))
            return MenuParts::Float(refusal->Id);
        // Follows the same test as the button's label: no temporary leader sends kTempOwnerType,
        // an existing one sends kClaimType.
        if (auto* rest = Net::OXRestClient::Instance())
            Guild::RequestTempOwner(
                *rest, g->TempOwner()->Value() != 0 ? Rules::kClaimType : Rules::kTempOwnerType,
                {});
    });
    co_await platform::NextFrame{};
}

// ---- page 10: the member list ---------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitKickoutLayer() {
    platform::WeakRef<GuildMenuLayer> self = this;
    // The rows below are built from the cached member records, so the member info is awaited
    // first. After the wait the page may be gone; from here on members are reached through self.
    co_await GetMembersInfo();
    if (!self)
        co_return;
    GameObject* root = self->GetGameObject();
    // The page can be set up more than once. The old subscriptions go first, so that emptying the
    // selection does not trigger them and later changes do not refresh the buttons twice.
    self->_kickoutDis.Clear();
    self->_kickoutList.Clear();
    self->_btnKickout = root->Find("btnKickout");
    self->_btnTransfer = root->Find("btnZr");
    self->_btnVice = root->Find("btnRm");
    self->_viceLabel = UI::PartAt<platform::ui::UiLabel>(self->_btnVice, "Label");
    MenuParts::OnPress(self->_btnKickout, [self] {
        if (self)
            self->OnBtnKickoutClicked();
    });
    MenuParts::OnPress(self->_btnTransfer, [self] {
        if (self)
            self->OnBtnTransferClicked();
    });
    MenuParts::OnPress(self->_btnVice, [self] {
        if (self)
            self->OnBtnViceClicked();
    });
    const auto guild = GuildReplies::Current();
    if (!guild)
        co_return;
    // Takes any arguments and ignores them, so one handler fits both the owner property, which
    // delivers an id, and the lists, which deliver a count.
    const auto refresh = [self](auto&&...) {
        if (self)
            self->RefreshKickoutButtons();
    };
    // RefreshKickoutButtons reads the owner, the vice leaders, the members and the selection, so a
    // change in any of these four has to call it.
    self->_kickoutDis.Add(guild->Owner()->Subscribe(refresh));
    self->_kickoutDis.Add(guild->ViceOwner()->ObserveCountChanged(true).Subscribe(refresh));
    self->_kickoutDis.Add(guild->Members()->ObserveCountChanged(true).Subscribe(refresh));
    self->_kickoutDis.Add(self->_kickoutList.ObserveCountChanged(true).Subscribe(refresh));

    const std::vector<std::uint32_t> members(guild->Members()->begin(), guild->Members()->end());
    // True for an empty member list as well, which then also shows the tip. With only the own id
    // in the list it is true; with the own id and one other it is false and the title shows.
    const bool alone = std::all_of(members.begin(), members.end(),
                                   [](std::uint32_t id) { return id == ManageSelf(); });
    UI::Show(root->Find("tip"), alone);
    UI::Show(root->Find("title"), !alone);
    // Leaves only after the subscriptions are in place, so the buttons still follow when somebody
    // joins later.
    if (alone)
        co_return;
    // The setup callback holds the record by reference, which is valid for this pass of the loop
    // only; AddNewItem has to run it before returning and must not keep it. The row is named after
    // the member's id.
    for (const auto& record :
         Rules::KickoutRows(members, guild->LocalMemberMsgCache(), guild->Owner()->Value()))
        self->AddNewItem([&record](GuildMenuItem* cell) {
            cell->GetGameObject()->SetName(std::to_string(record->id()));
            cell->Init(record, 0, false);
        });
    // One layout after the last row instead of one per row.
    MenuParts::Relayout(self->Grid);
    co_await platform::NextFrame{};
}

// Derives the state of the three buttons from the guild and the selection, without remembering
// anything between calls, so it may run at any time and in any order of events. Without a current
// guild the buttons keep their last state.
void GuildMenuLayer::RefreshKickoutButtons() {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    const std::uint32_t me = ManageSelf();
    const bool leader = guild->Owner()->Value() == me;
    UI::Show(_btnTransfer, leader);
    UI::Show(_btnVice, leader);
    const auto& members = *guild->Members();
    // Kicking is offered as soon as the guild has a member other than the player; being the leader
    // is not asked here.
    UI::Show(_btnKickout, std::any_of(members.begin(), members.end(),
                                      [me](std::uint32_t id) { return id != me; }));
    const std::size_t selected = static_cast<std::size_t>(_kickoutList.Count());
    // The count is tested before element 0 is read, since the selection is often empty. Only the
    // first selected member decides whether the vice button appoints or removes.
    const bool firstIsVice =
        selected > 0 && _kickoutList[0] && ManageIsVice(*guild, _kickoutList[0]->id());
    if (!leader) {
        if (selected == 1)
            ManageLabel(_viceLabel, firstIsVice ? Rules::kRemoveViceText : Rules::kAppointViceText);
        return;
    }
    // The rules also get the number of vice leaders already appointed, so label and enabled state
    // can depend on it as well as on the selection.
    const auto vice = Rules::ViceButtonOf(selected, firstIsVice,
                                          static_cast<std::size_t>(guild->ViceOwner()->Count()));
    ManageLabel(_viceLabel, vice.Label);
    ManageGrey(_btnVice, vice.Enabled);
    // Leadership goes to one person: with 0 or 2 selected the button is grey, with 1 it is
    // coloured.
    ManageGrey(_btnTransfer, selected == 1);
}

void GuildMenuLayer::OnBtnKickoutClicked() {
    if (_kickoutList.Count() == 0)
        return MenuParts::Float(Rules::kNoSelectionText);
    // The ids are copied at the click. The popup, the request and the reply then speak of the same
    // members even if the selection changes in between.
    std::vector<std::uint32_t> ids;
    for (const auto& member : _kickoutList)
        if (member)
            ids.push_back(member->id());
    const std::string text = UI::TranslationManager::FormatById(
        Rules::kKickConfirmText, ManageName(*_kickoutList[0]), ids.size());
    platform::WeakRef<GuildMenuLayer> self = this;
    UI::KZExtensions::PopCommonMenu(text, [self, ids] {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr)
            return;
        Guild::KickoutGuild(
            *rest, ManageGuildId(), ids, [self, ids](const Message::CommonMsg& reply) {
                // On a refused kick both rows and selection stay as they are. The page and its
                // grid are tested as well, because the reply may come after the page has closed.
                if (!reply.success() || !self || self->Grid == nullptr)
                    return;
                // Rows are matched by the id of the record they show, not by position. The walk
                // runs from the last child down, so a removal cannot shift rows still to be
                // visited: after row 3 goes, row 2 is still row 2. The selection is walked the
                // same way for the same reason.
                platform::Transform* grid = self->Grid->GetTransform();
                for (int i = grid->ChildCount() - 1; i >= 0; --i) {
                    GameObject* row = grid->GetChild(i)->GetGameObject();
                    auto* cell = row->GetComponent<GuildMenuItem>();
                    if (cell != nullptr && cell->GuildMemberMsgData &&
                        std::find(ids.begin(), ids.end(), cell->GuildMemberMsgData->id()) !=
                            ids.end())
                        GameObject::Destroy(row);
                }
                // The kicked members leave the selection too: a second kick must not name them.
                for (int i = self->_kickoutList.Count() - 1; i >= 0; --i)
                    if (const auto& m = self->_kickoutList[i];
                        !m || std::find(ids.begin(), ids.end(), m->id()) != ids.end())
                        self->_kickoutList.RemoveAt(i);
                MenuParts::Relayout(self->Grid);
            });
    });
}

// Needs exactly one selected member and checks it itself. The confirmation keeps the member's id,
// so a later change of the selection does not change who becomes leader.
void GuildMenuLayer::OnBtnTransferClicked() {
    if (_kickoutList.Count() != 1 || !_kickoutList[0])
        return MenuParts::Float(Rules::kNotOneSelectedText);
    const auto member = _kickoutList[0];
    // The reply acts on the menu and not on this page: it hides the management view, shows the
    // normal layers and selects a tab there. So it is the menu that is held weakly.
    platform::WeakRef<GuildMenuLogic> menu = Parent;
    UI::KZExtensions::PopCommonMenu(
        UI::TranslationManager::FormatById(Rules::kTransferConfirmText, ManageName(*member)),
        [menu, id = member->id()] {
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr)
                return;
            Guild::TransferGuild(*rest, id, [menu](const Message::CommonMsg& reply) {
                if (!reply.success() || !menu)
                    return;
                UI::Show(menu->HaveGuild_Manage, false);
                UI::Show(menu->HaveGuild_Layers, true);
                // Index 3 is the fourth tab, so at least four tabs must exist; with fewer, the tab
                // is left unchanged.
                if (menu->BtnTabs_HaveGuild.size() > 3)
                    menu->OnHaveGuildTabChanged(menu->BtnTabs_HaveGuild[3]);
            });
        });
}

// Acts on the first selected member. Whether that member is vice leader now decides the question
// shown, but the request carries just the id in both cases, so the direction is not sent.
void GuildMenuLayer::OnBtnViceClicked() {
    if (_kickoutList.Count() == 0 || !_kickoutList[0])
        return MenuParts::Float(Rules::kNoSelectionText);
    const auto member = _kickoutList[0];
    const auto guild = GuildReplies::Current();
    const bool vice = guild && ManageIsVice(*guild, member->id());
    const std::string text =
        vice ? UI::TranslationManager::GetTransResultById(Rules::kRemoveViceConfirmText)
             : UI::TranslationManager::FormatById(Rules::kAppointViceConfirmText,
                                                  ManageName(*member));
    // No completion is given: the buttons are refreshed by the vice leader subscription of
    // InitKickoutLayer once the guild's list changes.
    UI::KZExtensions::PopCommonMenu(text, [id = member->id()] {
        if (auto* rest = Net::OXRestClient::Instance())
            Guild::GiveVice(*rest, id, {});
    });
}

// ---- page 11: the applicants ----------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitRecruitmentLayer() {
    platform::WeakRef<GuildMenuLayer> self = this;
    co_await GetRecruitments();
    if (!self)
        co_return;
    const auto& applicants = Data::GameManager::GuildApplicants();
    // The tip follows the list: applicants arriving while the page is open replace it.
    GameObject* root = self->GetGameObject();
    platform::WeakRef<GameObject> tip = root->Find("tip");
    platform::WeakRef<GameObject> title = root->Find("title");
    // The callback reads the applicant list anew and takes only the two widgets, held weakly, so
    // it needs nothing from the page itself.
    self->_dis.Add(applicants.ObserveCountChanged(true).Subscribe([tip, title](int) {
        const auto& all = Data::GameManager::GuildApplicants();
        // Empty entries and the player's own id do not count as applicants. A list holding only
        // those, or nothing, shows the tip.
        const bool others = std::any_of(all.begin(), all.end(),
                                        [](const auto& a) { return a && a->id() != ManageSelf(); });
        UI::Show(tip.Get(), !others);
        UI::Show(title.Get(), others);
    }));
    auto* list = self->_wrapContentExtension;
    if (list == nullptr)
        co_return;
    // The list gets three callbacks: the first wires a row's buttons to this page, the second
    // fills a row from an entry, the third supplies the entries in display order.
    list->Init(
        [self](GameObject* row) {
            auto* cell = row->GetComponent<GuildMenuItem>();
            if (self && cell != nullptr)
                self->Wire(cell);
        },
        [](GameObject* row, const std::any& entry) {
            auto* cell = row->GetComponent<GuildMenuItem>();
            // The cast throws unless the entry holds exactly this shared pointer type. The third
            // callback fills the list with that type, so the two must be changed together.
            const auto applicant = std::any_cast<std::shared_ptr<Message::GuildMemberMsg>>(entry);
            if (cell != nullptr && applicant)
                cell->Init(applicant, 1, false);
        },
        [] {
            // Sorts a copy, so the shared applicant list keeps its order. The most active come
            // first and equal activity goes by the lower id: activity 50 with id 9, 80 with id 7
            // and 50 with id 3 come out as 7, 3, 9. The id makes the order the same on every
            // refresh.
            const auto& all = Data::GameManager::GuildApplicants();
            std::vector<std::shared_ptr<Message::GuildMemberMsg>> sorted;
            for (const auto& a : all)
                if (a)
                    sorted.push_back(a);
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                if (a->active() != b->active())
                    return a->active() > b->active();
                return a->id() < b->id();
            });
            return std::vector<std::any>(sorted.begin(), sorted.end());
        });
    // Comes after Init, so the callbacks are in place before the list starts to follow the
    // applicants.
    list->Observe(applicants);
}

void GuildMenuLayer::Item_BtnAgreeClickedEventHandler(GuildMenuItem* item) {
    if (item == nullptr || !item->GuildMemberMsgData)
        return;
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    // Content is the guild's member limit: with a limit of 30, 30 members refuse the click and 29
    // let it through. The count is cast because the limit is unsigned.
    if (static_cast<std::uint32_t>(guild->Members()->Count()) >= guild->Content()->Value())
        return MenuParts::Float(Rules::kGuildFullText);
    // The row is not removed here; the list follows the applicants and changes when they do.
    if (auto* rest = Net::OXRestClient::Instance())
        Guild::AcceptGuildApply(*rest, item->GuildMemberMsgData->id(), false, {});
}

// Unlike accepting, this asks neither for a current guild nor for a free place, since a refusal
// takes none.
void GuildMenuLayer::Item_BtnRefuseClickedEventHandler(GuildMenuItem* item) {
    if (item == nullptr || !item->GuildMemberMsgData)
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        Guild::DeclineGuildApply(*rest, item->GuildMemberMsgData->id(), false, {});
}

}  // namespace Orvex::Guild
