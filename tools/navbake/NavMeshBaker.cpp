/*
 * Feeds a map's ground boxes as triangles through Recast's stages (heightfield, compact
 * heightfield, regions, contours, polygons, detail mesh) and packs the result as Detour tile data.
 * Each stage reads the one before, so their order is fixed, and area tags have to be in place
 * before regions are built. A stage that reports failure ends the bake through Fail, and the Owned
 * wrappers release what was allocated so far. Bake keeps no state between calls.
 */
#include "navbake/NavMeshBaker.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"

namespace navbake {

namespace {

// `verts` holds x, y, z per vertex and `tris` three vertex indices per triangle, the flat layout
// Recast takes; hence the divisions by 3 for counts.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
};

// Appends a box as 8 corners and 12 triangles, turned about the vertical axis only, so its top
// stays level and its sides upright.
void AddBox(Geometry& g, const platform::MapCollider& c) {
    const platform::Quaternion r = platform::Quaternion::Euler(0, c.yaw, 0);
    const platform::Vector3 h = c.size * 0.5f;
    // Index of this box's first corner, taken before the corners are added: 8 for the second box.
    const int base = static_cast<int>(g.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` choose the signs: corner 5 (binary 101) is +x, -y, +z. The face table
        // below depends on this numbering.
        const platform::Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                      (i & 4) ? h.z : -h.z);
        const platform::Vector3 p = c.center + r * local;
        g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
    }
    // Faces wound counter-clockwise seen from outside (Recast wants upward faces so).
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                             {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // Each quad splits along its first-to-third diagonal, keeping the winding: the top {2, 6, 7,
    // 3} gives 2, 6, 7 and 2, 7, 3.
    for (const auto& f : faces) {
        g.tris.insert(g.tris.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                     base + f[2], base + f[3]});
    }
}

// Frees a Recast object on scope exit, including when Fail throws. Copying is deleted because two
// owners would free the same pointer twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* ptr) : p(ptr) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

[[noreturn]] void Fail(const platform::MapAsset& map, const char* step) {
    throw std::runtime_error("Navmesh bake of \"" + map.Name() + "\" failed at " + step);
}

}  // namespace

platform::Bytes Bake(const platform::MapAsset& map, const BakeSettings& s) {
    Geometry g;
    for (const auto& c : map.colliders()) {
        // Both layers enter as plain geometry. A box's upright sides exceed the slope limit, and a
        // rise above the climb height cuts its top off from the floor.
        if (!c.trigger && c.navTag < 0 && (c.layer == "Ground" || c.layer == "GroundWall")) {
            AddBox(g, c);
        }
    }
    // rcCalcBounds below starts from the first vertex, so there must be one.
    if (g.tris.empty()) {
        Fail(map, "geometry (no ground)");
    }
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // World units become cells, rounded so the agent is never taken as smaller or a better climber
    // than asked: the defaults give height 20, climb 3 and radius 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at 0.2 per cell, 64 cells are 2.56 square units and 400 are 16.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> hf(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        Fail(map, "the heightfield");
    }
    // Starts at zero (RC_NULL_AREA) because the marking call writes only the triangles flat enough
    // to walk on.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb)) {
        Fail(map, "rasterizing");
    }
    // This filter can make spans walkable again, so it runs before the two that take walkability
    // away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Erosion pulls walkable ground back from walls and edges by the agent's radius, so paths can
    // treat the agent as a point.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Fail(map, "the compact heightfield");
    }
    // Tagged areas: Recast's area is the tag (untagged ground stays RC_WALKABLE_AREA until the end).
    for (const auto& c : map.colliders()) {
        // Marking changes only spans that are still walkable, so a tag cannot open blocked ground.
        // Where boxes overlap, the later collider wins. Tag 63 equals RC_WALKABLE_AREA and would
        // end up as untagged.
        if (c.navTag > 0) {
            const platform::Vector3 lo = c.center - c.size * 0.5f;
            const platform::Vector3 hi = c.center + c.size * 0.5f;
            const float bmin[3] = {lo.x, lo.y, lo.z};
            const float bmax[3] = {hi.x, hi.y, hi.z};
            rcMarkBoxArea(&ctx, bmin, bmax, static_cast<unsigned char>(c.navTag), *chf);
        }
    }
    // Regions grow from the distance field, so it comes first. The border size is 0 because the
    // map is a single tile.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(map, "regions");
    }
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Fail(map, "contours");
    }
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Fail(map, "polygons");
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh)) {
        Fail(map, "the detail mesh");
    }
    // Untagged ground becomes area 0 only here, since 0 means unwalkable to the earlier stages.
    // The flag is one bit chosen by the area's low four bits, which keeps it within 16 bits: area
    // 0 gives 1, tag 3 gives 8, and tag 18 shares 4 with tag 2.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = 0;
        }
        pmesh->flags[i] = static_cast<unsigned short>(1u << (pmesh->areas[i] & 15));
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, not the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail(map, "the Detour data");
    }
    // Detour allocated the buffer, so it is copied out and released with dtFree rather than
    // delete.
    platform::Bytes bytes(data, data + size);
    dtFree(data);
    return bytes;
}

}  // namespace navbake
