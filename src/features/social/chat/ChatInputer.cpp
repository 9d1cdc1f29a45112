/*
 * Runs the chat input line, from typed text or a picked emoji to a message handed to the chat
 * centre. Init finds the child parts, hooks their events and fills the emoji selector from the
 * pool's icons. Typing passes through OnInputFieldChange, which holds the text to the limit, and
 * both the send button and the field's own submit end in Submit. The selector opens and closes
 * through SetShowSelectEmoj alone, and while the component is enabled a press outside it closes
 * it.
 */
#include "features/social/chat/ChatInputer.h"

#include <algorithm>
#include <any>
#include <exception>

#include "data/progression/UnlockConditionsTable.h"
#include "data/social/ChatText.h"
#include "data/social/EmojiTables.h"
#include "features/social/chat/ChatCenter.h"
#include "features/social/chat/ChatEmoj.h"
#include "features/social/chat/IChatPanel.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Chat {
namespace {

constexpr int kUnlockText = 10415;  // "解锁条件:"

std::string WithoutLineFeeds(std::string text) {
    std::erase(text, '\n');
    return text;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "a世" is four
// bytes, 61 E4 B8 96, of which the last two are skipped, giving 2.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

ChatInputer::SelectorSize ChatInputer::MeasureSelector(int n, int perLine, float cellWidth,
                                                       float cellHeight) {
    SelectorSize size;
    if (n <= 0 || perLine <= 0)
        return size;
    // Rounds up without floating point: 8 icons at 8 a line give 7 / 8 + 1 = 1 row, 9 give 8 / 8 +
    // 1 = 2. A single row is only as wide as its icons, so 3 icons in 80 by 80 cells measure 260
    // by 90, while 10 icons take the full 8 columns and measure 660 by 170.
    size.rows = (n - 1) / perLine + 1;
    size.columns = size.rows > 1 ? perLine : n;
    size.width = size.columns * static_cast<int>(cellWidth) + 20;
    size.height = size.rows * static_cast<int>(cellHeight) + 10;
    return size;
}

void ChatInputer::Init(IChatCenterMenu* menu, ChatCenter* centre) {
    _chatMenu = menu;
    _centre = centre;
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _input, "InputField");
    UI::FindPart(root, _btnSend, "btnSend");
    UI::FindPart(root, _btnEmoj, "btnEmoj");
    UI::FindPart(root, _selectEmoj, "SelectEmoj");
    UI::FindPart(_selectEmoj.Get(), _emojGrid, "EmojGrid");
    UI::FindPart(_selectEmoj.Get(), _emojBg, "EmojBg");
    // The handlers hold a weak reference and look it up on each event, so one that outlives this
    // component does nothing instead of using a dead pointer.
    platform::WeakRef<ChatInputer> self(this);
    if (platform::ui::UiInputField* input = _input.Get()) {
        input->OnChange.Add([self] {
            ChatInputer* me = self.Get();
            if (me && me->_input)
                me->OnInputFieldChange(me->_input->Value());
        });
        input->OnSubmit.Add([self] {
            if (ChatInputer* me = self.Get())
                me->Submit();
        });
        platform::ui::UiEventListener::ReplaceClick(input->GetGameObject(), [self] {
            if (ChatInputer* me = self.Get())
                me->SetShowSelectEmoj(false);
        });
    }
    if (platform::ui::UiButton* send = _btnSend.Get())
        send->SetOnClick([self] {
            if (ChatInputer* me = self.Get())
                me->Submit();
        });
    if (platform::ui::UiButton* emoj = _btnEmoj.Get())
        emoj->SetOnClick([self] {
            if (ChatInputer* me = self.Get())
                me->SetShowSelectEmoj(!me->_showSelectEmoj);
        });
    InitEmojSelecter();
}

void ChatInputer::SetShowSelectEmoj(bool show) {
    if (show == _showSelectEmoj)
        return;
    _showSelectEmoj = show;
    if (platform::GameObject* panel = _selectEmoj.Get())
        panel->SetActive(show);
}

// Both counts must pass the limit before the text is refused, and the plain character count comes
// first, so GetTextLength runs only on texts already long by that count. A refused text is
// replaced by the last kept one, cut to the limit, and not by a cut of the new text.
void ChatInputer::OnInputFieldChange(const std::string& text) {
    if (CodePoints(text) > static_cast<std::size_t>(ChatText::MAX_TEXT_LENGTH) &&
        ChatText::GetTextLength(text) > ChatText::MAX_TEXT_LENGTH) {
        if (platform::ui::UiInputField* input = _input.Get())
            input->SetValue(ChatText::GetLongest(_lastVaildText, ChatText::MAX_TEXT_LENGTH));
        if (_chatMenu)
            _chatMenu->ShowHint(platform::Format(kTooLongHint, ChatText::MAX_TEXT_LENGTH));
    }
    // Reads the field again instead of keeping `text`, which may just have been replaced; the next
    // refusal falls back on this value.
    if (platform::ui::UiInputField* input = _input.Get())
        _lastVaildText = input->Value();
}

// Closes the selector even when nothing can be sent. The text loses its line feeds and goes
// through the emoji table's CheckText; without a table it is sent as typed. An empty text is not
// stopped here but left to TrySendMessage.
void ChatInputer::Submit() {
    SetShowSelectEmoj(false);
    platform::ui::UiInputField* input = _input.Get();
    ChatCenter* centre = _centre.Get();
    if (!input || !centre)
        return;
    std::string text = WithoutLineFeeds(input->Value());
    if (const auto faces = Config::ImageFaceTable::Instance())
        text = faces->CheckText(Data::UserData::Instance(), std::move(text));
    platform::WeakRef<platform::ui::UiInputField> field(input);
    centre->TrySendMessage(text).Subscribe(
        [field](bool sent) {
            // Clears the field only after a reported success, so a refused or failed message stays
            // there for another try. The reference is weak because the answer may come after the
            // field is gone.
            if (sent && field)
                field->SetValue(std::string());
        },
        [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("chat send failed: ") + e.what());
            } catch (...) {
                Flint::FlintLog::LogError("chat send failed");
            }
        });
}

// Registers the emojis first and draws them second: the table and the text format get their codes
// even when there is no usable grid. Templates that no longer exist are skipped, so the background
// is measured for the icons really shown.
void ChatInputer::InitEmojSelecter() {
    const auto& templates = ChatEmojPool::Templates();
    std::vector<const Config::IEmoj*> emojs;
    std::vector<std::string> codes;
    for (const auto& templ : templates) {
        if (!templ)
            continue;
        emojs.push_back(templ.Get());
        codes.push_back(templ->FaceCode);
    }
    if (const auto faces = Config::ImageFaceTable::Instance())
        faces->InitDictionary(emojs);
    ChatText::InitEmojFormat(codes);

    platform::ui::UiGrid* grid = _emojGrid.Get();
    if (!grid || grid->MaxPerLine() <= 0)
        return;
    const int n = static_cast<int>(codes.size());
    const SelectorSize size =
        MeasureSelector(n, grid->MaxPerLine(), grid->CellWidth(), grid->CellHeight());
    if (platform::ui::UiWidget* bg = _emojBg.Get()) {
        bg->SetWidth(size.width);
        bg->SetHeight(size.height);
        bg->ResizeCollider();
    }
    platform::WeakRef<ChatInputer> self(this);
    for (const std::string& code : codes) {
        // GetEmoj throws for a code without a queue, so the pool must hold a queue for each
        // template's code by now.
        ChatEmoj* icon = ChatEmojPool::GetEmoj(code);
        icon->SetSize(kEmojSize, kEmojSize)
            ->SetClickAction([self](ChatEmoj* clicked) {
                if (ChatInputer* me = self.Get())
                    me->AddEmoj(clicked);
            })
            ->SetUnlockCondition();
        grid->AddChild(icon->GetTransform());
    }
}

// An unlocked icon adds its code to the end of the text, wherever the cursor stands. A locked one
// leaves the text alone and shows its unlock condition, looked up by the icon's object name and
// not by its code.
void ChatInputer::AddEmoj(ChatEmoj* icon) {
    if (!icon)
        return;
    if (icon->Unlocked()) {
        if (platform::ui::UiInputField* input = _input.Get())
            input->SetValue(input->Value() + icon->FaceCode);
        return;
    }
    const auto faces = Config::ImageFaceTable::Instance();
    const auto* row = faces ? faces->GetEmojConfig(icon->GetName()) : nullptr;
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!row || !conditions)
        return;
    // A condition that can't be described is logged and leaves the player without the bar; the
    // exception doesn't reach the click handler.
    try {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kUnlockText) +
            conditions->GetUnlockDescription(row->unlock(), row->param()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("emoji condition: ") + e.what());
    }
}

// Acts on the sprites, colliders and buttons found under the root at the time of the call; parts
// added later keep their own state until the next call.
void ChatInputer::SetIsEnabled(bool enabled) {
    platform::GameObject* root = GetGameObject();
    const platform::Color tint =
        enabled ? platform::Color{1, 1, 1, 1} : platform::Color{0, 1, 1, 1};
    for (auto* sprite : root->GetComponentsInChildren<platform::ui::UiSprite>(true))
        sprite->SetColor(tint);
    for (auto* box : root->GetComponentsInChildren<platform::ui::UiCollider>(true))
        box->SetEnabled(enabled);
    for (auto* button : root->GetComponentsInChildren<platform::ui::UiButton>(true))
        button->SetIsEnabled(enabled);
}

void ChatInputer::OnEnable() {
    // A token other than 0 means the handler is already in place; a second subscription would
    // overwrite the token and leave the first with no way to be removed.
    if (_pressToken != 0)
        return;
    platform::WeakRef<ChatInputer> self(this);
    _pressToken = platform::ui::UiCamera::AnyPress().Subscribe(
        [self](platform::GameObject* target, bool pressed) {
            if (ChatInputer* me = self.Get())
                me->OnUIPress(target, pressed);
        });
}

void ChatInputer::OnDisable() {
    if (_pressToken != 0)
        platform::ui::UiCamera::AnyPress().Unsubscribe(_pressToken);
    _pressToken = 0;
}

void ChatInputer::OnUIPress(platform::GameObject* target, bool pressed) {
    if (!pressed || !_showSelectEmoj)
        return;
    // The emoji button toggles the selector by its own click. If the press closed the selector
    // first, the click that follows would find it closed and open it again.
    if (_btnEmoj && target == _btnEmoj->GetGameObject())
        return;
    // A press that hits no object has a null target and counts as outside, so it closes the
    // selector too.
    const bool inside =
        target && _selectEmoj && target->GetTransform()->IsChildOf(_selectEmoj->GetTransform());
    if (!inside)
        SetShowSelectEmoj(false);
}

}  // namespace Orvex::Chat
