#include "debug/client/VisibleTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/base/Utf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/GlyphSource.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalize.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/text/AdvancedUILabel.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::App {

namespace {

using platform::GameObject;
using platform::Transform;
using platform::ui::UiSnapshot;
using platform::ui::UiWidget;
using UI::AdvancedUILabel;
using UI::MenuBase;
using UI::UIManager;

// What is thinner than this (screen points) is no part of a box a person sees.
constexpr float kSliver = 1.0f;
// A picture drawn after a text may touch its glyphs by this much (screen points): no eye tells it.
constexpr float kCoverEdge = 2.0f;
// Two tap targets may touch or share this much (screen points) of an edge: no finger tells it.
constexpr float kTapMargin = 6.0f;

struct Rect {
    float MinX = 1e30f, MinY = 1e30f, MaxX = -1e30f, MaxY = -1e30f;

    bool Empty() const { return !(MinX + kSliver < MaxX && MinY + kSliver < MaxY); }
    void Add(float x, float y) {
        MinX = std::min(MinX, x);
        MaxX = std::max(MaxX, x);
        MinY = std::min(MinY, y);
        MaxY = std::max(MaxY, y);
    }
    void Clip(float minX, float minY, float maxX, float maxY) {
        MinX = std::max(MinX, minX);
        MinY = std::max(MinY, minY);
        MaxX = std::min(MaxX, maxX);
        MaxY = std::min(MaxY, maxY);
    }
    bool Meets(const Rect& o) const {
        return std::min(MaxX, o.MaxX) - std::max(MinX, o.MinX) > kSliver &&
               std::min(MaxY, o.MaxY) - std::max(MinY, o.MinY) > kSliver;
    }
    float Area() const { return Empty() ? 0.0f : (MaxX - MinX) * (MaxY - MinY); }
    ScreenBox Box() const {
        if (Empty())
            return {};
        return {MinX, MinY, MaxX - MinX, MaxY - MinY};
    }
};

// The area two boxes share.
float Shared(const Rect& a, const Rect& b) {
    const float w = std::min(a.MaxX, b.MaxX) - std::max(a.MinX, b.MinX);
    const float h = std::min(a.MaxY, b.MaxY) - std::max(a.MinY, b.MinY);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// `parts` less `cover`: the pieces of each part that lie outside it.
void Subtract(std::vector<Rect>& parts, const Rect& cover) {
    std::vector<Rect> out;
    for (const Rect& r : parts) {
        if (!r.Meets(cover)) {
            out.push_back(r);
            continue;
        }
        const float y0 = std::max(r.MinY, cover.MinY), y1 = std::min(r.MaxY, cover.MaxY);
        const Rect pieces[] = {{r.MinX, r.MinY, r.MaxX, cover.MinY},
                               {r.MinX, cover.MaxY, r.MaxX, r.MaxY},
                               {r.MinX, y0, cover.MinX, y1},
                               {cover.MaxX, y0, r.MaxX, y1}};
        for (const Rect& piece : pieces) {
            if (!piece.Empty())
                out.push_back(piece);
        }
    }
    parts = std::move(out);
}

struct Entry {
    const UiWidget* Widget;
    const GameObject* Menu;  // the nearest menu holding the widget, or null
    std::size_t Order;       // its place in the draw order
    Rect Drawn;              // what it draws, on the screen's plane, not cut
    Rect Area;               // that, cut to the screen and its clipping panels
    bool Label;
    bool Cover;
    bool Blank;  // a label that draws no glyph
    float Alpha;
    std::vector<Rect> Glyphs;  // a label's glyphs, not cut
    float LineHeight = 0;      // with detail, a label's: its font's line as drawn
};

// The name of the menu object holding `object` (its top object without one) and the path of
// `object` below it.
std::pair<std::string, std::string> Place(const GameObject& object, const GameObject* menu) {
    if (menu == &object)
        return {object.Name(), "."};
    std::string path = object.Name();
    const Transform* t = object.GetTransform()->Parent();
    for (; t != nullptr && t->GetGameObject() != menu && t->Parent() != nullptr; t = t->Parent())
        path = t->GetGameObject()->Name() + "/" + path;
    return {t != nullptr ? t->GetGameObject()->Name() : std::string("-"), path};
}

std::string Where(const Entry& e) {
    auto [menu, path] = Place(*e.Widget->GetGameObject(), e.Menu);
    return menu + "/" + path;
}

// Whether `inner` is `outer` or lies below it.
bool Holds(const GameObject* outer, const GameObject* inner) {
    for (const Transform* t = inner != nullptr ? inner->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        if (t->GetGameObject() == outer)
            return true;
    }
    return false;
}

// The text a label shows, without its markup; empty for other widgets.
std::string ShownText(const UiWidget& widget) {
    const auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget);
    const auto* rich = dynamic_cast<const AdvancedUILabel*>(&widget);
    if (label == nullptr && rich == nullptr)
        return {};
    platform::ui::TextSettings settings;
    settings.Encoding = label != nullptr ? label->SupportEncoding() : rich->supportEncoding();
    return platform::ui::UiLabel::GetTextLayout().StripMarkup(
        label != nullptr ? label->Text() : rich->text(), settings);
}

// Whether a label's layout kept none of its text (its box holds it at no size).
bool LaidOutEmpty(const UiWidget& widget) {
    std::string processed;
    if (const auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget))
        processed = const_cast<platform::ui::UiLabel*>(label)->ProcessedText();
    else if (const auto* rich = dynamic_cast<const AdvancedUILabel*>(&widget))
        processed = const_cast<AdvancedUILabel*>(rich)->processedText();
    else
        return false;
    return processed.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The characters of `text` that the label's font has no glyph for.
std::string MissingGlyphs(const UiWidget& widget, std::string_view text) {
    std::shared_ptr<platform::ui::DynamicFont> font;
    if (const auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget))
        font = label->TrueTypeFont();
    else if (const auto* rich = dynamic_cast<const AdvancedUILabel*>(&widget))
        font = rich->trueTypeFont();
    if (!font)
        return {};
    std::string missing;
    std::size_t at = 0;
    char32_t c = 0;
    while (at < text.size()) {
        platform::Utf::DecodeNext(text, at, c);
        if (c == U' ' || c == U'\n' || c == U'\t' || c == 0x3000)
            continue;
        if (font->Source().Lacks(c)) {
            std::string one;
            platform::Utf::AppendUtf8(one, c);
            if (missing.find(one) == std::string::npos)
                missing += one;
        }
    }
    return missing;
}

// The final font size of a label (after shrinking to fit), in its own units; 0 for other widgets.
int FinalFontSize(const UiWidget& widget) {
    if (const auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget))
        return const_cast<platform::ui::UiLabel*>(label)->FinalFontSize();
    if (const auto* rich = dynamic_cast<const AdvancedUILabel*>(&widget))
        return rich->finalFontSize();
    return 0;
}

// What cuts a label's glyphs: the label itself (a text it could not hold), a clipping panel that
// does not scroll (a list's rows go out of its view by design) or the screen's edge.
std::string CutBy(const UiWidget& widget, const Rect& glyphs, const UiSnapshot::Drawn& d,
                  float width, float height) {
    if (auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget);
        label != nullptr && !const_cast<platform::ui::UiLabel*>(label)->Fits())
        return "its label";
    const auto outside = [&glyphs](float minX, float minY, float maxX, float maxY) {
        return glyphs.MinX < minX - kSliver || glyphs.MinY < minY - kSliver ||
               glyphs.MaxX > maxX + kSliver || glyphs.MaxY > maxY + kSliver;
    };
    for (const UiSnapshot::Clip& k : *d.Clips) {
        if (k.Panel == nullptr ||
            k.Panel->GetGameObject()->GetComponent<platform::ui::UiScrollView>() != nullptr)
            continue;
        if (outside(k.MinX, k.MinY, k.MaxX, k.MaxY))
            return "its panel " + k.Panel->GetGameObject()->Name();
    }
    if (outside(0, 0, width, height))
        return "the screen";
    return {};
}

// An input field's own label: empty until the player types.
bool InInputField(const UiWidget& widget) {
    for (const Transform* t = widget.GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<platform::ui::UiInputField>() != nullptr)
            return true;
    }
    return false;
}

// Whether an empty label is one its screen means to say something in: its localization key gives
// it a text, or it is the caption of a button that shows and its screen set a text on it. Other
// labels are emptied on purpose (a countdown that has ended, a lock note once unlocked).
bool MeantToSay(const UiWidget& widget) {
    const auto* label = dynamic_cast<const platform::ui::UiLabel*>(&widget);
    if (label == nullptr || InInputField(widget))
        return false;
    const GameObject* object = widget.GetGameObject();
    if (const auto* key = object->GetComponent<platform::ui::UiLocalize>();
        key != nullptr && key->Enabled() && !key->Key().empty())
        return true;
    const Transform* parent = object->GetTransform()->Parent();
    return label->TextGiven() && parent != nullptr &&
           parent->GetGameObject()->GetComponent<platform::ui::UiButton>() != nullptr &&
           dynamic_cast<const platform::ui::UiBasicSprite*>(
               parent->GetGameObject()->GetComponent<UiWidget>()) != nullptr;
}

// The managers that hide the other menus while a full-screen menu shows.
bool OthersHidden() {
    UIManager* base = UIManager::BaseInstance();
    return base != nullptr && base->_hideCount > 0;
}

}  // namespace

std::string ScreenBox::Text() const {
    const auto at = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
    return at(X) + " " + at(Y) + " " + at(W) + " " + at(H);
}

std::string VisibleText::Line() const {
    return Key() + "\t" + Box.Text();
}

std::string VisibleText::Key() const {
    return Where() + "\t" + Text;
}

bool VisibleTexts::Screen::Shows(const GameObject* menu) const {
    return std::find(Shown.begin(), Shown.end(), menu) != Shown.end();
}

bool VisibleTexts::Screen::Covers(const GameObject* menu) const {
    return std::find(Covered.begin(), Covered.end(), menu) != Covered.end();
}

const VisibleText* VisibleTexts::Screen::Find(std::string_view text) const {
    for (const VisibleText& t : Texts) {
        if (t.Text.find(text) != std::string::npos)
            return &t;
    }
    return nullptr;
}

std::string VisibleTexts::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (c != '\r')
            line += c;
    }
    return line;
}

namespace {

// A floating bar's menu: the text bars a screen flies up over the others.
bool FloatingBar(const GameObject* menu) {
    return menu != nullptr && menu->Name().starts_with("FloatingBar");
}

// A pop-up with a collider that is on: a finger on it presses it, not what lies under it.
bool TakesTaps(const GameObject& menu) {
    const auto colliders = menu.GetComponentsInChildren<platform::ui::UiCollider>();
    return std::any_of(colliders.begin(), colliders.end(),
                       [](const platform::ui::UiCollider* c) { return c->Enabled(); });
}

// A menu's back or close button, by the names menus give them ("Back" alone names backgrounds).
bool BackButtonName(const std::string& object) {
    std::string name = object;
    name.erase(0, name.find_first_not_of('_'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "btnback" || name == "btnclose" || name == "btnreturn" || name == "backbtn" ||
           name == "closebtn" || name == "close" || name == "return";
}

// A text that is a number and nothing else: digits with a sign or separators ("0", "+2",
// "1,250", "3.5"); a unit, a sign of what it counts ("x200", "50%", "Lv.3") or a time is more.
bool BareNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())) == 0 ||
        std::isdigit(static_cast<unsigned char>(text.back())) == 0)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == ',' || c == '.';
    });
}

// Side of an icon at most: a larger picture is a backdrop, a card or a button's face.
constexpr float kIconSide = 120.0f;

// A button's plain face: a frame that shows where to tap, not what the tap does.
bool PlainFace(std::string_view picture) {
    return picture == "btn2" || picture == "btn1" || picture == "btn" || picture == "btn_bg";
}

// `rect` grown by `x` to the left and right and by `y` up and down.
Rect Around(Rect rect, float x, float y) {
    rect.MinX -= x;
    rect.MaxX += x;
    rect.MinY -= y;
    rect.MaxY += y;
    return rect;
}

// The judgements of the widgets' parts (with detail): floating bars over taps, bare numbers,
// blank back buttons and inputs without a caption. `taps`: the tappable entries, by order.
void JudgeParts(VisibleTexts::Screen& screen, const std::vector<Entry>& entries,
                const std::vector<bool>& visible, const std::vector<std::size_t>& taps) {
    const auto shows = [&](const Entry& e) { return visible[e.Order] && !e.Area.Empty(); };
    const auto says = [&](const Entry& e) {
        return e.Label && !e.Blank && !ShownText(*e.Widget).empty();
    };
    const auto icon = [&](const Entry& e) {
        const std::string picture = e.Label ? std::string() : UiSnapshot::PictureName(*e.Widget);
        return !picture.empty() && !PlainFace(picture) && !UiSnapshot::IsVeil(*e.Widget) &&
               e.Drawn.MaxX - e.Drawn.MinX <= kIconSide && e.Drawn.MaxY - e.Drawn.MinY <= kIconSide;
    };

    // A bar drawn over a widget of another menu that a finger would press there. A bar that takes
    // no tap keeps nothing from the finger: the tap goes through it to the widget, and the bar
    // goes by itself in a few seconds.
    std::vector<std::string> barred;
    for (const Entry& bar : entries) {
        if (!shows(bar) || !FloatingBar(bar.Menu) || !TakesTaps(*bar.Menu) ||
            (!says(bar) && !icon(bar) && !bar.Cover))
            continue;
        for (const std::size_t t : taps) {
            const Entry& tap = entries[t];
            const std::string where = Where(tap);
            if (tap.Order > bar.Order || tap.Menu == bar.Menu ||
                Shared(tap.Area, bar.Area) <= kTapMargin * kTapMargin ||
                std::find(barred.begin(), barred.end(), where) != barred.end())
                continue;
            barred.push_back(where);
            screen.BarsOverTaps.emplace_back(Where(bar), where);
        }
    }

    // A bare number: nothing beside it (a text, or an icon that is not its backdrop) says what it
    // counts.
    for (const Entry& e : entries) {
        // The battle's texts over the fighters' heads (a hit, a gain) say what they count by
        // where they rise.
        // What a player typed into a field is the player's own.
        if (!shows(e) || !says(e) || FloatingBar(e.Menu) || InInputField(*e.Widget) ||
            Where(e).find("/UpHeadContent/") != std::string::npos)
            continue;
        const std::string text = VisibleTexts::OneLine(ShownText(*e.Widget));
        if (!BareNumber(text))
            continue;
        const float h = e.Area.MaxY - e.Area.MinY;
        // A caption sits a few characters away on its line, or on the line just above or below.
        const Rect near = Around(e.Area, std::max(3.0f * h, 40.0f), std::max(h, 12.0f));
        const bool beside = std::any_of(entries.begin(), entries.end(), [&](const Entry& o) {
            return &o != &e && shows(o) && (says(o) || icon(o)) && o.Area.Meets(near) &&
                   o.Widget->GetGameObject() != e.Widget->GetGameObject();
        });
        // A row of two, its caption and its value, however far apart on their line ("物攻 486");
        // a row of more (a ranking's rank, name, floor and power) needs its columns' captions.
        const Transform* row = e.Widget->GetTransform()->Parent();
        std::vector<const Entry*> inRow;
        for (const Entry& o : entries) {
            if (shows(o) && says(o) && o.Widget->GetTransform()->Parent() == row &&
                std::find_if(inRow.begin(), inRow.end(),
                             [&](const Entry* r) { return r->Widget == o.Widget; }) == inRow.end())
                inRow.push_back(&o);
        }
        const bool captionOfRow =
            inRow.size() == 2 && std::any_of(inRow.begin(), inRow.end(), [&](const Entry* o) {
                return o->Widget != e.Widget &&
                       !BareNumber(VisibleTexts::OneLine(ShownText(*o->Widget))) &&
                       std::min(o->Area.MaxY, e.Area.MaxY) - std::max(o->Area.MinY, e.Area.MinY) >
                           0.5f * h;
            });
        if (!beside && !captionOfRow) {
            screen.BareNumbers.emplace_back(Where(e), text);
            continue;
        }
        for (VisibleText& shown : screen.Texts) {
            if (shown.Where() == Where(e))
                shown.Captioned = true;
        }
    }

    // A return or close button a finger can find by nothing it draws.
    std::vector<const GameObject*> judged;
    for (const std::size_t t : taps) {
        const Entry& e = entries[t];
        const GameObject* button = e.Widget->GetGameObject();
        if (!BackButtonName(button->Name()) ||
            std::find(judged.begin(), judged.end(), button) != judged.end())
            continue;
        judged.push_back(button);
        const bool drawn = std::any_of(entries.begin(), entries.end(), [&](const Entry& o) {
            if (!shows(o) || !Holds(button, o.Widget->GetGameObject()))
                return false;
            const std::string picture =
                o.Label ? std::string() : UiSnapshot::PictureName(*o.Widget);
            return says(o) || (!picture.empty() && !PlainFace(picture));
        });
        if (!drawn)
            screen.BlankBackButtons.push_back(Where(e));
    }

    // An input field that says nothing of what to type: no text in it, no placeholder and no
    // caption beside it.
    for (const platform::ui::UiInputField* field :
         GameObject::FindObjectsOfType<platform::ui::UiInputField>()) {
        const GameObject* object = field->GetGameObject();
        const auto own = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return shows(e) && e.Widget->GetGameObject() == object;
        });
        if (own == entries.end())
            continue;
        const platform::ui::UiLabel* label = field->Label();
        const bool filled = !field->Value().empty() || !field->DefaultText.empty() ||
                            (label != nullptr && !label->Text().empty());
        if (filled)
            continue;
        const float h = own->Area.MaxY - own->Area.MinY;
        const Rect near = Around(own->Area, std::max(h, 24.0f), std::max(0.5f * h, 12.0f));
        const bool captioned = std::any_of(entries.begin(), entries.end(), [&](const Entry& o) {
            return shows(o) && says(o) && !Holds(object, o.Widget->GetGameObject()) &&
                   o.Area.Meets(near);
        });
        if (!captioned)
            screen.UncaptionedInputs.push_back(Where(*own));
    }
}

// One read of the screen, pass by pass: what draws (Collect), what hides and dims what
// (CoversAndVeils), the texts and what shows (Texts), and with detail the finger's view (Taps).
class Reading {
public:
    Reading(platform::ui::UiCamera& camera, bool detail)
        : _camera(camera),
          _detail(detail),
          _width(static_cast<float>(platform::Screen::Width())),
          _height(static_cast<float>(platform::Screen::Height())) {}

    VisibleTexts::Screen Read() {
        Collect();
        CoversAndVeils();
        Texts();
        if (_detail) {
            Veils();
            CoveredTaps();
            const std::vector<std::size_t> taps = TapTargets();
            OverlappingTaps(taps);
            JudgeParts(_screen, _entries, _visible, taps);
        }
        return std::move(_screen);
    }

private:
    const GameObject* NearestMenu(const Transform* t) {
        std::vector<const Transform*> walked;
        const GameObject* menu = nullptr;
        for (; t != nullptr; t = t->Parent()) {
            if (auto known = _menuOf.find(t); known != _menuOf.end()) {
                menu = known->second;
                break;
            }
            walked.push_back(t);
            if (t->GetGameObject()->GetComponent<MenuBase>() != nullptr) {
                menu = t->GetGameObject();
                break;
            }
        }
        for (const Transform* w : walked)
            _menuOf[w] = menu;
        return menu;
    }

    platform::Vector2 ToScreen(const Transform& t, const platform::Vector3& local) const {
        const platform::Vector2 s = _camera.WorldToScreenPoint(t.TransformPoint(local));
        return platform::Vector2(s.x, _height - s.y);
    }

    // What a widget shows counts for its menu and for each menu that holds it.
    void Mark(std::vector<const GameObject*>& menus, const GameObject* m) {
        while (m != nullptr) {
            if (std::find(menus.begin(), menus.end(), m) == menus.end())
                menus.push_back(m);
            const Transform* parent = m->GetTransform()->Parent();
            m = parent != nullptr ? NearestMenu(parent) : nullptr;
        }
    }

    // Each widget the snapshot draws, in its order, with what it draws on the screen's plane.
    void Collect() {
        platform::ui::UiGeometry blank;
        UiSnapshot::ForEachDrawn(
            _camera, true, [&](const UiSnapshot::Drawn& d) { Collect(d, blank); }, _detail);
    }

    void Collect(const UiSnapshot::Drawn& d, platform::ui::UiGeometry& blank) {
        const UiWidget* w = d.Widget;
        const bool label = dynamic_cast<const platform::ui::UiLabel*>(w) != nullptr ||
                           dynamic_cast<const AdvancedUILabel*>(w) != nullptr;
        if (label && d.Alpha * w->GetColor().a <= 0.001f)
            return;
        Entry e{w,
                NearestMenu(w->GetTransform()),
                _entries.size(),
                {},
                {},
                label,
                false,
                false,
                d.Alpha,
                {},
                0};
        const platform::ui::UiGeometry* g = nullptr;
        if (d.DrawCall != nullptr) {
            g = &w->Geometry();
        } else if (!label && !UiSnapshot::PictureName(*w).empty()) {
            blank.Clear();
            static_cast<const platform::ui::UiBasicSprite*>(w)->FillPicture(blank);
            g = &blank;
        }
        const Transform& t = *w->GetTransform();
        if (g != nullptr && !g->Verts.empty()) {
            for (std::size_t q = 0; q < g->Verts.size(); ++q) {
                const platform::Vector2 p = ToScreen(t, g->Verts[q]);
                e.Drawn.Add(p.x, p.y);
                if (label) {
                    if (q % 4 == 0)
                        e.Glyphs.emplace_back();
                    e.Glyphs.back().Add(p.x, p.y);
                }
            }
        } else {
            // A touch area, a blank label: its rectangle.
            e.Blank = label;
            for (const auto& corner : w->WorldCorners()) {
                const platform::Vector2 s = _camera.WorldToScreenPoint(corner);
                e.Drawn.Add(s.x, _height - s.y);
            }
        }
        e.Area = e.Drawn;
        e.Area.Clip(0, 0, _width, _height);
        for (const auto& k : *d.Clips)
            e.Area.Clip(k.MinX, k.MinY, k.MaxX, k.MaxY);
        if (e.Area.Empty())
            return;
        e.Cover = UiSnapshot::Covers(d);
        if (_detail) {
            _cuts.resize(_entries.size() + 1);
            if (label && !e.Blank) {
                _cuts.back() = CutBy(*w, e.Drawn, d, _width, _height);
                const auto size = static_cast<float>(FinalFontSize(*w));
                const platform::Vector2 a = ToScreen(t, {0, 0, 0}), b = ToScreen(t, {0, size, 0});
                // In the root's virtual pixels: at the low image quality the fewer render pixels
                // are stretched over the display, and a line reads as tall as at the high one.
                e.LineHeight = std::hypot(b.x - a.x, b.y - a.y) *
                               platform::ui::UiRoot::GetPixelSizeAdjustment(w->GetGameObject());
            }
        }
        if (const std::string name = UiSnapshot::PictureName(*w); !name.empty()) {
            _screen.Pictures.insert(name);
            // Where it draws tells apart rows whose paths are the same; in a scrolled list a
            // touch moves them all, so there the path alone names a picture.
            if (d.Alpha * w->GetColor().a > 0.001f) {
                std::string key = Where(e) + "\t" + name + "\t";
                if (w->GetGameObject()->GetComponentInParent<platform::ui::UiScrollView>() ==
                    nullptr)
                    key += std::to_string(std::lround((e.Area.MinX + e.Area.MaxX) / 2)) + " " +
                           std::to_string(std::lround((e.Area.MinY + e.Area.MaxY) / 2));
                _screen.PicturesAt.push_back(std::move(key));
            }
        }
        _entries.push_back(std::move(e));
    }

    // The opaque pictures, and with detail where the full-screen menus begin, the veils and the
    // pop-ups: the menus that take no tap and have no backdrop (a note that shows for a moment and
    // goes by itself). A menu that takes taps or lays a backdrop is a screen, however far it floats
    // from the edges: what it covers of the menu under it is hidden from the player (but what a
    // veil dims).
    void CoversAndVeils() {
        for (const Entry& e : _entries) {
            if (e.Cover)
                _covers.push_back(e.Order);
        }
        _visible.assign(_entries.size(), false);
        if (!_detail)
            return;
        for (const Entry& e : _entries) {
            const auto* menu = e.Menu != nullptr ? e.Menu->GetComponent<MenuBase>() : nullptr;
            if (menu != nullptr && menu->IsFullScreenMenu &&
                std::none_of(_fullScreen.begin(), _fullScreen.end(),
                             [&e](const auto& f) { return f.first == e.Menu; }))
                _fullScreen.emplace_back(e.Menu, e.Order);
        }
        _othersHidden = OthersHidden();
        std::vector<const GameObject*> screens;
        std::vector<const GameObject*> menus;
        for (const Entry& e : _entries) {
            const bool veil = UiSnapshot::IsVeil(*e.Widget);
            if (veil)
                _dims.push_back(e.Order);
            if (e.Menu == nullptr)
                continue;
            if (std::find(menus.begin(), menus.end(), e.Menu) == menus.end())
                menus.push_back(e.Menu);
            const auto* collider =
                e.Widget->GetGameObject()->GetComponent<platform::ui::UiCollider>();
            if (veil || (collider != nullptr && collider->Enabled()))
                screens.push_back(e.Menu);
        }
        for (const GameObject* menu : menus) {
            if (std::find(screens.begin(), screens.end(), menu) == screens.end())
                _popups.push_back(menu);
        }
    }

    // The covers drawn after entry `order`, in draw order.
    std::vector<std::size_t>::const_iterator CoversAfter(std::size_t order) const {
        return std::upper_bound(_covers.begin(), _covers.end(), order);
    }

    // The pieces of an entry's area that no cover drawn after it hides.
    std::vector<Rect> Uncovered(const Entry& e) const {
        std::vector<Rect> parts{e.Area};
        for (auto c = CoversAfter(e.Order); c != _covers.end() && !parts.empty(); ++c)
            Subtract(parts, _entries[*c].Area);
        return parts;
    }

    // Whether a veil drawn after `e` and before entry `before` dims it.
    bool DimmedBefore(const Entry& e, std::size_t before) const {
        return std::any_of(_dims.begin(), _dims.end(), [&](std::size_t v) {
            return v > e.Order && v < before && _entries[v].Area.Meets(e.Area);
        });
    }

    bool IsPopup(const GameObject* menu) const {
        return std::find(_popups.begin(), _popups.end(), menu) != _popups.end();
    }

    // What shows of each entry: the menus that show and the covered ones, the texts, and with
    // detail what is wrong with them.
    void Texts() {
        for (const Entry& e : _entries) {
            const bool markedShown = e.Menu == nullptr || _screen.Shows(e.Menu);
            // A label's text is read whether or not its menu shows already; a picture only tells
            // (and, with detail, what lies over what).
            if (!e.Label && markedShown && !_detail)
                continue;
            const std::vector<Rect> parts = Uncovered(e);
            if (parts.empty()) {
                Mark(_screen.Covered, e.Menu);
                if (_detail && e.Label && !e.Blank)
                    HiddenWhole(e);
                continue;
            }
            _visible[e.Order] = true;
            if (!e.Label) {
                Mark(_screen.Shown, e.Menu);
                continue;
            }
            const std::string text = e.Blank ? std::string() : ShownText(*e.Widget);
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
                if (!_detail)
                    continue;
                // A text its box holds at no size draws nothing: as wrong as one cut short. One
                // its layout kept (a head text scaled to nothing as it pops) is drawn in a moment.
                if (const std::string given = e.Blank ? ShownText(*e.Widget) : std::string();
                    given.find_first_not_of(" \t\r\n") != std::string::npos &&
                    LaidOutEmpty(*e.Widget))
                    _screen.UnprintedTexts.emplace_back(Where(e), VisibleTexts::OneLine(given));
                else if (MeantToSay(*e.Widget))
                    _screen.EmptyLabels.push_back(Where(e));
                continue;
            }
            auto [menu, path] = Place(*e.Widget->GetGameObject(), e.Menu);
            Rect showing;
            for (const Rect& r : parts) {
                showing.Add(r.MinX, r.MinY);
                showing.Add(r.MaxX, r.MaxY);
            }
            VisibleText shown{std::move(menu),
                              std::move(path),
                              VisibleTexts::OneLine(text),
                              showing.Box(),
                              {},
                              {},
                              {},
                              {},
                              {},
                              0};
            if (_detail)
                Judge(e, text, shown);
            _screen.Texts.push_back(std::move(shown));
            Mark(_screen.Shown, e.Menu);
        }
    }

    // A text its own part hides whole under an opaque picture drawn after it (a selection frame
    // over a card's name) is as wrong as one it hides in part: the pictures of other parts, screens
    // and panels leave some of it, and its own part's take the rest. A veil dimming it first hides
    // it on purpose.
    void HiddenWhole(const Entry& e) {
        const std::string text = ShownText(*e.Widget);
        // Of the text's own part: a frame or mark on its card, not a panel the screen opens over
        // the rest.
        const auto ownPart = [&](const Entry& cover) {
            if (cover.Menu != e.Menu)
                return false;
            const Transform* part = cover.Widget->GetGameObject()->GetTransform()->Parent();
            return part != nullptr && Holds(part->GetGameObject(), e.Widget->GetGameObject());
        };
        std::vector<Rect> left{e.Area};
        const Entry* culprit = nullptr;
        for (auto c = CoversAfter(e.Order); c != _covers.end() && !left.empty(); ++c) {
            const Entry& cover = _entries[*c];
            if (!cover.Area.Meets(e.Area))
                continue;
            if (!ownPart(cover)) {
                Subtract(left, cover.Area);
                continue;
            }
            if (culprit == nullptr && !DimmedBefore(e, *c))
                culprit = &cover;
        }
        if (culprit != nullptr && !left.empty() &&
            text.find_first_not_of(" \t\r\n") != std::string::npos)
            _screen.HiddenTexts.push_back({Where(e), VisibleTexts::OneLine(text), Where(*culprit)});
    }

    // With detail, what is wrong with a text that shows: a picture over it, a cut, a missing
    // glyph, a text that shows through a full-screen menu or the town over another menu.
    void Judge(const Entry& e, const std::string& text, VisibleText& shown) const {
        // The first opaque picture drawn after it over one of its glyphs by more than an edge,
        // but a pop-up's: one drawn over a veil that dims the text, or one of another menu that
        // is a pop-up.
        for (auto c = CoversAfter(e.Order); c != _covers.end() && shown.CoveredBy.empty(); ++c) {
            const Rect& cover = _entries[*c].Area;
            const GameObject* over = _entries[*c].Menu;
            if (over != nullptr && over != e.Menu && !Holds(over, e.Menu) && !Holds(e.Menu, over) &&
                IsPopup(over))
                continue;
            // A picture of no menu that takes no tap is a tip held up by the finger (an item's),
            // over the screen only while held.
            if (over == nullptr && e.Menu != nullptr &&
                _entries[*c].Widget->GetGameObject()->GetComponent<platform::ui::UiCollider>() ==
                    nullptr)
                continue;
            if (DimmedBefore(e, *c))
                continue;
            // An open drop-down's list lies over what is below it by design, until a choice.
            if (InOpenDropDown(_entries[*c].Widget->GetGameObject()))
                continue;
            const bool hides = std::any_of(e.Glyphs.begin(), e.Glyphs.end(), [&](Rect glyph) {
                glyph.Clip(e.Area.MinX, e.Area.MinY, e.Area.MaxX, e.Area.MaxY);
                return std::min(glyph.MaxX, cover.MaxX) - std::max(glyph.MinX, cover.MinX) >
                           kCoverEdge &&
                       std::min(glyph.MaxY, cover.MaxY) - std::max(glyph.MinY, cover.MinY) >
                           kCoverEdge;
            });
            if (hides)
                shown.CoveredBy = Where(_entries[*c]);
        }
        for (const Rect& glyph : e.Glyphs)
            shown.Glyphs.push_back(glyph.Box());
        shown.Cut = _cuts[e.Order];
        shown.Height = e.LineHeight;
        shown.Missing = MissingGlyphs(*e.Widget, text);
        for (const auto& [full, first] : _fullScreen) {
            if (e.Order < first && !Holds(full, e.Widget->GetGameObject()) &&
                !Holds(e.Menu, full)) {
                shown.ShowsThrough = "drawn before the full-screen menu " + full->Name();
                break;
            }
        }
        const bool town = e.Menu != nullptr && e.Menu->Name() == "MainMenu";
        if (shown.ShowsThrough.empty() && town && _othersHidden)
            shown.ShowsThrough = "the town, while the others are hidden for a full-screen menu";
        if (shown.ShowsThrough.empty() && town) {
            // The town lies under every other menu: none of it draws over one.
            for (const Entry& under : _entries) {
                if (under.Order >= e.Order)
                    break;
                if (under.Menu == nullptr || under.Menu == e.Menu || !_visible[under.Order] ||
                    Holds(e.Menu, under.Menu) || Shared(under.Area, e.Area) < 0.2f * e.Area.Area())
                    continue;
                shown.ShowsThrough = "the town drawn over " + Where(under);
                break;
            }
        }
    }

    bool TakesTaps(const Entry& e) const {
        const auto* collider = e.Widget->GetGameObject()->GetComponent<platform::ui::UiCollider>();
        return collider != nullptr && collider->Enabled() && _visible[e.Order];
    }

    // A modal mask drawn later over a widget's centre takes the finger's tap there: the widget
    // shows through it but is no tap target.
    void Veils() {
        for (const Entry& e : _entries) {
            if (UiSnapshot::IsVeil(*e.Widget) && TakesTaps(e))
                _veils.push_back(e.Order);
        }
    }

    bool UnderVeil(const Entry& e) const {
        const float x = (e.Area.MinX + e.Area.MaxX) * 0.5f, y = (e.Area.MinY + e.Area.MaxY) * 0.5f;
        return std::any_of(_veils.begin(), _veils.end(), [&](std::size_t v) {
            const Rect& a = _entries[v].Area;
            return v > e.Order && x > a.MinX && x < a.MaxX && y > a.MinY && y < a.MaxY;
        });
    }

    bool Tappable(const Entry& e) const {
        return TakesTaps(e) && !UiSnapshot::IsVeil(*e.Widget) &&
               e.Area.Area() < 0.5f * _width * _height && !UnderVeil(e);
    }

    // A finger's tap at the centre of each tappable widget that shows: what takes it.
    void CoveredTaps() {
        std::unordered_map<const GameObject*, std::size_t> drawnOf;
        for (const Entry& e : _entries) {
            if (_visible[e.Order])
                drawnOf.emplace(e.Widget->GetGameObject(), e.Order);
        }
        std::vector<const GameObject*> judged;
        for (const Entry& e : _entries) {
            const GameObject* object = e.Widget->GetGameObject();
            if (!Tappable(e) || std::find(judged.begin(), judged.end(), object) != judged.end())
                continue;
            judged.push_back(object);
            platform::ui::UiCamera::Hit hit;
            float x = 0, y = 0;
            try {
                const platform::Vector2 point = platform::ui::UiDriver::ScreenPointOf(object);
                x = point.x;
                y = _height - point.y;
                // A centre its list's view or the screen cuts away is no place a finger taps.
                if (x < e.Area.MinX || x > e.Area.MaxX || y < e.Area.MinY || y > e.Area.MaxY)
                    continue;
                if (!platform::ui::UiCamera::Raycast(point, hit) || hit.Object == nullptr)
                    continue;
            } catch (const std::exception&) {
                continue;
            }
            if (Holds(object, hit.Object) || Holds(hit.Object, object)) {
                TapThrough(e, x, y);
                continue;
            }
            const auto over = drawnOf.find(hit.Object);
            if (over == drawnOf.end() || !Tappable(_entries[over->second]))
                continue;
            if (PopupOver(e, _entries[over->second].Menu, x, y) || InOpenDropDown(hit.Object))
                continue;
            _screen.CoveredTaps.emplace_back(Where(e), Where(_entries[over->second]));
        }
    }

    // An entry of a drop-down list the player opened: the list lies over what is below it until
    // an entry is chosen, as a drop-down does.
    static bool InOpenDropDown(const GameObject* object) {
        for (const platform::Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
            const auto* list = t->GetGameObject()->GetComponent<UI::UIShowPopUpList>();
            if (list != nullptr)
                return list->IsPopup() && t->GetGameObject() != object;
        }
        return false;
    }

    // The finger reaches the widget at (x, y), yet another screen's picture drawn over its centre
    // takes no tap there: a finger on that picture presses what lies beneath.
    void TapThrough(const Entry& e, float x, float y) {
        const auto through = std::find_if(CoversAfter(e.Order), _covers.cend(), [&](std::size_t c) {
            const Entry& cover = _entries[c];
            const GameObject* menu = cover.Menu;
            const Rect& r = cover.Area;
            return menu != nullptr && e.Menu != nullptr && menu != e.Menu && !Holds(menu, e.Menu) &&
                   !Holds(e.Menu, menu) && !IsPopup(menu) && x >= r.MinX && x <= r.MaxX &&
                   y >= r.MinY && y <= r.MaxY;
        });
        if (through != _covers.cend())
            _screen.TapsThrough.emplace_back(Where(e), Where(_entries[*through]));
    }

    // A pop-up drawn over the widget's menu at (x, y) (its back or a picture of it): the finger
    // sees the pop-up and taps it, as meant. The town lies under every other menu: none of it is
    // such a pop-up.
    bool PopupOver(const Entry& e, const GameObject* popup, float x, float y) const {
        return popup != nullptr && popup != e.Menu && popup->Name() != "MainMenu" &&
               !Holds(popup, e.Menu) &&
               std::any_of(CoversAfter(e.Order), _covers.cend(), [&](std::size_t c) {
                   const Rect& r = _entries[c].Area;
                   return Holds(popup, _entries[c].Widget->GetGameObject()) && x >= r.MinX &&
                          x <= r.MaxX && y >= r.MinY && y <= r.MaxY;
               });
    }

    // The tappable entries, one per widget, by draw order.
    std::vector<std::size_t> TapTargets() const {
        std::vector<std::size_t> taps;
        std::vector<const GameObject*> seen;
        for (const Entry& e : _entries) {
            const GameObject* object = e.Widget->GetGameObject();
            if (!Tappable(e) || std::find(seen.begin(), seen.end(), object) != seen.end())
                continue;
            seen.push_back(object);
            taps.push_back(e.Order);
        }
        return taps;
    }

    // Two tappable widgets whose rectangles overlap where both show, by more than a margin: a
    // finger aimed at the edge of one takes the other.
    void OverlappingTaps(const std::vector<std::size_t>& taps) {
        const auto wide = [](const Rect& r) {
            return r.MaxX - r.MinX > kTapMargin && r.MaxY - r.MinY > kTapMargin;
        };
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const Entry& first = _entries[taps[i]];
            const GameObject* a = first.Widget->GetGameObject();
            for (std::size_t j = i + 1; j < taps.size(); ++j) {
                const Entry& later = _entries[taps[j]];
                const GameObject* b = later.Widget->GetGameObject();
                const Rect shared{std::max(first.Area.MinX, later.Area.MinX),
                                  std::max(first.Area.MinY, later.Area.MinY),
                                  std::min(first.Area.MaxX, later.Area.MaxX),
                                  std::min(first.Area.MaxY, later.Area.MaxY)};
                // A button drawn wholly on a tappable card is the card's own target, as the picture
                // shows.
                const bool onIt = later.Area.MinX >= first.Area.MinX - kTapMargin &&
                                  later.Area.MinY >= first.Area.MinY - kTapMargin &&
                                  later.Area.MaxX <= first.Area.MaxX + kTapMargin &&
                                  later.Area.MaxY <= first.Area.MaxY + kTapMargin;
                if (!wide(shared) || onIt || Holds(a, b) || Holds(b, a))
                    continue;
                // Where the first still shows: pictures drawn after it hide it, but those of the
                // two widgets themselves.
                std::vector<Rect> parts{shared};
                for (auto c = CoversAfter(first.Order); c != _covers.end() && !parts.empty(); ++c) {
                    const GameObject* cover = _entries[*c].Widget->GetGameObject();
                    if (!Holds(a, cover) && !Holds(b, cover))
                        Subtract(parts, _entries[*c].Area);
                }
                if (std::any_of(parts.begin(), parts.end(), wide))
                    _screen.OverlappingTaps.emplace_back(Where(first), Where(later));
            }
        }
    }

    platform::ui::UiCamera& _camera;
    const bool _detail;
    const float _width, _height;
    std::unordered_map<const Transform*, const GameObject*> _menuOf;
    VisibleTexts::Screen _screen;
    std::vector<Entry> _entries;
    std::vector<std::string> _cuts;  // by entry, with detail
    std::vector<std::size_t> _covers;
    std::vector<bool> _visible;
    // With detail: where the full-screen menus begin in the draw order.
    std::vector<std::pair<const GameObject*, std::size_t>> _fullScreen;
    bool _othersHidden = false;
    std::vector<std::size_t> _dims;
    std::vector<const GameObject*> _popups;
    std::vector<std::size_t> _veils;
};

}  // namespace

VisibleTexts::Screen VisibleTexts::Read(platform::ui::UiCamera& camera, bool detail) {
    return Reading(camera, detail).Read();
}

}  // namespace Orvex::App
