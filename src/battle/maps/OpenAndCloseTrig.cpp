/*
 * Places animated pieces when the controlled hero's collider enters and gives them back when it
 * leaves. SetPairs prepares the pairs that entering walks; entering records a name and a weak
 * reference for each piece, and leaving works from that record alone. Placing needs the parent
 * map, so it must be set before the hero enters.
 */
#include "battle/maps/OpenAndCloseTrig.h"

#include <algorithm>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/maps/Map.h"
#include "battle/team/Player.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void OpenAndCloseTrig::SetPairs(std::vector<std::shared_ptr<platform::Prefab>> prefabs,
                                const std::vector<platform::Transform*>& locations) {
    _prefabs = std::move(prefabs);
    _locations.assign(locations.begin(), locations.end());
    _animPrefabs.clear();
    // Three templates with two locations give n = 2: the third stays in _prefabs but makes no
    // pair.
    const std::size_t n = std::min(_prefabs.size(), _locations.size());
    for (std::size_t i = 0; i < n; ++i)
        _animPrefabs.emplace_back(_prefabs[i], _locations[i]);
    Verify();
}

void OpenAndCloseTrig::Verify() {
    // Walking down means an erase at i shifts just entries already checked; i-- > 0 also stops the
    // unsigned index at 0.
    for (std::size_t i = _animPrefabs.size(); i-- > 0;) {
        if (!_animPrefabs[i].first || !_animPrefabs[i].second)
            _animPrefabs.erase(_animPrefabs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Tests the raw lists, not the pairs Verify has thinned, so a hole still answers false after
// SetPairs. Empty lists answer true.
bool OpenAndCloseTrig::CanAddNewTuple() const {
    const std::size_t n = std::min(_prefabs.size(), _locations.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!_prefabs[i] || !_locations[i])
            return false;
    }
    return true;
}

bool OpenAndCloseTrig::IsControlledHero(const platform::Collider& other) {
    auto* player = BattleServices::Flow().ControllPlayer();
    auto* person = player != nullptr ? player->person() : nullptr;
    // Compares addresses after the upcast to Collider, so another collider on the hero does not
    // count.
    return person != nullptr &&
           static_cast<const platform::Collider*>(person->characterController()) == &other;
}

void OpenAndCloseTrig::OnTriggerEnter(platform::Collider& other) {
    auto* map = _parentMap.Get();
    if (!IsControlledHero(other) || map == nullptr)
        return;
    for (const auto& [templ, location] : _animPrefabs) {
        // Verify ran at setup; a location may have been destroyed since.
        auto* at = location.Get();
        if (at == nullptr)
            continue;
        auto* piece = map->GetPrefab(*templ);
        Flint::FlintExtensions::setParent(piece, at, 1.0f);
        // The template's name is the key ReusePrefab gets on exit.
        _instantiatedGos.emplace_back(templ->Name(), piece);
    }
}

void OpenAndCloseTrig::OnTriggerExit(platform::Collider& other) {
    if (!IsControlledHero(other))
        return;
    auto* map = _parentMap.Get();
    for (auto& [name, piece] : _instantiatedGos) {
        if (map != nullptr)
            map->ReusePrefab(piece.Get(), name);
        else if (auto* go = piece.Get())
            platform::GameObject::Destroy(go);
    }
    _instantiatedGos.clear();
}

}  // namespace Orvex::Data
