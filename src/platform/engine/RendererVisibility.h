// Hides every renderer below an object (inactive ones included) and later shows again exactly those
// that were on: a view switched off and back without turning on what was off before.
#pragma once

#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class GameObject;

class RendererVisibility {
public:
    // Every renderer on the object and below it, inactive ones included, in tree order.
    static std::vector<Renderer*> GetAll(GameObject& root);

    // Turns them off, remembering which were on (a second Hide keeps the first memory).
    void Hide(GameObject& root);
    // Turns the remembered ones on again (destroyed ones skipped) and forgets them.
    void Show();
    bool IsHidden() const { return hidden_; }

private:
    std::vector<WeakRef<Renderer>> wasOn_;
    bool hidden_ = false;
};

}  // namespace platform
