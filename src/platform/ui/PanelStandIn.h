// The panels UiPanel::Find adds for widgets with no panel above them. A stand-in goes again once its
// branch moves below another panel, so a copy woken before it joined its list draws and takes taps
// with the list rather than in a panel of its own.
#pragma once

namespace platform {

class Transform;

}  // namespace platform

namespace platform::ui {

class UiPanel;

bool IsStandInPanel(const UiPanel& panel);
// Whether a stand-in lies at or below `branch`: most moved branches (effects, actors) hold none,
// and asking saves looking for a panel above their new parent.
bool AnyStandInUnder(const Transform& branch);

}  // namespace platform::ui
