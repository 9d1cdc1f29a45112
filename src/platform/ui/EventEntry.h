// One entry of a widget's change or event list: either a callback held directly (a plain one, or one
// that takes the value the widget fires with) or an operation named on a target component, reached
// through the component's operation table with a stored parameter. Kinds with their own typed entries
// derive from it and override Execute.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {

class EventEntry {
public:
    using Callback = std::function<void()>;
    using ValueCallback = std::function<void(const std::any& value)>;

    EventEntry() = default;
    explicit EventEntry(Callback callback);
    explicit EventEntry(ValueCallback callback);
    // The operation `operation` of `target` (see OperationTable), called with `parameter` or, when the
    // list fires with a value, with that value.
    EventEntry(Component* target, std::string operation, std::any parameter = {});
    virtual ~EventEntry();

    bool OneShot() const { return oneShot_; }
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }

    Component* Target() const { return target_.Get(); }
    const std::string& OperationName() const { return operation_; }
    const std::any& Parameter() const { return parameter_; }
    void SetParameter(std::any parameter) { parameter_ = std::move(parameter); }
    bool IsRaw() const { return static_cast<bool>(callback_) || static_cast<bool>(valueCallback_); }

    // Something can be called: a held callback, or a live target with a non-empty operation name.
    virtual bool IsValid() const;
    // Runs the entry with the value the list fires with (empty for plain events); false when nothing
    // was called. Errors of the callee reach the caller.
    virtual bool Execute(const std::any& value);
    virtual std::shared_ptr<EventEntry> Clone() const;

protected:
    EventEntry(const EventEntry&) = default;
    EventEntry& operator=(const EventEntry&) = default;

private:
    Callback callback_;            // a plain callback
    ValueCallback valueCallback_;  // a callback taking the fired value
    WeakRef<Component> target_;    // the component whose operation is called by name
    std::string operation_;        // that operation's name
    std::any parameter_;           // passed when the list fires without a value
    bool oneShot_ = false;         // leaves the list after its first run
};

}  // namespace platform::ui
