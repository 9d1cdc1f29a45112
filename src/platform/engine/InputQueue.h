// The state behind Input and InputInjector (internal to the engine): injected changes stamped with the
// frame they show in, and the input of the frame last brought up to date. Reading brings it up to the
// current frame first, so no hook in the frame loop is needed.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Touch.h"

namespace platform {

class InputQueue {
public:
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel
    };

    struct Change {
        Kind What;
        int Code;  // key, button or finger
        Vector2 Position;
        int Frame = 0;  // the frame it shows in
    };

    static InputQueue& Instance();

    // Stamps the change with the first frame after the current one that its key, button or finger has
    // no change in yet.
    void Push(Kind what, int code, Vector2 position);
    std::size_t PendingCount() const { return pending_.size(); }

    // The input of the current frame.
    void CatchUp();

    std::set<KeyCode> Held, Down, Up;
    std::array<bool, 3> ButtonHeld{}, ButtonDown{}, ButtonUp{};
    Vector2 Pointer;
    std::vector<Touch> Touches;  // in the order the fingers went down

private:
    InputQueue() = default;
    void Clear();
    void Age();  // a frame passed: drop per-frame marks and ended touches
    void Apply(const Change& change);

    std::deque<Change> pending_;     // in frame order
    std::map<long, int> lastFrame_;  // control -> frame of its latest change
    int shown_ = 0;                  // the frame the state belongs to
};

}  // namespace platform
