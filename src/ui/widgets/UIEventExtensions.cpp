/*
 * Turns a widget's event list into an observable. The list is untouched until a subscription
 * arrives, which then adds an entry that forwards each event to its observer. The untyped overload
 * emits Unit, the template the event's value.
 */
#include "ui/widgets/UIEventExtensions.h"

#include <memory>

#include "platform/rx/Disposable.h"
#include "ui/widgets/EventDelegate.h"

using platform::rx::Disposable;
using platform::rx::Observable;
using platform::rx::Observer;
using platform::rx::Unit;
using platform::ui::EventEntry;
using platform::ui::EventList;

namespace Orvex::UI {

// The list belongs to a widget, which outlives the subscriptions its menu keeps.
Observable<Unit> UIEventExtensions::AsObservable(EventList& list) {
    EventList* target = &list;
    return Observable<Unit>([target](const Observer<Unit>& observer) {
        auto entry = std::make_shared<EventEntry>(
            EventEntry::Callback([observer] { observer.OnNext(Unit{}); }));
        target->Add(entry);
        // The closure holds the same shared entry that was added, so Remove can pick it out from
        // those of other subscribers.
        return Disposable::Create([target, entry] { target->Remove(entry); });
    });
}

template <class T>
Observable<T> UIEventExtensions::AsObservable(EventList& list) {
    EventList* target = &list;
    return Observable<T>([target](const Observer<T>& observer) {
        auto entry = std::make_shared<EventDelegate<T>>(
            typename EventDelegate<T>::Callback([observer](T value) { observer.OnNext(value); }));
        target->Add(entry);
        return Disposable::Create([target, entry] { target->Remove(entry); });
    });
}

// The template's body is visible only in this translation unit, so a new value type needs an
// instantiation here or its callers fail to link.
template Observable<bool> UIEventExtensions::AsObservable<bool>(EventList&);
template Observable<float> UIEventExtensions::AsObservable<float>(EventList&);
template Observable<std::string> UIEventExtensions::AsObservable<std::string>(EventList&);

}  // namespace Orvex::UI
