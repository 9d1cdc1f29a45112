/*
 * Keeps one guide as the current one and steers the overlay that points the player to it. A
 * trigger or a resume pass hands a table row to SetCurrentGuide, which runs continueGuide; that
 * compares the open menu with the guide's target route and shows the guide, points at a button on
 * the way, points at the back button or puts the guide aside. Ids from FirstSceneGuideId up load a
 * scene instead. Progress is kept in the player's data as unfinished and finished ids, from which
 * CheckUnfinishedGuide can pick a current guide again. GuideEnabled stops triggering and showing,
 * but not the recording of finished guides.
 */
#include "features/progression/guide/GuideManager2.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "Configs/GuideEntryConfig.pb.h"
#include "Configs/MenuRoute.pb.h"
#include "app/AppManager.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "net/OXRestClient.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/NextFrame.h"
#include "platform/io/SafeName.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuideData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "features/progression/guide/GuideRequests.h"

namespace Orvex::Guide {
namespace {

using Config::OneGuideEntry;
using Config::OneMenu;
using Data::UserData;
using Flint::FlintLog;
using Flint::FlintLogType;

// Goes through unsigned char because std::tolower is undefined for negative values, which bytes of
// non-ASCII text would give where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Before the set exists no id counts as unfinished.
bool IsUnfinished(std::uint32_t id) {
    const auto& unfinished = UserData::Instance()._cachedUnFinishedGuides();
    return unfinished && unfinished->contains(id);
}

// With inHierarchy false the object's own switch decides, even if a parent is inactive; with true
// the parents must be active as well.
bool Active(const platform::GameObject* object, bool inHierarchy) {
    return object != nullptr && (inHierarchy ? object->ActiveInHierarchy() : object->ActiveSelf());
}

// Records an id unfinished on the device and the server unless it is unfinished already.
void AddUnfinished(std::uint32_t id) {
    if (IsUnfinished(id))
        return;
    UserData::Instance().AddGuide(id);
    if (auto* rest = Net::OXRestClient::Instance())
        Guide::AddUnfinishedGuide(*rest, id);
}

std::string PriorityText(const OneGuideEntry& entry) {
    return std::to_string(entry.id()) + ".priority=" + std::to_string(entry.priority());
}

}  // namespace

const std::vector<std::uint32_t> GuideManager2::NOT_SKIP_ID{
    40100, 10005, 10006, 50010, 2040, 2041,  2042, 10008, 2058, 2043, 2044, 2045, 10011,
    3001,  2046,  2350,  2050,  2051, 10012, 2100, 2101,  2102, 2103, 2104, 2000};

GuideManager2::GuideManager2() = default;
// Written out because _current is a unique_ptr, which cannot be copied; the copy gets its own
// clone of the row. Running loads, the overlay reference and held finishes are not taken over, so
// a copy never disposes loads that belong to the source.
GuideManager2::GuideManager2(const GuideManager2& other)
    : Flint::FlintSingleton<GuideManager2>(other),
      Flint::IManager(other),
      GuideEnabled(other.GuideEnabled),
      UnreportedGuides(other.UnreportedGuides),
      _current(other._current ? std::make_unique<OneGuideEntry>(*other._current) : nullptr),
      _prefabLoaded(other._prefabLoaded) {}
GuideManager2::~GuideManager2() = default;

// Ends the scene loads still under way, so that none of them instantiates its prefab after the
// manager is gone.
void GuideManager2::OnDestroy() {
    for (auto& load : _loads)
        load.Dispose();
    _loads.clear();
}

// Clearing the current guide runs continueGuide under the old value of GuideEnabled, as the flag
// is set only afterwards. If guides were off, the overlay is therefore not touched here.
void GuideManager2::Init() {
    UnreportedGuides.clear();
    SetCurrentGuide(nullptr);
    GuideEnabled = true;
    if (auto* app = App::AppManager::Instance())
        app->AddGuideTrigger();
}

void GuideManager2::ClearAndReset() {
    // An auto finish or story wait of the last login must not act on the next one's guides.
    StopAllCoroutines();
    if (GuideDialogMenu2* menu = _guideMenu.Get())
        platform::GameObject::Destroy(menu->GetGameObject());
    _guideMenu = nullptr;
    // Forgetting the placed scenes lets the same scene guides be placed again. The current guide
    // is not cleared in this method; Init does that.
    _prefabLoaded.clear();
    _held.clear();
}

// Null clears the current guide. A row replaces it only with a strictly higher priority: against a
// current priority of 5, another guide with 5 is refused with a log entry and one with 6 takes
// over. The same id at an unchanged priority returns without a log entry. A guide that loses its
// place here is not marked finished, so a later resume pass can pick it up.
void GuideManager2::SetCurrentGuide(const OneGuideEntry* entry) {
    if (entry != nullptr && _current) {
        const bool lower = _current->priority() >= entry->priority();
        if (_current->id() != entry->id() && lower) {
            FlintLog::LogError("触发新引导失败：当前正在进行的引导的优先级(" +
                                   PriorityText(*_current) + ")>=新引导优先级(" +
                                   PriorityText(*entry) + ")",
                               FlintLogType::Guide);
        }
        if (lower || _current->SerializeAsString() == entry->SerializeAsString())
            return;
    }
    // Keeps a copy, so the current guide does not depend on the life of the caller's row.
    _current = entry ? std::make_unique<OneGuideEntry>(*entry) : nullptr;
    continueGuide();
}

// Clears without running continueGuide, unlike SetCurrentGuide(nullptr). isMatchTargetRoute needs
// this, because it is itself called from continueGuide and would otherwise start it a second time
// from within.
void GuideManager2::DropCurrent() {
    _current.reset();
}

const OneGuideEntry* GuideManager2::getGuideEntry(std::uint32_t id) {
    const auto table = Config::GuideEntryConfigTable::Instance();
    return table ? table->GetGuideEntryById(id) : nullptr;
}

bool GuideManager2::isGuideFinished(std::uint32_t id) const {
    return UserData::Instance().IsGuideFinished(id);
}

void GuideManager2::TriggerGuide(std::uint32_t id) {
    // The current guide again changes nothing: a watch that fires on every kill while its guide
    // waits for the player's tap says nothing more than the first time.
    if (!GuideEnabled || isGuideFinished(id) || (_current && _current->id() == id))
        return;
    FlintLog::Log("TriggerGuide:" + std::to_string(id), FlintLogType::Guide);
    const OneGuideEntry* entry = getGuideEntry(id);
    // Recorded before the priority check in SetCurrentGuide. A guide refused there is already on
    // the unfinished list and gets its turn in a later CheckUnfinishedGuide.
    if (entry != nullptr)
        AddUnfinished(id);
    SetCurrentGuide(entry);
}

platform::Routine GuideManager2::TriggerGuideAndWait(std::uint32_t id,
                                                     std::function<void()> continueWork) {
    TriggerGuide(id);
    // The manager may be destroyed between two frames, so the loop tests a weak reference before
    // each look at its members.
    platform::WeakRef<GuideManager2> self(this);
    // Waits only while this guide is both current and unfinished. If the trigger was refused, for
    // example because guides are off, the loop ends without waiting a frame; it also ends when a
    // guide of higher priority takes over.
    while (self && self->_current && self->_current->id() == id && IsUnfinished(id))
        co_await platform::NextFrame{};
    // Runs after each of these endings, so it does not prove that the player completed the guide.
    if (continueWork)
        continueWork();
}

// Falls back to the battle group whenever the main group's root is not active, without checking
// that the battle is showing. The result can be null.
UI::UIManager* GuideManager2::ActiveGroup(bool inHierarchy) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main != nullptr && main->GroupRoot && Active(main->GroupRoot->GetGameObject(), inHierarchy))
        return main;
    return UI::BattleMenuUIGroupManager::Instance();
}

void GuideManager2::continueGuide() {
    if (!GuideEnabled)
        return;
    if (!_current) {
        hideGuideMask();
        return;
    }
    // Scene guides have no menu route to follow. Their finger fields name a scene, so they must
    // branch off before the route checks.
    if (_current->id() >= FirstSceneGuideId) {
        PlaceSceneGuide(*_current);
        return;
    }
    // Besides answering, this call can drop the current guide and switch guides off, so _current
    // has to be tested again before it is used below.
    if (isMatchTargetRoute()) {
        if (GuideDialogMenu2* menu = GuideMenu())
            menu->InitMenu(*_current);
        return;
    }
    if (!_current)  // the target route is missing: dropped
        return;
    const OneMenu* matched = nullptr;
    const OneMenu* next = nullptr;
    if (isMatchMiddleRoute(matched, next)) {
        // The button sits on the menu the player is on, but its name is stored in the row of the
        // menu it opens. For a path A, B, C with the player on A, matched is A, next is B, and B's
        // prebtn is looked up in A.
        const std::string& button = next->prebtn();
        bool found = GuideDialogMenu2::GetColliderWidget(matched->menu(), button) != nullptr;
        // If there is no collider widget by that name, a plain widget still counts when its object
        // carries both a button and a collider, since the player must be able to tap it.
        if (!found) {
            auto* widget = GuideDialogMenu2::GetWidget(matched->menu(), button);
            found = widget != nullptr &&
                    widget->GetGameObject()->GetComponent<platform::ui::UiButton>() != nullptr &&
                    widget->GetGameObject()->GetComponent<platform::ui::UiCollider>() != nullptr;
        }
        if (found) {
            showGuideMask(matched->menu(), button, _current->block(), true);
        } else {
            FlintLog::LogError("未找到指定的引导按钮:" + button, FlintLogType::Guide);
            hideGuideMask();
        }
        return;
    }
    if (!_current->block()) {
        // Off its route a non-blocking guide waits: marked in place only, so the next resume pass
        // picks it again once the player is on the route.
        if (auto guide = UserData::Instance().GetGuide(_current->id()))
            guide->State()->SetValue(1);
        // Enters continueGuide once more with no current guide, which hides the mask and returns.
        SetCurrentGuide(nullptr);
        return;
    }
    // What remains is a blocking guide with no known way from the open menu. The back button leads
    // the player out, menu by menu, until a route matches; without one the mask is hidden.
    UI::UIManager* group = ActiveGroup(true);
    UI::MenuBase* menu = group ? group->CurrentMenu() : nullptr;
    if (menu != nullptr && menu->BackButton)
        showBackGuideMask();
    else
        hideGuideMask();
}

bool GuideManager2::isMatchTargetRoute() {
    if (!_current)
        return false;
    const std::int32_t routeId = _current->targetrouteid();
    // Both values mean that the guide is not bound to a menu and can show anywhere. Other negative
    // ids are not looked up and end as a missing route.
    if (routeId == -1 || routeId == 0)
        return true;
    const auto table = Config::MenuRouteTable::Instance();
    const OneMenu* route = table && routeId > 0
                               ? table->GetMenuConfigById(static_cast<std::uint32_t>(routeId))
                               : nullptr;
    if (route != nullptr)
        return isRouteMatch(route, ActiveGroup(false));
    DropCurrent();
    // The guide is still on the unfinished list, so with guides left on the next resume pass would
    // pick it again and repeat the message. They stay off until Init or another setter turns them
    // on.
    GuideEnabled = false;
    UI::KZExtensions::PopCommonMenu("未找到指定引导路径, ID:" + std::to_string(routeId));
    return false;
}

// More than a test: for the main menu it may change the menu's state to make the route match, also
// when called while walking back through earlier routes. A null route or one without a menu name
// matches everything.
bool GuideManager2::isRouteMatch(const OneMenu* route, UI::UIManager* group) {
    if (route == nullptr || route->menu().empty())
        return true;
    const std::string name = Lower(route->menu());
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (name == "bottombar") {
        UI::MenuBase* bar = UI::MenuRoles::Find(UI::MenuRole::BottomBar);
        // A visible bar matches only when no menu is open above it, that is at depth 0; the upper
        // bar also needs depth 0 in the global group. If the bar is hidden, control falls through
        // to the general comparison below.
        if (bar != nullptr && bar->GetGameObject()->ActiveInHierarchy())
            return main != nullptr && main->MenuDepth.Value() == 0;
    } else if (name == "upperbar") {
        UI::MenuBase* bar = UI::MenuRoles::Find(UI::MenuRole::UpperBar);
        if (bar != nullptr && bar->GetGameObject()->ActiveInHierarchy()) {
            UI::UIManager* active = ActiveGroup(false);
            return active != nullptr && active->MenuDepth.Value() == 0 && global != nullptr &&
                   global->MenuDepth.Value() == 0;
        }
    } else if (name == "allbuttonmenu") {
        UI::UIManager* base = UI::UIManager::BaseInstance();
        UI::MenuBase* buttons = base ? base->ButtonMenu() : nullptr;
        if (buttons == nullptr || !buttons->GetGameObject()->ActiveInHierarchy())
            return false;
        return buttons->getMenuState({}) == static_cast<std::int32_t>(route->state());
    }
    UI::UIManager* examined = name == "commonmenu" ? global : group ? group : ActiveGroup(false);
    UI::MenuBase* menu = examined ? examined->CurrentMenu() : nullptr;
    // Exact comparison, although the special names above ignore case: "UpperBar" and "upperbar"
    // reach the same branch, but an ordinary route must spell the object's name as it is.
    if (menu == nullptr || menu->GetGameObject()->Name() != route->menu())
        return false;
    const std::int32_t wanted = static_cast<std::int32_t>(route->state());
    if (UI::MenuRoles::Is(UI::MenuRole::MainMenu, menu)) {
        // The main menu's state is the building the town camera shows: move it there.
        if (menu->getMenuState({}) != wanted)
            menu->SetState(wanted);
        return true;
    }
    const std::int32_t state = menu->getMenuState({});
    // A negative state never matches, even if the route's state converts to the same negative
    // number.
    return state >= 0 && state == wanted && menu->GetGameObject()->ActiveInHierarchy();
}

// Walks from the target route back through its predecessors to the first one that fits the open
// menu. With routes 12, 7 and 3, each preceded by the next, and the player on 7's menu, 12 fails,
// 7 matches, and the result is matched 7 and next 12. Both outputs are written only when it
// returns true.
bool GuideManager2::isMatchMiddleRoute(const OneMenu*& matched, const OneMenu*& next) {
    UI::UIManager* group = ActiveGroup(false);
    if (!_current || group == nullptr || group->CurrentMenu() == nullptr)
        return false;
    const auto table = Config::MenuRouteTable::Instance();
    if (!table || _current->targetrouteid() <= 0)
        return false;
    const OneMenu* route =
        table->GetMenuConfigById(static_cast<std::uint32_t>(_current->targetrouteid()));
    const OneMenu* previous = nullptr;
    // A route table whose PreId links loop would walk for ever: at most one visit per row.
    for (std::size_t visits = 0; route != nullptr && visits <= table->Contents().size(); ++visits) {
        if (isRouteMatch(route, group)) {
            // A match on the target itself is no middle route, as there is no following step whose
            // button could be shown.
            if (previous == nullptr)
                return false;
            matched = route;
            next = previous;
            return true;
        }
        if (route->preid() == 0)
            return false;
        previous = route;
        route = Config::MenuRouteTable::GetPreMenu(*route);
    }
    return false;
}

void GuideManager2::showGuideMask(const std::string& menuName, const std::string& widgetName,
                                  bool block, bool middleRoute) {
    if (menuName.empty() || widgetName.empty()) {
        hideGuideMask();
        return;
    }
    Config::FingerGuide finger;
    finger.set_menuname(menuName);
    finger.set_btnname(widgetName);
    if (GuideDialogMenu2* menu = GuideMenu())
        menu->InitMenu(finger, block, middleRoute);
}

void GuideManager2::showBackGuideMask() {
    UI::UIManager* group = ActiveGroup(true);
    UI::MenuBase* menu = group ? group->CurrentMenu() : nullptr;
    platform::GameObject* back = menu ? menu->BackButton.Get() : nullptr;
    if (back == nullptr) {
        hideGuideMask();
        return;
    }
    Config::FingerGuide finger;
    finger.set_menuname(menu->GetGameObject()->Name());
    finger.set_btnname(back->Name());
    // The back button has no guide row of its own, so the finger is built from the live objects'
    // names. Blocking follows the current guide and is false without one.
    if (GuideDialogMenu2* overlay = GuideMenu())
        overlay->InitMenu(finger, _current && _current->block(), true);
}

// Fetches the overlay through GuideMenu, so a hide request can open it first if it is not there
// yet.
void GuideManager2::hideGuideMask() {
    if (GuideDialogMenu2* menu = GuideMenu())
        menu->hide();
}

// Opens the overlay on first use and keeps a reference that is empty once the object is destroyed,
// so the next call opens a new one. A failed attempt is not remembered either: the following call
// tries again.
GuideDialogMenu2* GuideManager2::GuideMenu() {
    if (GuideDialogMenu2* cached = _guideMenu.Get())
        return cached;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        return nullptr;
    platform::GameObject* opened = global->popMenuImmediate(GuideMenuName, false);
    _guideMenu = opened ? opened->GetComponent<GuideDialogMenu2>() : nullptr;
    return _guideMenu.Get();
}

// Continues the current guide or, without one, picks the unfinished guide with the highest
// priority. The loop goes round again only after a scene guide has been closed and its follow-up
// recorded, because the list must then be read afresh.
void GuideManager2::CheckUnfinishedGuide() {
    for (;;) {
        if (!GuideEnabled)
            return;
        if (_current) {
            continueGuide();
            return;
        }
        UserData& user = UserData::Instance();
        const auto& unfinished = user._cachedUnFinishedGuides();
        if (!unfinished || unfinished->empty()) {
            hideGuideMask();
            return;
        }
        // In the order of the player's guide list, so equal priorities resume in a stable order.
        std::vector<const OneGuideEntry*> rows;
        for (const auto& guide : *user.Guides()) {
            // Held ids are left out: their finish awaits ReleaseHeld, and the player should not be
            // led through them again meanwhile.
            if (guide && unfinished->contains(guide->ID()) && !_held.contains(guide->ID())) {
                if (const OneGuideEntry* row = getGuideEntry(guide->ID()))
                    rows.push_back(row);
            }
        }
        // Stable, so that list order decides ties: guides A, B and C with priorities 5, 9 and 5
        // come out as B, A, C.
        std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
            return a->priority() > b->priority();
        });
        bool restart = false;
        for (const OneGuideEntry* row : rows) {
            if (row->id() < FirstSceneGuideId) {
                SetCurrentGuide(row);
                return;
            }
            // A scene left unfinished is never resumed: it counts as done, its follow-up waits.
            const std::uint32_t next = row->nextguide();
            // Changes the player's data in the middle of the walk. That does not disturb the loop,
            // as rows was collected beforehand.
            markGuideComplete(row->id());
            if (next == 0)
                continue;
            AddUnfinished(next);
            restart = true;
            break;
        }
        if (!restart)
            return;
    }
}

void GuideManager2::markGuideComplete(std::uint32_t id) {
    // The guide leaves the screen first, even if its finish is held; holding delays only the
    // record.
    if (_current && _current->id() == id)
        SetCurrentGuide(nullptr);
    if (const auto held = _held.find(id); held != _held.end()) {
        held->second = true;
        return;
    }
    RecordFinished(id);
}

void GuideManager2::HoldFinish(std::uint32_t id) {
    // Holding an id twice keeps the first entry, so a completion already noted is not reset to
    // false.
    _held.try_emplace(id, false);
}

// Ends a hold. The finish is recorded only if the guide was completed meanwhile and the result was
// accepted; otherwise nothing is recorded, and with the hold gone a resume pass can pick the id
// again if it is unfinished.
void GuideManager2::ReleaseHeld(std::uint32_t id, bool accepted) {
    const auto held = _held.find(id);
    if (held == _held.end())
        return;
    // Read before the erase, which makes the iterator invalid.
    const bool completed = held->second;
    _held.erase(held);
    if (accepted && completed)
        RecordFinished(id);
}

void GuideManager2::RecordFinished(std::uint32_t id) {
    const OneGuideEntry* entry = getGuideEntry(id);
    if (!IsUnfinished(id) || entry == nullptr)
        return;
    // Rows marked this way are gathered in UnreportedGuides in place of a request now. The
    // player's data is updated in both cases, also without a client.
    if (entry->marklater()) {
        UnreportedGuides.push_back(id);
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        Guide::MarkGuideFinished(*rest, id);
    }
    UserData::Instance().FinishGuide(id);
}

// Skips the checks of RecordFinished, so it also works for ids that were never triggered or have
// no row. It leaves the current guide and any hold as they are.
void GuideManager2::ForceMarkGuideComplete(std::uint32_t id) {
    UserData::Instance().FinishGuide(id);
    if (auto* rest = Net::OXRestClient::Instance())
        Guide::ForceMarkGuideFinish(*rest, id);
}

void GuideManager2::PlaceSceneGuide(const OneGuideEntry& entry) {
    const std::uint32_t id = entry.id();
    if (_prefabLoaded.contains(id))
        return;
    // Set before loading starts, since continueGuide can come here on every resume pass and would
    // place the scene again. A refused or failed scene is therefore not retried until
    // ClearAndReset.
    _prefabLoaded[id] = true;
    const std::string& folder = entry.finger().menuname();
    const std::string& name = entry.finger().btnname();
    // Both parts become pieces of a resource path, so each must be a plain name by itself. For
    // folder "A" and name "b" the code tries "Timelines/A/b" first and then the prefab "A/b".
    if (!platform::SafeName::IsPlainName(folder) || !platform::SafeName::IsPlainName(name)) {
        FlintLog::LogError(
            "guide " + std::to_string(id) + ": scene name refused: \"" + folder + "/" + name + "\"",
            FlintLogType::Guide);
        return;
    }
    const std::string path = folder + "/" + name;
    // A scene of our timeline JSON; its objects stay until its script removes them.
    if (auto text = platform::Resources::Load<platform::TextAsset>("Timelines/" + path)) {
        try {
            TimelineScene::Load(text->Text());
        } catch (const std::exception& e) {
            FlintLog::LogError("guide " + std::to_string(id) + ": " + e.what(),
                               FlintLogType::Guide);
        }
        // Once the timeline text exists the prefab is not tried, even if the text failed to load
        // as a scene.
        return;
    }
    // The subscription is kept so that OnDestroy can end it. The callbacks capture the path by
    // value and not the manager, so they do not rely on its members.
    _loads.push_back(Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(this, path)
                         .Subscribe(
                             [](const std::shared_ptr<platform::Prefab>& prefab) {
                                 if (prefab)
                                     prefab->Instantiate();
                             },
                             [path](std::exception_ptr error) {
                                 FlintLog::LogError("guide scene " + path + ": " +
                                                        platform::EngineLog::Describe(error),
                                                    FlintLogType::Guide);
                             }));
}

// Guides are off while this component is enabled. Neither callback touches the overlay: a mask
// already on screen stays until something else updates it.
void GuideController::OnEnable() {
    if (auto* manager = GuideManager2::Instance())
        manager->GuideEnabled = false;
}

void GuideController::OnDisable() {
    if (auto* manager = GuideManager2::Instance())
        manager->GuideEnabled = true;
}

}  // namespace Orvex::Guide
