#include "ui/menu/VisibleTexts.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuBase.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {

namespace {

using platform::GameObject;
using platform::Transform;
using platform::ui::UiSnapshot;

struct Rect {
    float MinX, MinY, MaxX, MaxY;

    bool Empty() const { return !(MinX < MaxX && MinY < MaxY); }
    bool Contains(float x, float y) const {
        return x >= MinX && x <= MaxX && y >= MinY && y <= MaxY;
    }
    void Clip(float minX, float minY, float maxX, float maxY) {
        MinX = std::max(MinX, minX);
        MinY = std::max(MinY, minY);
        MaxX = std::min(MaxX, maxX);
        MaxY = std::min(MaxY, maxY);
    }
};

// A widget's rectangle in screen pixels (y down), cut to the screen and its clipping panels.
Rect OnScreen(const platform::ui::UiWidget& widget, const platform::ui::UiCamera& camera,
              const std::vector<UiSnapshot::Clip>& clips, float width, float height) {
    Rect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const auto& corner : widget.WorldCorners()) {
        const platform::Vector2 s = camera.WorldToScreenPoint(corner);
        r.MinX = std::min(r.MinX, s.x);
        r.MaxX = std::max(r.MaxX, s.x);
        r.MinY = std::min(r.MinY, height - s.y);
        r.MaxY = std::max(r.MaxY, height - s.y);
    }
    r.Clip(0, 0, width, height);
    for (const auto& k : clips)
        r.Clip(k.MinX, k.MinY, k.MaxX, k.MaxY);
    return r;
}

// A picture that hides what lies under it: a named, whole and opaque one. Masks are veils that dim
// what is under them, not covers.
bool Opaque(const platform::ui::UiWidget& widget, float alpha) {
    const auto* picture = dynamic_cast<const platform::ui::UiBasicSprite*>(&widget);
    if (picture == nullptr || alpha * widget.GetColor().a < 0.99f)
        return false;
    if (picture->GetType() == platform::ui::UiBasicSprite::Type::Filled &&
        picture->FillAmount() < 0.99f)
        return false;
    return !UiSnapshot::PictureName(widget).empty() && !UiSnapshot::IsVeil(widget);
}

// A menu's background: a dialog's or a full-screen menu's, over half the screen or more. A smaller
// picture of another menu (a passing tip, a reward hint) hides what it lies over in the snapshot
// too, but is not read as covering it: it goes by.
bool Background(const Rect& r, float width, float height) {
    return (r.MaxX - r.MinX) * (r.MaxY - r.MinY) >= 0.5f * width * height;
}

struct Entry {
    const platform::ui::UiWidget* Widget;
    const GameObject* Menu;  // the nearest menu holding the widget, or null
    int PanelOrder;
    Rect Area;
    bool Label;
};

// Whether `a` draws before `b`: an earlier panel, or a lower depth in the same panel.
bool DrawsBefore(const Entry& a, const Entry& b) {
    if (a.PanelOrder != b.PanelOrder)
        return a.PanelOrder < b.PanelOrder;
    return a.Widget->Depth() < b.Widget->Depth();
}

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

}  // namespace

std::string VisibleText::Line() const {
    return Menu + "/" + Path + "\t" + Text;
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

VisibleTexts::Screen VisibleTexts::Read(platform::ui::UiCamera& camera) {
    const auto width = static_cast<float>(platform::Screen::Width());
    const auto height = static_cast<float>(platform::Screen::Height());
    std::unordered_map<const Transform*, const GameObject*> menuOf;
    const auto nearestMenu = [&menuOf](const Transform* t) {
        std::vector<const Transform*> walked;
        const GameObject* menu = nullptr;
        for (; t != nullptr; t = t->Parent()) {
            if (auto known = menuOf.find(t); known != menuOf.end()) {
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
            menuOf[w] = menu;
        return menu;
    };

    std::vector<Entry> entries;
    std::vector<Entry> covers;
    UiSnapshot::ForEachDrawn(camera, true, [&](const UiSnapshot::Drawn& d) {
        const bool label = dynamic_cast<const platform::ui::UiLabel*>(d.Widget) != nullptr ||
                           dynamic_cast<const AdvancedUILabel*>(d.Widget) != nullptr;
        if (label && d.Alpha * d.Widget->GetColor().a <= 0.001f)
            return;
        Entry e{d.Widget, nearestMenu(d.Widget->GetTransform()), d.PanelOrder,
                OnScreen(*d.Widget, camera, *d.Clips, width, height), label};
        if (e.Area.Empty())
            return;
        if (Opaque(*d.Widget, d.Alpha) && Background(e.Area, width, height))
            covers.push_back(e);
        entries.push_back(e);
    });

    Screen screen;
    // What a widget shows counts for its menu and for each menu that holds it.
    const auto mark = [&nearestMenu](std::vector<const GameObject*>& menus, const GameObject* m) {
        while (m != nullptr) {
            if (std::find(menus.begin(), menus.end(), m) == menus.end())
                menus.push_back(m);
            const Transform* parent = m->GetTransform()->Parent();
            m = parent != nullptr ? nearestMenu(parent) : nullptr;
        }
    };
    for (const Entry& e : entries) {
        const float x = (e.Area.MinX + e.Area.MaxX) / 2, y = (e.Area.MinY + e.Area.MaxY) / 2;
        const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Entry& c) {
            return c.Menu != e.Menu && DrawsBefore(e, c) && c.Area.Contains(x, y);
        });
        if (covered) {
            mark(screen.Covered, e.Menu);
            continue;
        }
        bool shows = !e.Label;
        if (e.Label) {
            // A plain label, or a rich one (the chat's lines).
            const auto* label = dynamic_cast<const platform::ui::UiLabel*>(e.Widget);
            const auto* rich = dynamic_cast<const AdvancedUILabel*>(e.Widget);
            platform::ui::TextSettings settings;
            settings.Encoding =
                label != nullptr ? label->SupportEncoding() : rich->supportEncoding();
            const std::string text = platform::ui::UiLabel::GetTextLayout().StripMarkup(
                label != nullptr ? label->Text() : rich->text(), settings);
            if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
                auto [menu, path] = Place(*e.Widget->GetGameObject(), e.Menu);
                screen.Texts.push_back({std::move(menu), std::move(path), OneLine(text)});
                shows = true;
            }
        }
        if (shows)
            mark(screen.Shown, e.Menu);
    }
    return screen;
}

}  // namespace Orvex::UI
