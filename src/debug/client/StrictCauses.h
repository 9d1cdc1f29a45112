// StrictCauses: what makes a `--strict` run fail, gathered as the run goes: a stand-in or "not
// installed" line of the log, or one logged as an error or exception (the log's error levels: a
// failure the client did not handle); a visible text that is an untranslated id or term key, a
// picture's name, holds a Latin word this client does not show or a format placeholder left
// unfilled; two visible texts whose glyphs overlap; a text cut by its label, a panel or the screen; a
// wrapped text whose closing mark stands alone on its last line;
// a character drawn without a glyph of its font; a text that shows through a full-screen menu; a
// text an opaque picture drawn after it hides in part; a label its screen filled that draws empty
// (a text was set on it, so the screen means it to say something); a tappable widget whose centre
// another tappable widget takes, that takes the taps on another screen's picture over its centre,
// or whose rectangle overlaps another's; a text too small to read; a floating bar that takes taps
// over a tappable widget; a number with no caption, icon or unit beside it; a return or close
// button with no caption or icon; an input with no placeholder or caption;
// a loading screen left up after its loading ended; a menu a step opened that does not show; a tab
// press that changed no visible text. Each cause is kept once, with the script line of the step
// that was running when it was found (0 before the first step); a log line logged again is counted
// on its cause.
// The log's causes may come from any thread; the others from the main one.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex::App {

class StrictCauses {
public:
    // Whether a number is an id of the text table.
    using IsTextId = std::function<bool(std::int64_t)>;

    // `names`: texts a player typed (the character's name), shown as typed in any letters.
    explicit StrictCauses(IsTextId isTextId = {}, std::vector<std::string> names = {})
        : _isTextId(std::move(isTextId)), _names(std::move(names)) {}

    // The untranslated part of a visible text (in its one-line form): a "#" and an id's digits, a
    // bare text id, or a term key (a word of ASCII letters and digits joined by underscores, such as
    // Skill_501_Name or unlock_floor); empty when there is none.
    static std::string Untranslated(std::string_view text, const IsTextId& isTextId);
    // The first word of Latin letters in a visible text (in its one-line form) that the game does
    // not show in Latin: a single letter ("x25", "R.1", grade "S"), a Roman numeral, a word of the
    // game's own (LatinShown: "Lv", "VIP", "MAX", ...), one of `names`, and a web address, a path or
    // a file name are none; empty when there is none.
    static std::string ForeignWord(std::string_view text, const std::vector<std::string>& names);
    // In a Latin-letter language, the first run of Han characters in a visible text: the languages'
    // own names (简体中文, 繁體中文) and `names` (typed by players, sent by the server) are none;
    // empty when there is none.
    static std::string HanWord(std::string_view text, const std::vector<std::string>& names);

    // The first format placeholder a visible text shows unfilled ("{0}", "{1:N0}"); empty when
    // there is none.
    static std::string Unfilled(std::string_view text);

    // A box in screen points (x right, y down).
    struct Box {
        float X = 0, Y = 0, W = 0, H = 0;
    };
    // A visible text with the boxes of its glyphs.
    struct Placed {
        std::string Where;
        std::string Text;
        std::vector<Box> Glyphs;
    };
    // The pairs (indexes into `texts`, the earlier first) whose glyphs overlap by more than a
    // sliver. A text drawn twice a few points apart (a hand-made shadow) is one text.
    static std::vector<std::pair<std::size_t, std::size_t>> Overlapping(
        const std::vector<Placed>& texts);

    // Whether a text wrapped onto more lines ends with a closing mark alone on its last line (a
    // line of one glyph that is 。，！？ or the like): its label is too narrow by that mark.
    static bool LoneClosingMark(std::string_view text, const std::vector<Box>& glyphs);

    // Names that count as names from now on (the players, guilds and fellows the server sends).
    void AddNames(const std::vector<std::string>& names);
    // The step whose line the causes found from now on carry.
    void SetLine(int line);
    // The language shown is written in Latin letters: its words are no untranslated ones.
    void SetLatinLanguage(bool latin);
    // `error`: logged at an error level (an error, an exception, a failed assertion).
    void Log(std::string_view line, bool error = false);
    // The run has quit: what its teardown logs (a question left open answered as the menus go)
    // is no player's to see, and no cause.
    void Close();
    // A refusal the script asks for: the next error line that is `text` is no fault; one that never
    // comes is a cause of the step that asked.
    void ExpectRefusal(std::string text);
    // `pictures`: the names of the pictures on the screen; a text that is one is a caption never
    // filled in. `captioned`: a number with its caption beside it, a value however its digits
    // read (an attribute of 10065 is no text id).
    void Text(std::string_view where, std::string_view text,
              const std::vector<std::string>& pictures = {}, bool captioned = false);
    void Overlaps(const std::vector<Placed>& texts);
    void Cut(std::string_view where, std::string_view text, std::string_view by);
    void LoneMark(std::string_view where, std::string_view text);
    void MissingGlyphs(std::string_view where, std::string_view text, std::string_view characters);
    void ShowsThrough(std::string_view where, std::string_view text, std::string_view why);
    // A visible text that `picture`, an opaque picture drawn after it, hides in part.
    void Covered(std::string_view where, std::string_view text, std::string_view picture);
    void EmptyLabel(std::string_view where);
    void CoveredTap(std::string_view where, std::string_view over);
    // `where` takes the tap at its centre under `picture`, another screen's that takes none.
    void TapThrough(std::string_view where, std::string_view picture);
    // `first` drawn before `later`, their rectangles overlapping where both show.
    void OverlappingTaps(std::string_view first, std::string_view later);
    // The smallest height (screen points) a line of text may be drawn at and still be read: the
    // game's captions draw at 14 to 24; glyphs under 11 are too small on a phone.
    static constexpr float kMinTextHeight = 11.0f;
    // A visible text whose font draws a line `height` points high.
    void SmallText(std::string_view where, std::string_view text, float height);
    // A floating bar's part `bar` drawn over the tappable widget `where` of another screen.
    void BarOverTap(std::string_view bar, std::string_view where);
    // A visible text that is a bare number with no caption, icon or unit beside it.
    void BareNumber(std::string_view where, std::string_view text);
    // A return or close button that draws no caption or icon.
    void BlankBackButton(std::string_view where);
    // An input field with no text, placeholder or caption.
    void UncaptionedInput(std::string_view where);
    // A label with a text that draws none of it.
    void PrintsNothing(std::string_view where, std::string_view text);
    // A loading screen still shown well after its loading ended: it lies over the game.
    void LoadingLeftOver(std::string_view screen);
    // Everything a person would find wrong on a screen read with detail (VisibleTexts::Screen:
    // its texts with their boxes and faults, its empty labels, covered taps and pictures).
    template <class Screen>
    void Judge(const Screen& screen) {
        const std::vector<std::string> pictures(screen.Pictures.begin(), screen.Pictures.end());
        std::vector<Placed> placed;
        for (const auto& text : screen.Texts) {
            const std::string where = text.Where();
            Text(where, text.Text, pictures, text.Captioned);
            if (!text.Cut.empty())
                Cut(where, text.Text, text.Cut);
            if (!text.Missing.empty())
                MissingGlyphs(where, text.Text, text.Missing);
            if (!text.ShowsThrough.empty())
                ShowsThrough(where, text.Text, text.ShowsThrough);
            if (!text.CoveredBy.empty())
                Covered(where, text.Text, text.CoveredBy);
            if (text.Height > 0 && text.Height < kMinTextHeight)
                SmallText(where, text.Text, text.Height);
            Placed p{where, text.Text, {}};
            for (const auto& g : text.Glyphs)
                p.Glyphs.push_back({g.X, g.Y, g.W, g.H});
            if (LoneClosingMark(text.Text, p.Glyphs))
                LoneMark(where, text.Text);
            placed.push_back(std::move(p));
        }
        Overlaps(placed);
        for (const std::string& where : screen.EmptyLabels)
            EmptyLabel(where);
        for (const auto& hidden : screen.HiddenTexts)
            Covered(hidden.Where, hidden.Text, hidden.Under);
        for (const auto& [where, over] : screen.CoveredTaps)
            CoveredTap(where, over);
        for (const auto& [where, picture] : screen.TapsThrough)
            TapThrough(where, picture);
        for (const auto& [first, later] : screen.OverlappingTaps)
            OverlappingTaps(first, later);
        for (const auto& [bar, where] : screen.BarsOverTaps)
            BarOverTap(bar, where);
        for (const auto& [where, text] : screen.BareNumbers)
            BareNumber(where, text);
        for (const std::string& where : screen.BlankBackButtons)
            BlankBackButton(where);
        for (const std::string& where : screen.UncaptionedInputs)
            UncaptionedInput(where);
        for (const auto& [where, text] : screen.UnprintedTexts)
            PrintsNothing(where, text);
    }
    void MenuNotShown(std::string_view menu, std::string_view why);
    void TabChangedNothing(std::string_view path);

    // "strict: <cause>" (" (line N)" with a script), in the order found.
    std::vector<std::string> Lines(bool withLines) const;
    bool Empty() const;

private:
    void Add(std::string cause);
    // A log line's cause: a line logged again counts on its first cause, so a message a loop
    // repeats stays one line ("(logged N times)").
    void AddCounted(std::string cause);

    IsTextId _isTextId;
    std::vector<std::string> _names;
    bool _latinLanguage = false;
    mutable std::mutex _lock;
    int _line = 0;
    bool _closed = false;
    struct Cause {
        std::string Text;
        int Line;
        int Count = 1;
    };
    std::vector<Cause> _causes;
    struct Refusal {
        std::string Text;
        int Line;
    };
    std::vector<Refusal> _refusals;  // asked for, not logged yet
};

}  // namespace Orvex::App
