// Shows the text of a key in the label on its object, through the key-to-text seam, when it is enabled
// and again whenever the language changes.
#pragma once

#include <string>

#include "platform/base/HandlerList.h"
#include "platform/engine/Behaviour.h"

namespace platform::ui {

class UiLocalize : public Behaviour {
public:
    UiLocalize() = default;
    UiLocalize(const UiLocalize& other) : Behaviour(other), key_(other.key_) {}
    ~UiLocalize() override;
    PLATFORM_CLONABLE(UiLocalize)

    const std::string& Key() const { return key_; }
    // Shows the key's text at once.
    void SetKey(std::string key);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    std::string key_;
    SubscriptionToken token_ = 0;
};

}  // namespace platform::ui
