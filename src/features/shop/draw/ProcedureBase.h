// ProcedureBase: one step of the draw reveal, a component below the draw menu that shows one thing
// and reports when it is done; the menu chains the steps and can put all of them back at once.
// Steps that stay until the player taps wait on the process-wide SupporterDrawAnim canceller: a tap
// (the menu's tap handler, or a panel's close button) cancels it, which ends the wait and runs the
// cancel actions registered since the last tap, so each OnCancel must be harmless after its step.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"

namespace Orvex::Draw {

class ProcedureBase : public Flint::FlintBehaviour {
public:
    // Runs the step; the caller waits for its end.
    virtual platform::Routine Play() = 0;
    // What the step does when a tap cancels it.
    virtual void OnCancel() = 0;
    // Hides the step, whatever it was doing.
    virtual void Revert() = 0;

    // Cancels the current SupporterDrawAnim canceller, as a tap does.
    static void Tap();

protected:
    ProcedureBase() = default;
    ProcedureBase(const ProcedureBase& other) : Flint::FlintBehaviour(other) {}

    // Waits until the current SupporterDrawAnim canceller is cancelled, with OnCancel as one of its
    // cancel actions.
    platform::Routine WaitForTap();
    // Shows the step's object for `guardSeconds` (a tap meanwhile cancels a canceller nobody waits
    // on yet, so it is lost), waits for a tap, then hides the object.
    platform::Routine ShowUntilTap(float guardSeconds);
};

}  // namespace Orvex::Draw
