// StepScript: the steps of a `--script` file, read and checked before the run starts. One step a
// line; a `#` at the start of a line or after a blank (outside a quoted text) starts a comment, and
// blank lines are skipped. A TEXT is the rest of the line, or a double-quoted string when it holds
// a ` #` (a backslash escapes a quote or a backslash in it); it is matched against the one-line form
// of the visible texts, where a line break reads \n.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex::App {

struct Step {
    enum class Kind {
        Open,
        Press,
        Route,
        Play,
        Wait,
        Expect,
        Absent,
        Snapshot,
        UiText,
        Back,
        WaitFor,
        Type,
        Guide,
        Drag,
        WaitGuide,
        TapGuide,
        WaitFinger,
        ExpectRefusal,
        Clear,
        Hold,
        Release,
        Tap,
        ExpectAt
    };

    Kind Type = Kind::Back;
    int Line = 0;        // in the file, from 1
    std::string Source;  // the step as written, without its comment
    // Open: the menu; Press, Hold, Tap, Drag: the path; Play: the mode; Expect, Absent, WaitFor, Type,
    // ExpectRefusal: the text; Snapshot, UiText: the file.
    std::string Text;
    // Type, Clear: the input field's path (empty: the field that is selected); Drag: the widget the
    // finger is lifted over (empty: the drag goes DX, DY); ExpectAt: where the text is read.
    std::string Path;
    std::optional<std::uint32_t> Id;  // Open: the menu's argument; Guide, WaitGuide: the guide
    std::int32_t Route = 0;
    double Seconds = 0;  // Wait, WaitFor, Guide, WaitGuide, WaitFinger: game time
    // Drag: how far the finger moves, in screen points (x to the right, y up).
    float Dx = 0;
    float Dy = 0;
};

// One name of a PATH: "NAME" (the first child of that name), "NAME[N]" (the N-th active one of that
// name, from 1, in the order its list lays them out) or "[N]" (the N-th active child of any name).
struct PathPart {
    std::string Name;  // empty: any name
    int Index = 0;     // 0: the first of the name, active or not
};

class StepScript {
public:
    // What the parser cannot know by itself: whether a route id exists, and why a mode name is no
    // mode (empty when it is one).
    struct Names {
        std::function<bool(std::int32_t)> RouteExists;
        std::function<std::string(std::string_view)> ModeProblem;
    };
    struct Result {
        std::vector<Step> Steps;
        int ErrorLine = 0;  // 0: no error (or the file could not be read)
        std::string Error;  // empty: the script is good
    };

    static Result Parse(std::string_view text, const Names& names);
    // Reads and parses a file; an unreadable one is an error on line 0.
    static Result Load(const std::string& path, const Names& names);
    // A PATH's names, split at each '/'; none, with why, when a name is empty or its [N] no count
    // from 1.
    static std::vector<PathPart> SplitPath(std::string_view path, std::string* why = nullptr);
    // The step's keyword, as a script writes it.
    static const char* Keyword(Step::Kind kind);
};

}  // namespace Orvex::App
