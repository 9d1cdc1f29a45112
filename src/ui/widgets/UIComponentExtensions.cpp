/*
 * Connects widgets and observables in both directions. The SubscribeTo functions write each
 * incoming value to a widget, and the AsObservable functions turn a widget's change list into a
 * stream. Handlers hold their widget weakly, so a value that arrives after the widget is gone is
 * dropped, but the subscription itself lasts until the returned Disposable ends it.
 */
#include "ui/widgets/UIComponentExtensions.h"

#include <utility>

#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiToggle.h"
#include "ui/widgets/UIEventExtensions.h"

using platform::WeakRef;
using platform::rx::Disposable;
using platform::rx::Observable;
using platform::rx::Observer;

namespace Orvex::UI {

namespace {

// The widget's current value first, then every value its change list runs with.
template <class T, class W>
Observable<T> StartWithCurrent(W* widget, platform::ui::EventList& list) {
    WeakRef<W> ref = widget;
    Observable<T> changes = UIEventExtensions::AsObservable<T>(list);
    // This body runs at each Subscribe, not when the observable is made. If a bar stands at 0.4
    // when the observable is created and at 0.7 when someone subscribes, that subscriber's first
    // value is 0.7.
    return Observable<T>([ref, changes](const Observer<T>& observer) {
        if (ref)
            observer.OnNext(static_cast<T>(ref->Value()));
        // Subscribing comes after the first value, so a change that the observer itself makes to
        // the widget while handling that value is not sent back to it.
        return changes.Subscribe(observer);
    });
}

}  // namespace

Disposable UIComponentExtensions::SubscribeToText(const Observable<std::string>& source,
                                                  platform::ui::UiLabel* text) {
    WeakRef<platform::ui::UiLabel> label = text;
    return source.Subscribe([label](const std::string& value) {
        if (label)
            label->SetText(value);
    });
}

template <class T>
Disposable UIComponentExtensions::SubscribeToText(const Observable<T>& source,
                                                  platform::ui::UiLabel* text) {
    // T is named explicitly because it cannot be deduced from a lambda; once it is fixed, the
    // lambda converts to the std::function parameter. The number 42 becomes "42".
    return SubscribeToText<T>(source, text, [](const T& value) { return std::to_string(value); });
}

template <class T>
Disposable UIComponentExtensions::SubscribeToText(const Observable<T>& source,
                                                  platform::ui::UiLabel* text,
                                                  std::function<std::string(const T&)> selector) {
    WeakRef<platform::ui::UiLabel> label = text;
    // The selector moves into the handler and lives as long as it does, so whatever it captures
    // must last that long too. It is not called once the label is gone.
    return source.Subscribe([label, selector = std::move(selector)](const T& value) {
        if (label)
            label->SetText(selector(value));
    });
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here. A new value type needs its own line for each overload it uses.
template Disposable UIComponentExtensions::SubscribeToText<std::int32_t>(
    const Observable<std::int32_t>&, platform::ui::UiLabel*);
template Disposable UIComponentExtensions::SubscribeToText<std::uint32_t>(
    const Observable<std::uint32_t>&, platform::ui::UiLabel*);
template Disposable UIComponentExtensions::SubscribeToText<std::int64_t>(
    const Observable<std::int64_t>&, platform::ui::UiLabel*);
template Disposable UIComponentExtensions::SubscribeToText<std::int32_t>(
    const Observable<std::int32_t>&, platform::ui::UiLabel*,
    std::function<std::string(const std::int32_t&)>);
template Disposable UIComponentExtensions::SubscribeToText<std::uint32_t>(
    const Observable<std::uint32_t>&, platform::ui::UiLabel*,
    std::function<std::string(const std::uint32_t&)>);
template Disposable UIComponentExtensions::SubscribeToText<std::int64_t>(
    const Observable<std::int64_t>&, platform::ui::UiLabel*,
    std::function<std::string(const std::int64_t&)>);
// TimeSpan has only the selector form, since std::to_string accepts nothing but arithmetic types.
template Disposable UIComponentExtensions::SubscribeToText<platform::TimeSpan>(
    const Observable<platform::TimeSpan>&, platform::ui::UiLabel*,
    std::function<std::string(const platform::TimeSpan&)>);

Disposable UIComponentExtensions::SubscribeToInteractable(const Observable<bool>& source,
                                                          platform::ui::UiButton* button) {
    WeakRef<platform::ui::UiButton> ref = button;
    return source.Subscribe([ref](bool value) {
        if (ref)
            ref->SetIsEnabled(value);
    });
}

Disposable UIComponentExtensions::SubscribeToInteractable(const Observable<bool>& source,
                                                          platform::ui::UiToggle* toggle) {
    WeakRef<platform::ui::UiToggle> ref = toggle;
    return source.Subscribe([ref](bool value) {
        if (ref)
            ref->Set(value);
    });
}

Observable<bool> UIComponentExtensions::OnValueChangedAsObservable(platform::ui::UiToggle* toggle) {
    // The widget must not be null: its change list is reached here at once, before any weak
    // reference is tested.
    return StartWithCurrent<bool>(toggle, toggle->OnChange);
}

Observable<float> UIComponentExtensions::OnValueChangedAsObservable(
    platform::ui::UiProgressBar* bar) {
    // The first value arrives during Subscribe itself, so SliderLerp2 gets the bar's current value
    // while its Start is still running.
    return StartWithCurrent<float>(bar, bar->OnChange);
}

Observable<std::string> UIComponentExtensions::OnValueChangeAsObservable(
    platform::ui::UiInputField* input) {
    return StartWithCurrent<std::string>(input, input->OnChange);
}

}  // namespace Orvex::UI
