/*
 * Gives the reasons and measurements by which a crawl over the game's screens explains a tap or
 * drag that seems to do nothing. The functions whose names end in Why look at a widget, its row or
 * the visible texts, and answer a short reason, or an empty string when they find none. Drags and
 * animations are judged against a snapshot: BeforeDrag or PosesOf has to run before the gesture,
 * DragResult or AnimationSince after it. The last functions tie sounds, events and texts to a tap
 * by frame numbers and popup areas. No state is kept here between calls.
 */
#include "debug/client/CrawlJudgment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/engine/Animator.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDragDropItem.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/UISlide.h"
#include "ui/widgets/UITab.h"

namespace Orvex::App::CrawlJudgment {

namespace {

using platform::GameObject;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// UTF-8 bytes become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsMenu(const GameObject* object) {
    return object->GetComponent<UI::MenuBase>() != nullptr;
}

// The climb starts at the widget itself, so a menu object is its own menu. Null means the widget
// hangs under no menu.
const GameObject* MenuAbove(const GameObject& widget) {
    for (const platform::Transform* t = widget.GetTransform(); t != nullptr; t = t->Parent()) {
        if (IsMenu(t->GetGameObject()))
            return t->GetGameObject();
    }
    return nullptr;
}

// "<menu>/<path>" of an object, as the screen's reading names places (no "[k]").
std::string WhereOf(const GameObject& object) {
    std::string path;
    for (const platform::Transform* t = object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject* at = t->GetGameObject();
        // The path grows from its end: "Btn", then "Row/Btn", then "Shop/Row/Btn", where the menu
        // stops the climb. Without a menu above, the partial path is dropped and the answer is
        // empty.
        path = at->Name() + (path.empty() ? "" : "/") + path;
        if (IsMenu(at))
            return path;
    }
    return {};
}

bool Tappable(const GameObject& object) {
    return object.GetComponent<platform::ui::UiButton>() != nullptr ||
           object.GetComponent<platform::ui::UiCollider>() != nullptr;
}

// Searches the whole subtree, and asks only whether a button or collider exists, not whether it is
// enabled or active.
bool HoldsTappable(const GameObject& object) {
    if (Tappable(object))
        return true;
    const platform::Transform* t = object.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (HoldsTappable(*t->GetChild(i)->GetGameObject()))
            return true;
    }
    return false;
}

// The row the widget is a part of: its parent, or the widget itself on the menu (no row).
const GameObject& RowOf(const GameObject& widget) {
    // Callers compare addresses with the widget to learn that there is no row, so this has to
    // return the very same object and not a copy.
    const platform::Transform* parent = widget.GetTransform()->Parent();
    return parent != nullptr && !IsMenu(parent->GetGameObject()) ? *parent->GetGameObject()
                                                                 : widget;
}

// The texts of the widget's row, less those of the row's other widgets (a sibling button's face,
// a cost box that takes its own tap): they speak of those.
std::vector<const VisibleText*> RowTexts(const GameObject& widget,
                                         const std::vector<VisibleText>& texts) {
    const GameObject& row = RowOf(widget);
    // The closing slash keeps "Shop/Row1" from matching texts under "Shop/Row10". An object
    // outside any menu has an empty path, which leaves only "/" and is turned away by the size
    // check.
    const std::string prefix = WhereOf(row) + "/";
    std::vector<const VisibleText*> out;
    if (prefix.size() < 2)
        return out;
    for (const VisibleText& text : texts) {
        const std::string where = text.Where();
        if (!where.starts_with(prefix))
            continue;
        // The path step right after the row: for "Shop/Row/Cost/Num" under "Shop/Row/" it is
        // "Cost". If no slash follows, the length is larger than the rest and substr takes all
        // that is left.
        const std::string first =
            where.substr(prefix.size(), where.find('/', prefix.size()) - prefix.size());
        const GameObject* part = &row == &widget ? nullptr : row.Find(first);
        // Only texts below another tappable part are dropped. A text that sits directly on a child
        // of the row stays, and so does everything under the widget itself.
        if (part != nullptr && part != &widget && where.size() > prefix.size() + first.size() &&
            HoldsTappable(*part))
            continue;
        out.push_back(&text);
    }
    return out;
}

struct Count {
    long Value = 0;
    std::optional<long> Of;  // "k/N"
};

// A bare count: "7", "x7", "×7", "0/3"; spaces around allowed.
std::optional<Count> CountIn(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The multiplication sign takes more than one byte in UTF-8, hence the removal by its size. A
    // space after the sign is not skipped, so "x 7" is no count.
    if (text.starts_with("x") || text.starts_with("X"))
        text.remove_prefix(1);
    else if (text.starts_with("×"))
        text.remove_prefix(std::string_view("×").size());
    const auto number = [&text]() -> std::optional<long> {
        std::size_t n = 0;
        while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n])) != 0)
            ++n;
        // At most nine digits, so the value fits even a 32-bit long and std::stol cannot throw for
        // range.
        if (n == 0 || n > 9)
            return std::nullopt;
        const long value = std::stol(std::string(text.substr(0, n)));
        text.remove_prefix(n);
        return value;
    };
    Count count;
    const auto value = number();
    if (!value)
        return std::nullopt;
    count.Value = *value;
    if (text.starts_with("/")) {
        text.remove_prefix(1);
        count.Of = number();
        if (!count.Of)
            return std::nullopt;
    }
    // Anything left over means the text is no bare count: "12:30" and "1,200" fail here, while
    // "0/3" has been used up as Value 0 and Of 3.
    if (!text.empty())
        return std::nullopt;
    return count;
}

// The words are looked for anywhere in the name and have to be given in lower case, since only the
// name is lowered.
bool NameHas(const GameObject& widget, std::initializer_list<std::string_view> words) {
    const std::string name = Lower(widget.Name());
    return std::any_of(words.begin(), words.end(),
                       [&name](std::string_view w) { return name.find(w) != std::string::npos; });
}

bool StepsBack(const GameObject& widget) {
    return NameHas(widget, {"minus", "down", "pre", "reduce", "sub", "less", "left"});
}

bool StepsOn(const GameObject& widget) {
    return NameHas(widget, {"next", "plus", "up", "right", "more"});
}

// The texts on the widget's line of the screen near it: beside a button of the menu's own.
std::vector<const VisibleText*> LineTexts(const std::vector<VisibleText>& texts,
                                          platform::Vector2 at, const std::string& menu) {
    constexpr float kAcross = 240, kUpDown = 40;
    // The texts' boxes run down from the top, a finger's point up from the bottom.
    const float down = static_cast<float>(platform::Screen::Height()) - at.y;
    std::vector<const VisibleText*> out;
    for (const VisibleText& text : texts) {
        // Centres are compared. On a screen 1000 high a finger at y 300 is 700 from the top; a box
        // at Y 720 of height 30 has its centre at 735, which is 35 away and still on the line.
        const float x = text.Box.X + text.Box.W / 2, y = text.Box.Y + text.Box.H / 2;
        if (text.Menu == menu && std::abs(x - at.x) <= kAcross && std::abs(y - down) <= kUpDown)
            out.push_back(&text);
    }
    return out;
}

const UI::UISlide* SlideOf(const GameObject& widget) {
    return widget.GetComponent<UI::UISlide>();
}

const platform::ui::UiSlider* SliderOf(const GameObject& widget) {
    if (const auto* slider = widget.GetComponent<platform::ui::UiSlider>())
        return slider;
    // The thumb of a slider above it.
    for (const platform::Transform* t = widget.GetTransform()->Parent(); t != nullptr;
         t = t->Parent()) {
        const auto* slider = t->GetGameObject()->GetComponent<platform::ui::UiSlider>();
        if (slider != nullptr && slider->Thumb() == widget.GetTransform())
            return slider;
        // The menu's own object is checked for a slider before the climb ends, and nothing above
        // the menu is looked at.
        if (IsMenu(t->GetGameObject()))
            break;
    }
    return nullptr;
}

}  // namespace

// Answers the text of the count that leaves the button nothing to do, such as "0" or "5/5". The
// row's texts are read first, so a count there wins over one that is merely on the same line.
std::string CountWhy(const GameObject& widget, const std::vector<VisibleText>& texts,
                     platform::Vector2 at) {
    std::vector<const VisibleText*> beside = RowTexts(widget, texts);
    // A name with words from both lists counts as stepping back, so the two flags are never true
    // together.
    const bool back = StepsBack(widget), on = !back && StepsOn(widget);
    // A stepping button on the menu itself reads the count on its line (a picker's amount).
    const platform::Transform* parent = widget.GetTransform()->Parent();
    if ((back || on) && (parent == nullptr || IsMenu(parent->GetGameObject()))) {
        if (const GameObject* menu = MenuAbove(widget)) {
            for (const VisibleText* text : LineTexts(texts, at, menu->Name()))
                beside.push_back(text);
        }
    }
    for (const VisibleText* text : beside) {
        const auto count = CountIn(text->Text);
        if (!count)
            continue;
        // Zero is a reason for any button. For a button that steps back, "1" is one too; for one
        // that steps on, "5/5" is, but a plain "5" is not, as it shows no limit.
        if (count->Value == 0 || (back && count->Value == 1) ||
            (on && count->Of && count->Value == *count->Of))
            return text->Text;
    }
    return {};
}

std::string StateWhy(const GameObject& widget, const std::vector<VisibleText>& texts) {
    // Written by the screen for this row's state: done, not yet had, or what opens or earns it.
    static constexpr std::string_view kStarts[] = {"已", "未"};
    static constexpr std::string_view kHas[] = {"解锁", "后获得", "可领取"};
    for (const VisibleText* text : RowTexts(widget, texts)) {
        const std::string_view said = text->Text;
        if (said.empty())
            continue;
        // The first list counts only at the beginning of a text and the second anywhere in it, so
        // "10级解锁" matches by its end while a "已" in mid-sentence does not.
        const bool state =
            std::any_of(std::begin(kStarts), std::end(kStarts),
                        [said](std::string_view s) { return said.starts_with(s); }) ||
            std::any_of(std::begin(kHas), std::end(kHas),
                        [said](std::string_view s) { return said.find(s) != std::string::npos; });
        if (state)
            return text->Text;
    }
    return {};
}

std::string ChosenWhy(const GameObject& widget) {
    const GameObject& row = RowOf(widget);
    // The widget's own children are tried first, then those of its row. Only direct children count
    // as marks.
    for (const GameObject* at : {&widget, &row}) {
        const platform::Transform* t = at->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            const GameObject* mark = t->GetChild(i)->GetGameObject();
            const std::string name = Lower(mark->Name());
            // Leaving out the widget keeps a button named "SelectBtn" from being taken for its own
            // mark when the row is searched.
            if (mark != &widget && mark->ActiveInHierarchy() &&
                (name.starts_with("select") || name.starts_with("chosen")))
                return "chosen already (" + mark->Name() + " shows)";
        }
        // With no row both entries are the same object, and a second pass would only repeat the
        // first.
        if (&row == &widget)
            break;
    }
    return {};
}

std::string MaskedWhy(const GameObject& widget) {
    const GameObject& row = RowOf(widget);
    if (&row == &widget)
        return {};
    const platform::Transform* t = row.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        const GameObject* mask = t->GetChild(i)->GetGameObject();
        // The name has to be exactly "mask" apart from case, and the object has to be a widget. A
        // mask that contains something tappable is passed over, as it is then a control and not
        // just a cover.
        if (mask != &widget && mask->ActiveInHierarchy() && Lower(mask->Name()) == "mask" &&
            mask->GetComponent<platform::ui::UiWidget>() != nullptr && !HoldsTappable(*mask))
            return "its card is masked";
    }
    return {};
}

namespace {

// Alpha is not compared. On channels of 1/255 a difference of two steps (0.008) still passes and
// one of three (0.012) does not.
bool Near(const platform::ui::Color& a, const platform::ui::Color& b) {
    constexpr float kClose = 0.01f;
    return std::abs(a.r - b.r) < kClose && std::abs(a.g - b.g) < kClose &&
           std::abs(a.b - b.b) < kClose;
}

// Takes the first active direct child with a label; a label on the widget itself or deeper down is
// not found.
const platform::ui::UiLabel* CaptionOf(const GameObject& widget) {
    const platform::Transform* t = widget.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        const GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveInHierarchy())
            continue;
        if (const auto* label = child->GetComponent<platform::ui::UiLabel>())
            return label;
    }
    return nullptr;
}

}  // namespace

std::string ChosenTabWhy(const GameObject& widget, const platform::ui::Color& chosen,
                         const platform::ui::Color& chosenShadow) {
    const platform::ui::UiLabel* caption = CaptionOf(widget);
    // Text colour, a visible effect and the effect's colour all have to match. The colour alone is
    // not enough, because an unchosen caption may share it.
    if (caption == nullptr || caption->Text().empty() || !Near(caption->GetColor(), chosen) ||
        caption->EffectStyle() == platform::ui::UiLabel::Effect::None ||
        !Near(caption->EffectColor(), chosenShadow))
        return {};
    return "its tab is chosen already";
}

std::string LockedTabWhy(const GameObject& widget) {
    const UI::UITab* tab = widget.GetComponent<UI::UITab>();
    // The tab component may sit on the widget or one level up, so the parent is asked only when
    // the widget has none.
    if (const platform::Transform* parent = widget.GetTransform()->Parent();
        tab == nullptr && parent != nullptr)
        tab = parent->GetGameObject()->GetComponent<UI::UITab>();
    if (tab == nullptr || tab->Active())
        return {};
    const auto* collider = widget.GetComponent<platform::ui::UiCollider>();
    const auto* button = widget.GetComponent<platform::ui::UiButton>();
    // A tab that can still take the tap is not locked. A missing collider counts as switched off,
    // whereas a missing button does not matter.
    if ((collider != nullptr && collider->Enabled()) && (button == nullptr || button->IsEnabled()))
        return {};
    const platform::ui::UiLabel* caption = CaptionOf(widget);
    if (caption == nullptr || caption->Text().empty())
        return {};
    // Grey: its channels alike and dim, not a colour of the bar's own (a chosen gold, a white).
    const platform::ui::Color c = caption->GetColor();
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    // Both limits are needed: white has no spread but is too bright at 1.0, and a gold such as
    // 0.9, 0.7, 0.2 spreads by 0.7. A grey of 0.5, 0.5, 0.48 passes.
    if (high - low > 0.05f || high > 0.6f)
        return {};
    return "its tab is locked (" + caption->Text() + " greyed)";
}

// The whole name is compared apart from case, so "BtnBack" is a way back and "BtnBackpack" is not.
std::string BackAtHomeWhy(const GameObject& widget, bool atHome) {
    if (!atHome)
        return {};
    const std::string name = Lower(widget.Name());
    for (const std::string_view back : {"btnback", "backbtn", "btnreturn"}) {
        if (name == back)
            return "the town itself: nothing to go back to";
    }
    return {};
}

// Looks for an input field beside the widget in its row; without a row there is no such neighbour
// and no reason.
std::string SwitchedOffWhy(const GameObject& widget) {
    const GameObject& row = RowOf(widget);
    if (&row == &widget)
        return {};
    const platform::Transform* t = row.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        const GameObject* field = t->GetChild(i)->GetGameObject();
        if (field == &widget || !field->ActiveInHierarchy() ||
            field->GetComponent<platform::ui::UiInputField>() == nullptr)
            continue;
        const auto* box = field->GetComponent<platform::ui::UiCollider>();
        const auto* look = field->GetComponent<platform::ui::UiWidget>();
        // The field off and tinted too: the whole input is switched off, not the button alone.
        if (box != nullptr && !box->Enabled() && look != nullptr &&
            !Near(look->GetColor(), platform::ui::Color::White()))
            return "its input is switched off";
    }
    return {};
}

// The order of the checks decides mixed widgets: a scroll view or slider is dragged even if it
// also has a button, while a button outranks a drag item or a listener.
bool DraggedNotTapped(const GameObject& widget) {
    if (widget.GetComponent<platform::ui::UiScrollView>() != nullptr)
        return true;
    if (SlideOf(widget) != nullptr || SliderOf(widget) != nullptr)
        return true;
    if (widget.GetComponent<platform::ui::UiButton>() != nullptr)
        return false;
    if (widget.GetComponent<platform::ui::UiDragDropItem>() != nullptr)
        return true;
    const auto* listener = widget.GetComponent<platform::ui::UiEventListener>();
    // A listener speaks for dragging only if it has a drag handler and no click handler.
    return listener != nullptr && listener->onClick.Empty() &&
           (!listener->onDrag.Empty() || !listener->onDragStart.Empty());
}

platform::Vector2 DragOf(const GameObject& widget) {
    const float third = static_cast<float>(platform::Screen::Width()) / 3;
    if (const UI::UISlide* slide = SlideOf(widget)) {
        // The thumb's travel is the track less the thumb's own width. With a track of 400 and a
        // thumb of 40 it is 360, so at value 0.2 the drag is 90 to the right and at 0.8 it is 90
        // to the left.
        const float range =
            slide->parentWidget && slide->slider
                ? static_cast<float>(slide->parentWidget->Width() - slide->slider->Width())
                : third;
        // Toward the middle of its track, a quarter of it.
        return {slide->Value() < 0.5f ? range / 4 : -range / 4, 0};
    }
    if (const platform::ui::UiSlider* slider = SliderOf(widget)) {
        // Moving away from the nearer end leaves room for the value to change; a slider at 1
        // pushed further up would stay where it is.
        const float toward = slider->Value() < 0.5f ? 1.0f : -1.0f;
        const auto* face = slider->GetGameObject()->GetComponent<platform::ui::UiWidget>();
        const float length = face != nullptr ? static_cast<float>(face->Width()) / 4 : third;
        return slider->GetFillDirection() ==
                           platform::ui::UiProgressBar::FillDirection::BottomToTop ||
                       slider->GetFillDirection() ==
                           platform::ui::UiProgressBar::FillDirection::TopToBottom
                   ? platform::Vector2{0, toward * length}
                   : platform::Vector2{toward * length, 0};
    }
    return {third, 0};
}

namespace {

float SliderValue(const GameObject& widget) {
    if (const UI::UISlide* slide = SlideOf(widget))
        return slide->Value();
    if (const platform::ui::UiSlider* slider = SliderOf(widget))
        return slider->Value();
    // Stands for "no slider". DragResult tells the two cases apart by the sign, so it has to stay
    // negative.
    return -1;
}

}  // namespace

// Takes both the value and the position, because only DragResult decides which of them the widget
// is judged by.
DragStart BeforeDrag(const GameObject& widget) {
    return {SliderValue(widget), widget.GetTransform()->LocalPosition()};
}

std::string DragResult(const GameObject& widget, const DragStart& start) {
    const float valueBefore = start.Value;
    const auto shown = [](float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2g", static_cast<double>(v));
        return std::string(text);
    };
    if (valueBefore >= 0) {
        // Read anew after the drag. A change of 0.001 or less is taken as none, and a slider is
        // not judged as a scroll view afterwards.
        const float now = SliderValue(widget);
        if (now >= 0 && std::abs(now - valueBefore) > 0.001f)
            return "dragged: value " + shown(valueBefore) + " to " + shown(now);
        return {};
    }
    const auto* view = widget.GetComponent<platform::ui::UiScrollView>();
    if (view == nullptr)
        return {};
    const platform::ui::UiPanel* panel = view->Panel();
    if (!view->ShouldMove())
        return "dragged: fits its view";
    // Without clipping there is no edge that rows could be hidden behind, so the sizes below would
    // say nothing.
    if (panel == nullptr || panel->GetClipping() == platform::ui::UiPanel::Clipping::None)
        return {};
    // A row's frame may stand a little past the view's edge, which springs it back: what counts
    // is that no row waits outside it.
    constexpr float kSlack = 1.1f;
    const platform::ui::UiBounds b = view->Bounds();
    const auto [minX, minY, maxX, maxY] = panel->ConstrainArea();
    // Only directions the view can move in are compared. For an area 600 high the limit is 660:
    // content of 640 counts as fitting, content of 700 does not.
    const bool across = view->CanMoveHorizontally() && b.Max.x - b.Min.x > (maxX - minX) * kSlack;
    const bool down = view->CanMoveVertically() && b.Max.y - b.Min.y > (maxY - minY) * kSlack;
    if (!across && !down)
        return "dragged: fits its view";
    const platform::Vector3 now = widget.GetTransform()->LocalPosition();
    if (std::abs(now.x - start.Place.x) > 1 || std::abs(now.y - start.Place.y) > 1)
        return "dragged: moved, its rows all show already";
    return {};
}

Poses PosesOf(const GameObject& widget) {
    Poses poses;
    const GameObject* menu = MenuAbove(widget);
    if (menu == nullptr)
        return poses;
    // Takes in every animator under the menu and not just the widget's, since a tap may set off a
    // model elsewhere on the screen.
    for (platform::Animator* animator : menu->GetComponentsInChildren<platform::Animator>()) {
        // Layer 0 is read next, so an animator without layers has to be skipped first.
        if (!animator->IsActiveAndEnabled() || animator->layerCount() == 0)
            continue;
        const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        poses.Models.push_back({animator, state.name, state.loop});
    }
    return poses;
}

std::string AnimationSince(const Poses& before) {
    for (const Poses::Pose& pose : before.Models) {
        // The model may be gone since the snapshot, in which case Get gives null and the pose is
        // passed over.
        const platform::Animator* animator = pose.Of.Get();
        if (animator == nullptr || !animator->IsActiveAndEnabled())
            continue;
        const platform::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
        // From a state that loops (an idle) to another: one that ends goes on by itself, and a
        // model shown again restarts its idle, neither of which is the tap's.
        if (pose.Loops && now.name != pose.State)
            return "animation " + now.name;
    }
    return {};
}

// Both end frames are included, and the first fitting entry in log order is named. Entries without
// a clip name and other audio events do not count.
std::string SoundBetween(int from, int to) {
    for (const platform::AudioPlayEntry& entry : platform::AudioPlayLog::Entries()) {
        if (entry.Frame >= from && entry.Frame <= to && !entry.Clip.empty() &&
            (entry.Event == platform::AudioEvent::Play ||
             entry.Event == platform::AudioEvent::PlayOneShot))
            return "sound " + entry.Clip;
    }
    return {};
}

// The tap's own frame is excluded. With a tap at frame 100 and 5 touch frames, 101 to 105 count in
// any case and 106 onward only if the tap sent requests.
bool RaisedByTap(int frame, int tapFrame, int touchFrames, bool sentRequests) {
    return frame > tapFrame && (frame <= tapFrame + touchFrames || sentRequests);
}

// A negative firstAnswer means that no answer came. With a tap at 100, 5 touch frames and the
// first answer at 130, frame 110 does not count and frame 130 does.
bool RaisedByTapOrItsAnswer(int frame, int tapFrame, int touchFrames, int firstAnswer) {
    return frame > tapFrame &&
           (frame <= tapFrame + touchFrames || (firstAnswer >= 0 && frame >= firstAnswer));
}

namespace {

bool Meets(const ScreenBox& box, const std::vector<ScreenBox>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&box](const ScreenBox& a) {
        // Strict comparison, so boxes that merely touch do not meet: 0 to 10 and 10 to 20 share
        // the edge 10 but no area.
        return std::min(box.X + box.W, a.X + a.W) > std::max(box.X, a.X) &&
               std::min(box.Y + box.H, a.Y + a.H) > std::max(box.Y, a.Y);
    });
}

void InDoubt(const Reading& of, const Reading& other, std::set<std::string>& into) {
    for (const VisibleText& text : of.Texts) {
        // A text is in doubt when the other reading has its menu covered and a popup over its
        // place, and this reading has no popup there. Its absence from the other reading then
        // proves nothing about the text itself.
        if (other.Covered.contains(text.Menu) && Meets(text.Box, other.Popups) &&
            !Meets(text.Box, of.Popups))
            into.insert(text.Key());
    }
}

}  // namespace

// Runs both ways because the popup may stand in either reading: one that opened hides texts of the
// first, one that closed uncovers texts of the second. The set merges keys found twice.
std::set<std::string> UnderPassingPopup(const Reading& before, const Reading& after) {
    std::set<std::string> doubt;
    InDoubt(before, after, doubt);
    InDoubt(after, before, doubt);
    return doubt;
}

}  // namespace Orvex::App::CrawlJudgment
