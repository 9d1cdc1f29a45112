// A text input: selected by a touch, it takes typed characters (through the input camera's keyboard
// events) at its end, checks each against its validation and its validator, keeps at most
// CharacterLimit UTF-16 units, erases with backspace and submits with return. Its label shows the
// value, or the placeholder in the placeholder colour while empty and not selected. Changes run the
// change list with the new value (a std::string), submits the submit list; Current() names the input
// meanwhile.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventList.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiLabel;

class UiInputField : public Behaviour, public UiEventHandler {
public:
    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name, Filename };
    enum class InputType { Standard, AutoCorrect, Password };
    // Gets the text so far, the index the character goes to (UTF-16 units) and the character; returns
    // the character to insert, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    UiInputField() = default;
    UiInputField(const UiInputField& other);
    ~UiInputField() override;
    PLATFORM_CLONABLE(UiInputField)

    static UiInputField* Current();
    // The input that is selected, else nullptr.
    static UiInputField* Selection();

    UiLabel* Label() const { return label_.Get(GetGameObject()); }
    void SetLabel(UiLabel* label);

    // Shown while empty and not selected (the label's text at start when not set).
    std::string DefaultText;
    Color DefaultColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The label's colour while it shows the value (its colour at start).
    Color ActiveTextColor = Color::White();
    // UTF-16 units kept at most; 0: no limit.
    int CharacterLimit = 0;
    Validation ValidationMode = Validation::None;
    InputType Type = InputType::Standard;
    Validator OnValidate;

    EventList OnChange;
    EventList OnSubmit;
    // Raised the first time the input is selected.
    UiCallback<> OnFirstSelect;

    const std::string& Value() const { return value_; }
    // Keeps what validation and the limit allow; a change runs the change list.
    void SetValue(std::string value);
    bool IsSelected() const;
    void SetSelected(bool selected);

    // Inserts typed text at the end, character by character.
    void Insert(std::string_view text);
    void Submit();
    // Removes the last character.
    void Backspace();

    void OnSelect(bool selected) override;
    void OnInput(const std::string& text) override;
    void OnKey(UiKey key) override;

    void Start() override;

private:
    char32_t Validate(const std::u32string& text, char32_t c) const;
    void Changed();
    void UpdateLabel();

    ChildRef<UiLabel> label_;
    std::string value_;
    bool selected_ = false;
    bool everSelected_ = false;
    bool started_ = false;
};

}  // namespace platform::ui
