/*
 * Edits a string one character at a time: typed text, keys and SetValue pass through Validate and
 * the length limit, and a changed value goes through Changed, which refreshes the label before it
 * runs the change list. Selection normally travels by way of the input camera, which calls back
 * into OnSelect. Two file-wide pointers, shared by the inputs, name the one whose list is running
 * and the one selected. The label is left alone until Start has read its text and colour.
 */
#include "platform/ui/UiInputField.h"

#include "platform/base/Utf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"

namespace platform::ui {

namespace {

UiInputField* currentInputField = nullptr;
UiInputField* selection = nullptr;

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

UiInputField::UiInputField(const UiInputField& other)
    : Behaviour(other),
      DefaultText(other.DefaultText),
      DefaultColor(other.DefaultColor),
      ActiveTextColor(other.ActiveTextColor),
      CharacterLimit(other.CharacterLimit),
      ValidationMode(other.ValidationMode),
      Type(other.Type),
      OnValidate(other.OnValidate),
      OnChange(other.OnChange),
      OnSubmit(other.OnSubmit),
      value_(other.value_) {
    label_.CopyFrom(other.label_, other.GetGameObject());
}

// The file-wide pointers do not own the input, so a destroyed one has to withdraw itself from
// both.
UiInputField::~UiInputField() {
    if (currentInputField == this)
        currentInputField = nullptr;
    if (selection == this)
        selection = nullptr;
}

UiInputField* UiInputField::Current() {
    return currentInputField;
}

UiInputField* UiInputField::Selection() {
    return selection;
}

void UiInputField::SetLabel(UiLabel* label) {
    label_.Set(label);
    UpdateLabel();
}

// `text` is what was accepted so far, not the raw input: under Integer, "a-5" becomes "-5",
// because the refused "a" leaves the text empty when the minus arrives. Under Float, "1.2.3"
// becomes "1.23".
char32_t UiInputField::Validate(const std::u32string& text, char32_t c) const {
    if (c < 0x20 && c != U'\n')
        return 0;  // control characters never go in
    switch (ValidationMode) {
        case Validation::None:
            break;
        case Validation::Integer:
            if (!IsDigit(c) && !(c == U'-' && text.empty()))
                return 0;
            break;
        case Validation::Float:
            if (!IsDigit(c) && !(c == U'-' && text.empty()) &&
                !(c == U'.' && text.find(U'.') == std::u32string::npos))
                return 0;
            break;
        case Validation::Alphanumeric:
            if (!IsDigit(c) && !IsLetter(c))
                return 0;
            break;
        case Validation::Username:
            // Capitals are lowered rather than refused, so the returned character can differ from
            // the one passed in.
            if (c >= U'A' && c <= U'Z')
                c = c - U'A' + U'a';
            if (!IsDigit(c) && !(c >= U'a' && c <= U'z'))
                return 0;
            break;
        case Validation::Name:
            if (!IsLetter(c) && c != U' ' && c != U'\'')
                return 0;
            break;
        case Validation::Filename:
            if (c == U'/' || c == U'\\' || c == U':' || c == U'*' || c == U'?' || c == U'"' ||
                c == U'<' || c == U'>' || c == U'|' || c == U'\n')
                return 0;
            break;
    }
    // The installed validator runs last: it sees only characters the mode let through, already
    // lowered for Username, and may replace or refuse them.
    if (OnValidate) {
        std::string so = Utf::FromUtf32(text);
        c = OnValidate(so, static_cast<int>(Utf::Utf16Length(so)), c);
    }
    return c;
}

void UiInputField::SetValue(std::string value) {
    std::u32string kept;
    size_t units = 0;
    for (char32_t c : Utf::ToUtf32(Utf::Sanitize(value))) {
        const char32_t v = Validate(kept, c);
        if (v == 0)
            continue;
        // Characters above 0xFFFF take two UTF-16 units. With a limit of 3 and 2 units kept, such
        // a character would make 4, so the text ends there, even if a shorter character follows.
        const size_t n = v > 0xFFFF ? 2 : 1;
        if (CharacterLimit > 0 && units + n > static_cast<size_t>(CharacterLimit))
            break;
        kept.push_back(v);
        units += n;
    }
    std::string result = Utf::FromUtf32(kept);
    // Compared after filtering, so a value that is cut or cleaned back to the present one does not
    // run the change list.
    if (result == value_) {
        UpdateLabel();
        return;
    }
    value_ = std::move(result);
    Changed();
}

void UiInputField::Insert(std::string_view text) {
    std::u32string now = Utf::ToUtf32(value_);
    size_t units = Utf::Utf16Length(value_);
    bool changed = false;
    for (char32_t c : Utf::ToUtf32(text)) {
        const char32_t v = Validate(now, c);
        if (v == 0)
            continue;
        const size_t n = v > 0xFFFF ? 2 : 1;
        if (CharacterLimit > 0 && units + n > static_cast<size_t>(CharacterLimit))
            break;
        now.push_back(v);
        units += n;
        changed = true;
    }
    if (!changed)
        return;
    value_ = Utf::FromUtf32(now);
    Changed();
}

void UiInputField::Backspace() {
    if (value_.empty())
        return;
    std::u32string now = Utf::ToUtf32(value_);
    // Removed as a whole code point; dropping one byte of the UTF-8 string could leave a broken
    // character.
    now.pop_back();
    value_ = Utf::FromUtf32(now);
    Changed();
}

void UiInputField::Changed() {
    UpdateLabel();
    UiInputField* previous = currentInputField;
    currentInputField = this;
    // A handler may destroy this input. The weak reference tells afterwards without touching the
    // object, and the earlier current input is put back only when this one survived, so nested
    // changes unwind in order.
    const WeakRef<UiInputField> self(this);
    OnChange.Execute(value_);
    currentInputField = self ? previous : nullptr;
}

void UiInputField::Submit() {
    UiInputField* previous = currentInputField;
    currentInputField = this;
    const WeakRef<UiInputField> self(this);
    OnSubmit.Execute(value_);
    currentInputField = self ? previous : nullptr;
}

bool UiInputField::IsSelected() const {
    return selected_;
}

void UiInputField::SetSelected(bool selected) {
    if (selected) {
        UiCamera::SetSelectedObject(GetGameObject());
        if (!selected_)
            OnSelect(true);  // the camera only tells active objects
    } else if (UiCamera::SelectedObject() == GetGameObject()) {
        // The camera is cleared only when it holds this object, so deselecting one input does not
        // take the selection from another.
        UiCamera::SetSelectedObject(nullptr);
    } else if (selected_) {
        OnSelect(false);
    }
}

void UiInputField::OnSelect(bool selected) {
    // Makes a repeated call harmless, which SetSelected relies on when both it and the camera may
    // report the same change.
    if (selected == selected_)
        return;
    selected_ = selected;
    if (selected) {
        selection = this;
        if (!everSelected_) {
            // Set before the callback, so selecting again from inside it does not raise it twice.
            everSelected_ = true;
            OnFirstSelect.Invoke();
        }
    } else if (selection == this) {
        // Another input may have been selected before this one is told; its entry is then left in
        // place.
        selection = nullptr;
    }
    UpdateLabel();
}

void UiInputField::OnInput(const std::string& text) {
    if (selected_)
        Insert(text);
}

void UiInputField::OnKey(UiKey key) {
    if (!selected_)
        return;
    switch (key) {
        case UiKey::Backspace:
            Backspace();
            break;
        case UiKey::Return:
            Submit();
            break;
        case UiKey::Escape:
            SetSelected(false);
            break;
        default:
            break;
    }
}

void UiInputField::UpdateLabel() {
    UiLabel* label = Label();
    // Before Start the label still carries the text and colour that Start reads, so they must not
    // be overwritten yet.
    if (!label || !started_)
        return;
    if (value_.empty() && !selected_) {
        // A fixed placeholder: shown in the current language, and anew after a change.
        label->SetCaption(DefaultText);
        label->SetColor(DefaultColor);
        return;
    }
    if (Type == InputType::Password) {
        // One star per code point, not per byte: "é1" takes three bytes in UTF-8 and shows two
        // stars.
        label->SetText(std::string(Utf::ToUtf32(value_).size(), '*'));
    } else {
        label->SetText(value_);
    }
    label->SetColor(ActiveTextColor);
}

void UiInputField::Start() {
    if (started_)
        return;
    if (UiLabel* label = Label()) {
        if (DefaultText.empty())
            DefaultText = label->Text();
        ActiveTextColor = label->GetColor();
    }
    // Set only after the label's own text and colour were read; the update below then shows a
    // value given before the start, or the placeholder.
    started_ = true;
    UpdateLabel();
}

}  // namespace platform::ui
