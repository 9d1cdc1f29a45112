/*
 * Runs the library menu: its tabs, the learning list, the costs of learning and upgrading, and the
 * registration of the open library. Init runs the set-up of each tab first, so their listeners are
 * attached to the menu's events, and then subscribes the user data and library level that feed
 * those events. A tap on a learning cell goes through the purchase gate to a request; the cell
 * leaves the list only when the skill turns up in the user data. Slot changes are made in the user
 * data first and sent when the menu closes.
 */
#include "features/hero/LibraryMenuLogic.h"

#include <algorithm>
#include <any>
#include <array>
#include <exception>
#include <string>

#include "Configs/Skill.pb.h"
#include "Configs/SkillUnlock.pb.h"
#include "data/hero/SkillTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/hero/AllotSkillBox.h"
#include "features/hero/CopyRefs.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillLearnBox.h"
#include "features/hero/HeroTownTargets.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/SkillData.h"
#include "state/model/UserData.h"
#include "state/records/BuildingData.h"
#include "state/records/RuneData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/MultiPageView.h"
#include "ui/widgets/UITab.h"
#include "features/hero/HeroRequests.h"

namespace Orvex::Hero {
namespace {

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;
using Data::RedPointCondition;
using Data::UserData;

// The library now open, held weakly so that a destroyed menu reads as null. Init sets it; unpopMe
// and OnDestroy clear it.
platform::WeakRef<LibraryMenuLogic>& OpenLibrary() {
    static platform::WeakRef<LibraryMenuLogic> open;
    return open;
}

bool RuneUnlocked(std::int64_t flags) {
    return SystemUnlockConfigTable::IsSystemUnlocked(flags, SystemUnlockType::Rune);
}

// Runs one tab's set-up; a failing one is logged and the next still runs.
template <class F>
void Guarded(const char* name, F step) {
    // Only exceptions derived from std::exception are caught here; others pass through to Init.
    try {
        step();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("library ") + name + ": " + e.what(),
                                  Flint::FlintLogType::UI);
    }
}

void PlayLearnSound() {
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(
            static_cast<Flint::AudioManager::SoundType>(LibraryMenuLogic::kLearnSound));
}

}  // namespace

// Runs the purchase check and calls `send` only when that hands back a request client; with null
// nothing is sent. The parameters are taken by value because the routine can outlive the call that
// started it.
platform::Routine PayThenSend(platform::WeakRef<UI::MenuBase> menu, std::uint32_t item,
                              std::int64_t cost, std::function<void(Net::OXRestClient&)> send) {
    platform::Task<Net::OXRestClient*> gate =
        UI::MenuBaseExtensions::Purchase(menu.Get(), item, cost);
    if (Net::OXRestClient* rest = co_await gate)
        send(*rest);
}

// Copies the colours and the references set up on the template. Members not named here start at
// their defaults, so a copy does not share the template's subscriptions, cells or selection. A new
// reference field needs its own line below, or copies will lack it.
LibraryMenuLogic::LibraryMenuLogic(const LibraryMenuLogic& other)
    : UI::TabFunctionMenu(other),
      RuneDescriptionParamColor(other.RuneDescriptionParamColor),
      ColorInsufficient(other.ColorInsufficient),
      ColorSufficient(other.ColorSufficient) {
    ORVEX_HERO_COPY_REF(Study);
    ORVEX_HERO_COPY_REF(Research);
    ORVEX_HERO_COPY_REF(SkillContainer);
    ORVEX_HERO_COPY_REF(SkillBoxPrefab);
    ORVEX_HERO_COPY_REF(RuneBoxPrefab);
    ORVEX_HERO_COPY_REF(CommonMenu);
    ORVEX_HERO_COPY_REF(CommonMenuCloseBtn);
    ORVEX_HERO_COPY_REF(BtnRuneDetail);
    ORVEX_HERO_COPY_REF(CurrentSkillBookPage);
    ORVEX_HERO_COPY_REF(btnResearch);
    ORVEX_HERO_COPY_REF(btnArrowLeft);
    ORVEX_HERO_COPY_REF(btnArrowRight);
    ORVEX_HERO_COPY_REF(btnSelect);
    ORVEX_HERO_COPY_REF(btnFinish);
    ORVEX_HERO_COPY_REF(Skill1);
    ORVEX_HERO_COPY_REF(Skill2);
    ORVEX_HERO_COPY_REF(Skill3);
    ORVEX_HERO_COPY_REF(ArtifactSkill);
    ORVEX_HERO_COPY_REF(ChooseSkillWindow);
    ORVEX_HERO_COPY_REF(RunePageView);
    ORVEX_HERO_COPY_REF(AllotRune);
    ORVEX_HERO_COPY_REF(AllotSkill);
    ORVEX_HERO_COPY_REF(allotSkillContainer);
    ORVEX_HERO_COPY_REF(researchRuneBoxes);
    ORVEX_HERO_COPY_REF(researchCostLabel);
    ORVEX_HERO_COPY_REF(artifactSkillBoxs);
    ORVEX_HERO_COPY_REF(itemHave);
    ORVEX_HERO_COPY_REF(noSkillItem);
}

// Null when no library is open.
LibraryMenuLogic* LibraryMenuLogic::Open() {
    return OpenLibrary().Get();
}

const platform::OperationTable* LibraryMenuLogic::Operations() const {
    // Built once, on the first call, from the base menu's table plus "Exchange", which lets a
    // caller reach the slot swap by name.
    static const platform::OperationTable table =
        platform::OperationTable(UI::TabFunctionMenu::Operations())
            .AddInvoker("Exchange", [](platform::Component& target, const std::any& argument) {
                // The argument has to be exactly an array of two strings; any_cast gives null for
                // another type and the call is dropped.
                const auto* names = std::any_cast<std::array<std::string, 2>>(&argument);
                if (names)
                    static_cast<LibraryMenuLogic&>(target).Exchange((*names)[0], (*names)[1]);
            });
    return &table;
}

// Joins the tabs to their buttons and pages. The tabs share one group id, and a tab with a page is
// set to switch that page; the describing tab gets none.
void LibraryMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    const auto link = [](const platform::WeakRef<UI::UITab>& tab, platform::GameObject* page) {
        if (!tab)
            return;
        tab->_groupId = TabGroup;
        if (auto* button = tab->GetGameObject()->GetComponent<platform::ui::UiButton>())
            tab->TabButton = button;
        if (page) {
            tab->ModifyObject = true;
            tab->SetAttachedObject(page);
        }
    };
    platform::GameObject* root = GetGameObject();
    link(TabDescribe, nullptr);
    link(TabFunction, root->Find("AllotPage"));
    link(TabFunction2, Part(Study));
    link(TabFunction3, Part(Research));
    // The template's page view points at the template: this copy pages its own cells.
    if (auto* view = Part(RunePageView))
        view->GridView = view->GetGameObject();
    // Kept in fields of their own so that the buttons of the slot and learning tabs can be reached
    // without going through the tab.
    if (TabFunction)
        TabSelect = TabFunction->GetGameObject()->GetComponent<platform::ui::UiButton>();
    if (TabFunction2)
        TabStudy = TabFunction2->GetGameObject()->GetComponent<platform::ui::UiButton>();
}

void LibraryMenuLogic::OnDestroy() {
    subscriptions.Dispose();
    timeCounter.Dispose();
    // A library opened later may have registered itself by now, so the entry is cleared only while
    // it still points at this one.
    if (OpenLibrary().Get() == this)
        OpenLibrary() = nullptr;
    UI::TabFunctionMenu::OnDestroy();
}

// Puts out one red point. A condition that is unknown, null or already off returns early, so the
// stored state is updated at most once for each time the point was lit.
void LibraryMenuLogic::SwitchOff(std::int32_t redPoint, bool persist) {
    UserData& user = UserData::Instance();
    const auto condition = static_cast<RedPointCondition>(redPoint);
    auto& points = user.RedPointSubjects();
    const auto flag = points.find(condition);
    if (flag == points.end() || !flag->second || !flag->second->Value())
        return;
    flag->second->SetValue(false);
    // Without `persist` the change stays in the local flag, as for the rune marks of the slots.
    if (persist)
        user.UpdateBClassRedpoint({condition});
}

// The order matters: listeners on the menu's own events come first, the user-data subscriptions
// that raise those events after them. Turned round, a value passed on during subscription would
// reach no cell.
platform::Routine LibraryMenuLogic::Init() {
    OpenLibrary() = this;
    // Each set-up is guarded by itself, so a failure in one tab leaves the others working.
    Guarded("allotment", [this] { InitAllotSkillFunction(); });
    Guarded("learning", [this] { InitSkillLearnAndUpgradeFunction(); });
    Guarded("runes", [this] { InitRuneResearchFunction(); });
    if (auto* have = Part(itemHave))
        have->SetActive(true);
    platform::WeakRef<LibraryMenuLogic> self = this;
    OnPageChange.Subscribe([self](std::int64_t pages) {
        if (self)
            if (auto* label = self->Part(self->CurrentSkillBookPage))
                label->SetText(std::to_string(pages));
    });
    // The rune tab opens only once the rune system is unlocked; the tab keeps its tint.
    platform::ui::UiButton* runeTab = TabFunction3 ? TabFunction3->TabButton.Get() : nullptr;
    // When the tab has no button of its own yet, a child named "Button" serves instead.
    if (!runeTab && TabFunction3)
        if (platform::GameObject* go = TabFunction3->GetGameObject()->Find("Button"))
            runeTab = go->GetComponent<platform::ui::UiButton>();
    if (TabFunction3)
        TabFunction3->ReleaseButton();  // the gate below decides the switch
    if (runeTab) {
        platform::WeakRef<platform::ui::UiButton> tabRef = runeTab;
        OnRuneSystemUnlock.Subscribe([tabRef](bool open) {
            if (!tabRef)
                return;
            // One tint goes to all the button's states, so hovering or pressing does not hide
            // whether runes are open.
            const platform::Color tint =
                open ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1};
            tabRef->SetDefaultColor(tint);
            tabRef->HoverColor = tint;
            tabRef->PressedColor = tint;
            tabRef->DisabledColor = tint;
            if (auto* sprite = tabRef->GetGameObject()->GetComponent<platform::ui::UiSprite>())
                sprite->SetColor(tint);
        });
        platform::ui::UiEventListener::Get(runeTab->GetGameObject())
            ->onClick.Replace([self](platform::GameObject*) {
                if (!self)
                    return;
                // The flags are read at the tap rather than remembered from set-up, so an unlock
                // while the menu is open takes effect at once. While locked, the tap shows the
                // unlock hint if there is one, and the tab stays shut.
                if (!RuneUnlocked(UserData::Instance().SystemUnlock()->Value())) {
                    const std::string hint = Config::FirstUnlockDescription(SystemUnlockType::Rune);
                    if (!hint.empty())
                        UI::KZExtensions::PopFloatingBar(hint);
                    return;
                }
                // A tab that is already open is not switched on again, which avoids running its
                // handlers a second time.
                if (self->TabFunction3 && !self->TabFunction3->Active())
                    self->TabFunction3->SetTabState(true);
            });
    }
    UserData& user = UserData::Instance();
    // This may be null; the level is then not followed, and Resort and the rune row count it as 0.
    library = SkillLearnBox::Library();
    if (library)
        library->Level()
            ->Subscribe([self](std::uint32_t level) {
                if (self)
                    self->OnLibraryLevelChange.Invoke(level);
            })
            .AddTo(subscriptions);
    user.Page()
        ->Subscribe([self](std::int64_t pages) {
            if (self)
                self->OnPageChange.Invoke(pages);
        })
        .AddTo(subscriptions);
    // Reports additions only. Skills already held need no event, as InstantiateSkillBoxes makes no
    // cells for them.
    user.Skills()
        ->ObserveAdd()
        .Subscribe(
            [self](const platform::rx::CollectionAddEvent<std::shared_ptr<Data::SkillData>>& e) {
                if (self)
                    self->OnSkillAdd.Invoke(e.Index, e.Value);
            })
        .AddTo(subscriptions);
    user.SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            if (self)
                self->OnRuneSystemUnlock.Invoke(RuneUnlocked(flags));
        })
        .AddTo(subscriptions);
    // InitSkillLearnAndUpgradeFunction adds a second handler to this tab, so opening it puts out
    // both Skill_New and Skill_Learn.
    if (TabFunction2)
        TabFunction2->OnValueChange.Subscribe([self](bool on) {
            if (on && self)
                self->SwitchOff(static_cast<std::int32_t>(RedPointCondition::Skill_New), true);
        });
    // The learning grid lays its cells out again once the first frames have sized them.
    platform::rx::Timer(0.1)
        .Subscribe([self](std::int64_t) {
            if (!self)
                return;
            if (auto* container = self->Part(self->SkillContainer))
                if (auto* grid = container->GetComponent<platform::ui::UiGrid>())
                    grid->Reposition();
        })
        .AddTo(subscriptions);
    // The base set-up comes last, when the handlers and pages it may touch are in place.
    co_await UI::TabFunctionMenu::Init();
}

// Closing is the moment the slot choices are sent; swaps and rune taps until then only change the
// user data. Without a request client the loss is logged and the menu closes all the same.
void LibraryMenuLogic::unpopMe(bool cached) {
    if (auto* rest = Net::OXRestClient::Instance())
        Hero::ConfirmSkillAllot(*rest);
    else
        Flint::FlintLog::LogError("library: no request client to send the skill slots",
                                  Flint::FlintLogType::UI);
    if (OpenLibrary().Get() == this)
        OpenLibrary() = nullptr;
    UI::TabFunctionMenu::unpopMe(cached);
}

// When the menu regains focus with no slot selected, the closed layout is drawn again a moment
// later.
void LibraryMenuLogic::OnMenuFocusChange(bool isCurrentFocus) {
    UI::TabFunctionMenu::OnMenuFocusChange(isCurrentFocus);
    if (!isCurrentFocus || selected != 0)
        return;
    platform::WeakRef<LibraryMenuLogic> self = this;
    platform::rx::Timer(0.01)
        .Subscribe([self](std::int64_t) {
            // Tested again because a slot may have been picked during the delay, and
            // SelectSkill(0) would close its row.
            if (self && self->selected == 0)
                self->SelectSkill(0);
        })
        .AddTo(subscriptions);
}

// Creates the learning cells, then hooks up what changes them: the library level, newly learned
// skills and the page count.
void LibraryMenuLogic::InitSkillLearnAndUpgradeFunction() {
    InstantiateSkillBoxes();
    platform::WeakRef<LibraryMenuLogic> self = this;
    if (auto* container = Part(SkillContainer))
        if (auto* grid = container->GetComponent<platform::ui::UiGrid>()) {
            grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
            // The grid asks this for the order of two cells. It answers false when the menu or
            // either cell is gone, which treats the two as equal.
            grid->OnCustomSort = [self](const platform::Transform* a,
                                        const platform::Transform* b) {
                auto* x = a->GetGameObject()->GetComponent<SkillLearnBox>();
                auto* y = b->GetGameObject()->GetComponent<SkillLearnBox>();
                return self && x && y && self->SkillSort(*x, *y);
            };
        }
    OnLibraryLevelChange.Subscribe([self](std::uint32_t) {
        if (!self)
            return;
        // The level can change what a cell shows and how cells rank, so the cells are updated
        // before the list is sorted.
        for (auto& [id, cell] : self->showedSkills)
            if (cell)
                cell->UpgradeDescription();
        self->Resort();
    });
    OnSkillAdd.Subscribe([self](int, const std::shared_ptr<Data::SkillData>& added) {
        if (!self || !added)
            return;
        // The learned skill's cell and its map entry go before Resort, which would otherwise still
        // rank it and count it as a skill left to learn.
        if (auto found = self->showedSkills.find(added->ID()); found != self->showedSkills.end()) {
            if (found->second)
                platform::GameObject::DestroyImmediate(found->second->GetGameObject());
            self->showedSkills.erase(found);
        }
        self->Resort();
        // The building page this library sits in may have an upgrade that depends on the learned
        // skill, so it is asked to redraw.
        if (UI::MenuBase* host = self->DescribeMenu.Get())
            HeroTownTargets::Current().RefreshBuildingPage(*host);
    });
    OnPageChange.Subscribe([self](std::int64_t pages) {
        if (!self)
            return;
        for (auto& [id, cell] : self->showedSkills)
            if (cell)
                cell->SetPage(pages);
    });
    if (TabFunction2)
        TabFunction2->OnValueChange.Subscribe([self](bool on) {
            if (on && self)
                self->SwitchOff(static_cast<std::int32_t>(RedPointCondition::Skill_Learn), true);
        });
}

// Makes one cell for each skill in the unlock table that the player does not hold, and files it in
// `showedSkills` by id. A missing table, template or container makes none and leaves
// `skillBoxInitialized` false, which turns Resort into a no-op.
void LibraryMenuLogic::InstantiateSkillBoxes() {
    const auto table = Config::SkillUnlockTable::Instance();
    SkillLearnBox* prefab = Part(SkillBoxPrefab);
    platform::GameObject* container = Part(SkillContainer);
    if (!table || !prefab || !container)
        return;
    const UserData& user = UserData::Instance();
    platform::WeakRef<LibraryMenuLogic> self = this;
    for (std::uint32_t id : table->GetAllSkills()) {
        if (user.GetSkill(id))
            continue;
        platform::GameObject* go =
            platform::GameObject::Instantiate(prefab->GetGameObject(), container);
        // Named by skill id, so the cell of skill 12 is found as "12".
        go->SetName(std::to_string(id));
        go->SetActive(true);
        auto* cell = go->GetComponent<SkillLearnBox>();
        cell->SetDescription(
            id,
            [self](std::uint32_t skill) {
                if (self)
                    self->LearnSkill(skill);
            },
            [self](std::uint32_t skill) {
                if (self)
                    self->UpgradeSkill(skill);
            });
        showedSkills[id] = cell;
    }
    skillBoxInitialized = true;
}

// Compares the ranks that Resort wrote last, so a rank has to be set before the grid lays out.
bool LibraryMenuLogic::SkillSort(const SkillLearnBox& x, const SkillLearnBox& y) const {
    return x.Order < y.Order;
}

// Ranks the skills, lays out the grid, and updates the guide button and the empty notice. Up to
// library level 2 the order is unheld first, then unlocked before locked by rising unlock value,
// then table order; above it, whether the unlock is met comes first.
void LibraryMenuLogic::Resort() {
    if (!skillBoxInitialized)
        return;
    const auto table = Config::SkillUnlockTable::Instance();
    const auto skills = Config::SkillTable::Instance();
    if (!table)
        return;
    const UserData& user = UserData::Instance();
    const std::uint32_t level = library ? library->Level()->Value() : 0;
    struct Key {
        std::uint32_t Id;
        std::array<std::int64_t, 4> Keys;
    };
    std::vector<Key> keys;
    for (std::uint32_t id : table->GetAllSkills()) {
        const auto& row = table->GetOneSkillUnlockConfigById(id);
        const bool met = UnlockMet(row.unlockid(), row.unlockvalue());
        const auto held = user.GetSkill(id);
        if (level > 2) {
            // A skill missing from the skill table keeps 0 levels here, so a held one counts as
            // fully upgraded.
            std::int64_t levels = 0;
            if (skills && skills->Contents().Find(id))
                levels = skills->GetSkillInfoById(id).properties_size();
            const bool full = !held || held->Level()->Value() >= levels;
            // The keys compare from left to right, and smaller goes first. An unheld skill whose
            // unlock is met, with order 5, gives {0,0,1,5} and stands before an unmet one with
            // order 1 at {1,0,1,1}.
            keys.push_back({id, {met ? 0 : 1, held ? 1 : 0, full ? 1 : 0, row.order()}});
        } else {
            // An unmet unlock ranks by its value: value 3 with order 1 gives {0,3,1,0} and falls
            // behind a met one with order 9 at {0,0,9,0}.
            keys.push_back({id,
                            {held ? 1 : 0, met ? 0 : static_cast<std::int64_t>(row.unlockvalue()),
                             row.order(), 0}});
        }
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.Keys < b.Keys; });
    bool any = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto found = showedSkills.find(keys[i].Id);
        if (found == showedSkills.end() || !found->second)
            continue;
        any = true;
        // Held skills use up positions too, so the ranks of the shown cells can have gaps; only
        // their order counts.
        found->second->Order = static_cast<int>(i);
    }
    if (auto* container = Part(SkillContainer))
        if (auto* grid = container->GetComponent<platform::ui::UiGrid>())
            grid->Reposition();
    // The guide button follows the top-ranked skill only. If that one has no cell, the previous
    // button stays.
    if (!keys.empty()) {
        auto first = showedSkills.find(keys.front().Id);
        if (first != showedSkills.end() && first->second)
            btnGuideStudy = first->second->Button.Get(first->second->GetGameObject());
    }
    // The notice appears when no ranked skill has a cell left.
    if (auto* none = Part(noSkillItem))
        none->SetActive(!any);
}

// Starts the purchase for a skill in the unlock table and sends the learning request once it goes
// through; other ids are ignored. The cell is not touched here, since OnSkillAdd removes it when
// the skill arrives.
void LibraryMenuLogic::LearnSkill(std::uint32_t id) {
    const auto table = Config::SkillUnlockTable::Instance();
    if (!table || !table->IsSkillId(id))
        return;
    const std::int64_t cost = table->GetOneSkillUnlockConfigById(id).unlockcost();
    platform::RoutineRunner::Main().StartCoroutine(PayThenSend(
        this, kPageItem, cost,
        [id](Net::OXRestClient& rest) { Hero::RequestLearnSkill(rest, id, PlayLearnSound); }));
}

// Upgrades a skill the player holds, along the same route of purchase, then request.
void LibraryMenuLogic::UpgradeSkill(std::uint32_t id) {
    const auto table = Config::SkillUnlockTable::Instance();
    const auto held = UserData::Instance().GetSkill(id);
    if (!table || !table->IsSkillId(id) || !held)
        return;
    const auto& costs = table->GetOneSkillUnlockConfigById(id).upgradecost();
    const std::uint32_t level = held->Level()->Value();
    // The cost list holds one entry per step, counted from level 1: level 1 pays entry 0, and with
    // four entries level 4 pays entry 3. Level 0 would index below the list, and level 5 has no
    // further step, so both end here.
    if (level == 0 || static_cast<int>(level) > costs.size())
        return;
    const std::int64_t cost = costs[static_cast<int>(level - 1)];
    // The routine runs on the main runner, and the request captures the id by value because it is
    // sent only after the purchase has answered.
    platform::RoutineRunner::Main().StartCoroutine(PayThenSend(
        this, kPageItem, cost,
        [id](Net::OXRestClient& rest) { Hero::RequestUpgradeSkill(rest, id, PlayLearnSound); }));
}

// True when no rune is being researched, which the user data expresses either as null or as a
// record with id 0.
bool LibraryMenuLogic::canResearch() const {
    const auto& running = UserData::Instance().ResearchingRune()->Value();
    return !running || running->ID() == 0;
}

}  // namespace Orvex::Hero
