// Small hint widgets that screens put into their resources: a reward cell of an item or a chest, an
// in-place text input panel awaited for its text, a label rotating through hint texts on taps, and an
// info button showing its panel on a click or while held. Their parts are ChildRefs, so a clone of a
// template wires its own parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
namespace ui {
class UiInputField;
class UiLabel;
class UiSprite;
}  // namespace ui
}  // namespace platform

namespace Orvex::UI {

class CommonRewardBox : public Flint::FlintBehaviour {
public:
    CommonRewardBox() = default;
    CommonRewardBox(const CommonRewardBox& other);
    PLATFORM_CLONABLE(CommonRewardBox)

    // A chest shows its quality sprite (the chest table's error for an unknown chest); an item its
    // icon from the item atlas.
    void ShowItem(std::pair<std::uint32_t, std::int32_t> item, bool isChest);

    platform::ui::ChildRef<platform::ui::UiSprite> RewardIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> RewardCount;
};

class StringInputer : public Flint::FlintBehaviour {
public:
    StringInputer() = default;
    StringInputer(const StringInputer& other);
    PLATFORM_CLONABLE(StringInputer)

    // Shows the panel; completes with the typed text on confirm, none on close (or without an input).
    // An earlier pending wait is dropped unanswered.
    platform::Task<std::optional<std::string>> WaitForInput(const std::string& title,
                                                            const std::string& defaultValue);

    platform::ui::ChildRef<platform::ui::UiLabel> _title;
    platform::ui::ChildRef<platform::GameObject> _btnConfirm;
    platform::ui::ChildRef<platform::GameObject> _btnClose;
    platform::ui::ChildRef<platform::ui::UiInputField> _input;

    void Start() override;

private:
    void Send(std::optional<std::string> value);

    std::optional<platform::TaskCompletionSource<std::optional<std::string>>> _outputString;
};

class SeveralHint : public Flint::FlintBehaviour {
public:
    SeveralHint() = default;
    SeveralHint(const SeveralHint& other);
    PLATFORM_CLONABLE(SeveralHint)

    const std::vector<std::string>& Hints() const { return _hints; }
    // Shows a random hint; hides the label when there are none.
    void Init();
    // The next hint (the last wraps to the first), through the disappear and appear states.
    void PickNext();

    std::vector<std::string> _hints;  // empty entries are dropped at start
    platform::ui::ChildRef<platform::ui::UiLabel> _label;
    platform::ui::ChildRef<platform::Animator> _animator;
    platform::ui::ChildRef<platform::GameObject> _trigger;
    std::int32_t _index = 0;

    void Start() override;

private:
    platform::Routine PickNextRoutine();
    void ShowHint();
};

class UIInfomation : public Flint::FlintBehaviour {
public:
    UIInfomation() = default;
    UIInfomation(const UIInfomation& other);
    PLATFORM_CLONABLE(UIInfomation)

    platform::ui::ChildRef<platform::GameObject> _btnInfo;
    platform::ui::ChildRef<platform::GameObject> _btnClose;
    platform::ui::ChildRef<platform::GameObject> _infoGo;
    bool _pressMode = false;

    void Start() override;
};

}  // namespace Orvex::UI
