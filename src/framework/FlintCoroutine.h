// FlintCoroutine: a step that a FlintRoutine hands back to hold its wrapping routine until the step
// reports itself finished or cancelled (a cancelled step cancels the wrapping routine's manager).
#pragma once

namespace Flint {

class FlintCoroutine {
public:
    FlintCoroutine() = default;
    virtual ~FlintCoroutine() = default;

    virtual bool finished() const { return finished_; }
    virtual void SetFinished(bool value) { finished_ = value; }
    virtual bool cancel() const { return cancel_; }
    virtual void SetCancel(bool value) { cancel_ = value; }

private:
    bool finished_ = false;
    bool cancel_ = false;
};

}  // namespace Flint
