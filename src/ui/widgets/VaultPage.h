// VaultPage: one page of the vault menu (all hero artifacts, all supporter artifacts, god words),
// built by the menu each time it opens. VaultHost: what a page leaves on the vault menu for the
// guides. Both sit here so the page areas and the vault include neither each other.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiButton;
}

namespace Orvex::UI {

class VaultPage : public Flint::FlintBehaviour {
public:
    VaultPage() = default;
    VaultPage(const VaultPage& other) : Flint::FlintBehaviour(other) {}

    // Builds the page; returns at once (what takes frames goes on by itself).
    virtual void Init() = 0;
};

class VaultHost {
public:
    virtual ~VaultHost() = default;

    // The god-word page's last card's add button, set by that page for the guides.
    platform::WeakRef<platform::ui::UiButton> godWordBox_1;
};

}  // namespace Orvex::UI
