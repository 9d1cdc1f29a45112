// The chat menu's input line: a text field held to the chat length, a send button and the emoji
// selector, a grid of the pool's icons that append their codes to the text.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiInputField;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Chat {

class ChatCenter;
class ChatEmoj;
class IChatCenterMenu;

class ChatInputer : public Flint::FlintBehaviour {
public:
    ChatInputer() = default;
    ChatInputer(const ChatInputer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ChatInputer)

    static constexpr const char* kTooLongHint = "最长{0}个汉字";
    static constexpr int kEmojSize = 80;

    struct SelectorSize {
        int rows = 0;
        int columns = 0;
        int width = 0;
        int height = 0;
    };
    // The selector's rows, columns and background for n icons at perLine a line (positive).
    static SelectorSize MeasureSelector(int n, int perLine, float cellWidth, float cellHeight);

    // Parts are children "InputField", "btnSend", "btnEmoj" and "SelectEmoj" with "EmojGrid" and
    // "EmojBg"; the selector is built from the emoji pool's templates, so the pool comes first.
    void Init(IChatCenterMenu* menu, ChatCenter* centre);

    bool ShowSelectEmoj() const { return _showSelectEmoj; }
    void SetShowSelectEmoj(bool show);
    void SetIsEnabled(bool enabled);
    void Submit();
    void AddEmoj(ChatEmoj* icon);

    platform::ui::UiInputField* InputField() const { return _input.Get(); }
    platform::ui::UiWidget* EmojBg() const { return _emojBg.Get(); }
    platform::ui::UiGrid* EmojGrid() const { return _emojGrid.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInputFieldChange(const std::string& text);
    void InitEmojSelecter();
    void OnUIPress(platform::GameObject* target, bool pressed);

    platform::WeakRef<platform::ui::UiInputField> _input;
    platform::WeakRef<platform::ui::UiButton> _btnSend;
    platform::WeakRef<platform::ui::UiButton> _btnEmoj;
    platform::WeakRef<platform::GameObject> _selectEmoj;
    platform::WeakRef<platform::ui::UiGrid> _emojGrid;
    platform::WeakRef<platform::ui::UiWidget> _emojBg;
    bool _showSelectEmoj = false;
    IChatCenterMenu* _chatMenu = nullptr;
    platform::WeakRef<ChatCenter> _centre;
    std::string _lastVaildText;
    platform::SubscriptionToken _pressToken = 0;  // 0 while not subscribed
};

}  // namespace Orvex::Chat
