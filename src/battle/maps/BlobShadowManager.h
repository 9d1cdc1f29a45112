// The actors' disc shadows: blob projectors handed out per target and moved under their targets once
// a frame after every update. The signed-in player's hero and the main character of story scenes use
// one dedicated projector each (shared by whoever asks for it as main); every other actor takes one
// from a cache and gives it back. The manager lives in the town scene, or in a map loaded without
// one; callers skip their shadow work while there is none.
#pragma once

#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace Flint {
class LocalPrefabCache;
}

namespace platform {
class GameObject;
}

namespace Orvex::Data {

// The shadow package's blob projector: a visibility switch, a size and an opacity over a projector.
class BlobShadowProjector final : public Flint::FlintBehaviour {
public:
    BlobShadowProjector() = default;
    BlobShadowProjector(const BlobShadowProjector& other)
        : Flint::FlintBehaviour(other),
          _visible(other._visible),
          _size(other._size),
          _opacity(other._opacity) {}
    PLATFORM_CLONABLE(BlobShadowProjector)

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible);
    float ShadowSize() const { return _size; }
    void SetShadowSize(float size);
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity);

private:
    bool _visible = true;
    float _size = 1;
    float _opacity = 1;
};

class BlobShadowManager final : public Flint::FlintBehaviour {
public:
    // The manager once it has started; null before and after.
    static BlobShadowManager* Instance() { return _instance.Get(); }
    // Puts a manager with its cache and both main projectors on `host` (a scene's object).
    static BlobShadowManager* AddTo(platform::GameObject& host);

    BlobShadowManager() = default;
    BlobShadowManager(const BlobShadowManager& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(BlobShadowManager)

    void RequestShadow(platform::Transform* target, bool isMain, float size, float shadowOpacity);
    void RequestShadowStory(platform::Transform* target, bool isMain, float size,
                            float shadowOpacity);
    void VisibleShadow(platform::Transform* target, bool isVisible);
    void ReturnShadow(platform::Transform* target);
    // Again for the controlled hero, its companions and every living monster (after a map change).
    void RequestShadowForAllPlayer();
    // 0.8 of the width along x of the first skinned mesh below the monster, else 2.
    static float MonsterShadowSize(const platform::GameObject& monster);

    BlobShadowProjector* ProjectorOf(const platform::Transform* target) const;
    BlobShadowProjector* MainShadowCast() const { return _mainShadowCast.Get(); }
    BlobShadowProjector* MainShadowCastStory() const { return _mainShadowCastStory.Get(); }
    Flint::LocalPrefabCache* ProjectorCache() const { return _projectorCache.Get(); }
    std::size_t UsedCount() const { return UsedProj.size(); }

    // Moves each projector under its target; a target destroyed without returning its shadow is
    // dropped here and its projector given back.
    void Follow();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using Entry =
        std::pair<platform::WeakRef<platform::Transform>, platform::WeakRef<BlobShadowProjector>>;
    void Request(platform::Transform* target, BlobShadowProjector* main, float size,
                 float shadowOpacity);
    void GiveBack(BlobShadowProjector* projector);

    static inline platform::WeakRef<BlobShadowManager> _instance;
    platform::WeakRef<Flint::LocalPrefabCache> _projectorCache;
    platform::WeakRef<BlobShadowProjector> _mainShadowCast;
    platform::WeakRef<BlobShadowProjector> _mainShadowCastStory;
    std::vector<Entry> UsedProj;  // a target at most once
};

}  // namespace Orvex::Data
