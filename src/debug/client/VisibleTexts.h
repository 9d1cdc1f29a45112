// VisibleTexts: the texts a player sees, read off what the widget snapshot draws, in its one draw
// order (UiSnapshot::ForEachDrawn: the panels by depth, each panel's draw calls, each call's
// widgets). A label (plain or rich) counts when it draws (active, on a layer the UI camera shows,
// not faded out), holds some text, and some of its drawn box (the box of its glyphs) lies on the
// screen, inside its clipping panels and outside every opaque picture drawn after it (a sprite,
// texture or a menu's backdrop of any menu, named and whole, not a mask's veil): a full-screen
// backdrop hides all drawn before it. The texts come in draw order, each with the menu that holds its
// label, the label's path below that menu's object and its drawn box.
//
// Read with `detail` also judges what a person would find wrong in the picture, for --strict: a text
// cut by its label (clamped, or shrunk to the smallest size), by a clipping panel that does not
// scroll or by the screen's edge; characters its font has no glyph for; a text of another menu
// drawn before a full-screen menu (`IsFullScreenMenu`) that still shows, a town text while the
// others are hidden for a full-screen menu, and a town text drawn over another menu's widget; a
// label its screen filled (a text was set on it) that now draws empty; a text an opaque picture
// drawn after it hides in part by more than an edge (but a pop-up's over another menu: one past a
// veil, or of a menu that takes no tap and lays no backdrop, such as a toast); a tappable widget
// whose centre another tappable widget takes (under a mask that takes the taps, a widget is no tap
// target), one that takes the tap at its centre under another screen's opaque picture drawn after
// it, and two tappable widgets that overlap where both show; a floating bar that takes taps over a
// tappable widget; a bare number with nothing beside it to say what it counts; a return or close
// button without caption or icon; an input field without text, placeholder or caption; the drawn
// height of each text's font; and the names of the pictures that draw.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
namespace ui {
class UiCamera;
}
}  // namespace platform

namespace Orvex::App {

// A box in screen points: x to the right and y down from the screen's top-left corner.
struct ScreenBox {
    float X = 0, Y = 0, W = 0, H = 0;

    // "x y w h", rounded to points.
    std::string Text() const;
    bool operator==(const ScreenBox&) const = default;
};

struct VisibleText {
    std::string Menu;  // the menu's object name; without a menu, the label's top object
    std::string Path;  // below that object
    std::string Text;  // without markup, on one line (OneLine)
    // Its glyphs' box, cut to the screen and its clipping panels, less what opaque pictures drawn
    // after it hide (the box of what still shows).
    ScreenBox Box;
    // Each glyph as drawn (not cut), for overlaps; filled when read with detail.
    std::vector<ScreenBox> Glyphs;
    // With detail: what cuts it ("its label", "its panel <name>", "the screen"), empty when whole.
    std::string Cut;
    // With detail: the characters its font has no glyph for (UTF-8), empty when none.
    std::string Missing;
    // With detail: why it should not show ("drawn before the full-screen menu X", ...), or empty.
    std::string ShowsThrough;
    // With detail: the opaque picture ("<menu>/<path>") drawn after it that hides part of its
    // glyphs, or empty.
    std::string CoveredBy;
    // With detail: the height of a line of its font as drawn (its final size, after shrinking),
    // in screen points.
    float Height = 0;
    // With detail: a number with a caption, icon or unit beside it: a value the screen counts,
    // whatever else its digits could be read as (a text id).
    bool Captioned = false;

    // "<menu>/<path>" TAB "<text>" TAB "<x y w h>".
    std::string Line() const;
    // "<menu>/<path>" TAB "<text>": what a text is, wherever it moves.
    std::string Key() const;
    std::string Where() const { return Menu + "/" + Path; }
};

class VisibleTexts {
public:
    struct Screen {
        std::vector<VisibleText> Texts;
        // The menu objects that show something: a text or a picture of theirs or of a menu inside
        // them that counts as a label would (pictures still loading count).
        std::vector<const platform::GameObject*> Shown;
        // The menu objects with something on the screen that the pictures drawn after it hide.
        std::vector<const platform::GameObject*> Covered;
        // With detail: the labels ("<menu>/<path>") that their screen filled and that draw empty
        // where they would show.
        std::vector<std::string> EmptyLabels;
        // With detail: the texts ("<menu>/<path>", text, "<menu>/<picture>") an opaque picture of
        // their own menu drawn after them hides whole.
        struct Hidden {
            std::string Where, Text, Under;
        };
        std::vector<Hidden> HiddenTexts;
        // With detail: each tappable widget whose centre another tappable widget takes (both
        // "<menu>/<path>"), as a finger's tap there would.
        std::vector<std::pair<std::string, std::string>> CoveredTaps;
        // With detail: each tappable widget that takes a finger's tap at its centre though an
        // opaque picture of another screen drawn after it lies there and takes none (the widget,
        // the picture; both "<menu>/<path>"): the finger on that picture presses the widget.
        std::vector<std::pair<std::string, std::string>> TapsThrough;
        // With detail: each pair of tappable widgets whose drawn rectangles share more than a
        // margin where both show (the one drawn first first): a finger aiming at one may hit the
        // other.
        std::vector<std::pair<std::string, std::string>> OverlappingTaps;
        // With detail: each part of a floating bar that takes taps drawn over a tappable widget of
        // another menu (the bar's "<menu>/<path>", the widget's): the bar takes what a finger
        // means to press there. A bar that takes no tap lets the finger through.
        std::vector<std::pair<std::string, std::string>> BarsOverTaps;
        // With detail: each visible text that is a bare number ("0", "+2", "1,250") with no
        // other text, icon or unit beside it ("<menu>/<path>", the text): a count of nothing.
        std::vector<std::pair<std::string, std::string>> BareNumbers;
        // With detail: each return or close button (by the names menus give them) that draws
        // neither a caption nor an icon.
        std::vector<std::string> BlankBackButtons;
        // With detail: each input field that shows neither its text, a placeholder nor a caption
        // beside it.
        std::vector<std::string> UncaptionedInputs;
        // With detail: each label that holds a text but draws no glyph of it where it would show
        // ("<menu>/<path>", the text): its box holds the text at no size.
        std::vector<std::pair<std::string, std::string>> UnprintedTexts;
        // The names of the pictures that draw.
        std::set<std::string, std::less<>> Pictures;
        // Each picture that draws, "<menu>/<path>" TAB its name TAB "x y" (its centre, but in a
        // scrolled list), in draw order: a mark shown or hidden, a switch's face changed.
        std::vector<std::string> PicturesAt;

        bool Shows(const platform::GameObject* menu) const;
        bool Covers(const platform::GameObject* menu) const;
        // The first text that holds `text`, else null.
        const VisibleText* Find(std::string_view text) const;
    };

    // What the screen shows now through `camera`; with `detail`, the judgements of the header too.
    static Screen Read(platform::ui::UiCamera& camera, bool detail = false);
    // `text` on one line: line feeds as \n, tabs as \t, carriage returns dropped.
    static std::string OneLine(std::string_view text);
};

}  // namespace Orvex::App
