#include "debug/client/StepRunner.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/AppMenuHost.h"
#include "app/LoadingMenuLogic.h"
#include "battle/results/DetailDataMenu.h"
#include "battle/results/SettlementMenuLogic.h"
#include "data/core/ServerNames.h"
#include "debug/DebugTools.h"
#include "Configs/GuideEntryConfig.pb.h"
#include "debug/client/NewPlayerFinger.h"
#include "debug/client/ScreenActions.h"
#include "debug/client/StrictCauses.h"
#include "debug/modes/ModeDriver.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/StoryManager.h"
#include "framework/FlintLog.h"
#include "framework/PrefabLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTextInput.h"
#include "state/model/UserData.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MaskMenu.h"
#include "ui/menu/MenuBase.h"
#include "debug/client/VisibleTexts.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/SlidableMenu.h"
#include "ui/widgets/UISlide.h"
#include "ui/widgets/UITab.h"

namespace Orvex::App {

namespace {

// A fading mask whose work (a change of view between town and battle) is still to run under it:
// the screen is not yet the one the step leads to.
bool MaskWorkPending() {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        if (const auto* mask = dynamic_cast<const UI::MaskMenu*>(menu);
            mask != nullptr && mask->WorkPending())
            return true;
    }
    return false;
}

using platform::GameObject;

// An open menu shown on top of the others: slid in if it slides, raised in the depth order, and
// its group's current menu.
void BringForward(UI::MenuBase& menu) {
    GameObject* object = menu.GetGameObject();
    object->SetActive(true);
    if (auto* slide = dynamic_cast<UI::SlidableMenu*>(&menu))
        slide->SetIsShow(true);
    if (auto* depth = object->GetComponent<UI::AutoDepthLogic>())
        depth->BringToTop();
    if (UI::UIManager* group = menu.GroupController.Get())
        group->setCurrentMenu(&menu);
}

std::vector<int> OpenMenuIds() {
    std::vector<int> ids;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus())
        ids.push_back(menu->GetGameObject()->InstanceId());
    return ids;
}

// What the screen says, wherever its texts move (a marquee, a list springing back).
std::vector<std::string> Lines(const VisibleTexts::Screen& screen) {
    std::vector<std::string> lines;
    for (const VisibleText& text : screen.Texts)
        lines.push_back(text.Key());
    return lines;
}

// The tab the object is or lies in, up to its menu; null when none.
UI::UITab* TabOf(GameObject* object) {
    for (platform::Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (auto* tab = go->GetComponent<UI::UITab>())
            return tab;
        if (go->GetComponent<UI::MenuBase>() != nullptr)
            return nullptr;
    }
    return nullptr;
}

// The pop-ups the login shows by themselves (AppManager::LoginPopups, with "DailyLoginMenu<N>"):
// a script starts once each is closed, as its close button would.
constexpr std::string_view kLoginPopups[] = {"FirstCharge", "ActivityBeginning7Days",
                                             "ActivityTreasureMenu", "ExchangeHero",
                                             "OfflineReward"};
constexpr std::string_view kNewFunctionNotice = "NewPlayMenu";

// A menu a full-screen menu hid while it is open (it shows again when that one closes).
bool HiddenByFullScreen(const UI::MenuBase* menu) {
    const UI::UIManager* group = menu->GroupController.Get();
    return group != nullptr &&
           std::any_of(group->HiddenMenus.begin(), group->HiddenMenus.end(),
                       [menu](const auto& hidden) { return hidden.Get() == menu; });
}

}  // namespace

std::vector<std::string> LoadedPagesShown(const VisibleTexts::Screen& screen) {
    std::vector<std::string> names;
    for (const Flint::PrefabLoader* loader : GameObject::FindObjectsOfType<Flint::PrefabLoader>()) {
        GameObject* page = loader->Loaded();
        if (page == nullptr || !page->ActiveInHierarchy() ||
            page->GetComponent<UI::MenuBase>() != nullptr)
            continue;
        // A page its template renames (the invite pages read their form from their name) is
        // known by the template it was loaded from.
        std::string name = page->Name();
        if (!AppMenuHost::IsRegisteredMenu(name)) {
            name = loader->PrefName();
            if (!AppMenuHost::IsRegisteredMenu(name))
                continue;
        }
        const GameObject* menu = ScreenActions::MenuOf(page);
        if (menu == nullptr)
            continue;
        std::string below = page->Name() + "/";
        for (const platform::Transform* t = page->GetTransform()->Parent();
             t != nullptr && t->GetGameObject() != menu; t = t->Parent())
            below = t->GetGameObject()->Name() + "/" + below;
        const bool shows =
            std::any_of(screen.Texts.begin(), screen.Texts.end(), [&](const VisibleText& text) {
                return text.Menu == menu->Name() && text.Path.starts_with(below);
            });
        if (shows)
            names.push_back(name);
    }
    // A registered template a screen clones into itself as a part (the name tag over a player
    // met beside the hero): shown when a text of the copy is.
    for (const VisibleText& text : screen.Texts) {
        for (std::size_t from = 0; from < text.Path.size();) {
            const std::size_t end = std::min(text.Path.find('/', from), text.Path.size());
            const std::string_view part(text.Path.data() + from, end - from);
            constexpr std::string_view clone = "(Clone)";
            if (part.ends_with(clone)) {
                const std::string name(part.substr(0, part.size() - clone.size()));
                if (AppMenuHost::IsRegisteredMenu(name))
                    names.push_back(name);
            }
            from = end + 1;
        }
    }
    return names;
}

namespace {

// A fight's result screen (or the battle record opened from it) still open: it lies over every
// button that starts a fight, so a finger must close it first. `closesItself`: it goes by itself.
struct ResultOnScreen {
    std::string Name;
    bool ClosesItself = false;
};
std::optional<ResultOnScreen> OpenResultScreen() {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (!root->ActiveInHierarchy())
            continue;
        if (const auto* record = dynamic_cast<const Data::DetailDataMenu*>(menu);
            record != nullptr && !record->IsUnpoped())
            return ResultOnScreen{root->Name(), false};
        if (const auto* screen = dynamic_cast<const Data::SettlementMenuLogic*>(menu);
            screen != nullptr && !screen->IsUnpoped())
            return ResultOnScreen{root->Name(), screen->ClosesItself()};
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

StepRunner::TabWatch StepRunner::TabWatch::Before(const VisibleTexts::Screen& screen,
                                                  std::string menu) {
    TabWatch watch;
    watch.Menu = std::move(menu);
    for (const VisibleText& text : screen.Texts) {
        if (text.Menu == watch.Menu) {
            watch.Lines.push_back(text.Key());
            continue;
        }
        auto other = std::find_if(watch.Others.begin(), watch.Others.end(),
                                  [&text](const auto& o) { return o.first == text.Menu; });
        if (other == watch.Others.end())
            other = watch.Others.insert(watch.Others.end(), {text.Menu, {}});
        other->second.push_back(text.Key());
    }
    return watch;
}

bool StepRunner::TabWatch::Changed(const VisibleTexts::Screen& screen) const {
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::vector<std::string>>> others;
    for (const VisibleText& text : screen.Texts) {
        if (text.Menu == Menu) {
            lines.push_back(text.Key());
            continue;
        }
        auto other = std::find_if(others.begin(), others.end(),
                                  [&text](const auto& o) { return o.first == text.Menu; });
        if (other == others.end())
            other = others.insert(others.end(), {text.Menu, {}});
        other->second.push_back(text.Key());
    }
    for (const auto& [menu, now] : others) {
        const auto before = std::find_if(Others.begin(), Others.end(),
                                         [&menu](const auto& o) { return o.first == menu; });
        if (before == Others.end())
            return true;  // a menu that answers the press (a notice, a pop-up)
        const bool kept = std::any_of(now.begin(), now.end(), [&before](const std::string& l) {
            return std::find(before->second.begin(), before->second.end(), l) !=
                   before->second.end();
        });
        if (!kept)
            return true;  // a notice showing before whose text the press replaced
    }
    return lines != Lines;
}

StepRunner::StepRunner(std::vector<Step> steps, Hooks hooks)
    : _steps(std::move(steps)), _hooks(std::move(hooks)) {
    for (const Step& step : _steps) {
        const std::string_view path = step.Text;
        if (step.Type == Step::Kind::Press && path.find('/') != std::string_view::npos)
            _keptPopups.emplace(path.substr(0, path.find('/')));
    }
    // A script that begins by waiting for a text watches what the login shows, notices included.
    _seesLoginNotices = !_steps.empty() && _steps.front().Type == Step::Kind::WaitFor;
    // The names the server sends (other players, their guilds and rooms) show as they were typed.
    if (StrictCauses* strict = _hooks.Strict)
        Data::ServerNames::Listen(
            [strict](const std::vector<std::string>& names) { strict->AddNames(names); });
}

StepRunner::~StepRunner() {
    ScreenActions::LiftFinger();
    if (_hooks.Strict != nullptr)
        Data::ServerNames::Listen({});
    if (GameObject* driver = _driver.Get())
        GameObject::Destroy(driver);
}

double StepRunner::TimeBound(const std::vector<Step>& steps) {
    double bound = SettleLimit;  // before the first step
    for (const Step& step : steps) {
        bound += SettleLimit;
        switch (step.Type) {
            case Step::Kind::Open:
            case Step::Kind::Press:
            case Step::Kind::Hold:
            case Step::Kind::Tap:
            case Step::Kind::Route:
            case Step::Kind::Type:
            case Step::Kind::Clear:
                bound += AppearLimit;
                break;
            case Step::Kind::Drag:
                bound += 2 * AppearLimit;  // the widget to appear, then the scrolling to stop
                break;
            case Step::Kind::Wait:
            case Step::Kind::WaitFor:
            case Step::Kind::Guide:
            case Step::Kind::WaitGuide:
            case Step::Kind::WaitFinger:
                bound += step.Seconds;
                break;
            case Step::Kind::Play:
                bound += AppearLimit;  // a result screen closing by itself before it
                bound += static_cast<double>(Debug::ModeDriver::Lines(step.Text).size()) *
                         (Debug::ModeDriver::SettleLimit + Debug::ModeDriver::TimeLimit + 60);
                break;
            default:
                break;
        }
    }
    return bound;
}

int StepRunner::Line() const {
    if (_phase == Phase::Acting)
        return _steps[_next].Line;
    return _next == 0 ? 0 : _steps[_next - 1].Line;
}

double StepRunner::Elapsed() const {
    return platform::Time::timeAsDouble() - _since;
}

void StepRunner::Update() {
    if (_phase == Phase::Over)
        return;
    HoldsGuide();  // lets go of a held guide once it has left the screen
    // Steps that logged in from the login's screens: the next one waits for the game as a first
    // step after a login does, the login's pop-ups closed.
    if (_phase == Phase::Settling && !_afterLogin && _hooks.LoggedIn && _hooks.LoggedIn()) {
        _afterLogin = true;
        _seesLoginNotices = false;
        Enter(Phase::Waiting);
    }
    if (_phase == Phase::Waiting) {
        const std::function<bool()>& ready = _afterLogin ? _hooks.InGame : _hooks.Ready;
        if (ready && !ready())
            return;
        Enter(Phase::Clearing);
    }
    if (_phase == Phase::Clearing) {
        if (!ClearLoginPopups())
            return;
        Enter(Phase::Settling);
    }
    const Step* last = _next > 0 ? &_steps[_next - 1] : nullptr;
    if (_phase == Phase::Settling) {
        // A guide that shows between two steps is read before the next one, its settling begun
        // anew once it is gone.
        if (_next < _steps.size()) {
            if (const auto guide = ReadGuideInTheWay(_steps[_next])) {
                if (!guide->empty())
                    End(&_steps[_next], *guide);
                else
                    Enter(Phase::Settling);
                return;
            }
        }
        if (!Settled()) {
            if (Elapsed() > SettleLimit) {
                End(last, "the screen did not settle within " +
                              std::to_string(static_cast<int>(SettleLimit)) + " s");
            }
            return;
        }
        AfterSettle(last);
        if (_next == _steps.size()) {
            End(nullptr, {});
            return;
        }
        const Step& step = _steps[_next];
        if (_hooks.Strict != nullptr) {
            _hooks.Strict->SetLine(step.Line);
            _hooks.Strict->SetLatinLanguage(platform::Localization::CurrentLanguage() ==
                                            "English(United States)");
        }
        Enter(Phase::Acting);
        Begin(step);
    }
    const Step& step = _steps[_next];
    if (StillToAct(step)) {
        if (const auto guide = ReadGuideInTheWay(step)) {
            if (!guide->empty())
                End(&step, *guide);
            else
                _since += platform::Time::deltaTime();  // the step's own bound waits meanwhile
            return;
        }
    }
    const std::optional<std::string> result = Poll(step);
    if (!result)
        return;
    if (!result->empty()) {
        End(&step, *result);
        return;
    }
    ++_next;
    Enter(Phase::Settling);
    _awaitOpened = step.Type == Step::Kind::Open || step.Type == Step::Kind::Route ||
                   step.Type == Step::Kind::Press || step.Type == Step::Kind::Tap;
}

void StepRunner::Enter(Phase phase) {
    _awaitOpened = false;
    _phase = phase;
    _since = platform::Time::timeAsDouble();
    _quiet = 0;
    _sameTexts = 0;
    _lastTexts.clear();
}

bool StepRunner::Settled() {
    if (!ScreenActions::Quiet()) {
        _quiet = _sameTexts = 0;
        return false;
    }
    ++_quiet;
    if (platform::ui::UiCamera* camera = _hooks.Camera ? _hooks.Camera() : nullptr) {
        const VisibleTexts::Screen screen = VisibleTexts::Read(*camera);
        // A menu the step opened that has drawn nothing yet (its page still being built) is a
        // screen still to come, for a while.
        if (_awaitOpened && Elapsed() < kOpenedShowSeconds && OpenedNotShown(screen)) {
            _quiet = _sameTexts = 0;
            return false;
        }
        // What it shows: its texts, and its pictures (an icon set once its page has loaded).
        std::vector<std::string> texts = Lines(screen);
        for (const std::string& picture : screen.Pictures)
            texts.push_back("picture\t" + picture);
        _sameTexts = texts == _lastTexts ? _sameTexts + 1 : 0;
        _lastTexts = std::move(texts);
    } else {
        _sameTexts = _quiet;
    }
    // Texts that never hold still (a battle's numbers) stop counting after kBusyTextFrames.
    return _quiet >= kQuietFrames && (_sameTexts >= kQuietFrames || _quiet >= kBusyTextFrames);
}

bool StepRunner::OpenedNotShown(const VisibleTexts::Screen& screen) const {
    if (MaskWorkPending())
        return false;
    for (UI::MenuBase* menu : ScreenActions::CurrentMenus()) {
        const GameObject* root = menu->GetGameObject();
        if (std::find(_menusBefore.begin(), _menusBefore.end(), root->InstanceId()) ==
                _menusBefore.end() &&
            root->ActiveInHierarchy() && !HiddenByFullScreen(menu) && !screen.Shows(root) &&
            !screen.Covers(root))
            return true;
    }
    return false;
}

bool StepRunner::ClearLoginPopups() {
    if (!Settled()) {
        if (Elapsed() <= SettleLimit)
            return false;
        Flint::FlintLog::LogWarning("--script: the login's pop-ups did not settle; starting");
        return true;
    }
    platform::ui::UiCamera* camera = _hooks.Camera ? _hooks.Camera() : nullptr;
    const VisibleTexts::Screen screen =
        camera != nullptr ? VisibleTexts::Read(*camera) : VisibleTexts::Screen{};
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        const std::string& name = root->Name();
        // A new system's notice has no button: it shows, flies to its button and closes by itself,
        // and the next one follows; a player waits for them as the script does.
        if (name == kNewFunctionNotice && !_seesLoginNotices && root->ActiveInHierarchy()) {
            _quiet = 0;
            return false;
        }
        const bool popup = name.starts_with("DailyLoginMenu") ||
                           std::find(std::begin(kLoginPopups), std::end(kLoginPopups), name) !=
                               std::end(kLoginPopups);
        if (!popup || _keptPopups.contains(name) || !root->ActiveInHierarchy() ||
            !screen.Shows(root))
            continue;
        // A script that begins by waiting for a text the pop-up shows reads it there.
        if (_seesLoginNotices) {
            const VisibleText* seen = screen.Find(_steps.front().Text);
            if (seen != nullptr && seen->Menu == name)
                continue;
        }
        GameObject* button = ScreenActions::BackButtonIn(root);
        if (button == nullptr || !ScreenActions::TapObject(button, true).Failure.empty())
            continue;
        Flint::FlintLog::Log("--script: closing the login pop-up " + name);
        Enter(Phase::Clearing);
        return false;
    }
    // None for a while: the login's chain of pop-ups has ended.
    return _quiet >= kClearFrames;
}

void StepRunner::Begin(const Step& step) {
    _failure.clear();
    _outcome.reset();
    _tab.reset();
    _field.Reset();
    _fieldFound = _typed = false;
    _sinceKey = 0;
    _draggedAt.reset();
    _scrolled = false;
    _sinceGuideTap = NewPlayerFinger::kTapGapFrames;
    _guideShown = false;
    _menusBefore = OpenMenuIds();
    switch (step.Type) {
        case Step::Kind::Open: {
            auto outcome = std::make_shared<std::optional<bool>>();
            _outcome = outcome;
            if (Debug::OpenDebugMenu(step.Text, [outcome](bool open) { *outcome = open; }))
                return;
            auto* main = UI::MainMenuUIGroupManager::Instance();
            if (main == nullptr || !AppMenuHost::IsRegisteredMenu(step.Text)) {
                _failure = "no menu " + step.Text + " in this build";
                return;
            }
            // A menu open already (the town's bars, the side menu, one a tap opened): the step
            // brings that one forward, as its button would; the group would open a second copy
            // of a menu held by another group, or answer nothing for its own.
            if (!step.Id) {
                GameObject* open = ScreenActions::OpenMenuObject(step.Text);
                if (auto* menu = open ? open->GetComponent<UI::MenuBase>() : nullptr) {
                    BringForward(*menu);
                    *outcome = true;
                    return;
                }
            }
            UI::MenuBase::Param param;
            if (step.Id)
                param.emplace_back(*step.Id);
            main->popMenu<UI::MenuBase>(
                step.Text,
                [outcome](UI::MenuBase* menu) {
                    *outcome = menu != nullptr;
                    // A slide-out menu opens slid in, as its show button has it.
                    if (auto* slide = dynamic_cast<UI::SlidableMenu*>(menu))
                        slide->SetIsShow(true);
                },
                true, std::move(param));
            return;
        }
        case Step::Kind::Route:
            UI::MenuBaseExtensions::ToMenu(step.Route);
            return;
        default:
            return;
    }
}

void StepRunner::StartPlay(const Step& step) {
    auto outcome = std::make_shared<std::optional<bool>>();
    _outcome = outcome;
    GameObject* driver = GameObject::Create("ModeDriver");
    // Made once a scene is up: the battle's map load would take it with that scene.
    GameObject::DontDestroyOnLoad(driver);
    // The mode's result screen is the script's to read and close, as a player's is.
    driver->AddComponent<Debug::ModeDriver>(
        step.Text, _hooks.Ready, _hooks.Print, [outcome](bool finished) { *outcome = finished; },
        true);
    _driver = driver;
}

std::optional<std::string> StepRunner::Poll(const Step& step) {
    if (!_failure.empty())
        return _failure;
    platform::ui::UiCamera* camera = _hooks.Camera ? _hooks.Camera() : nullptr;
    const auto screen = [camera] { return VisibleTexts::Read(*camera); };
    const bool reads = step.Type == Step::Kind::Expect || step.Type == Step::Kind::ExpectAt ||
                       step.Type == Step::Kind::Absent || step.Type == Step::Kind::WaitFor ||
                       step.Type == Step::Kind::UiText || step.Type == Step::Kind::Snapshot ||
                       step.Type == Step::Kind::Back;
    if (reads && camera == nullptr)
        return std::string("no UI camera");
    switch (step.Type) {
        case Step::Kind::Open:
            if (*_outcome) {
                // A menu open already opens no second time; it is on the screen all the same.
                if (!**_outcome && ScreenActions::OpenMenuObject(step.Text) == nullptr)
                    return step.Text + " did not open";
                _hooks.Print("menu open: " + step.Text);
                return std::string();
            }
            if (Elapsed() > AppearLimit)
                return step.Text + " did not open within " +
                       std::to_string(static_cast<int>(AppearLimit)) + " s";
            return std::nullopt;
        case Step::Kind::Press:
            return Press(step);
        case Step::Kind::Hold: {
            // The finger stays down (an item cell shows its tip while held) until `release`.
            GameObject* target = ScreenActions::Find(step.Text);
            if (target == nullptr)
                return Elapsed() > AppearLimit
                           ? std::optional<std::string>(step.Text + " never appeared")
                           : std::nullopt;
            const ScreenActions::Tap touch = ScreenActions::HoldObject(target, true);
            if (!touch.Failure.empty())
                return touch.Failure;
            _hooks.Print("held: " + step.Text);
            return std::string();
        }
        case Step::Kind::Release:
            ScreenActions::LiftFinger();
            return std::string();
        case Step::Kind::Tap: {
            // A finger put where the widget is: whatever lies over it there takes the tap (a
            // pop-up's veil), as it would take a player's.
            GameObject* target = ScreenActions::Find(step.Text);
            if (target == nullptr)
                return Elapsed() > AppearLimit
                           ? std::optional<std::string>(step.Text + " never appeared")
                           : std::nullopt;
            const ScreenActions::Tap touch = ScreenActions::TapObject(target, false);
            if (!touch.Failure.empty())
                return touch.Failure;
            _hooks.Print("tapped: " + step.Text + " (on " +
                         (touch.Hit != nullptr ? ScreenActions::PathOf(touch.Hit) : "nothing") +
                         ")");
            return std::string();
        }
        case Step::Kind::Drag:
            return Drag(step);
        case Step::Kind::Route: {
            const auto* route = UI::MenuBaseExtensions::FindMenuRoute(step.Route);
            auto* main = UI::MainMenuUIGroupManager::Instance();
            if (route == nullptr || route->Menu.empty() ||
                (main != nullptr && main->getMenu(std::string(route->Menu)) != nullptr)) {
                _hooks.Print("route " + std::to_string(step.Route) + " followed");
                return std::string();
            }
            if (Elapsed() > AppearLimit)
                return std::string(route->Menu) + " never opened";
            return std::nullopt;
        }
        case Step::Kind::Play:
            if (!_outcome) {
                // A screen that closes by itself is waited out, as a player waits; one that waits
                // for a tap keeps the finger from the mode's entry.
                if (const auto result = OpenResultScreen()) {
                    if (!result->ClosesItself)
                        return result->Name +
                               " is still open: the mode's entry lies under it "
                               "(close it first)";
                    if (Elapsed() > AppearLimit)
                        return result->Name + " did not close within " +
                               std::to_string(static_cast<int>(AppearLimit)) + " s";
                    return std::nullopt;
                }
                StartPlay(step);
                return std::nullopt;
            }
            if (!*_outcome) {
                // The guides the mode shows on the way wait on a finger, as under --play.
                if (++_sinceGuideTap >= NewPlayerFinger::kTapGapFrames && ScreenActions::Quiet() &&
                    NewPlayerFinger::TapShownGuide(_hooks.Print))
                    _sinceGuideTap = 0;
                return std::nullopt;
            }
            if (GameObject* driver = _driver.Get())
                GameObject::Destroy(driver);
            return **_outcome ? std::string() : step.Text + " reached no finish";
        case Step::Kind::Wait:
            return Elapsed() >= step.Seconds ? std::optional<std::string>("") : std::nullopt;
        case Step::Kind::Expect:
            if (screen().Find(step.Text) != nullptr)
                return std::string();
            return "no visible text holds " + Quoted(step.Text);
        case Step::Kind::ExpectAt: {
            const VisibleTexts::Screen now = screen();
            std::string there;
            for (const VisibleText& t : now.Texts) {
                const std::string path = t.Menu + "/" + t.Path;
                if (path != step.Path && !path.starts_with(step.Path + "/"))
                    continue;
                if (t.Text.find(step.Text) != std::string::npos)
                    return std::string();
                there += (there.empty() ? "" : ", ") + Quoted(t.Text);
            }
            return "no visible text at " + step.Path + " holds " + Quoted(step.Text) +
                   (there.empty() ? std::string(" (none shows there)")
                                  : " (it shows " + there + ")");
        }
        case Step::Kind::Absent:
            if (const auto now = screen(); const VisibleText* seen = now.Find(step.Text))
                return seen->Menu + "/" + seen->Path + " shows " + Quoted(seen->Text);
            return std::string();
        case Step::Kind::WaitFor:
            if (screen().Find(step.Text) != nullptr)
                return std::string();
            if (Elapsed() >= step.Seconds)
                return "no visible text held " + Quoted(step.Text) + " within " +
                       std::to_string(step.Seconds) + " s";
            return std::nullopt;
        case Step::Kind::Snapshot: {
            // A file named without its folder goes to the run's own folder, not wherever the
            // run was started (a checkout's top).
            std::filesystem::path file(step.Text);
            if (file.is_relative() && !_hooks.Files.empty())
                file = std::filesystem::path(_hooks.Files) / file;
            try {
                platform::ui::UiSnapshot::Options shot;
                shot.Camera = camera;
                platform::ui::UiSnapshot::WritePng(file.string(),
                                                   platform::ui::UiSnapshot::Render(shot));
            } catch (const std::exception& e) {
                return "cannot write " + file.string() + ": " + e.what();
            }
            Flint::FlintLog::Log("snapshot written to " + file.string());
            return std::string();
        }
        case Step::Kind::UiText: {
            std::ofstream out(step.Text, std::ios::binary | std::ios::trunc);
            const VisibleTexts::Screen now = screen();
            for (const VisibleText& text : now.Texts)
                out << text.Line() << '\n';
            out.flush();
            if (!out)
                return "cannot write " + step.Text;
            return std::string();
        }
        case Step::Kind::Back:
            return Back();
        case Step::Kind::Type:
        case Step::Kind::Clear:
            return Type(step);
        case Step::Kind::Guide:
            return PlayGuide(step);
        case Step::Kind::WaitGuide:
            return WaitGuide(step);
        case Step::Kind::TapGuide:
            return TapGuide();
        case Step::Kind::WaitFinger:
            return WaitFinger(step);
        case Step::Kind::ExpectRefusal:
            if (_hooks.Strict != nullptr)
                _hooks.Strict->ExpectRefusal(step.Text);
            return std::string();
    }
    return std::string();
}

std::optional<std::string> StepRunner::Press(const Step& step) {
    GameObject* target = ScreenActions::Find(step.Text);
    if (target == nullptr) {
        if (Elapsed() > AppearLimit)
            return step.Text + " never appeared";
        return std::nullopt;
    }
    // A press on a tab not yet selected must change what the screen shows.
    std::optional<TabWatch> watch;
    if (_hooks.Strict != nullptr && _hooks.Camera && _hooks.Camera() != nullptr) {
        if (const UI::UITab* tab = TabOf(target); tab != nullptr && !tab->Active()) {
            const GameObject* menu = ScreenActions::MenuOf(target);
            watch = TabWatch::Before(VisibleTexts::Read(*_hooks.Camera()),
                                     menu != nullptr ? menu->Name() : std::string());
        }
    }
    const ScreenActions::Tap tap = ScreenActions::TapObject(target, true);
    if (!tap.Failure.empty())
        return tap.Failure;
    _tab = std::move(watch);
    _hooks.Print("pressed: " + step.Text);
    return std::string();
}

std::optional<std::string> StepRunner::Drag(const Step& step) {
    const double now = platform::Time::timeAsDouble();
    if (!step.Path.empty())
        return DragOnto(step);
    if (!_draggedAt) {
        GameObject* target = ScreenActions::Find(step.Text);
        if (target == nullptr) {
            if (Elapsed() > AppearLimit)
                return step.Text + " never appeared";
            return std::nullopt;
        }
        // A slider under the finger moves its value, not a list.
        _slideValue = nullptr;
        for (platform::Transform* t = target->GetTransform(); t != nullptr; t = t->Parent()) {
            GameObject* at = t->GetGameObject();
            if (auto* slider = at->GetComponent<platform::ui::UiSlider>()) {
                _slideValue = [weak = platform::WeakRef<platform::ui::UiSlider>(slider)] {
                    return weak ? std::optional<float>(weak->Value()) : std::nullopt;
                };
            } else if (auto* slide = at->GetComponent<UI::UISlide>()) {
                _slideValue = [weak = platform::WeakRef<UI::UISlide>(slide)] {
                    return weak ? std::optional<float>(weak->Value()) : std::nullopt;
                };
            }
            if (_slideValue || at->GetComponent<UI::MenuBase>() != nullptr)
                break;
        }
        _slideStart = _slideValue ? _slideValue() : std::nullopt;
        const ScreenActions::Tap touch =
            ScreenActions::DragObject(target, step.Dx, step.Dy, kDragMoves);
        if (!touch.Failure.empty())
            return touch.Failure;
        _draggedAt = now;
        return std::nullopt;
    }
    _scrolled =
        _scrolled || ScreenActions::Dragging() || (_slideValue && _slideValue() != _slideStart);
    // Done once the finger is up and what it moved has come to rest, as a player waits for a
    // list to stop before tapping into it.
    if (platform::InputInjector::PendingCount() > 0 || ScreenActions::Scrolling()) {
        if (now - *_draggedAt > AppearLimit)
            return "the scroll view was still moving " +
                   std::to_string(static_cast<int>(AppearLimit)) + " s after the drag";
        return std::nullopt;
    }
    if (!_scrolled)
        return step.Text + " moved nothing: no scroll view or slider followed the finger";
    _hooks.Print("dragged: " + step.Text);
    return std::string();
}

std::optional<std::string> StepRunner::DragOnto(const Step& step) {
    if (!_draggedAt) {
        GameObject* target = ScreenActions::Find(step.Text);
        GameObject* onto = ScreenActions::Find(step.Path);
        if (target == nullptr || onto == nullptr) {
            if (Elapsed() > AppearLimit)
                return (target == nullptr ? step.Text : step.Path) + " never appeared";
            return std::nullopt;
        }
        const ScreenActions::Tap touch = ScreenActions::DragObjectOnto(target, onto, kDragMoves);
        if (!touch.Failure.empty())
            return touch.Failure;
        _draggedOn = touch.Hit != nullptr ? ScreenActions::PathOf(touch.Hit) : "nothing";
        _draggedAt = platform::Time::timeAsDouble();
        return std::nullopt;
    }
    // What the drop does is for the next steps to read, once the finger is up.
    if (platform::InputInjector::PendingCount() > 0 || !ScreenActions::Quiet())
        return std::nullopt;
    _hooks.Print("dragged: " + step.Text + " (on " + _draggedOn + ") to " + step.Path);
    return std::string();
}

std::optional<std::string> StepRunner::Type(const Step& step) {
    using platform::ui::UiInputField;
    if (_fieldFound && !_field)
        return std::string("the input field went away before it took the text");
    if (_typed) {
        // The camera hands the text to the field in the frame after the push.
        const UiInputField* field = _field.Get()->GetComponent<UiInputField>();
        _hooks.Print("typed: " + (step.Path.empty() ? std::string("(selected)") : step.Path) +
                     " holds " + Quoted(field != nullptr ? field->Value() : std::string()));
        return std::string();
    }
    if (!_fieldFound) {
        if (step.Path.empty()) {
            UiInputField* selected = UiInputField::Selection();
            if (selected == nullptr)
                return std::string("no input field is selected");
            _field = selected->GetGameObject();
            _fieldFound = true;
        } else {
            GameObject* target = ScreenActions::Find(step.Path);
            if (target == nullptr) {
                if (Elapsed() > AppearLimit)
                    return step.Path + " never appeared";
                return std::nullopt;
            }
            auto* field = target->GetComponent<UiInputField>();
            if (field == nullptr)
                field = target->GetComponentInChildren<UiInputField>();
            if (field == nullptr || !field->GetGameObject()->ActiveInHierarchy())
                return step.Path + " holds no input field";
            _field = field->GetGameObject();
            _fieldFound = true;
            // A finger selects the field first; one selected already keeps its selection.
            if (!field->IsSelected()) {
                const ScreenActions::Tap tap = ScreenActions::TapObject(_field.Get(), true);
                if (!tap.Failure.empty())
                    return tap.Failure;
            }
        }
    }
    const UiInputField* field = _field.Get()->GetComponent<UiInputField>();
    if (field == nullptr || !field->IsSelected() || UiInputField::Selection() != field) {
        if (Elapsed() > AppearLimit)
            return "a tap on " + step.Path + " did not select its input field";
        return std::nullopt;
    }
    if (step.Type == Step::Kind::Clear) {
        // A finger erases with the back-space key, one character a key.
        if (field->Value().empty()) {
            _hooks.Print("cleared: " + step.Path);
            return std::string();
        }
        if (Elapsed() > AppearLimit + kClearKeysSeconds)
            return step.Path + " still holds " + Quoted(field->Value());
        if (++_sinceKey >= kKeyGapFrames) {
            _sinceKey = 0;
            platform::InputInjector::PressKey(platform::KeyCode::Backspace);
        }
        return std::nullopt;
    }
    platform::ui::UiTextInput::Push(step.Text);
    // A name the player types (a new character's) shows as typed.
    if (_hooks.Strict != nullptr)
        _hooks.Strict->AddNames({step.Text});
    _typed = true;
    return std::nullopt;
}

std::optional<std::string> StepRunner::Back() {
    const VisibleTexts::Screen screen = VisibleTexts::Read(*_hooks.Camera());
    // The top-most menu on the screen that has one.
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (!root->ActiveInHierarchy() || !screen.Shows(root))
            continue;
        GameObject* button = menu->BackButton.Get();
        if (button == nullptr || !button->ActiveInHierarchy())
            button = ScreenActions::BackButtonIn(root);
        if (button == nullptr)
            continue;
        const ScreenActions::Tap tap = ScreenActions::TapObject(button, true);
        if (!tap.Failure.empty())
            return tap.Failure;
        _hooks.Print("pressed: " + root->Name() + " back at " + ScreenActions::PathOf(button));
        return std::string();
    }
    return std::string("no menu on the screen has a back or close button");
}

std::optional<std::string> StepRunner::PlayGuide(const Step& step) {
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager == nullptr)
        return std::string("no guides in this build");
    const std::uint32_t id = step.Id.value_or(0);
    const Config::OneGuideEntry* current = manager->CurrentGuide();
    const bool finished = manager->isGuideFinished(id);
    // A guide's story may outlast its dialog (the overlay lies over the story): it is read to its
    // end before the step passes, the game being paused while it shows.
    if (finished && (!_guideShown || !NewPlayerFinger::StoryShown())) {
        _hooks.Print("guide " + std::to_string(id) + " finished");
        return std::string();
    }
    if (finished || (current != nullptr && current->id() == id)) {
        _guideShown = true;
        // Tap by tap, each once the one before has settled, as the new player's finger does.
        if (++_sinceGuideTap >= NewPlayerFinger::kTapGapFrames && ScreenActions::Quiet() &&
            (finished ? NewPlayerFinger::TapStory(_hooks.Print)
                      : NewPlayerFinger::TapShownGuide(_hooks.Print)))
            _sinceGuideTap = 0;
    }
    if (Elapsed() > step.Seconds)
        return "guide " + std::to_string(id) + (_guideShown ? " did not finish" : " did not show") +
               " within " + std::to_string(static_cast<int>(step.Seconds)) + " s";
    return std::nullopt;
}

std::optional<std::string> StepRunner::WaitGuide(const Step& step) {
    Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    if (manager == nullptr)
        return std::string("no guides in this build");
    const std::uint32_t id = step.Id.value_or(0);
    const Config::OneGuideEntry* current = manager->CurrentGuide();
    const bool isCurrent = current != nullptr && current->id() == id;
    if (isCurrent && NewPlayerFinger::GuideInTheWay()) {
        _heldGuide = id;
        _hooks.Print("guide " + std::to_string(id) + " shown");
        return std::string();
    }
    if (!isCurrent && manager->isGuideFinished(id))
        return "guide " + std::to_string(id) + " is finished: it shows no more";
    if (Elapsed() > step.Seconds)
        return "guide " + std::to_string(id) + " did not show within " +
               std::to_string(static_cast<int>(step.Seconds)) + " s";
    return std::nullopt;
}

std::optional<std::string> StepRunner::WaitFinger(const Step& step) {
    if (NewPlayerFinger::FingerShown()) {
        _heldFinger = true;
        const Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
        if (const Config::OneGuideEntry* current =
                manager != nullptr ? manager->CurrentGuide() : nullptr;
            current != nullptr && NewPlayerFinger::TutorialFingerTarget() == nullptr)
            _heldGuide = current->id();
        const GameObject* target = NewPlayerFinger::TutorialFingerTarget();
        _hooks.Print("finger shown" +
                     (target != nullptr ? ": " + ScreenActions::PathOf(target) : std::string()));
        return std::string();
    }
    if (Elapsed() > step.Seconds)
        return "no finger showed within " + std::to_string(static_cast<int>(step.Seconds)) + " s";
    return std::nullopt;
}

std::optional<std::string> StepRunner::TapGuide() {
    if (!NewPlayerFinger::GuideInTheWay())
        return std::string("no guide or story shows");
    std::string said;
    const bool tapped = NewPlayerFinger::TapShownGuide([&](const std::string& line) {
        said = line;
        _hooks.Print(line);
    });
    if (tapped)
        return std::string();
    return said.empty() ? std::string("the guide shows nothing a finger can tap") : said;
}

bool StepRunner::HoldsGuide() {
    // The tutorial battle's finger, until it leaves (a tap, or the battle's own click for the
    // player once its time is up).
    if (_heldFinger) {
        if (NewPlayerFinger::TutorialFingerTarget() != nullptr)
            return true;
        _heldFinger = false;
    }
    if (!_heldGuide)
        return false;
    const Guide::GuideManager2* manager = Guide::GuideManager2::Instance();
    const Config::OneGuideEntry* current = manager != nullptr ? manager->CurrentGuide() : nullptr;
    // Its story may outlast its dialog: held until that is read too.
    if ((current != nullptr && current->id() == *_heldGuide) || NewPlayerFinger::StoryShown())
        return true;
    _heldGuide.reset();
    return false;
}

bool StepRunner::StillToAct(const Step& step) const {
    switch (step.Type) {
        case Step::Kind::Press:
        case Step::Kind::Hold:
        case Step::Kind::Tap:
        case Step::Kind::Release:
        case Step::Kind::Back:
        case Step::Kind::Expect:
        case Step::Kind::ExpectAt:
        case Step::Kind::Absent:
        case Step::Kind::WaitFor:
        case Step::Kind::Snapshot:
        case Step::Kind::UiText:
            return true;
        case Step::Kind::Drag:
            return !_draggedAt;
        case Step::Kind::Type:
        case Step::Kind::Clear:
            return !_fieldFound;
        case Step::Kind::Play:
            return !_outcome;
        default:
            return false;  // a guide step meets its guide; opens, routes and waits tap nothing
    }
}

std::optional<std::string> StepRunner::ReadGuideInTheWay(const Step& step) {
    // A guide step meets its guide; a guide held for the script's reading waits for its taps.
    if (step.Type == Step::Kind::Guide || step.Type == Step::Kind::WaitGuide ||
        step.Type == Step::Kind::TapGuide || step.Type == Step::Kind::WaitFinger || HoldsGuide() ||
        !NewPlayerFinger::GuideInTheWay()) {
        _guideFrames = 0;
        return std::nullopt;
    }
    // A step that presses into the guide or the story, or reads a text of theirs, meets it.
    const auto guideMenu = [](std::string_view menu) {
        return menu == "GuideDialogMenu2" || menu == Guide::StoryManager::MenuName;
    };
    if (step.Type == Step::Kind::Press &&
        guideMenu(std::string_view(step.Text).substr(0, step.Text.find('/'))))
        return std::nullopt;
    if ((step.Type == Step::Kind::Expect || step.Type == Step::Kind::WaitFor) && _hooks.Camera &&
        _hooks.Camera() != nullptr) {
        const VisibleTexts::Screen screen = VisibleTexts::Read(*_hooks.Camera());
        if (const VisibleText* seen = screen.Find(step.Text);
            seen != nullptr && guideMenu(seen->Menu))
            return std::nullopt;
    }
    if (++_guideFrames > kGuideFrames)
        return "a guide lay over the screen for " + std::to_string(kGuideFrames) +
               " frames, read tap by tap";
    if (++_sinceGuideTap >= NewPlayerFinger::kTapGapFrames && ScreenActions::Quiet() &&
        NewPlayerFinger::TapShownGuide(_hooks.Print))
        _sinceGuideTap = 0;
    return std::string();
}

void StepRunner::AfterSettle(const Step* step) {
    StrictCauses* strict = _hooks.Strict;
    platform::ui::UiCamera* camera = _hooks.Camera ? _hooks.Camera() : nullptr;
    if (camera == nullptr)
        return;
    const VisibleTexts::Screen screen = VisibleTexts::Read(*camera, strict != nullptr);
    for (const GameObject* menu : screen.Shown)
        _shownMenus.insert(menu->Name());
    for (std::string& page : LoadedPagesShown(screen))
        _shownMenus.insert(std::move(page));
    // The tutorial battle's finger, a registered template's copy that draws a picture, no text.
    if (const GameObject* finger = NewPlayerFinger::TutorialFinger()) {
        std::string name = finger->Name();
        if (constexpr std::string_view clone = "(Clone)"; name.ends_with(clone))
            name.resize(name.size() - clone.size());
        if (AppMenuHost::IsRegisteredMenu(name))
            _shownMenus.insert(std::move(name));
    }
    if (strict == nullptr)
        return;
    // The player's own invite code shows as the server made it, in any letters.
    if (const auto& code = Data::UserData::Instance().InviteCode()->Value())
        strict->AddNames({*code});
    // The step just settled may have switched the language.
    strict->SetLatinLanguage(platform::Localization::CurrentLanguage() == "English(United States)");
    strict->Judge(screen);
    // A loading screen still up well after its loading ended lies over the game it loaded.
    bool loading = false;
    for (const App::LoadingMenuLogic* screenUp :
         GameObject::FindObjectsOfType<App::LoadingMenuLogic>(false)) {
        loading = true;
        if (screenUp->SecondsSinceDone() > kLoadingLeftOverSeconds)
            strict->LoadingLeftOver(screenUp->GetGameObject()->Name());
    }
    if (step == nullptr)
        return;
    // The menus the step opened: each group's current menu that was not open before it.
    if (step->Type == Step::Kind::Open || step->Type == Step::Kind::Press ||
        step->Type == Step::Kind::Tap || step->Type == Step::Kind::Route ||
        step->Type == Step::Kind::Back) {
        const bool masked = MaskWorkPending();
        for (UI::MenuBase* menu : ScreenActions::CurrentMenus()) {
            const GameObject* root = menu->GetGameObject();
            // Under a loading screen a menu opened shows once the loading ends, and under a fading
            // mask once the change of view it covers (town to battle) has run.
            if (std::find(_menusBefore.begin(), _menusBefore.end(), root->InstanceId()) !=
                    _menusBefore.end() ||
                screen.Shows(root) || (loading && screen.Covers(root)) || masked ||
                HiddenByFullScreen(menu))
                continue;
            strict->MenuNotShown(root->Name(), !root->ActiveInHierarchy() ? "inactive"
                                               : screen.Covers(root)
                                                   ? "covered"
                                                   : "nothing of it on the screen");
        }
    }
    if (_tab && !_tab->Changed(screen))
        strict->TabChangedNothing(step->Text);
    _tab.reset();
}

void StepRunner::End(const Step* failed, const std::string& why) {
    _phase = Phase::Over;
    std::string shown = "menus shown:";
    for (const std::string& name : _shownMenus)
        shown += " " + name;
    _hooks.Print(shown);
    if (failed != nullptr) {
        _hooks.Print("step failed: " + std::to_string(failed->Line) + " " + failed->Source + ": " +
                     why);
    } else if (!why.empty()) {
        _hooks.Print("step failed: 0 (login): " + why);
    }
    if (_hooks.Done)
        _hooks.Done(failed != nullptr || !why.empty());
}

}  // namespace Orvex::App
