// The looks without a time limit that a supporter skill shows while its casts run: each cast ends
// its own, and the skill's end takes away those still shown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class LastingLooks {
public:
    LastingLooks() = default;
    LastingLooks(const LastingLooks&) = delete;
    LastingLooks& operator=(const LastingLooks&) = delete;
    ~LastingLooks() { EndAll(); }

    // Keeps `look` (none: nothing) and hands it back.
    platform::GameObject* Add(platform::GameObject* look) {
        if (look != nullptr)
            _looks.emplace_back(look);
        return look;
    }
    // Ends `look` when it is still kept.
    void End(platform::GameObject* look) {
        const auto it = std::find_if(_looks.begin(), _looks.end(),
                                     [look](const auto& l) { return l.Get() == look; });
        if (look == nullptr || it == _looks.end())
            return;
        _looks.erase(it);
        BattleServices::DestroyEffect(look);
    }
    void EndAll() {
        auto looks = std::move(_looks);
        _looks.clear();
        for (auto& look : looks)
            if (auto* shown = look.Get())
                BattleServices::DestroyEffect(shown);
    }
    // The looks still shown.
    std::vector<platform::GameObject*> Shown() const {
        std::vector<platform::GameObject*> shown;
        for (const auto& look : _looks)
            if (auto* object = look.Get())
                shown.push_back(object);
        return shown;
    }
    std::size_t Count() const { return Shown().size(); }

private:
    std::vector<platform::WeakRef<platform::GameObject>> _looks;
};

}  // namespace Orvex::Data
