#include "debug/client/Crawler.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <mutex>
#include <tuple>
#include <utility>

#include "battle/flow/BattleEventLog.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/results/SettlementMenuLogic.h"
#include "debug/client/CrawlJudgment.h"
#include "debug/client/NewPlayerFinger.h"
#include "debug/client/ScreenActions.h"
#include "debug/client/StepRunner.h"
#include "debug/client/StrictCauses.h"
#include "features/hero/LevelUpMenu.h"
#include "features/idle/tower/BoxAwardMenu.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTextInput.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/UIStyleForOX.h"
#include "net/RestRequestLog.h"
#include "ui/menu/MaskMenu.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/SlidableMenu.h"
#include "ui/widgets/UITab.h"

namespace Orvex::App {

struct Crawler::Sent {
    std::mutex Lock;
    // Each with the frame it was sent in.
    std::vector<std::pair<std::string, int>> Paths;
    // The answers that came, by resource, each with its frame.
    std::vector<std::pair<std::string, int>> Answers;
    Flint::FlintLog::Sink Previous;
    Net::RestRequestLog::AnswerWatcher PreviousWatcher;
};

namespace {

using platform::GameObject;

// The pop-ups the login shows by themselves, closed by their buttons before the town is home.
constexpr std::string_view kLoginPopups[] = {"FirstCharge", "ActivityBeginning7Days",
                                             "ActivityTreasureMenu", "ExchangeHero",
                                             "OfflineReward"};
constexpr std::string_view kNewFunctionNotice = "NewPlayMenu";
// The town's own menus, which a full-screen menu hides while it is open.
constexpr std::string_view kHubMenus[] = {"MainMenu", "BottomBar", "UpperBar", "AllButtonMenu"};
// The main battle's own screen, and what a menu over it is named with.
constexpr std::string_view kBattleScreen = "BattleMenu";
constexpr std::string_view kOverTheBattle = " over the battle";

// Widgets the crawl leaves alone: the settings' switch of the log (the crawl reads the requests
// sent off the log) and its change of character (back to the login, out of the game crawled).
constexpr std::string_view kNotTapped[] = {"btnLogSwitch", "btnQuit"};
// And the guild's leave: out of the guild whose screens are crawled, with a day's wait to join one.
constexpr std::string_view kNotTappedAt[] = {"GuildMenu/Buttons/btnLeave"};

// A fight's result screen, which shows when its fight ends.
bool AResult(const std::string& menu) {
    return menu == Data::SettlementMenuLogic::VictoryMenuName ||
           menu == Data::SettlementMenuLogic::FailureMenuName;
}

// A promotion step's result: each step shows its own once.
bool APromotionResult(const std::string& menu) {
    return menu == Hero::LevelUpMenu::SmallMenuName || menu == Hero::LevelUpMenu::BigMenuName;
}

// The top menu is `menu`, its opening over (a result shows its buttons once its reveal is done).
bool Opened(const std::string& top, const std::string& menu) {
    const GameObject* root = top == menu ? ScreenActions::OpenMenuObject(menu) : nullptr;
    const auto* base = root != nullptr ? root->GetComponent<UI::MenuBase>() : nullptr;
    return base != nullptr && base->Initialized;
}

bool LoginPopup(const std::string& name) {
    return name.starts_with("DailyLoginMenu") ||
           std::find(std::begin(kLoginPopups), std::end(kLoginPopups), name) !=
               std::end(kLoginPopups);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A bar that floats over the screen and goes by itself, or a new system's notice flying to its
// button: no screen of its own.
bool Passing(const UI::MenuBase* menu) {
    return dynamic_cast<const UI::FloatingBarMenu*>(menu) != nullptr ||
           dynamic_cast<const UI::MaskMenu*>(menu) != nullptr ||
           menu->GetGameObject()->Name() == kNewFunctionNotice;
}

// The reward pop-ups: each passes over every screen for its 3.5 s, taking no tap.
std::vector<UI::FloatingBarMenu*> RewardPopups() {
    const UI::UIPopMenuManager& pops = UI::UIPopMenuManager::Instance();
    return {pops.RewardHint(), pops.BattlePointHint(), pops.BoxRewardHint()};
}

// What a playing reward pop-up reads (its labels' texts in order), else empty.
void LabelsOf(const platform::Transform* t, std::string& into) {
    if (!t->GetGameObject()->ActiveInHierarchy())
        return;
    if (const auto* label = t->GetGameObject()->GetComponent<platform::ui::UiLabel>();
        label != nullptr && !label->Text().empty()) {
        platform::ui::TextSettings settings;
        settings.Encoding = label->SupportEncoding();
        into += (into.empty() ? "" : " ") +
                VisibleTexts::OneLine(
                    platform::ui::UiLabel::GetTextLayout().StripMarkup(label->Text(), settings));
    }
    for (int i = 0; i < t->ChildCount(); ++i)
        LabelsOf(t->GetChild(i), into);
}
std::string PopupReads(const UI::FloatingBarMenu* popup) {
    std::string text;
    if (popup != nullptr && popup->IsPlaying())
        LabelsOf(popup->GetGameObject()->GetTransform(), text);
    return text;
}

// Where each playing reward pop-up lies: the box of its backs, in screen points as a text's box.
std::vector<ScreenBox> PassingAreas() {
    std::vector<ScreenBox> areas;
    const float height = static_cast<float>(platform::Screen::Height());
    for (const UI::FloatingBarMenu* popup : RewardPopups()) {
        if (popup == nullptr || !popup->IsPlaying())
            continue;
        const GameObject* root = popup->GetGameObject();
        platform::ui::UiCamera* camera = platform::ui::UiCamera::FindCameraForLayer(root->Layer());
        if (camera == nullptr)
            camera = platform::ui::UiCamera::Main();
        if (camera == nullptr)
            continue;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        std::vector<const platform::Transform*> walk{root->GetTransform()};
        while (!walk.empty()) {
            const platform::Transform* t = walk.back();
            walk.pop_back();
            if (!t->GetGameObject()->ActiveInHierarchy())
                continue;
            for (int i = 0; i < t->ChildCount(); ++i)
                walk.push_back(t->GetChild(i));
            const auto* back = t->GetGameObject()->GetComponent<platform::ui::UiBasicSprite>();
            if (back == nullptr)
                continue;
            for (const auto& corner : back->WorldCorners()) {
                const platform::Vector2 at = camera->WorldToScreenPoint(corner);
                const float x = at.x, y = height - at.y;
                minX = any ? std::min(minX, x) : x;
                maxX = any ? std::max(maxX, x) : x;
                minY = any ? std::min(minY, y) : y;
                maxY = any ? std::max(maxY, y) : y;
                any = true;
            }
        }
        if (any)
            areas.push_back({minX, minY, maxX - minX, maxY - minY});
    }
    return areas;
}

// A text or picture of a pop-up that passes by itself (a bar, a reward list): not the screen's.
bool OfAPassingPopup(const std::string& where) {
    return where.starts_with("FloatingBar") || where.starts_with("CommonRewardHint") ||
           where.starts_with("BoxRewardHint");
}

// A widget a finger does not tap for what it does: a drag area (dragged with its list), the tab
// already selected or the entry already picked.
bool NotForTaps(const GameObject* object) {
    // A drag area alone is dragged with its list; a list's row that also drags its list (a tab of
    // the activity hub's column, a card of the portal's) is tapped for what its click does.
    if (const auto* listener = object->GetComponent<platform::ui::UiEventListener>();
        object->GetComponent<platform::ui::UiDragScrollView>() != nullptr &&
        object->GetComponent<platform::ui::UiButton>() == nullptr &&
        (listener == nullptr || listener->onClick.Empty()))
        return true;
    // A pop-up's veil or a screen's backdrop takes taps so that nothing under it does ("Back"
    // alone names a backdrop: the buttons back are "BtnBack" and the like).
    static constexpr std::string_view kBackdrops[] = {
        "mask", "shade", "veil", "bg", "back", "backdrop", "screenbackdrop", "clickmask"};
    const std::string name = Lower(object->Name());
    if (std::find(std::begin(kBackdrops), std::end(kBackdrops), name) != std::end(kBackdrops))
        return true;
    // The language choice: every screen after it would read in another language, and each crawl
    // reads one (the language tours switch it).
    if (const platform::Transform* parent = object->GetTransform()->Parent();
        parent != nullptr && parent->GetGameObject()->Name() == "Language")
        return true;
    // The entry picked already, its mark shown (a tab says so itself, below: its "select" may be
    // a look it always wears).
    const platform::Transform* own = object->GetTransform();
    for (int i = 0; i < own->ChildCount() && object->GetComponent<UI::UITab>() == nullptr; ++i) {
        const GameObject* child = own->GetChild(i)->GetGameObject();
        const std::string mark = Lower(child->Name());
        if (child->ActiveSelf() && (mark == "select" || mark == "selected"))
            return true;
    }
    for (const platform::Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject* at = t->GetGameObject();
        if (const auto* tab = at->GetComponent<UI::UITab>())
            return tab->Active();
        // A toggle of a group is a tab too: on, its page shows.
        if (const auto* toggle = at->GetComponent<platform::ui::UiToggle>();
            toggle != nullptr && toggle->Group != 0)
            return toggle->Value();
        if (at->GetComponent<UI::MenuBase>() != nullptr)
            return false;
    }
    return false;
}

// A list's view or drag area that lies over its rows: a tap on a row goes through it.
bool DragsItsRows(const GameObject* object) {
    return object->GetComponent<platform::ui::UiScrollView>() != nullptr ||
           object->GetComponent<platform::ui::UiDragScrollView>() != nullptr;
}

// A backdrop that stands for the whole screen's tap: the mask a reveal waits on.
bool TapsAnywhere(const GameObject* object) {
    const std::string name = Lower(object->Name());
    return name == "clickmask" || name == "mask";
}

// A widget that answers the finger going down (an item cell shows its tip while held).
bool ShowsWhileHeld(const GameObject* object) {
    if (object->GetComponent<platform::ui::UiButton>() != nullptr)
        return false;
    const auto* listener = object->GetComponent<platform::ui::UiEventListener>();
    return listener != nullptr && !listener->onPress.Empty();
}

// A mask over the screen whose work is still to run (the way into the battle): what shows under
// it is about to change.
bool MaskPending() {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        const auto* mask = dynamic_cast<const UI::MaskMenu*>(menu);
        if (mask != nullptr && mask->GetGameObject()->ActiveInHierarchy() && mask->WorkPending())
            return true;
    }
    return false;
}

// The battle in front of the town (the button layer wears its battle face, whatever lies over it).
bool BattleInFront() {
    const Hub::AllButtonMenuLogic* bar = Hub::AllButtonMenuLogic::Instance();
    const GameObject* face =
        bar != nullptr ? bar->GetGameObject()->Find(Hub::AllButtonMenuLogic::BattleFace) : nullptr;
    return face != nullptr && face->ActiveSelf();
}

// The tower's climb runs in the battle: its own buttons (its menu, the boxes it won, its quit)
// stand on the battle's face instead of the main battle's town button.
bool TowerClimbs() {
    if (!BattleInFront())
        return false;
    const GameObject* tower = Hub::AllButtonMenuLogic::Instance()->GetGameObject()->Find(
        Hub::AllButtonMenuLogic::TowerBox);
    return tower != nullptr && tower->ActiveSelf();
}

// The climb's box button shows once a floor won a box, a while after the climb began.
bool TowerBoxShows() {
    if (!TowerClimbs())
        return false;
    const GameObject* box = Hub::AllButtonMenuLogic::Instance()->GetGameObject()->Find(
        Hub::AllButtonMenuLogic::BtnAwardBox);
    return box != nullptr && box->ActiveSelf();
}

// The battle's texts that move on their own as its fighters fight (a skill's cool-down, a gain
// rising over a head), the climb's as the main battle's.
bool BattleTicks(const std::string& key) {
    const std::string prefix = std::string(kBattleScreen) + "/";
    return key.starts_with(prefix + "UpHeadContent/") ||
           (key.starts_with(prefix + "Skills/") &&
            key.substr(0, key.find('\t')).ends_with("/CDTime"));
}

bool TowerBoxStep(const std::string& key) {
    return key.ends_with(std::string("/") + Hub::AllButtonMenuLogic::BtnAwardBox);
}

// A fight of the battle's own runs (a floor boss): the battle hides its idle buttons (the map
// search, the floor ranking, the gift corner) until it ends.
bool BattleFightRuns() {
    if (!BattleInFront())
        return false;
    const GameObject* box = Hub::AllButtonMenuLogic::Instance()->GetGameObject()->Find(
        Hub::AllButtonMenuLogic::UlmarchBox);
    return box != nullptr && !box->ActiveSelf();
}

// A new system's notice shows, flies to its button and closes by itself; the next one follows.
bool NoticeFlying() {
    const GameObject* notice = ScreenActions::OpenMenuObject(std::string(kNewFunctionNotice));
    return notice != nullptr && notice->ActiveInHierarchy();
}

// The path below `menu` that Resolve finds again: each name, with "[k]" when siblings share it
// (the k-th active one of that name, from 1, in the children's order).
std::string PathBelow(const GameObject* menu, const GameObject* object) {
    std::vector<std::string> parts;
    for (const platform::Transform* t = object->GetTransform();
         t != nullptr && t->GetGameObject() != menu; t = t->Parent()) {
        const GameObject* at = t->GetGameObject();
        std::string part = at->Name();
        if (const platform::Transform* parent = t->Parent()) {
            int same = 0, index = 0;
            for (int i = 0; i < parent->ChildCount(); ++i) {
                const GameObject* sibling = parent->GetChild(i)->GetGameObject();
                if (sibling->Name() != at->Name())
                    continue;
                ++same;
                if (sibling->ActiveInHierarchy() || sibling == at)
                    ++index;
                if (sibling == at)
                    break;
            }
            for (int i = 0; i < parent->ChildCount(); ++i) {
                const GameObject* sibling = parent->GetChild(i)->GetGameObject();
                same += sibling != at && sibling->Name() == at->Name() ? 1 : 0;
            }
            if (same > 1)
                part += "[" + std::to_string(index) + "]";
        }
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        path += (path.empty() ? "" : "/") + *part;
    return path;
}

// The shown marks of a picked entry below `at`, each as a text "<menu>/<path>" TAB "picked".
void PickMarks(const GameObject* menu, const GameObject* at, std::vector<std::string>& into) {
    if (!at->ActiveInHierarchy())
        return;
    if (at != menu) {
        const std::string name = Lower(at->Name());
        if (name == "select" || name == "selected" || name == "chosen")
            into.push_back(menu->Name() + "/" + PathBelow(menu, at) + "\tpicked");
    }
    const platform::Transform* t = at->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        PickMarks(menu, t->GetChild(i)->GetGameObject(), into);
}

// The active object a target's key ("<menu>/<path>") names, else null.
GameObject* Resolve(const std::string& key) {
    const auto slash = key.find('/');
    if (slash == std::string::npos)
        return nullptr;
    GameObject* at = ScreenActions::OpenMenuObject(key.substr(0, slash));
    std::size_t from = slash + 1;
    while (at != nullptr && from <= key.size()) {
        const std::size_t end = std::min(key.find('/', from), key.size());
        std::string name = key.substr(from, end - from);
        int index = 1;
        if (const auto open = name.rfind('['); open != std::string::npos && name.back() == ']') {
            index = std::atoi(name.c_str() + open + 1);
            name.resize(open);
        }
        GameObject* next = nullptr;
        const platform::Transform* t = at->GetTransform();
        for (int i = 0; i < t->ChildCount() && next == nullptr; ++i) {
            GameObject* child = t->GetChild(i)->GetGameObject();
            if (child->Name() == name && child->ActiveInHierarchy() && --index == 0)
                next = child;
        }
        at = next;
        from = end + 1;
    }
    return at != nullptr && at->ActiveInHierarchy() ? at : nullptr;
}

// The text by which a widget that takes no tap says why: a visible text of its own or of its
// parent whose label is a lock's, a condition's or a hint's.
std::string Unindexed(const std::string& key);

std::string WhyShown(const VisibleTexts::Screen& screen, const GameObject* widget) {
    const GameObject* menu = ScreenActions::MenuOf(const_cast<GameObject*>(widget));
    if (menu == nullptr)
        return {};
    const platform::Transform* parent = widget->GetTransform()->Parent();
    const GameObject* around =
        parent != nullptr && parent->GetGameObject() != menu ? parent->GetGameObject() : widget;
    // The screen's reading names places without the "[k]" of same-named siblings (a list's
    // cells): the text is this widget's own when the label at that place under it shows it.
    const std::string prefix = Unindexed(menu->Name() + "/" + PathBelow(menu, around) + "/");
    static constexpr std::string_view kWhy[] = {"lock", "condition", "limit", "need",
                                                "tip",  "require",   "open"};
    for (const VisibleText& text : screen.Texts) {
        const std::string where = text.Where();
        if (!where.starts_with(prefix))
            continue;
        const std::string below = Lower(where.substr(prefix.size()));
        if (std::none_of(std::begin(kWhy), std::end(kWhy), [&below](std::string_view w) {
                return below.find(w) != std::string::npos;
            }))
            continue;
        const GameObject* own = around->Find(where.substr(prefix.size()));
        const auto* label = own != nullptr ? own->GetComponent<platform::ui::UiLabel>() : nullptr;
        if (label != nullptr && own->ActiveInHierarchy() &&
            VisibleTexts::OneLine(label->Text()) == text.Text)
            return text.Text;
    }
    // A screen's own button greyed beside the screen's list of conditions (a step not earned):
    // the conditions shown say why.
    if (around == widget) {
        const std::string screenPrefix = menu->Name() + "/";
        for (const VisibleText& text : screen.Texts) {
            const std::string where = text.Where();
            if (where.starts_with(screenPrefix) &&
                Lower(where.substr(screenPrefix.size())).find("condition") != std::string::npos)
                return text.Text;
        }
    }
    // A button that says on its face what became of it (已领取 set over its built 领取): a word
    // the screen wrote there, not a built caption, nor a count or price.
    const platform::Transform* own = widget->GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        const GameObject* child = own->GetChild(i)->GetGameObject();
        const auto* label = child->GetComponent<platform::ui::UiLabel>();
        if (label == nullptr || label->IsCaption() || !child->ActiveInHierarchy())
            continue;
        const std::string said = VisibleTexts::OneLine(label->Text());
        if (said.empty() || std::any_of(said.begin(), said.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            continue;
        const bool shown = std::any_of(screen.Texts.begin(), screen.Texts.end(),
                                       [&said](const VisibleText& t) { return t.Text == said; });
        if (shown)
            return said;
    }
    // A lock drawn over the widget says it as a condition's text would (a voice line not earned).
    const auto* face = widget->GetComponent<platform::ui::UiWidget>();
    if (face == nullptr)
        return {};
    const auto box = face->WorldCorners();
    for (const std::string& picture : screen.PicturesAt) {
        const std::size_t tab = picture.find('\t');
        const std::size_t next = picture.find('\t', tab + 1);
        if (next == std::string::npos || !picture.starts_with(prefix) ||
            Lower(picture.substr(tab + 1, next - tab - 1)) != "lock")
            continue;
        const GameObject* lock = Resolve(picture.substr(0, tab));
        if (lock == nullptr || lock == widget)
            continue;
        const platform::Vector3 at = lock->GetTransform()->Position();
        if (at.x >= box[0].x && at.x <= box[2].x && at.y >= box[0].y && at.y <= box[2].y)
            return "a lock";
    }
    return {};
}

// A countdown's text ("00:04:32", "3:05"), which changes by itself.
bool Ticking(const std::string& key) {
    const std::string_view text = std::string_view(key).substr(key.find('\t') + 1);
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos;
         colon = text.find(':', colon + 1)) {
        if (colon > 0 && std::isdigit(static_cast<unsigned char>(text[colon - 1])) != 0 &&
            colon + 2 < text.size() &&
            std::isdigit(static_cast<unsigned char>(text[colon + 1])) != 0 &&
            std::isdigit(static_cast<unsigned char>(text[colon + 2])) != 0)
            return true;
    }
    return false;
}

// A target's key as the screen's reading names places: without the "[k]" of same-named siblings.
std::string Unindexed(const std::string& key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '[') {
            const std::size_t close = key.find(']', i);
            if (close != std::string::npos && (close + 1 == key.size() || key[close + 1] == '/')) {
                i = close;
                continue;
            }
        }
        out += key[i];
    }
    return out;
}

// Whether the target is a tab or lies on one (below its menu).
bool OnTab(const std::string& key) {
    const GameObject* object = Resolve(key);
    for (const platform::Transform* t = object != nullptr ? object->GetTransform() : nullptr;
         t != nullptr; t = t->Parent()) {
        const GameObject* at = t->GetGameObject();
        if (at->GetComponent<UI::UITab>() != nullptr)
            return true;
        if (at->GetComponent<UI::MenuBase>() != nullptr)
            return false;
    }
    return false;
}

// The chosen tab's look, as the style gives it.
std::string ChosenTabWhy(const GameObject& widget) {
    const auto* style = UI::UIStyleForOX::Instance().Style(UI::UIStyleType::TabSelected);
    return style != nullptr && style->_useShadow
               ? CrawlJudgment::ChosenTabWhy(widget, style->_textColor, style->_shadowColor)
               : std::string();
}

bool Greyed(const GameObject* widget) {
    const auto* button = widget->GetComponent<platform::ui::UiButton>();
    return button != nullptr && !button->IsEnabled();
}

// The log line's request: "RPC:<path>", "RPCAsync:<path>" or a socket command "TCP: <name>:...".
std::optional<std::string> RequestOf(std::string_view line) {
    if (line.starts_with('[')) {
        if (const auto close = line.find("]:"); close != std::string_view::npos)
            line.remove_prefix(close + 2);
    }
    for (const std::string_view prefix : {"RPC:", "RPCAsync:"}) {
        if (line.starts_with(prefix))
            return std::string(line.substr(prefix.size()));
    }
    if (line.starts_with("TCP: ")) {
        line.remove_prefix(5);
        return std::string(line.substr(0, line.find(':')));
    }
    return std::nullopt;
}

}  // namespace

Crawler::Crawler(std::string file, Hooks hooks, std::set<std::string> within)
    : _file(std::move(file)),
      _hooks(std::move(hooks)),
      _within(std::move(within)),
      _sent(std::make_shared<Sent>()) {
    // What it types into a field shows as the player typed it, twice into a field that kept it.
    if (_hooks.Strict != nullptr)
        _hooks.Strict->AddNames({std::string(kTyped) + std::string(kTyped), std::string(kTyped)});
    std::weak_ptr<Sent> sent = _sent;
    _sent->Previous = Flint::FlintLog::SetSink(
        [sent](platform::LogType type, std::string_view line, const platform::EngineObject* on) {
            Flint::FlintLog::Sink previous;
            if (const auto s = sent.lock()) {
                std::lock_guard guard(s->Lock);
                if (auto request = RequestOf(line))
                    s->Paths.emplace_back(std::move(*request), platform::Time::frameCount());
                previous = s->Previous;
            }
            if (previous)
                previous(type, line, on);
        });
    _sent->PreviousWatcher = Net::RestRequestLog::SetAnswerWatcher([sent](const std::string& path) {
        Net::RestRequestLog::AnswerWatcher previous;
        if (const auto s = sent.lock()) {
            std::lock_guard guard(s->Lock);
            s->Answers.emplace_back(path, platform::Time::frameCount());
            previous = s->PreviousWatcher;
        }
        if (previous)
            previous(path);
    });
}

Crawler::~Crawler() {
    Flint::FlintLog::Sink previous;
    Net::RestRequestLog::AnswerWatcher previousWatcher;
    {
        std::lock_guard guard(_sent->Lock);
        previous = _sent->Previous;
        previousWatcher = _sent->PreviousWatcher;
    }
    Net::RestRequestLog::SetAnswerWatcher(std::move(previousWatcher));
    Flint::FlintLog::SetSink(std::move(previous));
}

double Crawler::Elapsed() const {
    return platform::Time::timeAsDouble() - _start;
}

std::vector<std::string> Crawler::TakeRequests() {
    std::vector<std::pair<std::string, int>> sent;
    {
        std::lock_guard guard(_sent->Lock);
        sent = std::exchange(_sent->Paths, {});
        _answers = std::exchange(_sent->Answers, {});
    }
    _tapSent.clear();
    // A button sends its request as the finger lifts; what goes out later while the screen
    // settles is the battle's report or a timer's, not the tap's.
    std::vector<std::string> paths;
    for (auto& [path, frame] : sent) {
        // The idle battle reports itself on its own beat, whatever the finger does, and
        // challenges the floor boss by itself once the floor's kills are in.
        if (frame >= _tapFrame && frame <= _tapFrame + kRequestFrames &&
            path != "/CharacterData/Sync" &&
            !(path == "/BossFight/FightWithBoss" && BattleChallengedNear(frame - 2, frame + 1))) {
            _tapSent.emplace_back(path, frame);
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

VisibleTexts::Screen Crawler::Read(bool detail) const {
    platform::ui::UiCamera* camera = _hooks.Camera ? _hooks.Camera() : nullptr;
    return camera != nullptr ? VisibleTexts::Read(*camera, detail) : VisibleTexts::Screen{};
}

void Crawler::SettleThen(Phase next) {
    _phase = Phase::Settling;
    _after = next;
    _settleSince = platform::Time::timeAsDouble();
    _quiet = _same = 0;
    _lastTexts.clear();
}

bool Crawler::Settled() {
    // A guide over the screen is the run's finger's to tap through first; it showed all the same.
    const bool guide = NewPlayerFinger::GuideInTheWay();
    if (guide)
        NoteShown(Read());
    _guideTookHold = _guideTookHold || (guide && _held);
    if (!ScreenActions::Quiet() || guide || NoticeFlying() || MaskPending()) {
        _quiet = _same = 0;
        return platform::Time::timeAsDouble() - _settleSince > kSettleSeconds * 4;
    }
    const VisibleTexts::Screen screen = Read();
    // Between two screens (the tower's climb loading its map) no menu shows: the next is waited
    // for, as a finger waits.
    if (TopMenu(screen).empty()) {
        _quiet = _same = 0;
        return platform::Time::timeAsDouble() - _settleSince > kSettleSeconds * 4;
    }
    ++_quiet;
    std::vector<std::string> texts;
    for (const VisibleText& text : screen.Texts)
        texts.push_back(text.Key());
    for (const std::string& picture : screen.Pictures)
        texts.push_back("picture\t" + picture);
    _same = texts == _lastTexts ? _same + 1 : 0;
    _lastTexts = std::move(texts);
    return (_quiet >= kQuietFrames && (_same >= kQuietFrames || _quiet >= kBusyTextFrames)) ||
           platform::Time::timeAsDouble() - _settleSince > kSettleSeconds;
}

void Crawler::NoteShown(const VisibleTexts::Screen& screen) {
    for (const GameObject* menu : screen.Shown)
        _shownMenus.insert(menu->Name());
    for (std::string& page : LoadedPagesShown(screen))
        _shownMenus.insert(std::move(page));
}

CrawlReport::Look Crawler::LookNow(const VisibleTexts::Screen& screen) const {
    CrawlReport::Look look;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (root->ActiveInHierarchy() && screen.Shows(root) && !Passing(menu))
            look.Menus.emplace_back(root->InstanceId(), root->Name());
    }
    // A floating bar's or reward pop-up's text and picture are not the screen's: it appears,
    // moves and fades by itself. One a tap raises is its message (Observe).
    for (const VisibleText& text : screen.Texts) {
        if (!OfAPassingPopup(text.Menu))
            look.Texts.push_back(text.Key());
    }
    // A mark of the entry picked (a portrait, a line) is a picture: where it shows is read too.
    for (const auto& [id, name] : look.Menus) {
        if (const GameObject* root = ScreenActions::OpenMenuObject(name))
            PickMarks(root, root, look.Texts);
    }
    for (const std::string& picture : screen.PicturesAt) {
        if (!OfAPassingPopup(picture))
            look.Pictures.push_back(picture);
    }
    return look;
}

void Crawler::WatchRaised() {
    const int frame = platform::Time::frameCount();
    // The battle's own boss challenges, by the frames its request may go out in.
    const std::vector<std::string>& events = Data::BattleEventLog::Lines();
    if (events.size() < _eventsSeen)
        _eventsSeen = 0;
    for (; _eventsSeen < events.size(); ++_eventsSeen) {
        if (events[_eventsSeen].find(" autochallenge kills") != std::string::npos)
            _battleChallenged.insert(frame);
    }
    std::erase_if(_battleChallenged, [frame](int f) { return f < frame - 600; });
    const UI::UIPopMenuManager& pops = UI::UIPopMenuManager::Instance();
    if (pops.FloatingBarsShown() != _barsSeen) {
        _barsSeen = pops.FloatingBarsShown();
        _raised.push_back({frame, pops.LastFloatingBar()});
    }
    const std::vector<UI::FloatingBarMenu*> popups = RewardPopups();
    _popupsSeen.resize(popups.size());
    for (std::size_t i = 0; i < popups.size(); ++i) {
        std::string reads = PopupReads(popups[i]);
        if (!reads.empty() && reads != _popupsSeen[i])
            _raised.push_back({frame, reads});
        _popupsSeen[i] = std::move(reads);
    }
}

bool Crawler::BattleChallengedNear(int from, int to) const {
    const auto at = _battleChallenged.lower_bound(from);
    return at != _battleChallenged.end() && *at <= to;
}

int Crawler::FirstAnswer(bool sentRequests) const {
    if (!sentRequests)
        return -1;
    int first = -1;
    for (const auto& [path, sentAt] : _tapSent) {
        // A socket command's answer comes as a push of its own, which nothing marks: what came
        // after its send may be its doing.
        if (!path.starts_with('/'))
            return _tapFrame + 1;
        for (const auto& [answered, at] : _answers) {
            if (answered == path && at >= sentAt && (first < 0 || at < first))
                first = at;
        }
    }
    return first;
}

std::vector<std::string> Crawler::RaisedByTap(bool sentRequests) const {
    // The battle behind the menus raises its own (a tower's top floor, a victory's rewards) at
    // any time, a late reply to an earlier tap its own: a tap's come from the handlers its touch
    // runs, in the frames the finger goes down and up, or from the answer to what it sent on
    // (what the battle raised while the request was out is not the tap's).
    const int answer = FirstAnswer(sentRequests);
    std::vector<std::string> texts;
    for (const Raised& raised : _raised) {
        if (CrawlJudgment::RaisedByTapOrItsAnswer(raised.Frame, _tapFrame, kTouchFrames, answer))
            texts.push_back(raised.Text);
    }
    return texts;
}

bool Crawler::PassingOver(const VisibleTexts::Screen& screen, const Target& target) const {
    const std::vector<UI::FloatingBarMenu*> popups = RewardPopups();
    if (std::none_of(popups.begin(), popups.end(), [&screen](const UI::FloatingBarMenu* popup) {
            return popup != nullptr && popup->IsPlaying() && screen.Shows(popup->GetGameObject());
        }))
        return false;
    const GameObject* menu =
        ScreenActions::OpenMenuObject(target.Key.substr(0, target.Key.find('/')));
    return menu != nullptr && screen.Covers(menu);
}

bool Crawler::WaitPassingOut(const VisibleTexts::Screen& screen, const Target& target) {
    const double now = platform::Time::timeAsDouble();
    if (!PassingOver(screen, target))
        return false;
    if (_passingSince == 0)
        _passingSince = now;
    return now - _passingSince < kPassingWaitSeconds;
}

std::string Crawler::TopMenu(const VisibleTexts::Screen& screen) const {
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (root->ActiveInHierarchy() && screen.Shows(root) && !Passing(menu))
            return root->Name();
    }
    return {};
}

bool Crawler::Within(const VisibleTexts::Screen& screen, const std::vector<Target>& targets) const {
    if (_within.empty())
        return true;
    std::string name = ScreenName(screen, targets);
    if (const auto over = name.find(kOverTheBattle); over != std::string::npos)
        name.resize(over);
    const auto question = name.find('>');
    return _within.contains(name.substr(0, question)) ||
           (question != std::string::npos && _within.contains(name.substr(question + 1)));
}

bool Crawler::AtHome(const VisibleTexts::Screen& screen) const {
    bool any = false;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (!root->ActiveInHierarchy() || !screen.Shows(root) || Passing(menu))
            continue;
        if (!_homeMenus.contains(root->Name()))
            return false;
        any = true;
    }
    // Every town menu back on the screen (a full-screen menu hides them until it has closed).
    for (const std::string_view name : kHubMenus) {
        if (!_homeMenus.contains(std::string(name)))
            continue;
        const GameObject* root = ScreenActions::OpenMenuObject(std::string(name));
        if (root == nullptr || !root->ActiveInHierarchy() || !screen.Shows(root))
            return false;
    }
    return any && _homeMenus.contains(TopMenu(screen));
}

std::vector<Crawler::Target> Crawler::TargetsNow(const VisibleTexts::Screen& screen) const {
    using platform::ui::UiCamera;
    std::vector<std::tuple<float, float, Target>> found;
    std::set<std::string> keys;
    // The town's bars show beside many screens: their widgets are crawled in the town.
    const bool home = AtHome(screen);
    const auto width = static_cast<float>(platform::Screen::Width());
    const auto height = static_cast<float>(platform::Screen::Height());
    const auto add = [&](GameObject* object, Kind act, bool greyed) {
        GameObject* menu = ScreenActions::MenuOf(object);
        if (menu == nullptr || !screen.Shows(menu) || Passing(menu->GetComponent<UI::MenuBase>()))
            return;
        // A town bar's widget the town shows is crawled there; one it shows only beside another
        // screen (the battle's own buttons on the button layer) belongs to that screen.
        const std::string key = menu->Name() + "/" + PathBelow(menu, object);
        if (!home && _homeMenus.contains(menu->Name()) && _homeTargets.contains(key))
            return;
        if (std::find(std::begin(kNotTapped), std::end(kNotTapped), object->Name()) !=
                std::end(kNotTapped) ||
            std::find(std::begin(kNotTappedAt), std::end(kNotTappedAt), key) !=
                std::end(kNotTappedAt))
            return;
        platform::Vector2 point;
        try {
            point = platform::ui::UiDriver::ScreenPointOf(object);
        } catch (const std::exception&) {
            return;
        }
        // A finger reaches only what lies on the screen: a list's cells scrolled past its end and
        // the pages beside the one shown are brought in by a drag first.
        if (point.x < 0 || point.y < 0 || point.x > width || point.y > height)
            return;
        UiCamera::Hit hit;
        const bool reached = UiCamera::Raycast(point, hit) && hit.Object != nullptr;
        if (act == Kind::Drag) {
            if (!reached || !ScreenActions::Holds(object, hit.Object))
                return;
        } else if (greyed) {
            // A greyed widget passes the tap on: it shows when what takes it is of its own menu.
            if (reached && ScreenActions::MenuOf(hit.Object) != menu)
                return;
            // Drawn inside what takes its tap (the chosen entry shown in a list's box): a part
            // of that widget, which is crawled itself.
            if (reached && hit.Object != object && ScreenActions::Holds(hit.Object, object))
                return;
            // Under a dialog's veil (the veil's dialog does not hold it): out of a finger's reach.
            if (const platform::Transform* dialog =
                    reached && hit.Object != object && TapsAnywhere(hit.Object)
                        ? hit.Object->GetTransform()->Parent()
                        : nullptr;
                dialog != nullptr && !ScreenActions::Holds(dialog->GetGameObject(), object))
                return;
        } else if (!reached ||
                   (hit.Object != object &&
                    !(ScreenActions::Holds(hit.Object, object) && DragsItsRows(hit.Object)))) {
            // A list's row takes its tap through the list's drag area laid over its rows.
            return;
        }
        Target target;
        target.Screen = menu->Name();
        target.Key = key;
        target.Act = act;
        target.Greyed = greyed;
        if (greyed)
            target.Why = WhyShown(screen, object);
        if (greyed && target.Why.empty())
            target.Why = CrawlJudgment::StateWhy(*object, screen.Texts);
        if (greyed && target.Why.empty())
            target.Why = CrawlJudgment::CountWhy(*object, screen.Texts, point);
        if (greyed && target.Why.empty())
            target.Why = CrawlJudgment::MaskedWhy(*object);
        if (greyed && target.Why.empty())
            target.Why = ChosenTabWhy(*object);
        if (greyed && target.Why.empty())
            target.Why = CrawlJudgment::SwitchedOffWhy(*object);
        if (greyed && target.Why.empty())
            target.Why = CrawlJudgment::LockedTabWhy(*object);
        if (keys.insert(target.Key).second)
            found.emplace_back(point.y, point.x, std::move(target));
    };
    const std::vector<platform::ui::UiCollider*> colliders = platform::ui::UiCollider::List();
    for (platform::ui::UiCollider* collider : colliders) {
        GameObject* object = collider->GetGameObject();
        if (!object->ActiveInHierarchy() || object->IsDestroying())
            continue;
        if (NotForTaps(object))
            continue;
        const bool field = object->GetComponent<platform::ui::UiInputField>() != nullptr;
        add(object,
            field                                      ? Kind::Type
            : CrawlJudgment::DraggedNotTapped(*object) ? Kind::Drag
            : ShowsWhileHeld(object)                   ? Kind::Hold
                                                       : Kind::Tap,
            false);
    }
    for (platform::ui::UiButton* button : GameObject::FindObjectsOfType<platform::ui::UiButton>()) {
        GameObject* object = button->GetGameObject();
        const auto* collider = object->GetComponent<platform::ui::UiCollider>();
        // A list's entries folded away stay active, faded out: nothing a finger sees.
        const auto* face = object->GetComponent<platform::ui::UiWidget>();
        if (face != nullptr && face->FinalAlpha() < 0.01f)
            continue;
        // The tab shown greys its own button: not a button that takes no tap, the page it opens
        // is on the screen.
        if (object->ActiveInHierarchy() && collider != nullptr && !collider->Enabled() &&
            !NotForTaps(object))
            add(object, Kind::Tap, true);
    }
    for (platform::ui::UiScrollView* view : platform::ui::UiScrollView::List()) {
        if (view->GetGameObject()->ActiveInHierarchy())
            add(view->GetGameObject(), Kind::Drag, false);
    }
    // A screen that takes every tap on its mask (a reveal that waits for a tap anywhere) offers
    // nothing else to a finger on the screen (the pool pages beside the draw's lie off it): its
    // mask is tapped, once, after what it shows is read.
    const std::string top = TopMenu(screen);
    const bool offersMore = std::any_of(found.begin(), found.end(), [&](const auto& entry) {
        const Target& target = std::get<2>(entry);
        return target.Screen == top && !target.Greyed && target.Act != Kind::Drag;
    });
    if (!offersMore) {
        for (platform::ui::UiCollider* collider : colliders) {
            GameObject* object = collider->GetGameObject();
            const auto* listener = object->GetComponent<platform::ui::UiEventListener>();
            if (!object->ActiveInHierarchy() || object->IsDestroying() || listener == nullptr ||
                listener->onClick.Empty() || !TapsAnywhere(object))
                continue;
            const GameObject* menu = ScreenActions::MenuOf(object);
            if (menu != nullptr && menu->Name() == top)
                add(object, Kind::Tap, false);
        }
    }
    // In reading order: top to bottom (the screen's y runs up), then left to right.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(b), std::get<1>(a)) < std::tie(std::get<0>(a), std::get<1>(b));
    });
    std::vector<Target> targets;
    for (auto& entry : found)
        targets.push_back(std::move(std::get<2>(entry)));
    return targets;
}

namespace {

constexpr int kHideRank = 1;
constexpr int kCancelRank = 2;
constexpr int kAsideRank = 3;
constexpr int kConfirmRank = 4;

// How a finger leaves a screen, best first: its back or close button, a sliding panel's hide
// button, a question's cancel.
int BackRank(const GameObject& object) {
    static constexpr std::string_view kWays[][7] = {
        {"btnback", "btnclose", "btnreturn", "backbtn", "closebtn", "close", "return"},
        {"btnhide", "", "", "", "", "", ""},
        {"btncancel", "cancelbtn", "btnno", "", "", "", ""},
        // A pop-up's veil or trigger, tapped beside its panel.
        {"mask", "trigger", "veil", "", "", "", ""},
        // A panel without any of those is left as a player must: by its confirm.
        {"btnconfirm", "btnok", "confirmbtn", "", "", "", ""},
    };
    std::string name = Lower(object.Name());
    name.erase(0, name.find_first_not_of('_'));
    for (int rank = 0; rank < 5; ++rank) {
        for (const std::string_view way : kWays[rank]) {
            if (!way.empty() && name == way)
                return rank;
        }
    }
    // A button whose caption says it goes back (a result's 返回 beside its 确定) is a way back
    // whatever its name.
    if (object.GetComponent<platform::ui::UiButton>() != nullptr) {
        const platform::Transform* t = object.GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            const auto* label =
                t->GetChild(i)->GetGameObject()->GetComponent<platform::ui::UiLabel>();
            if (label != nullptr && label->IsCaption() && label->Text() == "返回")
                return 0;
        }
    }
    return -1;
}

}  // namespace

std::string Crawler::ScreenName(const VisibleTexts::Screen& screen,
                                const std::vector<Target>& targets) const {
    const std::string top = TopMenu(screen);
    // A menu over the battle leads elsewhere than the same menu over the town (the plot book's
    // close goes back to the battle): two screens to a player.
    const std::string over =
        !top.empty() && top != kBattleScreen && BattleInFront() ? std::string(kOverTheBattle) : "";
    // A question (its confirm beside its cancel) is named with the screen it stands over: its
    // confirm does what that screen asks, so the same question over the promotion and over the
    // bag are two screens to a player.
    const auto has = [&](int rank) {
        return std::any_of(targets.begin(), targets.end(), [&](const Target& t) {
            const GameObject* object = t.Screen == top ? Resolve(t.Key) : nullptr;
            return object != nullptr && BackRank(*object) == rank;
        });
    };
    if (!has(kCancelRank) || !has(kConfirmRank))
        return top + over;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (!root->ActiveInHierarchy() || !screen.Shows(root) || Passing(menu) ||
            root->Name() == top || _homeMenus.contains(root->Name()))
            continue;
        return top + ">" + root->Name() + over;
    }
    return top + over;
}

std::string Crawler::Budget(const VisibleTexts::Screen& screen, const std::vector<Target>& targets,
                            Kind by) const {
    std::string budget = ScreenName(screen, targets);
    // A page a hub loads in place for its tab is a screen of its own to a player (the vow's page
    // among the activities): its states count apart from the hub's.
    std::vector<std::string> pages = LoadedPagesShown(screen);
    std::sort(pages.begin(), pages.end());
    for (const std::string& page : pages)
        budget += " page " + page;
    // A screen that waits for a tap anywhere is a step of its own (a reveal after the draw).
    if (std::any_of(targets.begin(), targets.end(), [](const Target& t) {
            const GameObject* object = Resolve(t.Key);
            return object != nullptr && TapsAnywhere(object);
        }))
        budget += " tap anywhere";
    // A list dragged to show more rows: what came into view is tapped, apart from the states the
    // list's taps led to.
    if (by == Kind::Drag)
        budget += " dragged";
    return budget;
}

std::string Crawler::StateKey(const VisibleTexts::Screen& screen,
                              const std::vector<Target>& targets) const {
    std::vector<std::string> keys;
    for (const Target& target : targets)
        keys.push_back(target.Key);
    std::sort(keys.begin(), keys.end());
    std::string key = ScreenName(screen, targets);
    for (const std::string& k : keys)
        key += "|" + k;
    return key;
}

namespace {

void BackWays(GameObject* at, std::vector<std::pair<int, GameObject*>>& ways) {
    if (!at->ActiveInHierarchy())
        return;
    if (const int rank = BackRank(*at);
        rank >= 0 && at->GetComponent<platform::ui::UiCollider>() != nullptr)
        ways.emplace_back(rank, at);
    const platform::Transform* t = at->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        BackWays(t->GetChild(i)->GetGameObject(), ways);
}

}  // namespace

bool Crawler::StepHome(const VisibleTexts::Screen& screen) {
    bool away = false;
    for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
        GameObject* root = menu->GetGameObject();
        if (!root->ActiveInHierarchy() || !screen.Shows(root) || Passing(menu) ||
            _homeMenus.contains(root->Name()))
            continue;
        std::vector<std::pair<int, GameObject*>> ways;
        if (GameObject* own = menu->BackButton.Get(); own != nullptr && own->ActiveInHierarchy())
            ways.emplace_back(-1, own);
        BackWays(root, ways);
        // Only a sliding panel's hide button takes it away; another hides parts of its screen.
        if (dynamic_cast<const UI::SlidableMenu*>(menu) == nullptr)
            std::erase_if(ways, [](const auto& way) { return way.first == kHideRank; });
        std::stable_sort(ways.begin(), ways.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [rank, button] : ways) {
            // A way tapped on this way home that left the screen as it was is no way; it is tried
            // twice, as the same dialog may stand twice over a screen.
            const std::string path = ScreenActions::PathOf(button);
            const std::string again = path + " again";
            if (_triedWays.contains(again))
                continue;
            const ScreenActions::Tap tap = rank == kAsideRank
                                               ? ScreenActions::TapObjectAside(button)
                                               : ScreenActions::TapObject(button, true);
            if (!tap.Failure.empty())
                continue;
            _triedWays.insert(_triedWays.contains(path) ? again : path);
            // A notice whose one button is its OK is closed by it; a panel left only by its
            // confirm has no way back.
            if (rank == kConfirmRank && Lower(button->Name()) != "btnok" &&
                _noWayBack.insert(root->Name()).second) {
                // A fault of its own: the report says so once for the screen.
                _lines.push_back(CrawlReport::Line(
                    root->Name(), root->Name() + "/" + PathBelow(root, button), "no way back"));
            }
            return true;
        }
        away = true;
    }
    // No menu over the town has a button back that a finger reaches: the device's back key.
    if (away && _triedWays.insert("back key").second) {
        platform::InputInjector::PressBack();
        return true;
    }
    // Only town menus show, yet not the town: the battle in front, its town button. (The back key
    // in the town asks whether to quit.)
    if (Hub::AllButtonMenuLogic* bar = Hub::AllButtonMenuLogic::Instance()) {
        GameObject* button = bar->GetGameObject()->Find(Hub::AllButtonMenuLogic::BtnMainMenu);
        if (button != nullptr && button->ActiveInHierarchy() &&
            ScreenActions::TapObject(button, true).Failure.empty())
            return true;
    }
    // A screen with neither a button back, an answer to the back key nor the battle's town
    // button asks for a choice (the chest's cards): a finger makes one, the first it has not made
    // on this way home. A fight with no town button ends by itself: the way home waits for it.
    if (const std::string top = TopMenu(screen); away && top != "BattleMenu") {
        for (const Target& target : TargetsNow(screen)) {
            if (target.Greyed || target.Act != Kind::Tap || target.Screen != top)
                continue;
            GameObject* choice = Resolve(target.Key);
            // A screen that waits for a tap anywhere (a draw's reveal) is left by that tap, step
            // by step; each step takes it only once it has shown a moment.
            const bool anywhere = choice != nullptr && TapsAnywhere(choice);
            if (anywhere) {
                if (platform::Time::timeAsDouble() - _maskTappedAt < kMaskWaitSeconds)
                    return false;
            } else if (!_triedWays.insert(target.Key).second) {
                continue;
            }
            if (choice == nullptr || !ScreenActions::TapObject(choice, true).Failure.empty())
                continue;
            if (anywhere) {
                _maskTappedAt = platform::Time::timeAsDouble();
                return true;
            }
            if (_noWayBack.insert(top).second)
                _lines.push_back(CrawlReport::Line(top, target.Key, "no way back"));
            return true;
        }
    }
    return false;
}

void Crawler::NoteTownGrown(const VisibleTexts::Screen& screen) {
    // With a panel of the town out, its buttons are that panel's state's.
    if (TownVeil() != nullptr)
        return;
    const std::vector<Target> targets = TargetsNow(screen);
    State grown;
    for (const Target& target : targets) {
        if (!target.Greyed && _homeTargets.insert(target.Key).second)
            grown.Targets.push_back(target);
    }
    if (grown.Targets.empty())
        return;
    // Read already: only what the town gained is tapped, from the town as it shows now.
    grown.Read = true;
    grown.Screen = TopMenu(screen);
    grown.Key = StateKey(screen, targets);
    _seen.insert(grown.Key);
    _hooks.Print("crawl: the town shows " + std::to_string(grown.Targets.size()) +
                 " new button(s): " + grown.Targets.front().Key);
    _queue.push_back(std::move(grown));
}

GameObject* Crawler::TownVeil() const {
    for (const std::string& name : _homeMenus) {
        GameObject* root = ScreenActions::OpenMenuObject(name);
        if (root == nullptr || !root->ActiveInHierarchy())
            continue;
        std::vector<std::pair<int, GameObject*>> ways;
        BackWays(root, ways);
        for (const auto& [rank, way] : ways) {
            const auto* listener = way->GetComponent<platform::ui::UiEventListener>();
            if (rank == kAsideRank && listener != nullptr && !listener->onClick.Empty())
                return way;
        }
    }
    return nullptr;
}

bool Crawler::Act(const Target& target) {
    GameObject* object = Resolve(target.Key);
    if (object == nullptr)
        return false;
    _dragStart = CrawlJudgment::BeforeDrag(*object);
    _poses = CrawlJudgment::PosesOf(*object);
    if (target.Act == Kind::Drag && CrawlJudgment::DraggedNotTapped(*object) &&
        object->GetComponent<platform::ui::UiScrollView>() == nullptr) {
        const platform::Vector2 by = CrawlJudgment::DragOf(*object);
        return ScreenActions::DragObject(object, by.x, by.y, 4).Failure.empty();
    }
    if (target.Act == Kind::Drag) {
        const auto* view = object->GetComponent<platform::ui::UiScrollView>();
        const bool across = view != nullptr &&
                            view->GetMovement() == platform::ui::UiScrollView::Movement::Horizontal;
        // To the list's end: the finger moves the way its later rows come from.
        return ScreenActions::DragObject(object, across ? -1400.0f : 0.0f, across ? 0.0f : 1400.0f,
                                         10)
            .Failure.empty();
    }
    if (target.Act == Kind::Hold) {
        _guideTookHold = false;
        _held = ScreenActions::HoldObject(object, true).Failure.empty();
        return _held;
    }
    return ScreenActions::TapObject(object, true).Failure.empty();
}

void Crawler::Update() {
    if (_phase != Phase::Over)
        WatchRaised();
    switch (_phase) {
        case Phase::Over:
            return;
        case Phase::Waiting:
            if (_hooks.Ready && !_hooks.Ready())
                return;
            _start = platform::Time::timeAsDouble();
            SettleThen(Phase::Homing);
            return;
        case Phase::Settling:
            if (Settled())
                _phase = _after;
            return;
        case Phase::Homing: {
            if (NoticeFlying()) {
                SettleThen(Phase::Homing);
                return;
            }
            const VisibleTexts::Screen screen = Read();
            // What the way home passes through was reached too (a fight's result on the way back).
            NoteShown(screen);
            if (!_started) {
                // The login's pop-ups first, by their buttons; the new systems' notices fly off.
                for (UI::MenuBase* menu : ScreenActions::OpenMenus()) {
                    GameObject* root = menu->GetGameObject();
                    if (!root->ActiveInHierarchy() || !screen.Shows(root))
                        continue;
                    if (!LoginPopup(root->Name()))
                        continue;
                    GameObject* button = ScreenActions::BackButtonIn(root);
                    if (button != nullptr &&
                        ScreenActions::TapObject(button, true).Failure.empty() &&
                        ++_homeTaps < kHomeTaps) {
                        SettleThen(Phase::Homing);
                        return;
                    }
                }
                _started = true;
                _homeTaps = 0;
                _homeWaitSince = platform::Time::timeAsDouble();
                for (const auto& [id, name] : LookNow(screen).Menus)
                    _homeMenus.insert(name);
                State home;
                home.Screen = TopMenu(screen);
                const std::vector<Target> targets = TargetsNow(screen);
                for (const Target& target : targets)
                    _homeTargets.insert(target.Key);
                home.Key = StateKey(screen, targets);
                _homeKey = home.Key;
                _seen.insert(home.Key);
                ++_perMenu[home.Screen];
                _queue.push_back(std::move(home));
                _phase = Phase::Tapping;
                return;
            }
            if (TakeResultInPlace(screen))
                return;
            if (AtHome(screen)) {
                // The town with a panel of its own out over it (the side menu stays out behind
                // the screen it opened): its veil puts it back, once on each way home.
                if (GameObject* veil = TownVeil();
                    veil != nullptr && StateKey(screen, TargetsNow(screen)) != _homeKey &&
                    !_triedWays.contains("town veil again") &&
                    ScreenActions::TapObjectAside(veil).Failure.empty()) {
                    _triedWays.insert(_triedWays.contains("town veil") ? "town veil again"
                                                                       : "town veil");
                    SettleThen(Phase::Homing);
                    return;
                }
                NoteTownGrown(screen);
                _triedWays.clear();
                _homeTaps = 0;
                _homeWaitSince = platform::Time::timeAsDouble();
                _replayed = 0;
                _phase = Phase::Replaying;
                return;
            }
            // Nothing to tap yet (the battle's town button shows once the battle is set up): wait.
            if (_homeTaps <= kHomeTaps && !StepHome(screen)) {
                if (platform::Time::timeAsDouble() - _homeWaitSince < kHomeWaitSeconds) {
                    SettleThen(Phase::Homing);
                    return;
                }
                _homeTaps = kHomeTaps + 1;
            } else {
                ++_homeTaps;
                _homeWaitSince = platform::Time::timeAsDouble();
            }
            // A screen no button leaves ends the crawl there: the report says so.
            if (_homeTaps > kHomeTaps) {
                std::string shown;
                for (const auto& [id, name] : LookNow(screen).Menus)
                    shown += " " + name;
                _hooks.Print("crawl: stuck on " + TopMenu(screen) +
                             ": no tap leads back to the town (shown:" + shown + ")");
                _lines.push_back(CrawlReport::Line(TopMenu(screen), "-", "stuck"));
                Finish({});
                return;
            }
            SettleThen(Phase::Homing);
            return;
        }
        case Phase::Replaying:
            if (!_state || _replayed >= _state->Route.size()) {
                // The way to a fight's result ends in its fight: the result shows when it ends.
                _awaitResult = _state && _state->AfterFight;
                _resultWaitSince = platform::Time::timeAsDouble();
                _phase = Phase::Tapping;
                return;
            }
            if (!Act(_state->Route[_replayed])) {
                // A step on a fight's result waits for the fight the way started to end.
                if (const std::string& on = _state->Route[_replayed].Screen;
                    AResult(on) && !Opened(TopMenu(Read()), on) &&
                    platform::Time::timeAsDouble() - _resultWaitSince < kResultWaitSeconds) {
                    SettleThen(Phase::Replaying);
                    return;
                }
                // A step on the climb's box waits for the climb to win one, and for the bar to
                // show it: a climb resumed from behind the town brings its bar once its mask fades.
                if (TowerBoxStep(_state->Route[_replayed].Key) &&
                    (!TowerBoxShows() || Resolve(_state->Route[_replayed].Key) == nullptr) &&
                    platform::Time::timeAsDouble() - _resultWaitSince < kBoxWaitSeconds) {
                    SettleThen(Phase::Replaying);
                    return;
                }
                // The way to the battle may pass what it shows only once (the plot book the
                // first fight opens over it): with the battle's screen shown, the rest is skipped.
                if (OfTheBattle(*_state) && TopMenu(Read()) == _state->Screen) {
                    _replayed = _state->Route.size();
                    _phase = Phase::Tapping;
                    return;
                }
                // A way that left this screen and came back to it changed what it shows (a party
                // sent from the board: its row now offers to finish it): the screen as it shows
                // now is the state, unless it is one crawled already.
                if (!_state->Read && _state->Route[_replayed].Screen == _state->Screen &&
                    TopMenu(Read()) == _state->Screen) {
                    _state->Route.resize(_replayed);
                    _state->Shortcut = true;
                    _phase = Phase::Tapping;
                    return;
                }
                _hooks.Print("crawl: could not reach " + _state->Screen +
                             " again: " + _state->Route[_replayed].Key + " is not there");
                TryAnotherRoute();
                _phase = Phase::Tapping;
                return;
            }
            ++_replayed;
            _lastWay.assign(_state->Route.begin(),
                            _state->Route.begin() + static_cast<std::ptrdiff_t>(_replayed));
            _resultWaitSince = platform::Time::timeAsDouble();
            SettleThen(Phase::Replaying);
            return;
        case Phase::Typing:
            // The field the tap selected takes the text as a keyboard types it.
            if (platform::ui::UiInputField::Selection() != nullptr)
                platform::ui::UiTextInput::Push(std::string(kTyped));
            SettleThen(Phase::Tapping);
            return;
        case Phase::Tapping:
            if (_tapped) {
                Observe();
                return;
            }
            Plan();
            return;
    }
}

void Crawler::Plan() {
    if (Elapsed() > kGameSeconds) {
        _hooks.Print("crawl: stopped at its bound of " +
                     std::to_string(static_cast<int>(kGameSeconds)) + " s of game time");
        Finish({});
        return;
    }
    if (!_state) {
        if (_queue.empty()) {
            Finish({});
            return;
        }
        _state = std::move(_queue.front());
        _queue.pop_front();
        _recover = 0;
        _passingRetry.clear();
        _boxWaitSince = 0;
        // The town is where each route begins; the first state is the town itself.
        SettleThen(Phase::Homing);
        return;
    }
    if (platform::Time::timeAsDouble() < _waitUntil)
        return;
    // The way to a fight's result started its fight again: the finger waits for it to end.
    if (_awaitResult) {
        if (!Opened(TopMenu(Read()), _state->Screen) &&
            platform::Time::timeAsDouble() - _resultWaitSince < kResultWaitSeconds) {
            _waitUntil = platform::Time::timeAsDouble() + 1;
            SettleThen(Phase::Tapping);
            return;
        }
        _awaitResult = false;
        // This fight's result may differ from the last one's (what it won): the same screen.
        if (_state->Read && TopMenu(Read()) == _state->Screen)
            _recover = 2;
        SettleThen(Phase::Tapping);
        return;
    }
    // A notice that shows after the screen settled lies over it until it has flown.
    if (NoticeFlying()) {
        SettleThen(Phase::Tapping);
        return;
    }
    if (_putBack) {
        // Until the town shows as it did (a slide still running takes no tap), a few times.
        const VisibleTexts::Screen now = Read();
        if (_putBackTries >= 3 || StateKey(now, TargetsNow(now)) == _state->Key) {
            _putBack.reset();
            _putBackTries = 0;
        } else {
            ++_putBackTries;
            // The finger taps where the widget is: what lies over it now takes the tap (the veil
            // the side menu lays over the town closes it).
            GameObject* again = Resolve(_putBack->Key);
            if (again != nullptr && ScreenActions::TapObject(again, false).Failure.empty()) {
                _waitUntil = platform::Time::timeAsDouble() + 1;
                SettleThen(Phase::Tapping);
                return;
            }
        }
    }
    State& state = *_state;
    // The run's finger leaves the floor boss to the crawl's own taps: its challenges would keep
    // the hero in boss fights, which hide the battle's idle buttons.
    NewPlayerFinger::HoldBossChallenge(true);
    const VisibleTexts::Screen screen = Read();
    NoteShown(screen);
    const std::vector<Target> targets = TargetsNow(screen);
    const std::string key = StateKey(screen, targets);
    if (!state.Read) {
        // A way into the battle through a screen it shows only once (the climb's report on its
        // first entry) leads the next time to the screen after it: that one, new, is the state.
        // So does a promotion's step: taken again, the same taps take the next step, whose
        // result (the change of profession's) shows instead.
        if (const std::string top = TopMenu(screen);
            top != state.Screen && !top.empty() &&
            ((OfTheBattle(state) && BattleInFront()) ||
             (APromotionResult(state.Screen) && APromotionResult(top))) &&
            !AtHome(screen) && !_seen.contains(key) &&
            _perMenu[Budget(screen, targets, Kind::Tap)] < kStatesPerMenu) {
            _hooks.Print("crawl: " + state.Screen + " shows no more: " + top + " stands for it");
            _seen.insert(key);
            ++_perMenu[Budget(screen, targets, Kind::Tap)];
            state.Screen = top;
            state.Key = key;
        }
        if (TopMenu(screen) != state.Screen) {
            _hooks.Print("crawl: could not reach " + state.Screen + " again: " + TopMenu(screen) +
                         " shows");
            TryAnotherRoute();
            return;
        }
        // The way into the battle lays its mask over the screen a while after it settled: the
        // finger waits until the battle's buttons take taps, as on the way home.
        if (targets.empty() && OfTheBattle(state)) {
            if (_emptySince == 0)
                _emptySince = platform::Time::timeAsDouble();
            if (platform::Time::timeAsDouble() - _emptySince < kHomeWaitSeconds) {
                SettleThen(Phase::Tapping);
                return;
            }
        }
        _emptySince = 0;
        if (WaitFightOut(state))
            return;
        // The climb's screen is read once it shows a box it won (bounded): its choice is a
        // screen a climbing player meets, the box button its only way there.
        if (TowerClimbs() && OfTheBattle(state) && !TowerBoxShows()) {
            if (_boxWaitSince == 0)
                _boxWaitSince = platform::Time::timeAsDouble();
            if (platform::Time::timeAsDouble() - _boxWaitSince < kBoxWaitSeconds) {
                _waitUntil = platform::Time::timeAsDouble() + 1;
                SettleThen(Phase::Tapping);
                return;
            }
        }
        _boxWaitSince = 0;
        if (state.Shortcut && key != state.Key && !_seen.insert(key).second) {
            _state.reset();
            return;
        }
        state.Read = true;
        state.Key = key;
        state.Targets = targets;
        // Within its taps a state tries first what no state before it tried: a widget met again
        // (the same card on another page) is least likely to lead anywhere new.
        std::stable_partition(state.Targets.begin(), state.Targets.end(), [this](const Target& t) {
            return !_tried.contains(Unindexed(t.Key));
        });
        // A result leaves by its ways back, and only its fight brings it again: they come last.
        if (state.AfterFight) {
            std::stable_partition(state.Targets.begin(), state.Targets.end(), [](const Target& t) {
                const GameObject* object = Resolve(t.Key);
                return object == nullptr || BackRank(*object) < 0;
            });
        }
        if (_hooks.Strict != nullptr)
            _hooks.Strict->Judge(Read(true));
    }
    if (state.Next >= state.Targets.size() || static_cast<int>(state.Next) >= kTapsPerState) {
        _state.reset();
        return;
    }
    // A tap that sent the hero into a fight (the potion's jump to the boss) hides the battle's
    // idle buttons: the next taps wait for the fight to end, as a player would.
    if (TopMenu(screen) == state.Screen && WaitFightOut(state))
        return;
    const Target& target = state.Targets[state.Next];
    // The battle's screen changes its widgets by itself (other players walk by the hero, each
    // with a card to tap): while it shows and the widget is there, the finger goes on.
    if (key != state.Key && OfTheBattle(state) && TopMenu(screen) == state.Screen &&
        Resolve(target.Key) != nullptr)
        state.Key = key;
    if (key != state.Key || Resolve(target.Key) == nullptr) {
        // Left: one step back by the screen's own button, then the way from the town again.
        switch (_recover) {
            case 0:
                _recover = 1;
                if (!AtHome(screen) && TopMenu(screen) != state.Screen) {
                    StepHome(screen);
                    SettleThen(Phase::Tapping);
                    return;
                }
                [[fallthrough]];
            case 1:
                _recover = 2;
                _homeTaps = 0;
                _homeWaitSince = platform::Time::timeAsDouble();
                SettleThen(Phase::Homing);
                return;
            default:
                if (TopMenu(screen) != state.Screen || Resolve(target.Key) == nullptr) {
                    // The battle hides its idle buttons while a fight of its own runs (the
                    // potion's jump to the floor boss): such a button is tried once more after
                    // the state's others, by when the fight may be over.
                    const Target later = target;
                    ++state.Next;
                    _recover = 0;
                    if (OfTheBattle(state) &&
                        _triedLater.insert(state.Key + "|" + later.Key).second)
                        state.Targets.push_back(later);
                    return;
                }
                state.Key = key;  // the same screen, its widgets moved on (a row claimed)
        }
    }
    // A tap that showed nothing under a reward pop-up passing over the screen is made again once
    // it has gone, as a player would.
    if (_passingRetry == target.Key && WaitPassingOut(screen, target)) {
        SettleThen(Phase::Tapping);
        return;
    }
    _passingSince = 0;
    _recover = 0;
    _triedWays.clear();
    ++state.Next;
    _tried.insert(Unindexed(target.Key));
    _beforeScreen = state.Screen;
    if (target.Greyed) {
        const std::string what = target.Why.empty() ? "nothing" : "shown why: " + target.Why;
        _lines.push_back(CrawlReport::Line(state.Screen, target.Key, what));
        _nothing += CrawlReport::DidNothing(what) ? 1 : 0;
        return;
    }
    _before = LookNow(screen);
    _passingBefore = PassingOver(screen, target);
    _beforeReading = {};
    _beforeReading.Popups = PassingAreas();
    if (!_beforeReading.Popups.empty()) {
        _beforeReading.Texts = screen.Texts;
        for (const GameObject* menu : screen.Covered)
            _beforeReading.Covered.insert(menu->Name());
    }
    TakeRequests();
    _raised.clear();
    if (!Act(target)) {
        // The way into the battle fades its mask out over the screen: a finger that met it
        // waits a moment and taps again.
        if (OfTheBattle(state) && _maskRetries < kMaskRetries) {
            ++_maskRetries;
            --state.Next;
            _waitUntil = platform::Time::timeAsDouble() + 1;
        }
        return;
    }
    _maskRetries = 0;
    ++_taps;
    _tapped = target;
    _tapFrame = platform::Time::frameCount();
    SettleThen(target.Act == Kind::Type ? Phase::Typing : Phase::Tapping);
}

void Crawler::Observe() {
    const Target target = *_tapped;
    _tapped.reset();
    if (_state) {
        _lastWay = _state->Route;
        _lastWay.push_back(target);
        _lastWay.back().Act = target.Act == Kind::Type ? Kind::Tap : target.Act;
    }
    const VisibleTexts::Screen screen = Read();
    NoteShown(screen);
    const CrawlReport::Look after = LookNow(screen);
    GameObject* object = Resolve(target.Key);
    const std::string why = object != nullptr && Greyed(object) ? WhyShown(screen, object) : "";
    // A button sends its request as the finger lifts: what goes out while it is held is not the
    // hold's.
    std::vector<std::string> requests = TakeRequests();
    if (target.Act == Kind::Hold)
        requests.clear();
    CrawlReport::Look was = OwnTexts(_before, target);
    CrawlReport::Look now = OwnTexts(after, target);
    // A text a reward pop-up's coming or going hid or uncovered is not the tap's doing.
    const std::string unfiltered = CrawlReport::WhatItDid(was, now, requests, why);
    {
        CrawlJudgment::Reading reading;
        reading.Popups = PassingAreas();
        if (!reading.Popups.empty() || !_beforeReading.Popups.empty()) {
            reading.Texts = screen.Texts;
            for (const GameObject* menu : screen.Covered)
                reading.Covered.insert(menu->Name());
            const std::set<std::string> doubt =
                CrawlJudgment::UnderPassingPopup(_beforeReading, reading);
            const auto inDoubt = [&doubt](const std::string& key) { return doubt.contains(key); };
            std::erase_if(was.Texts, inDoubt);
            std::erase_if(now.Texts, inDoubt);
        }
    }
    // Only what the tap raised is its message.
    const std::vector<std::string> raised = RaisedByTap(!requests.empty());
    now.Bars = raised.size();
    if (!raised.empty())
        now.LastBar = raised.back();
    std::string what = CrawlReport::WhatItDid(was, now, requests, why);
    // What the reading of the screen does not see: a drag's own result, a sound played.
    if (CrawlReport::DidNothing(what) && object != nullptr && target.Act == Kind::Drag) {
        if (std::string dragged = CrawlJudgment::DragResult(*object, _dragStart); !dragged.empty())
            what = std::move(dragged);
    }
    if (CrawlReport::DidNothing(what) && target.Act != Kind::Hold) {
        // The battle's own boss challenge starts its fight's music meanwhile.
        if (std::string sound = CrawlJudgment::SoundBetween(_tapFrame, _tapFrame + kRequestFrames);
            !sound.empty() &&
            !BattleChallengedNear(_tapFrame - kRequestFrames, _tapFrame + kRequestFrames))
            what = std::move(sound);
    }
    if (CrawlReport::DidNothing(what) && target.Act == Kind::Tap) {
        if (std::string played = CrawlJudgment::AnimationSince(_poses); !played.empty())
            what = std::move(played);
    }
    if (target.Act == Kind::Hold) {
        // What showed while held is kept; the finger lifts, and what the tap does as it ends
        // is read as a tap's.
        _heldWhat = CrawlReport::DidNothing(what) ? std::string() : what;
        _held = false;
        _lifted = true;
        ScreenActions::LiftFinger();
        _tapped = target;
        _tapped->Act = Kind::Tap;
        _tapFrame = platform::Time::frameCount();
        SettleThen(Phase::Tapping);
        return;
    }
    const bool lifted = std::exchange(_lifted, false);
    const std::string held = std::exchange(_heldWhat, {});
    if (!held.empty() && CrawlReport::DidNothing(what)) {
        // It showed what it is while held, and that went as the finger lifted.
        _lines.push_back(CrawlReport::Line(_beforeScreen, target.Key, "held: " + held));
        return;
    }
    // A help button shows its text only while the finger stays on it: a finger that saw a tap
    // do nothing presses the button again and holds it.
    if (!lifted && CrawlReport::DidNothing(what) && object != nullptr && !TapsAnywhere(object) &&
        object->GetComponent<platform::ui::UiButton>() != nullptr &&
        ScreenActions::HoldObject(object, true).Failure.empty()) {
        _held = true;
        _tapped = target;
        _tapped->Act = Kind::Hold;
        _tapFrame = platform::Time::frameCount();
        SettleThen(Phase::Tapping);
        return;
    }
    // A guide's dialog that came up while the finger was held took the finger: a hold that showed
    // nothing then, its lift nothing either, is held once more.
    if (lifted && std::exchange(_guideTookHold, false) && held.empty() &&
        CrawlReport::DidNothing(what) && _state && _heldAgain != target.Key) {
        _heldAgain = target.Key;
        Target again = target;
        again.Act = Kind::Hold;
        _state->Targets.insert(_state->Targets.begin() + static_cast<std::ptrdiff_t>(_state->Next),
                               again);
        return;
    }
    // A reveal's step may take no tap until it has shown a moment: a finger waits and taps again.
    if (const GameObject* mask = Resolve(target.Key); mask != nullptr && TapsAnywhere(mask) &&
                                                      CrawlReport::DidNothing(what) &&
                                                      _tapsThrough > 0 && !_maskWaited) {
        _maskWaited = true;
        _waitUntil = platform::Time::timeAsDouble() + kMaskWaitSeconds;
        _state->Targets.insert(_state->Targets.begin() + static_cast<std::ptrdiff_t>(_state->Next),
                               target);
        return;
    }
    _maskWaited = false;
    // A tap that did nothing, held too: the state its row writes, or a count at its bound, is why.
    if (CrawlReport::DidNothing(what) && object != nullptr && target.Act == Kind::Tap) {
        std::string shown = CrawlJudgment::ChosenWhy(*object);
        if (shown.empty())
            shown = CrawlJudgment::StateWhy(*object, screen.Texts);
        if (shown.empty()) {
            try {
                shown = CrawlJudgment::CountWhy(*object, screen.Texts,
                                                platform::ui::UiDriver::ScreenPointOf(object));
            } catch (const std::exception&) {
            }
        }
        if (shown.empty())
            shown = ChosenTabWhy(*object);
        if (shown.empty())
            shown = CrawlJudgment::BackAtHomeWhy(*object, AtHome(screen));
        // A skill's button dimmed while a cast the hero's button started runs takes no tap.
        if (const auto* skill = object->GetComponent<::Orvex::Data::UIShowSkill>();
            shown.empty() && skill != nullptr && skill->IsDisable() && !skill->Locked())
            shown = "a cast runs (its mask is full)";
        if (!shown.empty())
            what = "shown why: " + shown;
    }
    // The battle's victory rewards passing over the screen hide what lies under them for their
    // 3.5 s (a count the tap stepped): a tap that showed nothing then is made again once they
    // have gone. When the second shows nothing either, what the first read with the pop-up's
    // coming or going counted stands (the first did it: the panel it opened shows already).
    if (CrawlReport::DidNothing(what) && target.Act == Kind::Tap && _state &&
        _passingRetry != target.Key && (_passingBefore || PassingOver(screen, target))) {
        _passingRetry = target.Key;
        _passingFirst = unfiltered;
        _state->Targets.insert(_state->Targets.begin() + static_cast<std::ptrdiff_t>(_state->Next),
                               target);
        return;
    }
    if (_passingRetry == target.Key && CrawlReport::DidNothing(what))
        what = _passingFirst;
    _passingRetry.clear();
    // A town tap that leads to none of the screens crawled is another crawl's.
    const bool elsewhere = _state && _state->Route.empty() && !_within.empty() &&
                           (AtHome(screen) || !Within(screen, TargetsNow(screen)));
    if (!elsewhere) {
        _lines.push_back(CrawlReport::Line(_beforeScreen, target.Key, what));
        _nothing += CrawlReport::DidNothing(what) ? 1 : 0;
    }
    // A tap that changed the town in place (its side menu slid out over the buildings) is made
    // once more before the town's next tap: every tap of the town, as every route, starts from
    // the town as it first showed.
    if (_state && _state->Route.empty() && target.Act == Kind::Tap && AtHome(screen) &&
        !CrawlReport::DidNothing(what) && !what.starts_with("request") &&
        StateKey(screen, TargetsNow(screen)) != _state->Key) {
        _putBack = target;
        // The town so changed is a state of its own (the side menu's buttons out).
        const std::vector<Target> targets = TargetsNow(screen);
        const std::string key = StateKey(screen, targets);
        const std::string top = TopMenu(screen);
        if (!_seen.contains(key) && _perMenu[top] < kStatesPerMenu && Within(screen, targets)) {
            _seen.insert(key);
            ++_perMenu[top];
            State next;
            next.Key = key;
            next.Screen = top;
            next.Route.push_back(target);
            _queue.push_back(std::move(next));
        }
    }
    // A screen or state not seen yet joins the queue, by the taps that lead to it.
    if (AtHome(screen) || !_state)
        return;
    const std::vector<Target> targets = TargetsNow(screen);
    // A reveal's next step waits on the same mask: the finger taps on through it, as a player
    // taps each step away, until the screen shows a step it showed before (the draw's circle
    // again, whose tap would draw once more).
    std::string look;
    for (const std::string& text : after.Texts)
        look += text + "\n";
    if (const GameObject* mask = Resolve(target.Key);
        mask != nullptr && TapsAnywhere(mask) && !CrawlReport::DidNothing(what) &&
        _tapsThrough < kTapsThrough && _stepsShown.insert(look).second &&
        std::any_of(targets.begin(), targets.end(),
                    [&target](const Target& t) { return t.Key == target.Key; })) {
        ++_tapsThrough;
        _state->Targets.insert(_state->Targets.begin() + static_cast<std::ptrdiff_t>(_state->Next),
                               target);
        _state->Key = StateKey(screen, targets);
        return;
    }
    _tapsThrough = 0;
    _stepsShown.clear();
    const std::string key = StateKey(screen, targets);
    const std::string top = TopMenu(screen);
    const std::string budget = Budget(screen, targets, target.Act);
    // The same state by other taps is kept as a way to it, should the first one fail later (a
    // button gone once the world has changed).
    if (!top.empty() && _seen.contains(key)) {
        std::vector<std::vector<Target>>& ways = _otherRoutes[key];
        if (ways.size() < kOtherRoutes) {
            ways.push_back(_state->Route);
            ways.back().push_back(target);
            ways.back().back().Act = target.Act == Kind::Type ? Kind::Tap : target.Act;
        }
        return;
    }
    if (top.empty() || _perMenu[budget] >= kStatesPerMenu ||
        static_cast<int>(_seen.size()) >= kStates || !Within(screen, targets))
        return;
    _seen.insert(key);
    ++_perMenu[budget];
    State next;
    next.Key = key;
    next.Screen = top;
    next.Route = _state->Route;
    next.Route.push_back(target);
    next.Route.back().Act = target.Act == Kind::Type ? Kind::Tap : target.Act;
    // The box menu's take and decline use up the box its way needs: what its other taps open (an
    // offer's detail) is crawled where it stands, before them.
    if (_state->Screen == Tower::BoxAwardMenuLogic::MenuName && top != _state->Screen) {
        _hooks.Print("crawl: " + top + " is crawled where it stands: the box its way needs goes");
        _queue.push_front(std::move(*_state));
        _state = std::move(next);
        _recover = 0;
        _triedWays.clear();
        return;
    }
    // The battle is where a player spends the game: its screen and what it opens are read before
    // the town's deeper screens, while the way to it still holds (later taps may leave the hero in
    // another fight) and early enough in game time for what it shows later (the potion's reward).
    if (OfTheBattle(next)) {
        const auto after = std::find_if(_queue.begin(), _queue.end(),
                                        [](const State& queued) { return !OfTheBattle(queued); });
        _queue.insert(after, std::move(next));
    } else {
        _queue.push_back(std::move(next));
    }
}

bool Crawler::TakeResultInPlace(const VisibleTexts::Screen& screen) {
    const std::string top = TopMenu(screen);
    if (!AResult(top) || _lastWay.empty() ||
        (_state && _state->AfterFight && !_state->Read && _state->Screen == top))
        return false;
    // One that closes at a tap anywhere (a floor boss's) is left by that tap on any way home:
    // only a result with buttons of its own is a screen to crawl.
    const std::vector<Target> targets = TargetsNow(screen);
    if (!Opened(top, top) || std::none_of(targets.begin(), targets.end(), [&top](const Target& t) {
            const GameObject* object = t.Screen == top ? Resolve(t.Key) : nullptr;
            const int rank = object != nullptr ? BackRank(*object) : -1;
            return rank == 0 || rank == kConfirmRank;
        }))
        return false;
    const std::string key = StateKey(screen, targets);
    const std::string budget = Budget(screen, targets, Kind::Tap);
    if (_seen.contains(key) || _perMenu[budget] >= kStatesPerMenu ||
        static_cast<int>(_seen.size()) >= kStates || !Within(screen, targets))
        return false;
    _seen.insert(key);
    ++_perMenu[budget];
    // The state the way home was for comes next, as it stood.
    if (_state)
        _queue.push_front(std::move(*_state));
    State found;
    found.Key = key;
    found.Screen = top;
    found.Route = _lastWay;
    found.AfterFight = true;
    _state = std::move(found);
    _recover = 0;
    _triedWays.clear();
    _hooks.Print("crawl: " + top + " came up on the way back: crawled where it stands");
    _phase = Phase::Tapping;
    return true;
}

bool Crawler::WaitFightOut(State& state) {
    const double now = platform::Time::timeAsDouble();
    if (state.Screen != kBattleScreen || !BattleFightRuns()) {
        if (_fightSince != 0 && state.Screen == kBattleScreen)
            state.FightWaited += now - _fightSince;
        _fightSince = 0;
        return false;
    }
    if (_fightSince == 0)
        _fightSince = now;
    // A state spends a bounded wait on fights in all: a hero who never wins the boss fight
    // keeps it running while the finger goes on.
    if (state.FightWaited + (now - _fightSince) >= kFightWaitSeconds) {
        state.FightWaited = kFightWaitSeconds;
        _fightSince = 0;
        return false;
    }
    _waitUntil = now + 1;
    SettleThen(Phase::Tapping);
    return true;
}

bool Crawler::OfTheBattle(const State& state) {
    return state.Screen == kBattleScreen || state.Key.find(kOverTheBattle) != std::string::npos;
}

void Crawler::TryAnotherRoute() {
    State state = std::move(*_state);
    _state.reset();
    const auto ways = _otherRoutes.find(state.Key);
    if (state.Read || ways == _otherRoutes.end() || ways->second.empty())
        return;
    state.Route = std::move(ways->second.front());
    ways->second.erase(ways->second.begin());
    _hooks.Print("crawl: tries " + state.Screen + " by another way");
    _queue.push_front(std::move(state));
}

CrawlReport::Look Crawler::OwnTexts(CrawlReport::Look look, const Target& target) const {
    // The town's bars count down and add up on their own while another screen is tapped.
    std::erase_if(look.Texts, [&](const std::string& key) {
        const std::string menu = key.substr(0, key.find('/'));
        return (menu != target.Screen && _homeMenus.contains(menu)) || Ticking(key) ||
               (menu != target.Screen && BattleTicks(key));
    });
    // Only the pictures by the tapped widget: its own, its row's (a mark, a switch's face, the
    // selected frame); elsewhere a picture may turn or fade on its own. A tab's own face shows it
    // chosen whatever its page shows: that page must show the change.
    const std::string own = Unindexed(target.Key);
    const std::string row = own.substr(0, own.rfind('/'));
    const bool tab = OnTab(target.Key);
    std::erase_if(look.Pictures, [&](const std::string& key) {
        const std::string where = key.substr(0, key.find('\t'));
        if (where == own || where.starts_with(own + "/"))
            return tab;
        // A widget at the menu's top level has no row: the menu's other widgets are not its own.
        return tab || row == target.Screen || !where.starts_with(row + "/");
    });
    return look;
}

void Crawler::Finish(const std::string& failure) {
    _phase = Phase::Over;
    if (std::exchange(_held, false))
        ScreenActions::LiftFinger();
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : _lines)
        out << line << '\n';
    out.close();
    const bool written = static_cast<bool>(out);
    _hooks.Print("crawl: taps " + std::to_string(_taps) + " screens " +
                 std::to_string(_seen.size()) + " nothing " + std::to_string(_nothing));
    std::string shown = "menus shown:";
    for (const std::string& name : _shownMenus)
        shown += " " + name;
    _hooks.Print(shown);
    if (!failure.empty())
        _hooks.Print("crawl failed: " + failure);
    if (!written)
        _hooks.Print("crawl failed: cannot write " + _file);
    if (_hooks.Done)
        _hooks.Done(!failure.empty() || !written);
}

}  // namespace Orvex::App
