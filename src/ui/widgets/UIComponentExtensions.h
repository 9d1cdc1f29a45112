// UIComponentExtensions: bindings between reactive streams and widgets: a stream into a label's text,
// a button's enabled state or a toggle's state, and a widget's value as a stream that starts with the
// current value. The caller owns and disposes each returned subscription.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/TimeSpan.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"

namespace platform::ui {
class UiLabel;
class UiButton;
class UiToggle;
class UiProgressBar;
class UiInputField;
}  // namespace platform::ui

namespace Orvex::UI {

class UIComponentExtensions {
public:
    static platform::rx::Disposable SubscribeToText(
        const platform::rx::Observable<std::string>& source, platform::ui::UiLabel* text);
    // The ordinary text form of each value; instances int32, uint32, int64.
    template <class T>
    static platform::rx::Disposable SubscribeToText(const platform::rx::Observable<T>& source,
                                                    platform::ui::UiLabel* text);
    template <class T>
    static platform::rx::Disposable SubscribeToText(const platform::rx::Observable<T>& source,
                                                    platform::ui::UiLabel* text,
                                                    std::function<std::string(const T&)> selector);
    static platform::rx::Disposable SubscribeToInteractable(
        const platform::rx::Observable<bool>& source, platform::ui::UiButton* button);
    static platform::rx::Disposable SubscribeToInteractable(
        const platform::rx::Observable<bool>& source, platform::ui::UiToggle* toggle);

    static platform::rx::Observable<bool> OnValueChangedAsObservable(
        platform::ui::UiToggle* toggle);
    static platform::rx::Observable<float> OnValueChangedAsObservable(
        platform::ui::UiProgressBar* bar);
    static platform::rx::Observable<std::string> OnValueChangeAsObservable(
        platform::ui::UiInputField* input);
};

}  // namespace Orvex::UI
