// ClickOpenURLLabel: opens the link under the pointer when its label is clicked, but only links whose
// scheme and host the allow-list setting names; others are logged and left closed.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class ClickOpenURLLabel : public platform::Behaviour {
public:
    ClickOpenURLLabel() = default;
    ClickOpenURLLabel(const ClickOpenURLLabel& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(ClickOpenURLLabel)

    // The setting: allowed schemes ("https") and hosts ("example.org" also allows its subdomains).
    static void SetAllowList(std::vector<std::string> schemes, std::vector<std::string> hosts);
    // The link passes the allow-list.
    static bool IsAllowed(const std::string& url);
    // What a click on the label does with the link text found under the pointer.
    static void Open(const std::string& link);

    void Awake() override;
};

}  // namespace Orvex::UI
