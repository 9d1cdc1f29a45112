/*
 * Runs a widget's change entries with its new value. Set stores either a shared callback or a
 * component with a method name; the first Execute or isValid call looks the name up in
 * EventMethodRegistry and keeps the result until the next Set. The static functions work on a list
 * of such entries: Add returns an existing match instead of a duplicate, Remove drops the first
 * match, and Execute rechecks the list after each call, since a callback can change it.
 */
#include "ui/widgets/EventDelegate.h"

#include <exception>
#include <typeinfo>
#include <utility>

#include "framework/FlintLog.h"
#include "ui/widgets/EventMethodRegistry.h"

using platform::ui::EventEntry;
using platform::ui::EventList;

namespace Orvex::UI {

namespace {

std::string JoinTypes(const std::vector<std::string>& types) {
    if (types.empty())
        return "no arguments";
    std::string text;
    for (std::size_t i = 0; i < types.size(); ++i)
        text += (i ? ", " : "") + types[i];
    return text;
}

}  // namespace

// An empty function leaves fn_ null, so the callback fails IsValid. Copies share the pointer,
// which is their identity; wrapping the same lambda twice gives two callbacks that do not match.
template <class T>
EventDelegate<T>::Callback::Callback(std::function<void(T)> fn) {
    if (fn)
        fn_ = std::make_shared<std::function<void(T)>>(std::move(fn));
}

template <class T>
typename EventDelegate<T>::Callback EventDelegate<T>::Callback::Method(platform::Component* target,
                                                                       std::string method) {
    Callback c;
    c.target_ = target;
    c.method_ = std::move(method);
    return c;
}

template <class T>
std::string EventDelegate<T>::GetMethodName(const Callback& callback) {
    return callback.MethodName();
}

template <class T>
bool EventDelegate<T>::IsValid(const Callback& callback) {
    return callback.IsRaw() || (callback.Target() && !callback.MethodName().empty());
}

template <class T>
void EventDelegate<T>::Clear() {
    mCachedCallback.reset();
    mTarget = nullptr;
    mMethodName.clear();
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    Parameters.clear();
    mArgs.clear();
}

template <class T>
void EventDelegate<T>::Set(const Callback& callback) {
    // Clearing comes first, so an invalid callback leaves the entry empty. Stored Parameters go
    // too and must be filled in after Set.
    Clear();
    if (!IsValid(callback))
        return;
    if (!callback.Target()) {
        mRawDelegate = true;
        mCachedCallback = callback.Function();
        return;
    }
    mTarget = callback.Target();
    mMethodName = callback.MethodName();
}

template <class T>
void EventDelegate<T>::Resolve() {
    // Set even when the lookup fails, so a method registered later is not found until Set runs
    // again.
    mCached = true;
    if (mRawDelegate)
        return;
    platform::Component* target = mTarget.Get();
    mMethod = target ? EventMethodRegistry::Find(*target, mMethodName) : nullptr;
    // Resizing keeps parameters already stored, by position: with one stored and a method taking
    // three, the first stays and two empty ones follow.
    if (mMethod)
        Parameters.resize(mMethod->parameters.size());
}

template <class T>
bool EventDelegate<T>::IsValid() const {
    return (mRawDelegate && mCachedCallback) || (mTarget && !mMethodName.empty());
}

template <class T>
bool EventDelegate<T>::isValid() {
    if (!mCached)
        Resolve();
    return IsValid();
}

template <class T>
bool EventDelegate<T>::IsValid(const EventList* list) {
    if (!list)
        return false;
    for (const auto& entry : list->Entries()) {
        if (entry && entry->IsValid())
            return true;
    }
    return false;
}

template <class T>
bool EventDelegate<T>::Execute(const std::any& value) {
    if (!mCached)
        Resolve();
    // any_cast throws std::bad_any_cast when value does not hold a T; this call is outside the try
    // below, so the exception goes to the caller.
    if (mCachedCallback) {
        (*mCachedCallback)(std::any_cast<T>(value));
        return true;
    }
    platform::Component* target = mTarget.Get();
    if (!mMethod || !target)
        return false;
    if (mMethod->parameters.empty()) {
        std::vector<std::any> none;
        mMethod->invoke(*target, none);
        return true;
    }
    if (mArgs.size() != Parameters.size())
        mArgs.assign(Parameters.size(), {});
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        mArgs[i] = Parameters[i];
    // Only a one-parameter method receives the widget's value, in place of its stored parameter;
    // with two or more, the stored ones are passed and value is unused.
    if (mArgs.size() == 1)
        mArgs[0] = value;
    // A type mismatch is logged and the function still returns true; other exceptions pass to the
    // caller.
    try {
        mMethod->invoke(*target, mArgs);
    } catch (const std::bad_any_cast& e) {
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < mMethod->parameters.size(); ++i)
            expected.push_back(mMethod->parameters[i].type);
        std::vector<std::string> received;
        for (const auto& p : Parameters)
            received.push_back(p.has_value() ? p.type().name() : "null");
        const std::string where = std::string(typeid(*target).name()) + "." + mMethodName;
        Flint::FlintLog::LogError("Error calling " + where + ": " + e.what() +
                                  "\n  Expected: " + JoinTypes(expected) +
                                  "\n  Received: " + JoinTypes(received) + "\n");
    }
    for (std::size_t i = 0; i < mArgs.size(); ++i) {
        if (mMethod->parameters[i].inOut)
            Parameters[i] = mArgs[i];
    }
    for (auto& slot : mArgs)
        slot.reset();
    return true;
}

template <class T>
void EventDelegate<T>::Execute(EventList* list, const std::any& value) {
    if (!list)
        return;
    for (int i = 0; i < list->Count();) {
        // This copy keeps the entry alive if its callback removes it from the list.
        std::shared_ptr<EventEntry> entry = list->Entries()[static_cast<std::size_t>(i)];
        if (!entry) {
            ++i;
            continue;
        }
        try {
            entry->Execute(value);
        } catch (const std::exception& e) {
            std::string message = e.what();
            try {
                std::rethrow_if_nested(e);
            } catch (const std::exception& inner) {
                message = inner.what();
            }
            Flint::FlintLog::LogError(message);
        }
        if (i >= list->Count())
            break;
        // A different entry at i means the list shifted. If A in [A, B] removed itself, B is now
        // at 0, so i stays and B runs next.
        if (list->Entries()[static_cast<std::size_t>(i)] != entry)
            continue;
        if (entry->OneShot()) {
            list->Remove(entry);
        } else {
            ++i;
        }
    }
}

template <class T>
bool EventDelegate<T>::Matches(const Callback& callback) const {
    // An invalid callback matches only an entry that is itself invalid.
    if (!IsValid(callback))
        return !IsValid();
    if (mCachedCallback && mCachedCallback == callback.Function())
        return true;
    return callback.Target() && mTarget.Get() == callback.Target() &&
           mMethodName == callback.MethodName();
}

template <class T>
std::shared_ptr<EventDelegate<T>> EventDelegate<T>::Add(EventList* list, const Callback& callback,
                                                        bool oneShot) {
    if (!list) {
        Flint::FlintLog::LogWarning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (const auto& entry : list->Entries()) {
        auto typed = std::dynamic_pointer_cast<EventDelegate<T>>(entry);
        // The existing entry keeps its own one-shot setting; oneShot applies only to a new one.
        if (typed && typed->Matches(callback))
            return typed;
    }
    auto entry = std::make_shared<EventDelegate<T>>(callback);
    entry->SetOneShot(oneShot);
    list->Add(entry);
    return entry;
}

template <class T>
bool EventDelegate<T>::Remove(EventList* list, const Callback& callback) {
    if (!list)
        return false;
    for (const auto& entry : list->Entries()) {
        auto typed = std::dynamic_pointer_cast<EventDelegate<T>>(entry);
        if (typed && typed->Matches(callback))
            return list->Remove(entry);
    }
    return false;
}

template <class T>
std::shared_ptr<EventEntry> EventDelegate<T>::Clone() const {
    // The copy shares the callback pointer, so Matches finds it with the same callback as the
    // original.
    return std::make_shared<EventDelegate<T>>(*this);
}

template class EventDelegate<bool>;
template class EventDelegate<float>;
template class EventDelegate<std::string>;

}  // namespace Orvex::UI
