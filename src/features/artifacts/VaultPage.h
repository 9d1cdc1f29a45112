// VaultPage: one page of the vault menu (all hero artifacts, all supporter artifacts, god words),
// built by the menu each time it opens.
#pragma once

#include "framework/FlintBehaviour.h"

namespace Orvex::Artifacts {

class VaultPage : public Flint::FlintBehaviour {
public:
    VaultPage() = default;
    VaultPage(const VaultPage& other) : Flint::FlintBehaviour(other) {}

    // Builds the page; returns at once (what takes frames goes on by itself).
    virtual void Init() = 0;
};

}  // namespace Orvex::Artifacts
