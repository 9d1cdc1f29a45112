// UIEventExtensions: a widget's event list as an observable: each subscription appends its own entry
// and disposing removes exactly that entry.
#pragma once

#include <string>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/ui/EventList.h"

namespace Orvex::UI {

class UIEventExtensions {
public:
    static platform::rx::Observable<platform::rx::Unit> AsObservable(platform::ui::EventList& list);
    // Entries typed as EventDelegate<T>; instances bool, float and text.
    template <class T>
    static platform::rx::Observable<T> AsObservable(platform::ui::EventList& list);
};

extern template platform::rx::Observable<bool> UIEventExtensions::AsObservable<bool>(
    platform::ui::EventList&);
extern template platform::rx::Observable<float> UIEventExtensions::AsObservable<float>(
    platform::ui::EventList&);
extern template platform::rx::Observable<std::string> UIEventExtensions::AsObservable<std::string>(
    platform::ui::EventList&);

}  // namespace Orvex::UI
