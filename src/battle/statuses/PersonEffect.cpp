#include "battle/statuses/PersonEffect.h"

#include "platform/engine/GameObject.h"

namespace Orvex::Data {

void PersonEffect::Add(platform::GameObject* effect) {
    if (effect != nullptr)
        _effects.emplace_back(effect);
}

void PersonEffect::DestroyAll() {
    for (auto& effect : _effects) {
        if (auto* object = effect.Get())
            platform::GameObject::Destroy(object);
    }
    _effects.clear();
}

}  // namespace Orvex::Data
