// StrictCauses: what makes a `--strict` run fail, gathered as the run goes: a stand-in or "not
// installed" line of the log, a visible text that is an untranslated id or term key, holds a
// Latin word this client does not show or a format placeholder left unfilled, a menu a step opened that does not show, a tab press that
// changed no visible text. Each cause is kept once, with the script line of the step that was
// running when it was found (0 before the first step).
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

    // The first format placeholder a visible text shows unfilled ("{0}", "{1:N0}"); empty when
    // there is none.
    static std::string Unfilled(std::string_view text);

    // The step whose line the causes found from now on carry.
    void SetLine(int line);
    void Log(std::string_view line);
    void Text(std::string_view where, std::string_view text);
    void MenuNotShown(std::string_view menu, std::string_view why);
    void TabChangedNothing(std::string_view path);

    // "strict: <cause>" (" (line N)" with a script), in the order found.
    std::vector<std::string> Lines(bool withLines) const;
    bool Empty() const;

private:
    void Add(std::string cause);

    IsTextId _isTextId;
    std::vector<std::string> _names;
    mutable std::mutex _lock;
    int _line = 0;
    struct Cause {
        std::string Text;
        int Line;
    };
    std::vector<Cause> _causes;
};

}  // namespace Orvex::App
