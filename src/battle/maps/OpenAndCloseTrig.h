// An area trigger of a map: while the controlled hero stands in its volume, the animated pieces of
// its pairs (template i at location i) are taken from the map's piece caches and placed; when the
// hero leaves they go back (destroyed without a map). Entering again without leaving places another
// set; one exit returns every placed piece.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Prefab;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class Map;

class OpenAndCloseTrig final : public Flint::FlintBehaviour, public platform::ITriggerListener {
public:
    using Pair =
        std::pair<std::shared_ptr<platform::Prefab>, platform::WeakRef<platform::Transform>>;

    Map* ParentMap() const { return _parentMap.Get(); }
    void SetParentMap(Map* map) { _parentMap = map; }
    // Pairs entry i of both lists up to the shorter one, then drops incomplete pairs (Verify).
    void SetPairs(std::vector<std::shared_ptr<platform::Prefab>> prefabs,
                  const std::vector<platform::Transform*>& locations);
    const std::vector<Pair>& AnimPrefabs() const { return _animPrefabs; }
    // Removes, last first, every pair missing its template or its location.
    void Verify();
    // Every pair within the shorter list has both halves.
    bool CanAddNewTuple() const;
    // The pieces placed now.
    std::size_t PlacedCount() const { return _instantiatedGos.size(); }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    static bool IsControlledHero(const platform::Collider& other);

    platform::WeakRef<Map> _parentMap;
    std::vector<std::shared_ptr<platform::Prefab>> _prefabs;
    std::vector<platform::WeakRef<platform::Transform>> _locations;
    std::vector<Pair> _animPrefabs;
    std::vector<std::pair<std::string, platform::WeakRef<platform::GameObject>>> _instantiatedGos;
};

}  // namespace Orvex::Data
