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

namespace Orvex::UI {
namespace {

// Hint texts write a line break as the two characters backslash and n.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

template <class Handler>
void OnClick(const platform::WeakRef<platform::GameObject>& button, Handler handler) {
    if (button)
        platform::ui::UiEventListener::Get(button.Get())
            ->onClick.Replace([handler = std::move(handler)](platform::GameObject*) { handler(); });
}

}  // namespace

void CommonRewardBox::ShowItem(std::pair<std::uint32_t, std::int32_t> item, bool isChest) {
    if (isChest) {
        const auto chests = Config::ChestConfigTable::Instance();
        const std::string& quality =
            Config::ChestConfigTable::GetChestQuality(chests->GetChestByQuality(item.first));
        if (RewardIcon)
            RewardIcon->SetSpriteName(quality);
    } else if (RewardIcon) {
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(item.first, RewardIcon.Get());
    }
    if (RewardCount)
        RewardCount->SetText(std::to_string(item.second));
}

void StringInputer::Start() {
    platform::WeakRef<StringInputer> self = this;
    OnClick(_btnConfirm, [self] {
        if (!self)
            return;
        std::optional<std::string> value;
        if (self->_input)
            value = self->_input->Value();
        self->Send(std::move(value));
    });
    OnClick(_btnClose, [self] {
        if (self)
            self->Send(std::nullopt);
    });
}

void StringInputer::Send(std::optional<std::string> value) {
    if (_outputString) {
        auto pending = std::move(*_outputString);
        _outputString.reset();
        pending.TrySetResult(std::move(value));
    }
    GetGameObject()->SetActive(false);
}

platform::Task<std::optional<std::string>> StringInputer::WaitForInput(
    const std::string& title, const std::string& defaultValue) {
    _outputString.emplace();
    if (_title)
        _title->SetText(title);
    if (_input)
        _input->DefaultText = defaultValue;
    GetGameObject()->SetActive(true);
    return _outputString->Task();
}

void SeveralHint::Start() {
    _hints.erase(std::remove(_hints.begin(), _hints.end(), std::string()), _hints.end());
    platform::WeakRef<SeveralHint> self = this;
    OnClick(_trigger, [self] {
        if (self)
            self->PickNext();
    });
}

void SeveralHint::ShowHint() {
    _label->SetText(WithLineBreaks(_hints[static_cast<std::size_t>(_index)]));
}

void SeveralHint::Init() {
    if (!_label)
        return;
    _label->GetGameObject()->SetActive(!_hints.empty());
    if (_hints.empty())
        return;
    _index = Data::FlintRandom::Next(static_cast<std::int32_t>(_hints.size()));
    ShowHint();
}

void SeveralHint::PickNext() {
    if (!_label || _hints.empty())
        return;
    _index = (_index + 1) % static_cast<std::int32_t>(_hints.size());
    StartCoroutine(PickNextRoutine());
}

platform::Routine SeveralHint::PickNextRoutine() {
    if (_animator) {
        platform::Task<void> gone =
            Flint::CommonExtensions::PlayAnimAsync(_animator.Get(), "disappear", 0);
        co_await gone;
        co_await platform::WaitForSeconds{0.2f};
    }
    if (!_label || _hints.empty())
        co_return;
    ShowHint();
    if (_animator)
        _animator->Play("appear", 0);
}

void UIInfomation::Start() {
    if (!_infoGo)
        return;
    platform::WeakRef<platform::GameObject> info = _infoGo;
    if (!_pressMode) {
        OnClick(_btnInfo, [info] {
            if (info)
                info->SetActive(true);
        });
        OnClick(_btnClose, [info] {
            if (info)
                info->SetActive(false);
        });
        return;
    }
    if (_btnInfo)
        platform::ui::UiEventListener::Get(_btnInfo.Get())
            ->onPress.Subscribe([info](platform::GameObject*, bool pressed) {
                if (info)
                    info->SetActive(pressed);
            });
}

}  // namespace Orvex::UI
