// EventDelegate<T>: the typed entry of a widget's change list (toggles: bool, progress bars and sliders:
// float, text inputs: text), run with the widget's new value: either a callback held directly or a
// method bound by name on a component (EventMethodRegistry) with stored parameters.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/ui/EventEntry.h"
#include "platform/ui/EventList.h"

namespace Orvex::UI {

struct EventMethod;

template <class T>
class EventDelegate : public platform::ui::EventEntry {
public:
    // A typed callback with an identity: copies of one callback match each other; a method callback
    // names a component and one of its registered methods.
    class Callback {
    public:
        Callback() = default;
        Callback(std::function<void(T)> fn);  // NOLINT: converting on purpose
        static Callback Method(platform::Component* target, std::string method);

        bool IsRaw() const { return static_cast<bool>(fn_); }
        platform::Component* Target() const { return target_.Get(); }
        const std::string& MethodName() const { return method_; }
        const std::shared_ptr<std::function<void(T)>>& Function() const { return fn_; }

    private:
        std::shared_ptr<std::function<void(T)>> fn_;
        platform::WeakRef<platform::Component> target_;
        std::string method_;
    };

    EventDelegate() = default;
    explicit EventDelegate(const Callback& callback) { Set(callback); }

    void Set(const Callback& callback);
    static std::string GetMethodName(const Callback& callback);
    static bool IsValid(const Callback& callback);
    static bool IsValid(const platform::ui::EventList* list);
    bool isValid();
    bool IsValid() const override;

    // Runs the entry with the value; false when nothing was called.
    bool Execute(const std::any& value) override;
    // Runs a whole list; an entry's failure is logged and the next one runs.
    static void Execute(platform::ui::EventList* list, const std::any& value);
    static std::shared_ptr<EventDelegate> Add(platform::ui::EventList* list,
                                              const Callback& callback, bool oneShot = false);
    static bool Remove(platform::ui::EventList* list, const Callback& callback);

    std::shared_ptr<platform::ui::EventEntry> Clone() const override;

    // The stored parameters of a method bound by name, one per method parameter once resolved.
    std::vector<std::any> Parameters;

private:
    bool Matches(const Callback& callback) const;
    void Clear();
    void Resolve();

    std::shared_ptr<std::function<void(T)>> mCachedCallback;
    platform::WeakRef<platform::Component> mTarget;
    std::string mMethodName;
    bool mRawDelegate = false;
    bool mCached = false;
    const EventMethod* mMethod = nullptr;
    std::vector<std::any> mArgs;
};

extern template class EventDelegate<bool>;
extern template class EventDelegate<float>;
extern template class EventDelegate<std::string>;

}  // namespace Orvex::UI
