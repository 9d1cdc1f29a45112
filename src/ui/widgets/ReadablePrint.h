// Keeps a card's print readable however small the card is shown: a card scaled down on a screen
// (a list cell, a slot's small card) draws its 10-16 point lines 5-9 points high. Once the card's
// scale on screen makes a line smaller than kMinPoints, the line is hidden, unless it is one of the
// card's own lines it names to keep (its name and level, with a kept number's caption): those print
// at kMinPoints, growing their box. (A line printed larger in its own box would run into its neighbours.) A line hidden so comes
// back once it reads again (the card shown larger, its font raised).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class ReadablePrint : public platform::Behaviour {
public:
    static constexpr float kMinPoints = 11.0f;

    ReadablePrint() = default;
    // A copy keeps the lines to keep; its labels are its own.
    ReadablePrint(const ReadablePrint& other) : platform::Behaviour(other), _keep(other._keep) {}
    PLATFORM_CLONABLE(ReadablePrint)

    // The lines (label names) kept and enlarged, looked for on the card's object and its scaled
    // "Body" or "Unlocked"; a label deeper in (an artifact slot's level) is not the card's.
    void Keep(std::vector<std::string> names) { _keep = std::move(names); }
    // Every card `root` holds: a ReadablePrint keeping "Name" and "Level" (the one it has, if any).
    static ReadablePrint* On(platform::GameObject* root);

    // Hides or enlarges the lines now (also done every frame, after the card's texts were set).
    void Apply();
    // The height a label's line is drawn at on screen, in points.
    static float DrawnPoints(platform::ui::UiLabel& label);

    void LateUpdate() override { Apply(); }

private:
    bool Kept(const platform::ui::UiLabel& label) const;

    std::vector<std::string> _keep{"Name", "Level"};
    // A kept line's font size as the layout gave it.
    std::unordered_map<const platform::ui::UiLabel*, int> _given;
    // The lines this print hid for their size, shown again once they read; one the card's own code
    // shows meanwhile is the card's again.
    std::vector<platform::WeakRef<platform::ui::UiLabel>> _hidden;
};

}  // namespace Orvex::UI
