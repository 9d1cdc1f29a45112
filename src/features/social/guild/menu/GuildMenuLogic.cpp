/*
 * Switches the guild menu between its no-guild and guild roots and fills both. OnAwake collects
 * the parts from the object tree, then Init attaches the tab handlers and subscribes to the
 * player's guild id and to the current guild record. Id 0 leads to ShowNoGuild, while another id
 * goes through GetGuildInfo before the guild root appears. BindHeader ties the header to one
 * record and is run again when that record is replaced. Pages are addressed by the number in their
 * tab's object name, with pages 3 and 4 sharing the last guild tab for owner and member.
 */
#include "features/social/guild/menu/GuildMenuLogic.h"

#include <charconv>
#include <map>
#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/social/SociatyTable.h"
#include "features/activities/ActivityWidgets.h"
#include "features/social/guild/menu/GuildMenuLayer.h"
#include "features/social/guild/menu/GuildMenuPromote.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "features/social/guild/screens/AssignGuildMission.h"
#include "features/progression/hub/BuildingType.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Guild {
namespace {

using Data::UserData;
using platform::GameObject;
using platform::ui::UiToggle;

// The tab's number is its object name, so "2" gives 2. A name that does not start with a number
// leaves index at -1, which At then turns into a null page.
int TabIndex(const UiToggle* toggle) {
    const std::string& name = toggle->GetGameObject()->Name();
    int index = -1;
    std::from_chars(name.data(), name.data() + name.size(), index);
    return index;
}

void StyleTab(UiToggle* toggle, UI::UIStyleType style) {
    if (auto* helper = UI::PartAt<UI::UIStyleHelper>(toggle->GetGameObject(), "Label"))
        helper->SetStyle(style);
}

// Bounds-checked access: a negative index, one past the end or an empty list gives null, so
// callers can pass TabIndex results straight in.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)]
               : nullptr;
}

GameObject* PageObject(const std::vector<GuildMenuLayer*>& pages, int index) {
    GuildMenuLayer* page = At(pages, index);
    return page != nullptr ? page->GetGameObject() : nullptr;
}

// Without a loaded guild record the answer is false, so until then the player is treated as an
// ordinary member.
bool IsOwner() {
    const auto guild = GuildReplies::Current();
    return guild && guild->Owner()->Value() == UserData::Instance().ID()->Value();
}

void SetBar(platform::ui::UiProgressBar* bar, double value, double target) {
    if (bar == nullptr)
        return;
    // A zero target would divide by zero, so it gives an empty bar instead. With value 30 and
    // target 120 the bar stands at 0.25 and its label reads "30/120"; the casts drop fractions
    // from the label only.
    bar->SetValue(target > 0 ? static_cast<float>(value / target) : 0.0f);
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(bar->GetGameObject(), "Label"))
        label->SetText(std::to_string(static_cast<std::int64_t>(value)) + "/" +
                       std::to_string(static_cast<std::int64_t>(target)));
}

// The emblem of a guild; a name the emblem atlas lacks leaves it empty (logged).
void SetEmblem(platform::ui::UiSprite* icon, const std::string& avatar) {
    if (icon == nullptr)
        return;
    platform::ui::UiAtlas* atlas = icon->Atlas();
    // An empty avatar skips the lookup and is set as it is, without a warning. With no atlas the
    // name cannot be checked and is set too.
    if (atlas != nullptr && !avatar.empty() && atlas->GetSprite(avatar) == nullptr) {
        Flint::FlintLog::LogWarning("GuildMenu: unknown guild emblem " +
                                    UI::NewUIText::EscapeMarkup(avatar));
        icon->SetSpriteName("");
        return;
    }
    icon->SetSpriteName(avatar);
}

}  // namespace

// ---- creation and opening --------------------------------------------------------------------------

void GuildMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    // The order matters: index 0 is the no-guild root and index 1 the guild root wherever
    // GuildLayers is read.
    GuildLayers = {root->Find("NoneGuild"), root->Find("HaveGuild")};
    BtnTabs_NoneGuild.clear();
    BtnTabs_HaveGuild.clear();
    Layers_NoneGuild.clear();
    Layers_HaveGuild.clear();
    // Parts that are not found are skipped, not stored as null. List positions match the numbers
    // in the object names only as long as the children 0, 1, 2 are all there.
    for (int i = 0; i < 3; ++i) {
        if (auto* t = UI::PartAt<UiToggle>(root, "NoneGuild/Tabs/" + std::to_string(i)))
            BtnTabs_NoneGuild.push_back(t);
        if (auto* p = UI::PartAt<GuildMenuLayer>(root, "NoneGuild/Layers/" + std::to_string(i)))
            Layers_NoneGuild.push_back(p);
    }
    // Four tabs but five pages: page 4 has no tab of its own and is the ordinary member's
    // counterpart of page 3.
    for (int i = 0; i < 5; ++i) {
        if (i < 4)
            if (auto* t = UI::PartAt<UiToggle>(root, "HaveGuild/Tabs/" + std::to_string(i)))
                BtnTabs_HaveGuild.push_back(t);
        if (auto* p = UI::PartAt<GuildMenuLayer>(root, "HaveGuild/Layers/" + std::to_string(i)))
            Layers_HaveGuild.push_back(p);
    }
    HaveGuild_Layers = root->Find("HaveGuild/Layers");
    HaveGuild_Manage = root->Find("HaveGuild/Manage");
    PromoteLayer = root->Find("HaveGuild/PromoteLayer");
    if (auto* promote = UI::PartAt<GuildMenuPromote>(root, "HaveGuild/PromoteLayer")) {
        platform::WeakRef<GuildMenuLogic> self = this;
        // Undoes what the btnPromote action did: it hides the promotion page and brings back the
        // page noted in _currentHaveGuildIndex.
        promote->OnLayerClosed = [self] {
            if (!self)
                return;
            UI::Show(self->PromoteLayer, false);
            UI::Show(PageObject(self->Layers_HaveGuild, self->_currentHaveGuildIndex), true);
        };
    }
    Info = root->Find("HaveGuild/Info");
    ProgressBar = UI::PartAt<platform::ui::UiProgressBar>(root, "HaveGuild/Info/ProgressBar");
    GuildContent = UI::PartAt<platform::ui::UiLabel>(root, "HaveGuild/Info/content");
    PromoteBg = {root->Find("HaveGuild/Info/PromoteBg0"), root->Find("HaveGuild/Info/PromoteBg1")};
    PromoteTip = root->Find("HaveGuild/Info/PromoteTip");
    Mission =
        UI::PartAt<AssignGuildMission>(root, std::string("HaveGuild/") + AssignGuildMission::kName);
    // The object name, not the field name, decides what a click does: BtnGuildBoss is the object
    // "btnRefresh", and OnBtnClick looks it up under that name.
    BtnGuildBoss = root->Find("Buttons/btnRefresh");
    BtnGuildShop = root->Find("Buttons/btnShop");
    BtnLeaveGuild = root->Find("Buttons/btnLeave");
    BtnGuildPromote = root->Find("HaveGuild/Info/btnPromote");

    // Pages start hidden and are shown by the tab handlers. IsHaveGuild and Parent are set here,
    // before a tab handler calls Init on a page.
    for (GuildMenuLayer* page : Layers_NoneGuild) {
        page->GetGameObject()->SetActive(false);
        page->IsHaveGuild = false;
        page->Parent = this;
    }
    for (GuildMenuLayer* page : Layers_HaveGuild) {
        page->GetGameObject()->SetActive(false);
        page->IsHaveGuild = true;
        page->Parent = this;
    }
    _haveGuild_Manage_Manage = UI::PartAt<GuildMenuLayer>(HaveGuild_Manage, "manageLayer");
    _haveGuild_Manage_ApplyFor = UI::PartAt<GuildMenuLayer>(HaveGuild_Manage, "applyForLayer");
    // The two management pages are not in Layers_HaveGuild, so they get the same setup separately.
    // Either may be missing.
    for (GuildMenuLayer* page : {_haveGuild_Manage_Manage, _haveGuild_Manage_ApplyFor}) {
        if (page == nullptr)
            continue;
        page->IsHaveGuild = true;
        page->Parent = this;
    }
    UI::Show(HaveGuild_Layers, true);
    UI::Show(HaveGuild_Manage, false);
    GuildMenuLayer::Clear();
}

platform::Routine GuildMenuLogic::Init() {
    if (Mission != nullptr)
        Mission->Init();
    // The tab handlers go in before the subscriptions below, because those callbacks turn tabs on
    // and the page is opened by the tab's change handler.
    AddClickEvent();
    platform::WeakRef<GuildMenuLogic> self = this;
    // Fires when the whole record is replaced; changes inside one record reach the header through
    // the bindings made in BindHeader.
    _lifetime.Add(Data::GameManager::CurrentGuildInfo().Subscribe(
        [self](const std::shared_ptr<Data::GuildInfo>&) {
            if (self)
                self->BindHeader();
        }));
    // Two levels of subscription: the outer one follows the player's guild data record, the inner
    // one the id within it. The outer lives in _lifetime, the inner in guildDataDis, which holds
    // one at a time.
    _lifetime.Add(UserData::Instance().GuildData()->Subscribe(
        [self](const std::shared_ptr<Data::GuildData>& record) {
            if (!self)
                return;
            // Drops the subscription to the previous record's id first, so that an old record can
            // no longer switch the roots, even when the new record is null.
            self->guildDataDis.SetDisposable({});
            if (!record)
                return self->ShowNoGuild();
            self->guildDataDis.SetDisposable(record->ID()->Subscribe([self](std::uint32_t id) {
                if (!self)
                    return;
                if (id == 0)
                    return self->ShowNoGuild();
                // The no-guild root goes at once, but the guild root waits for the fetch, so
                // neither may be visible in between.
                UI::Show(At(self->GuildLayers, 0), false);
                // The fetch result is ignored: the guild root is shown after a failed fetch as
                // well. SetRefresh is static and needs no menu, so it runs before the check that
                // the menu still exists.
                auto shown = [self](bool) {
                    GuildMenuLayer::SetRefresh(GuildMenuLayer::InfoLayer, true);
                    if (!self)
                        return;
                    UI::Show(At(self->GuildLayers, 1), true);
                    if (UiToggle* first = At(self->BtnTabs_HaveGuild, 0))
                        first->SetValue(true);
                };
                // Started on the base manager if there is one, so the routine can finish after
                // this menu is gone; that is why the callback holds the menu weakly. Only one
                // branch runs, so the callback is moved once.
                if (UI::UIManager* base = UI::UIManager::BaseInstance())
                    base->StartCoroutine(GetGuildInfo(std::move(shown)));
                else
                    self->StartCoroutine(GetGuildInfo(std::move(shown)));
            }));
        }));
    co_await UI::MenuBase::Init();
}

void GuildMenuLogic::ShowNoGuild() {
    UI::Show(At(GuildLayers, 0), true);
    UI::Show(At(GuildLayers, 1), false);
    if (UiToggle* first = At(BtnTabs_NoneGuild, 0))
        first->SetValue(true);
}

void GuildMenuLogic::onStart() {
    UI::MenuBase::onStart();
    ShowTabChoice();
}

// A tab turned on while its root was not yet active changed nothing: its page shows now.
void GuildMenuLogic::ShowTabChoice() {
    // Three conditions must hold: the tab is on, its page has not been opened yet, and its root is
    // active. The comparison with the current tab keeps a page that is already open from being
    // initialised a second time.
    for (UiToggle* tab : BtnTabs_NoneGuild)
        if (tab->Value() && tab != _currentTog_NoneGuild && At(GuildLayers, 0) != nullptr &&
            GuildLayers[0]->ActiveSelf())
            OnNoneGuildTabChanged(tab);
    for (UiToggle* tab : BtnTabs_HaveGuild)
        if (tab->Value() && tab != _currentTog_HaveGuild && At(GuildLayers, 1) != nullptr &&
            GuildLayers[1]->ActiveSelf())
            OnHaveGuildTabChanged(tab);
}

void GuildMenuLogic::AddClickEvent() {
    platform::WeakRef<GuildMenuLogic> self = this;
    for (UiToggle* tab : BtnTabs_NoneGuild) {
        platform::WeakRef<UiToggle> toggle = tab;
        // A tab that is turned off also reports a change, so those calls are dropped. The handler
        // then asks the group for its active tab instead of trusting the sender, and does nothing
        // if that tab's page is already open.
        tab->OnChange.Add([self, toggle] {
            if (!self || !toggle || !toggle->Value())
                return;
            UiToggle* active = UiToggle::GetActiveToggle(kNoneGuildGroup);
            if (active != nullptr && active != self->_currentTog_NoneGuild)
                self->OnNoneGuildTabChanged(active);
        });
    }
    for (UiToggle* tab : BtnTabs_HaveGuild) {
        platform::WeakRef<UiToggle> toggle = tab;
        tab->OnChange.Add([self, toggle] {
            if (!self || !toggle || !toggle->Value())
                return;
            UiToggle* active = UiToggle::GetActiveToggle(kHaveGuildGroup);
            if (active != nullptr && active != self->_currentTog_HaveGuild)
                self->OnHaveGuildTabChanged(active);
        });
    }
}

void GuildMenuLogic::SetStartTab(int index) {
    bool chosen = false;
    // StartsActive covers a menu whose tabs have not been switched yet; chosen records whether
    // some tab is already on, in which case the flag alone would not be enough.
    for (std::size_t i = 0; i < BtnTabs_HaveGuild.size(); ++i) {
        BtnTabs_HaveGuild[i]->StartsActive = static_cast<int>(i) == index;
        chosen = chosen || BtnTabs_HaveGuild[i]->Value();
    }
    // A tab already marked by the membership switch is replaced by the start tab.
    if (!chosen)
        return;
    // The other tabs are turned off before the start tab is turned on, so the change handler finds
    // the start tab when it asks the group for the active one. For index 1, tabs 0, 2 and 3 go off
    // and then 1 goes on.
    for (std::size_t i = 0; i < BtnTabs_HaveGuild.size(); ++i)
        if (static_cast<int>(i) != index)
            BtnTabs_HaveGuild[i]->Set(false, false);
    if (UiToggle* tab = At(BtnTabs_HaveGuild, index))
        tab->SetValue(true);
}

// ---- header ----------------------------------------------------------------------------------------

void GuildMenuLogic::BindHeader() {
    // Removes the bindings to the previous record before new ones are added; otherwise two guilds
    // would write to the same labels. Cleared, not disposed, because the container is filled again
    // below. Without a current record the header keeps its last texts, unbound.
    _dis.Clear();
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    const auto label = [this](const char* child) {
        platform::WeakRef<platform::ui::UiLabel> l = UI::PartAt<platform::ui::UiLabel>(Info, child);
        return l;
    };
    // Binds one label to one property through a formatter. The label is held weakly and checked on
    // each change, so a missing or destroyed label is simply skipped.
    const auto text = [this](platform::WeakRef<platform::ui::UiLabel> l, auto property,
                             auto format) {
        _dis.Add(property->Subscribe([l, format](const auto& v) {
            if (l)
                l->SetText(format(v));
        }));
    };
    text(label("id"), guild->ID(), [](std::uint32_t v) { return "ID:" + std::to_string(v); });
    // Name and notice are free text, so markup in them is escaped and shown literally instead of
    // being interpreted by the label.
    text(label("name"), guild->Name(),
         [](const std::string& v) { return UI::NewUIText::EscapeMarkup(v); });
    text(label("lv"), guild->Level(), [](std::uint32_t v) { return "Lv" + std::to_string(v); });
    text(label("desc"), guild->Notice(),
         [](const std::string& v) { return UI::NewUIText::EscapeMarkup(v); });
    platform::WeakRef<platform::ui::UiSprite> icon =
        UI::PartAt<platform::ui::UiSprite>(Info, "icon");
    _dis.Add(guild->Avatar()->Subscribe([icon](const std::string& avatar) {
        if (icon)
            SetEmblem(icon.Get(), avatar);
    }));

    // The record is held weakly because this lambda is stored in subscriptions to the record's own
    // properties; a shared pointer would let the record keep itself alive until _dis is cleared.
    std::weak_ptr<Data::GuildInfo> weak = guild;
    platform::WeakRef<platform::ui::UiLabel> content = GuildContent;
    const auto showContent = [weak, content] {
        const auto g = weak.lock();
        if (g && content)
            content->SetText(std::to_string(g->Members()->Count()) + "/" +
                             std::to_string(g->Content()->Value()));
    };
    // The text has two sources, the member count and the capacity, so both trigger the same
    // redraw. With 23 members and a capacity of 30 it reads "23/30".
    _dis.Add(guild->Members()->ObserveCountChanged(true).Subscribe(
        [showContent](int) { showContent(); }));
    _dis.Add(guild->Content()->Subscribe([showContent](std::uint32_t) { showContent(); }));

    platform::WeakRef<platform::ui::UiProgressBar> bar = ProgressBar;
    _dis.Add(guild->Active()->Subscribe([bar](std::uint32_t active) {
        const auto table = Config::SociatyTable::Instance();
        if (!bar || !table)
            return;
        // An exception from the table rules is caught here so that it does not escape into the
        // code that changed the activity. The bar then falls back to empty with the label "0/0".
        try {
            const auto shown = GuildMenuRules::ActivityBar(*table, active);
            SetBar(bar.Get(), shown.Value, shown.Target);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GuildMenu: activity bar: ") + e.what());
            SetBar(bar.Get(), 0, 0);
        }
    }));

    platform::WeakRef<GuildMenuLogic> self = this;
    _dis.Add(guild->Owner()->Subscribe([self](std::uint32_t owner) {
        if (!self)
            return;
        // Page 3 is the owner's management page and page 4 the member's. If the owner changes
        // while the wrong one is on screen, it is swapped in place; otherwise
        // OnHaveGuildTabChanged picks the right one when the tab is next opened.
        GameObject* ownerPage = PageObject(self->Layers_HaveGuild, 3);
        GameObject* memberPage = PageObject(self->Layers_HaveGuild, 4);
        if (owner == UserData::Instance().ID()->Value()) {
            if (self->BtnLeaveGuild != nullptr)
                Flint::FlintExtensions::BeGray(self->BtnLeaveGuild, false);
            // A page at position 4 implies that position 3 exists, so the direct index below is in
            // range. _currentHaveGuildIndex must follow the swap, since the promotion page uses it
            // to restore the page underneath.
            if (memberPage != nullptr && memberPage->ActiveInHierarchy()) {
                memberPage->SetActive(false);
                self->Layers_HaveGuild[3]->Init(GuildMenuLayer::ManagementLayer);
                UI::Show(ownerPage, true);
                self->_currentHaveGuildIndex = 3;
            }
            return;
        }
        if (self->BtnLeaveGuild != nullptr)
            Flint::FlintExtensions::BeColours(self->BtnLeaveGuild);
        if (ownerPage != nullptr && ownerPage->ActiveInHierarchy()) {
            ownerPage->SetActive(false);
            self->Layers_HaveGuild[4]->Init(GuildMenuLayer::MemberManagementLayer);
            UI::Show(memberPage, true);
            self->_currentHaveGuildIndex = 4;
        }
    }));

    // Promotion swaps two sets: before it the button, the tip and background 0 are shown, after it
    // background 1 alone. The boss button stays visible in both states and only changes between
    // grey and coloured.
    _dis.Add(guild->IsPromoted()->Subscribe([self](bool promoted) {
        if (!self)
            return;
        UI::Show(self->BtnGuildPromote, !promoted);
        UI::Show(self->PromoteTip, !promoted);
        UI::Show(At(self->PromoteBg, 0), !promoted);
        UI::Show(At(self->PromoteBg, 1), promoted);
        if (GameObject* boss = self->BtnGuildBoss) {
            if (promoted) {
                UI::ColourBigButton(boss);
            } else {
                UI::GreyButton(boss);
            }
        }
    }));
}

// ---- tabs ------------------------------------------------------------------------------------------

void GuildMenuLogic::OnNoneGuildTabChanged(UiToggle* current) {
    if (current == nullptr)
        return;
    // The previous page is found through _currentTog_NoneGuild, so it must be hidden before that
    // field is overwritten below.
    if (_currentTog_NoneGuild != nullptr) {
        StyleTab(_currentTog_NoneGuild, UI::UIStyleType::TabUnselected);
        UI::Show(PageObject(Layers_NoneGuild, TabIndex(_currentTog_NoneGuild)), false);
    }
    _currentTog_NoneGuild = current;
    const int i = TabIndex(current);
    StyleTab(current, UI::UIStyleType::TabSelected);
    if (GuildMenuLayer* page = At(Layers_NoneGuild, i)) {
        // The page is initialised while still hidden and shown afterwards.
        page->Init(i);
        page->GetGameObject()->SetActive(true);
    }
    // These three buttons lie outside both roots, so hiding the guild root does not remove them;
    // they are hidden here and shown again by the guild tabs.
    UI::Show(BtnGuildBoss, false);
    UI::Show(BtnGuildShop, false);
    UI::Show(BtnLeaveGuild, false);
}

void GuildMenuLogic::OnHaveGuildTabChanged(UiToggle* current) {
    if (current == nullptr)
        return;
    if (_currentTog_HaveGuild != nullptr) {
        StyleTab(_currentTog_HaveGuild, UI::UIStyleType::TabUnselected);
        const int previous = TabIndex(_currentTog_HaveGuild);
        UI::Show(PageObject(Layers_HaveGuild, previous), false);
        // Tab 3 may have shown page 3 or page 4, and the owner can have changed since, so both are
        // hidden without asking which it was.
        if (previous == 3)
            UI::Show(PageObject(Layers_HaveGuild, 4), false);
    }
    // A tab tapped from the member list or the applicants leaves them for the tab's page: the
    // management view would otherwise stay over an empty page view.
    if (HaveGuild_Manage != nullptr && HaveGuild_Manage->ActiveSelf()) {
        UI::Show(HaveGuild_Manage, false);
        UI::Show(HaveGuild_Layers, true);
    }
    _currentTog_HaveGuild = current;
    const int i = TabIndex(current);
    const bool owner = IsOwner();
    // Keeps the page number, not the tab number. For tab 3 an owner gets 3 and a member 4; tabs 0
    // to 2 keep their own number.
    _currentHaveGuildIndex = i == 3 && !owner ? 4 : i;
    StyleTab(current, UI::UIStyleType::TabSelected);
    // Tab 1, the missions, is drawn by the Mission part instead of a page from Layers_HaveGuild,
    // and takes the header's place as well.
    if (i == 1) {
        if (Mission != nullptr)
            Mission->GetGameObject()->SetActive(true);
        UI::Show(BtnGuildBoss, false);
        UI::Show(BtnGuildShop, false);
        UI::Show(Info, false);
    } else {
        // Mission is not in Layers_HaveGuild, so hiding the previous page above does not touch it;
        // leaving the missions tab relies on this line.
        if (Mission != nullptr)
            Mission->GetGameObject()->SetActive(false);
        UI::Show(BtnGuildBoss, true);
        UI::Show(BtnGuildShop, true);
        UI::Show(Info, true);
        const int page = i == 3 ? (owner ? 3 : 4) : i;
        if (GuildMenuLayer* layer = At(Layers_HaveGuild, page)) {
            layer->Init(page);
            layer->GetGameObject()->SetActive(true);
        }
    }
    UI::Show(BtnLeaveGuild, true);
}

// ---- buttons ---------------------------------------------------------------------------------------

void GuildMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    using Action = void (*)(GuildMenuLogic&);
    // Built once and shared by all instances, which is why the actions capture nothing and get the
    // menu as an argument. The keys are object names, so renaming a button in the layout
    // disconnects it and its click is merely logged.
    static const std::map<std::string, Action> actions = {
        {"btnBack",
         [](GuildMenuLogic& m) {
             // Back works in two steps: with the management view open it only returns to the
             // pages, and the next click closes the menu.
             if (m.HaveGuild_Manage != nullptr && m.HaveGuild_Manage->ActiveSelf()) {
                 UI::Show(m.HaveGuild_Manage, false);
                 UI::Show(m.HaveGuild_Layers, true);
                 return;
             }
             m.unpopMe();
         }},
        {"btnMemberManage",
         [](GuildMenuLogic& m) {
             // The member list and the applicants share one container, so each action shows its
             // own page and hides the other. The container is activated first, and here the page
             // is initialised after it is shown, unlike the tab pages.
             UI::Show(m.HaveGuild_Layers, false);
             UI::Show(m.HaveGuild_Manage, true);
             if (m._haveGuild_Manage_Manage != nullptr) {
                 m._haveGuild_Manage_Manage->GetGameObject()->SetActive(true);
                 m._haveGuild_Manage_Manage->Init(GuildMenuLayer::KickoutLayer);
             }
             if (m._haveGuild_Manage_ApplyFor != nullptr)
                 m._haveGuild_Manage_ApplyFor->GetGameObject()->SetActive(false);
         }},
        {"btnApplyFor",
         [](GuildMenuLogic& m) {
             UI::Show(m.HaveGuild_Layers, false);
             UI::Show(m.HaveGuild_Manage, true);
             if (m._haveGuild_Manage_Manage != nullptr)
                 m._haveGuild_Manage_Manage->GetGameObject()->SetActive(false);
             if (m._haveGuild_Manage_ApplyFor != nullptr) {
                 m._haveGuild_Manage_ApplyFor->GetGameObject()->SetActive(true);
                 m._haveGuild_Manage_ApplyFor->Init(GuildMenuLayer::RecruitmentLayer);
             }
         }},
        {"btnRefresh",
         [](GuildMenuLogic& m) {
             // Started on the base manager because this menu is dismissed right after, and the
             // routine should not depend on it.
             if (UI::UIManager* base = UI::UIManager::BaseInstance())
                 base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("PlayMethod2", {}, true));
             m.unpopMe();
         }},
        {"btnShop",
         [](GuildMenuLogic& m) {
             // Also run by the base manager: GotoShop goes back to the main menu and then waits
             // over several frames, and it uses no member of this menu.
             if (UI::UIManager* base = UI::UIManager::BaseInstance())
                 base->StartCoroutine(m.GotoShop());
         }},
        {"btnLeave",
         [](GuildMenuLogic&) {
             // The request goes out only from the popup's callback, which captures nothing and so
             // does not need this menu to be open. The roots are not switched here; that follows
             // from the guild id subscription in Init.
             UI::KZExtensions::PopCommonMenu(
                 UI::TranslationManager::GetTransResultById(kLeaveConfirmText), [] {
                     if (auto* rest = Net::OXRestClient::Instance())
                         Guild::LeaveGuild(*rest, {});
                 });
         }},
        {"btnPromote",
         [](GuildMenuLogic& m) {
             // _currentHaveGuildIndex is left unchanged, so that OnLayerClosed can show the same
             // page again.
             UI::Show(PageObject(m.Layers_HaveGuild, m._currentHaveGuildIndex), false);
             UI::Show(m.PromoteLayer, true);
         }},
    };
    if (const auto it = actions.find(btn->Name()); it != actions.end())
        return it->second(*this);
    Flint::FlintLog::Log(btn->Name() + " Clicked..");
}

platform::Routine GuildMenuLogic::GotoShop() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        co_return;
    // If the market menu is already open, switching its tab is enough. Otherwise the route leads
    // back to the main menu and through a click on the building in town.
    if (auto* market = main->getMenu<BlackMarket::BlackMarketMenuLogic>()) {
        market->TabToGuildShop();
        co_return;
    }
    main->OnBackToMainMenuRoot();
    Hub::MainMenuLogic* hub = Hub::MainMenuLogic::Instance();
    Hub::MainScene* town = hub != nullptr ? hub->GetMainScene() : nullptr;
    if (town == nullptr) {
        Flint::FlintLog::LogWarning("GuildMenu: no town for the guild shop");
        co_return;
    }
    town->StartCoroutine(town->OnBuildingClick(
        town->GetBuilding(static_cast<std::uint32_t>(Hub::BuildingType::BlackMarket))));
    // The building click opens the market over time, so its menu is looked for once per frame. The
    // wait ends when the menu appears or the group manager is gone.
    while (UI::MainMenuUIGroupManager::Instance() != nullptr) {
        co_await platform::NextFrame{};
        // Fetched again after the wait, because the manager may have disappeared during that
        // frame.
        auto* group = UI::MainMenuUIGroupManager::Instance();
        if (auto* market =
                group != nullptr ? group->getMenu<BlackMarket::BlackMarketMenuLogic>() : nullptr) {
            market->TabToGuildShop();
            co_return;
        }
    }
}

// ---- shared services -------------------------------------------------------------------------------

platform::Routine GuildMenuLogic::GetGuildInfo(std::function<void(bool)> callback) {
    // The flag is shared with the callback because the answer may arrive after this routine has
    // been dropped; a local variable would then no longer exist.
    auto done = std::make_shared<bool>(false);
    // Read before the fetch starts, so that a logout at any point during it is noticed. If the
    // number was 4 and is now 5, the loop ends with done still false.
    const std::uint64_t generation = GuildInfoFetch::Generation();
    // If the answer comes during this call, done is already set at the loop below and no frame is
    // waited.
    GuildInfoFetch::Fetch([done, callback = std::move(callback)](bool ok) {
        *done = true;
        if (callback)
            callback(ok);
    });
    // A logout drops the fetch and its waiting callers: the routine ends then too.
    while (!*done && generation == GuildInfoFetch::Generation())
        co_await platform::NextFrame{};
}

void GuildMenuLogic::SetMemberActive(std::uint32_t userid, std::uint32_t totalActive) {
    const auto own = UserData::Instance().GuildData()->Value();
    const auto guild = GuildReplies::Current();
    // The loaded record must be the player's own guild; if the ids differ or either record is
    // missing, nothing is changed.
    if (!own || !guild || own->ID()->Value() != guild->ID()->Value())
        return;
    auto& cache = guild->LocalMemberMsgCache();
    // Overwrites the stored total, it does not add: 100 followed by a call with 120 leaves 120. A
    // member without a cached message is ignored and no entry is created.
    if (const auto it = cache.find(userid); it != cache.end() && it->second)
        it->second->set_active(totalActive);
}

void GuildMenuLogic::OnDestroy() {
    // The subscriptions hang on records that do not belong to this menu, so they are released
    // explicitly. _dis is disposed here, not cleared as in BindHeader, because nothing is bound
    // again afterwards.
    guildDataDis.SetDisposable({});
    _dis.Dispose();
    _lifetime.Dispose();
}

}  // namespace Orvex::Guild
