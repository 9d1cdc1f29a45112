// VisibleTexts: the texts a player sees, read off what the widget snapshot draws. A label (plain or
// rich) counts when it draws (active, on a layer the UI camera shows, not faded out), holds some
// text, its rectangle lies at least partly on the screen and inside its clipping panels, and no
// opaque background of another menu drawn after it (a picture over half the screen or more: a
// dialog's, a full-screen menu's) lies over its middle, as the snapshot draws it. The texts come in
// draw order, each with the menu that holds its label and the label's path below that menu's object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
namespace ui {
class UiCamera;
}
}  // namespace platform

namespace Orvex::UI {

struct VisibleText {
    std::string Menu;  // the menu's object name; without a menu, the label's top object
    std::string Path;  // below that object
    std::string Text;  // without markup, on one line (OneLine)

    // "<menu>/<path>" TAB "<text>".
    std::string Line() const;
    bool operator==(const VisibleText&) const = default;
};

class VisibleTexts {
public:
    struct Screen {
        std::vector<VisibleText> Texts;
        // The menu objects that show something: a text or a picture of theirs or of a menu inside
        // them that counts as a label would (pictures still loading count).
        std::vector<const platform::GameObject*> Shown;
        // The menu objects with something on the screen that a menu above covers.
        std::vector<const platform::GameObject*> Covered;

        bool Shows(const platform::GameObject* menu) const;
        bool Covers(const platform::GameObject* menu) const;
        // The first text that holds `text`, else null.
        const VisibleText* Find(std::string_view text) const;
    };

    // What the screen shows now through `camera`.
    static Screen Read(platform::ui::UiCamera& camera);
    // `text` on one line: line feeds as \n, tabs as \t, carriage returns dropped.
    static std::string OneLine(std::string_view text);
};

}  // namespace Orvex::UI
