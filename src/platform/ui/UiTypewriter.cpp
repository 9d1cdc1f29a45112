/*
 * Types a label's text out over several frames. ResetToBeginning captures the text, Update turns
 * elapsed time into whole characters, and Show writes the matching prefix into the label. Once
 * Show reports the end, Finish lowers the active flag and runs the finished list.
 */
#include "platform/ui/UiTypewriter.h"

#include "platform/base/Utf.h"
#include "platform/engine/Time.h"
#include "platform/ui/BasicTextLayout.h"
#include "platform/ui/UiLabel.h"

namespace platform::ui {

// The captured text and progress are left out, so the copy's own Start reads the text of its own
// label.
UiTypewriter::UiTypewriter(const UiTypewriter& other)
    : Behaviour(other),
      CharsPerSecond(other.CharsPerSecond),
      IgnoreTimeScale(other.IgnoreTimeScale),
      OnFinished(other.OnFinished) {}

void UiTypewriter::ResetToBeginning() {
    auto* label = GetComponent<UiLabel>();
    if (!label)
        return;
    full_ = Utf::ToUtf32(label->Text());
    shown_ = 0;
    progress_ = 0.0f;
    active_ = true;
    Show(0);
}

void UiTypewriter::Finish() {
    if (!active_)
        return;
    // Lowered before the list runs, so a callback that restarts the typing leaves it active.
    active_ = false;
    Show(full_.size());
    OnFinished.Execute();
}

bool UiTypewriter::Show(size_t characters) {
    auto* label = GetComponent<UiLabel>();
    if (!label)
        return true;
    // A tag is never cut: reaching its "[" shows it whole.
    size_t end = 0;
    size_t visible = 0;
    while (end < full_.size() && visible < characters) {
        if (label->SupportEncoding() && full_[end] == U'[') {
            const auto tag = BasicTextLayout::ParseTag(full_, end);
            if (tag.Kind != BasicTextLayout::TagKind::None) {
                end += static_cast<size_t>(tag.Length);
                continue;
            }
        }
        ++end;
        ++visible;
    }
    // Tags right behind the last shown character come along, so a text ending in a closing tag is
    // complete with its last visible character.
    while (label->SupportEncoding() && end < full_.size() && full_[end] == U'[') {
        const auto tag = BasicTextLayout::ParseTag(full_, end);
        if (tag.Kind == BasicTextLayout::TagKind::None)
            break;
        end += static_cast<size_t>(tag.Length);
    }
    shown_ = visible;
    label->SetText(Utf::FromUtf32(full_.substr(0, end)));
    return end >= full_.size();
}

void UiTypewriter::Start() {
    if (!active_)
        ResetToBeginning();
}

void UiTypewriter::Update() {
    if (!active_ || CharsPerSecond <= 0)
        return;
    progress_ += (IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()) *
                 static_cast<float>(CharsPerSecond);
    const auto add = static_cast<size_t>(progress_);
    if (add == 0)
        return;
    // The fraction carries over: 2.4 characters owed show 2 and leave 0.4.
    progress_ -= static_cast<float>(add);
    if (Show(shown_ + add))
        Finish();
}

}  // namespace platform::ui
