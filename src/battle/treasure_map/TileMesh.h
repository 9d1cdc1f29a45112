// The two meshes over the treasure-map board, rebuilt from a mask of the 25 tiles on every new
// value (the current one at start included): TileMesh covers each tile whose bit is clear;
// TileMeshMask does the same and gives the four corner tiles a cut corner. Both use the 6 x 6
// vertex lattice of 90-unit tiles, rows going down from (0, 0) to (450, -450).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/model/ModelMembers.h"

namespace platform {
class Mesh;
class MeshFilter;
}  // namespace platform

namespace Orvex::Data {

class TileMeshBase : public Flint::FlintBehaviour {
public:
    static constexpr int TILESIZE = 90;
    static constexpr int ROW = 5;

    TileMeshBase() = default;
    TileMeshBase(const TileMeshBase& other) : Flint::FlintBehaviour(other) {}

    // Bit i set: tile i is not covered.
    const Reactive<std::int32_t>& Openned() const { return _openned; }
    void UpdateMesh();
    virtual std::shared_ptr<platform::Mesh> Build(std::int32_t openned) const = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Reactive<std::int32_t> _openned = MakeReactive<std::int32_t>(0);
    platform::MeshFilter* _meshFilter = nullptr;
    platform::rx::CompositeDisposable _subscriptions;
};

class TileMesh final : public TileMeshBase {
public:
    TileMesh() = default;
    TileMesh(const TileMesh& other) : TileMeshBase(other) {}
    PLATFORM_CLONABLE(TileMesh)

    std::shared_ptr<platform::Mesh> Build(std::int32_t openned) const override;
};

class TileMeshMask final : public TileMeshBase {
public:
    static constexpr int MINUS = -1;
    static constexpr int EDGESIZE = 12;
    static constexpr float EDGEPERCENT = 0.375f;
    static constexpr int EDGESTARTPOINT0 = 0;
    static constexpr int EDGESTARTPOINT1 = 4;
    static constexpr int EDGESTARTPOINT2 = 24;
    static constexpr int EDGESTARTPOINT3 = 28;
    static constexpr int EDGESTART = 36;

    TileMeshMask() = default;
    TileMeshMask(const TileMeshMask& other) : TileMeshBase(other) {}
    PLATFORM_CLONABLE(TileMeshMask)

    std::shared_ptr<platform::Mesh> Build(std::int32_t openned) const override;
    // The four triangles of the corner tile whose top-left lattice vertex is startPoint (0, 4,
    // 24 or 28); any other start point adds nothing.
    static void CalcCornerTriangle(int startPoint, std::vector<int>& triangles);
};

}  // namespace Orvex::Data
