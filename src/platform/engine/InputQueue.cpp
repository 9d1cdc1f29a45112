/*
 * Holds injected changes in frame order and plays them into the input state when it is asked for.
 * Push stamps and files a change; CatchUp steps the state forward to the current frame. In each
 * step Age drops the previous marks before Apply adds the new ones, so held keys carry over while
 * down and up marks last one step. The state starts over on an engine reset or when the frame
 * count goes back.
 */
#include "platform/engine/InputQueue.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace platform {

namespace {

// One number per key, button, finger and the pointer, so their changes can be spread over frames.
long Control(InputQueue::Kind what, int code) {
    // Down and up of one key share a number, so they cannot land in the same frame. The offsets
    // keep equal codes apart: key 1, button 1 and finger 1 become 1000001, 2000001 and 4000001.
    switch (what) {
        case InputQueue::Kind::KeyDown:
        case InputQueue::Kind::KeyUp:
            return 1'000'000L + code;
        case InputQueue::Kind::MouseDown:
        case InputQueue::Kind::MouseUp:
            return 2'000'000L + code;
        case InputQueue::Kind::MouseMove:
            return 3'000'000L;
        default:
            return 4'000'000L + code;
    }
}

}  // namespace

InputQueue& InputQueue::Instance() {
    // Allocated once and not deleted, so the pointer held by the reset hook stays valid.
    static auto* queue = [] {
        auto* made = new InputQueue();
        Engine::Instance().AddResetHook([made] { made->Clear(); });
        return made;
    }();
    return *queue;
}

void InputQueue::Clear() {
    pending_.clear();
    // Old stamps must go too: after the frame count restarts, they would push new changes of the
    // same control far ahead.
    lastFrame_.clear();
    Held.clear();
    Down.clear();
    Up.clear();
    ButtonHeld = {};
    ButtonDown = {};
    ButtonUp = {};
    Pointer = Vector2();
    Touches.clear();
    shown_ = 0;
}

void InputQueue::Push(Kind what, int code, Vector2 position) {
    const long control = Control(what, code);
    // In frame 10, three changes of one key get frames 11, 12 and 13, while a first change of
    // another key still gets 11.
    int frame = Time::frameCount() + 1;
    if (auto it = lastFrame_.find(control); it != lastFrame_.end()) {
        frame = std::max(frame, it->second + 1);
    }
    lastFrame_[control] = frame;
    Change change{what, code, position, frame};
    // Keep frame order: a later change of another control may belong to an earlier frame.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), frame,
                               [](int f, const Change& c) { return f < c.Frame; });
    // Goes behind changes already filed for the same frame, so those are applied in the order they
    // were pushed.
    pending_.insert(at, change);
}

void InputQueue::CatchUp() {
    const int now = Time::frameCount();
    if (now < shown_) {  // the clocks went back without a reset hook: start over
        Clear();
    }
    while (shown_ < now) {
        // Jumps to the next frame that has a change, or to the current one when none is due. With
        // shown_ at 5, now at 9 and a change in frame 7, the steps are 7 and 9, so a press from 7
        // is held in 9 but no longer marked as down.
        const int next = !pending_.empty() && pending_.front().Frame <= now
                             ? std::max(pending_.front().Frame, shown_ + 1)
                             : now;
        Age();
        while (!pending_.empty() && pending_.front().Frame <= next) {
            Apply(pending_.front());
            pending_.pop_front();
        }
        shown_ = next;
    }
}

void InputQueue::Age() {
    Down.clear();
    Up.clear();
    ButtonDown = {};
    ButtonUp = {};
    // Finished touches stayed listed for their last frame so that readers could see the phase;
    // they leave here, before a new begin of the same finger is applied.
    std::erase_if(Touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (Touch& touch : Touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = Vector2();
    }
}

void InputQueue::Apply(const Change& change) {
    const auto key = static_cast<KeyCode>(change.Code);
    // A negative code turns into a huge index here, which the size tests below reject.
    const auto button = static_cast<std::size_t>(change.Code);
    auto finger = std::find_if(Touches.begin(), Touches.end(),
                               [&](const Touch& t) { return t.FingerId == change.Code; });
    switch (change.What) {
        case Kind::KeyDown:
            // A down for a key already held sets no new mark, and likewise an up for a key that is
            // not held.
            if (Held.insert(key).second) {
                Down.insert(key);
            }
            break;
        case Kind::KeyUp:
            if (Held.erase(key) != 0) {
                Up.insert(key);
            }
            break;
        case Kind::MouseDown:
            // The pointer moves even when the button part is ignored.
            Pointer = change.Position;
            if (button < ButtonHeld.size() && !ButtonHeld[button]) {
                ButtonHeld[button] = true;
                ButtonDown[button] = true;
            }
            break;
        case Kind::MouseUp:
            Pointer = change.Position;
            if (button < ButtonHeld.size() && ButtonHeld[button]) {
                ButtonHeld[button] = false;
                ButtonUp[button] = true;
            }
            break;
        case Kind::MouseMove:
            Pointer = change.Position;
            break;
        case Kind::TouchBegin:
            // A begin for a finger already listed is ignored, which keeps finger ids unique in the
            // list.
            if (finger == Touches.end()) {
                Touches.push_back({change.Code, change.Position, Vector2(), TouchPhase::Began});
            }
            break;
        case Kind::TouchMove:
            if (finger != Touches.end()) {
                // The delta needs the old position, so it is worked out before that is
                // overwritten.
                finger->DeltaPosition = Vector2(change.Position.x - finger->Position.x,
                                                change.Position.y - finger->Position.y);
                finger->Position = change.Position;
                finger->Phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchEnd:
            if (finger != Touches.end()) {
                finger->DeltaPosition = Vector2(change.Position.x - finger->Position.x,
                                                change.Position.y - finger->Position.y);
                finger->Position = change.Position;
                finger->Phase = TouchPhase::Ended;
            }
            break;
        case Kind::TouchCancel:
            if (finger != Touches.end()) {
                finger->Phase = TouchPhase::Canceled;
            }
            break;
    }
}

}  // namespace platform
