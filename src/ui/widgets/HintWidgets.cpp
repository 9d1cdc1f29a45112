/*
 * Holds four small widgets: a reward cell, a text prompt awaited as a task, a label that steps
 * through hints, and an info panel opened by click or by press. Children are looked up at the time
 * of use, and steps whose child is absent are mostly skipped. The handlers installed in Start hold
 * weak references, so an event that arrives after their target is gone does nothing.
 */
#include "ui/widgets/HintWidgets.h"

#include <algorithm>

#include "data/core/FlintRandom.h"
#include "data/modes/ChestConfigTable.h"
#include "framework/AtlasManager.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::UI {

CommonRewardBox::CommonRewardBox(const CommonRewardBox& other) : Flint::FlintBehaviour(other) {
    RewardIcon.CopyFrom(other.RewardIcon, other.GetGameObject());
    RewardCount.CopyFrom(other.RewardCount, other.GetGameObject());
}

StringInputer::StringInputer(const StringInputer& other) : Flint::FlintBehaviour(other) {
    _title.CopyFrom(other._title, other.GetGameObject());
    _btnConfirm.CopyFrom(other._btnConfirm, other.GetGameObject());
    _btnClose.CopyFrom(other._btnClose, other.GetGameObject());
    _input.CopyFrom(other._input, other.GetGameObject());
}

SeveralHint::SeveralHint(const SeveralHint& other)
    : Flint::FlintBehaviour(other), _hints(other._hints), _index(other._index) {
    _label.CopyFrom(other._label, other.GetGameObject());
    _animator.CopyFrom(other._animator, other.GetGameObject());
    _trigger.CopyFrom(other._trigger, other.GetGameObject());
}

UIInfomation::UIInfomation(const UIInfomation& other)
    : Flint::FlintBehaviour(other), _pressMode(other._pressMode) {
    _btnInfo.CopyFrom(other._btnInfo, other.GetGameObject());
    _btnClose.CopyFrom(other._btnClose, other.GetGameObject());
    _infoGo.CopyFrom(other._infoGo, other.GetGameObject());
}

// The first number has two meanings: a key for the chest lookup when isChest is set, otherwise an
// item id. The second is the count in both cases.
void CommonRewardBox::ShowItem(std::pair<std::uint32_t, std::int32_t> item, bool isChest) {
    if (isChest) {
        const auto chests = Config::ChestConfigTable::Instance();
        const std::string& quality =
            Config::ChestConfigTable::GetChestQuality(chests->GetChestByQuality(item.first));
        if (auto* icon = RewardIcon.Get(GetGameObject()))
            icon->SetSpriteName(quality);
    } else if (auto* icon = RewardIcon.Get(GetGameObject())) {
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(item.first, icon);
    }
    if (auto* count = RewardCount.Get(GetGameObject()))
        count->SetText(std::to_string(item.second));
}

void StringInputer::Start() {
    platform::WeakRef<StringInputer> self = this;
    platform::ui::UiEventListener::ReplaceClick(_btnConfirm.Get(GetGameObject()), [self] {
        if (!self)
            return;
        // Stays empty when there is no input field, so confirming then gives the same result as
        // closing.
        std::optional<std::string> value;
        if (auto* input = self->_input.Get(self->GetGameObject()))
            value = input->Value();
        self->Send(std::move(value));
    });
    platform::ui::UiEventListener::ReplaceClick(_btnClose.Get(GetGameObject()), [self] {
        if (self)
            self->Send(std::nullopt);
    });
}

void StringInputer::Send(std::optional<std::string> value) {
    if (_outputString) {
        // The request is moved out and its slot emptied before the result is delivered, so a
        // resumed caller finds nothing pending and a further Send only hides the panel.
        auto pending = std::move(*_outputString);
        _outputString.reset();
        pending.TrySetResult(std::move(value));
    }
    GetGameObject()->SetActive(false);
}

platform::Task<std::optional<std::string>> StringInputer::WaitForInput(
    const std::string& title, const std::string& defaultValue) {
    // Created before the panel is shown, so that a click has a request to answer. The returned
    // task ends with the text on confirm and with no value on close.
    _outputString.emplace();
    if (auto* label = _title.Get(GetGameObject()))
        label->SetText(title);
    if (auto* input = _input.Get(GetGameObject()))
        input->DefaultText = defaultValue;
    GetGameObject()->SetActive(true);
    return _outputString->Task();
}

void SeveralHint::Start() {
    // Empty hints are removed before any stepping, so a click does not land on a blank text: "a",
    // "", "b" becomes "a", "b".
    _hints.erase(std::remove(_hints.begin(), _hints.end(), std::string()), _hints.end());
    platform::WeakRef<SeveralHint> self = this;
    platform::ui::UiEventListener::ReplaceClick(_trigger.Get(GetGameObject()), [self] {
        if (self)
            self->PickNext();
    });
}

void SeveralHint::ShowHint() {
    // There is no range check here: callers make sure that the list is not empty and that _index
    // lies within it.
    if (auto* label = _label.Get(GetGameObject()))
        label->SetText(KZExtensions::WithLineBreaks(_hints[static_cast<std::size_t>(_index)]));
}

void SeveralHint::Init() {
    auto* label = _label.Get(GetGameObject());
    if (!label)
        return;
    label->GetGameObject()->SetActive(!_hints.empty());
    if (_hints.empty())
        return;
    // The random pick only sets the starting point; later clicks go through the list in order.
    _index = Data::FlintRandom::Next(static_cast<std::int32_t>(_hints.size()));
    ShowHint();
}

void SeveralHint::PickNext() {
    if (!_label.Get(GetGameObject()) || _hints.empty())
        return;
    // Three hints run 0, 1, 2 and back to 0; a single hint stays at 0 and just replays the
    // animation. The index moves at once, while the text follows when the routine reaches
    // ShowHint, which reads the index as it is by then.
    _index = (_index + 1) % static_cast<std::int32_t>(_hints.size());
    StartCoroutine(PickNextRoutine());
}

platform::Routine SeveralHint::PickNextRoutine() {
    // The old text stays until its animation has ended and a further 0.2 seconds have passed.
    // Without an animator the text changes with no wait.
    if (auto* animator = _animator.Get(GetGameObject())) {
        platform::Task<void> gone =
            Flint::CommonExtensions::PlayAnimAsync(animator, "disappear", 0);
        co_await gone;
        co_await platform::WaitForSeconds{0.2f};
    }
    // Checked again because the list may have changed while the routine was suspended, and
    // ShowHint indexes it directly.
    if (_hints.empty())
        co_return;
    ShowHint();
    // Looked up afresh, since a pointer from before the waits might no longer be valid.
    if (auto* animator = _animator.Get(GetGameObject()))
        animator->Play("appear", 0);
}

void UIInfomation::Start() {
    platform::GameObject* owner = GetGameObject();
    platform::WeakRef<platform::GameObject> info = _infoGo.Get(owner);
    if (!info)
        return;
    // Click mode uses one button to open and another to close. Press mode leaves the close button
    // unwired.
    if (!_pressMode) {
        platform::ui::UiEventListener::ReplaceClick(_btnInfo.Get(owner), [info] {
            if (info)
                info->SetActive(true);
        });
        platform::ui::UiEventListener::ReplaceClick(_btnClose.Get(owner), [info] {
            if (info)
                info->SetActive(false);
        });
        return;
    }
    // The listener reports press and release alike, so handing its flag to SetActive keeps the
    // panel open just as long as the button is held.
    if (platform::GameObject* button = _btnInfo.Get(owner))
        platform::ui::UiEventListener::Get(button)->onPress.Subscribe(
            [info](platform::GameObject*, bool pressed) {
                if (info)
                    info->SetActive(pressed);
            });
}

}  // namespace Orvex::UI
