/*
 * Keeps a list of Detour navmeshes and answers path, nearest-point and wall queries on them,
 * trying the graphs in the order they were added. Each polygon carries its tag as its area and the
 * matching single bit as its flags; flags of 0 mark a polygon as cut, and the query filters then
 * pass it by. Tags are written at once, while adding or removing a cut only marks the state as
 * dirty until ForceUpdateCuts rewrites the flags, called directly or by the fixed-step pass. All
 * of it works on one shared state, which an engine reset empties.
 */
#include "platform/engine/Navigation.h"

#include <DetourAlloc.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/Time.h"

namespace platform {

// Owns one Detour mesh and its query. The query points at the mesh, so it is freed first; Detour's
// free functions accept null, which lets AddGraph throw with this half filled.
struct NavGraph::Native {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    ~Native() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace {

// Limits both the polygons a route may cross and the waypoints FindPath returns, and sizes its
// arrays on the stack.
constexpr int MaxPathPolys = 512;
// Half sizes of the search box: a point finds polygons up to 2 units away along x and z and 4 up
// or down.
constexpr float Extents[3] = {2.0f, 4.0f, 2.0f};

struct NavigationState {
    std::vector<std::unique_ptr<NavGraph>> graphs;
    bool log = false;
    // By id. Only x and z of the corners are used, so a cut reaches through every height.
    std::map<int, std::array<Vector3, 4>> cuts;
    int nextCut = 1;
    bool cutsDirty = false;
    // Negative means the fixed step applies no cuts and only a direct ForceUpdateCuts does.
    float interval = -1;
    float sinceUpdate = 0;
};

// Counts every change of the graphs' walls (graphs added or removed, cuts applied), across resets;
// a tag changes no wall.
std::uint64_t revision = 0;

NavigationState& CurrentNavigation() {
    static NavigationState state;
    static const bool hooked = [] {
        Engine::Instance().AddResetHook([] {
            // Frees every graph, so pointers from GetGraph end here, and cut ids begin at 1 again.
            // The revision is kept outside the state so that it goes on rising.
            state = NavigationState();
            ++revision;
        });
        EnginePasses::Add(EnginePass::FixedStep, PassRank::Navigation, [] {
            NavigationState& s = state;
            if (s.interval < 0 || !s.cutsDirty) {
                return;
            }
            // Time counts only while a change is waiting. With an interval of 0.1 and steps of
            // 0.02 a cut is applied after about five steps, together with any others made
            // meanwhile.
            s.sinceUpdate += Time::fixedDeltaTime();
            if (s.sinceUpdate >= s.interval) {
                Navigation::ForceUpdateCuts();
            }
        });
        return true;
    }();
    (void)hooked;
    return state;
}

// Rounds up to a multiple of 4, as Detour lays out its sections: 13 becomes 16, while 12 becomes
// 15 and drops back to 12.
int Align4(int x) {
    return (x + 3) & ~3;
}

// Detour checks the magic and version only; the counts must also fit in the bytes given.
bool SizesFit(ByteView bytes, std::string& why) {
    if (bytes.size() < sizeof(dtMeshHeader)) {
        why = "too short for a navmesh header";
        return false;
    }
    dtMeshHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) {
        why = "not navmesh bytes (wrong magic)";
        return false;
    }
    if (h.version != DT_NAVMESH_VERSION) {
        why = "navmesh bytes of another version";
        return false;
    }
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts) {
        // The cap also keeps the int products below from overflowing: 1 << 20 vertices take 12
        // MiB, far under the int limit.
        if (c < 0 || c > (1 << 20)) {
            why = "navmesh counts out of range";
            return false;
        }
    }
    const long long need =
        Align4(sizeof(dtMeshHeader)) + Align4(static_cast<int>(sizeof(float)) * 3 * h.vertCount) +
        Align4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
        Align4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount) +
        Align4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
        Align4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount) +
        Align4(4 * h.detailTriCount) + Align4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount) +
        Align4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    if (static_cast<long long>(bytes.size()) < need) {
        why = "navmesh bytes cut short";
        return false;
    }
    return true;
}

// Counts the edges crossed by a ray from the point towards larger x; an odd count means inside.
// For the square from 0 to 2 and the point (1, 1), the edge at x 2 flips the result and the edge
// at x 0 does not, giving true. Edges level in z fail the first test, so the division never meets
// zero.
bool InQuad(const std::array<Vector3, 4>& q, float x, float z) {
    bool inside = false;
    for (size_t i = 0, j = 3; i < 4; j = i++) {
        if (((q[i].z > z) != (q[j].z > z)) &&
            (x < (q[j].x - q[i].x) * (z - q[i].z) / (q[j].z - q[i].z) + q[i].x)) {
            inside = !inside;
        }
    }
    return inside;
}

// Calls f(ref, poly, tile, centre x, centre z) for every ground polygon of the mesh.
template <class F>
void EachPolygon(dtNavMesh& mesh, F f) {
    // Detour's public getTile is the const one, hence the const view of the same mesh.
    const dtNavMesh& constMesh = mesh;
    for (int i = 0; i < constMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = constMesh.getTile(i);
        if (!tile || !tile->header) {
            continue;
        }
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount == 0) {
                continue;
            }
            float cx = 0;
            float cz = 0;
            for (int v = 0; v < poly.vertCount; ++v) {
                cx += tile->verts[poly.verts[v] * 3];
                cz += tile->verts[poly.verts[v] * 3 + 2];
            }
            // The base reference stands for polygon 0 of the tile; the index fills its low bits.
            // The centre is the plain mean of the corners, and the cut and tag tests look at it
            // alone, so a polygon is taken whole or not at all.
            f(base | static_cast<dtPolyRef>(p), poly, *tile, cx / poly.vertCount,
              cz / poly.vertCount);
        }
    }
}

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavGraph::NavGraph(std::string name, std::unique_ptr<Native> native)
    : name_(std::move(name)), native_(std::move(native)) {}

NavGraph::~NavGraph() = default;

int NavGraph::PolygonCount() const {
    int n = 0;
    EachPolygon(*native_->mesh,
                [&](dtPolyRef, const dtPoly&, const dtMeshTile&, float, float) { ++n; });
    return n;
}

std::vector<NavGraph::Polygon> NavGraph::Polygons() const {
    std::vector<Polygon> out;
    EachPolygon(*native_->mesh,
                [&](dtPolyRef, const dtPoly& poly, const dtMeshTile& tile, float, float) {
                    Polygon p;
                    for (int v = 0; v < poly.vertCount; ++v) {
                        p.corners.push_back(V(&tile.verts[poly.verts[v] * 3]));
                    }
                    p.tag = poly.getArea();
                    p.cut = poly.flags == 0;
                    out.push_back(std::move(p));
                });
    return out;
}

int Navigation::AddGraph(std::string name, ByteView bytes) {
    std::string why;
    if (!SizesFit(bytes, why)) {
        throw std::invalid_argument("Navmesh \"" + name + "\": " + why);
    }
    auto native = std::make_unique<NavGraph::Native>();
    auto* data =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    // Detour writes its links and the flags set later into these bytes, so it gets a copy of its
    // own, made with dtAlloc because the mesh releases it through dtFree.
    std::memcpy(data, bytes.data(), bytes.size());
    native->mesh = dtAllocNavMesh();
    const dtStatus status =
        native->mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        // The mesh took no tile, so the bytes are still ours.
        dtFree(data);
        throw std::invalid_argument("Navmesh \"" + name + "\": Detour refused the bytes");
    }
    native->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(native->query->init(native->mesh, 4096))) {
        // By now the mesh owns the bytes, so native frees both as it goes out of scope.
        throw std::invalid_argument("Navmesh \"" + name + "\": no query could be made");
    }
    // Each polygon's flags carry its tag's bit; the baked area is the tag.
    EachPolygon(*native->mesh, [&](dtPolyRef ref, const dtPoly& poly, const dtMeshTile&, float,
                                   float) {
        // Tag 0 gives 1, tag 1 gives 2 and tag 15 gives 32768, so an uncut polygon never has flags
        // of 0, the mark of a cut.
        native->mesh->setPolyFlags(ref, static_cast<unsigned short>(1u << (poly.getArea() & 15)));
    });
    NavigationState& s = CurrentNavigation();
    s.graphs.push_back(std::unique_ptr<NavGraph>(new NavGraph(std::move(name), std::move(native))));
    // The new graph starts uncut, so existing cuts have to be applied again.
    s.cutsDirty = !s.cuts.empty();
    ++revision;
    return static_cast<int>(s.graphs.size()) - 1;
}

int Navigation::GraphCount() {
    return static_cast<int>(CurrentNavigation().graphs.size());
}

NavGraph* Navigation::GetGraph(int index) {
    auto& graphs = CurrentNavigation().graphs;
    return index >= 0 && index < static_cast<int>(graphs.size())
               ? graphs[static_cast<size_t>(index)].get()
               : nullptr;
}

void Navigation::RemoveGraph(int index) {
    auto& graphs = CurrentNavigation().graphs;
    if (index >= 0 && index < static_cast<int>(graphs.size())) {
        // Destroys the graph and moves later ones down by one, so indexes AddGraph returned for
        // those no longer fit.
        graphs.erase(graphs.begin() + index);
        ++revision;
    }
}

void Navigation::RemoveAllGraphs() {
    for (int i = GraphCount() - 1; i >= 0; --i) {
        RemoveGraph(i);
    }
}

std::string Navigation::TagName(int tag) {
    if (tag == 0) {
        return "Basic Ground";
    }
    if (tag == PreventMonsterTag) {
        return "PreventMonster";
    }
    return "Tag " + std::to_string(tag);
}

bool Navigation::logPathResults() {
    return CurrentNavigation().log;
}

void Navigation::SetLogPathResults(bool log) {
    CurrentNavigation().log = log;
}

NavPath Navigation::FindPath(const Vector3& start, const Vector3& end, int traversableTags) {
    NavPath path;
    path.startPoint = start;
    path.endPoint = end;
    dtQueryFilter filter;
    // One bit per tag: -1 admits all sixteen, and 0xfffd leaves out tag 1. Cut polygons have no
    // bit to match.
    filter.setIncludeFlags(static_cast<unsigned short>(traversableTags & 0xffff));
    filter.setExcludeFlags(0);
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    path.error = true;
    path.errorLog = "no graph";
    for (const auto& graph : CurrentNavigation().graphs) {
        dtNavMeshQuery& q = *graph->native_->query;
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float ns[3];
        float ne[3];
        q.findNearestPoly(s, Extents, &filter, &startRef, ns);
        q.findNearestPoly(e, Extents, &filter, &endRef, ne);
        if (!startRef || !endRef) {
            path.errorLog = !startRef ? "the start is off the mesh" : "the end is off the mesh";
            continue;
        }
        dtPolyRef polys[MaxPathPolys];
        int count = 0;
        const dtStatus status =
            q.findPath(startRef, endRef, ns, ne, &filter, polys, &count, MaxPathPolys);
        // Detour reports success for a partial route, ending at the polygon nearest the goal, so
        // the last polygon has to be compared. A route cut off at MaxPathPolys fails the same way.
        if (dtStatusFailed(status) || count == 0 || polys[count - 1] != endRef) {
            path.errorLog = "no route reaches the end";
            continue;
        }
        float straight[MaxPathPolys * 3];
        int points = 0;
        // Pulls the polygon corridor tight into corner points. They run between the points found
        // on the mesh, while startPoint and endPoint keep what was asked.
        q.findStraightPath(ns, ne, polys, count, straight, nullptr, nullptr, &points, MaxPathPolys);
        path.vectorPath.clear();
        for (int i = 0; i < points; ++i) {
            path.vectorPath.push_back(V(&straight[i * 3]));
        }
        path.error = false;
        path.errorLog.clear();
        break;
    }
    if (CurrentNavigation().log) {
        EngineLog::Log(path.error ? "Path failed: " + path.errorLog
                                  : "Path completed: " + std::to_string(path.vectorPath.size()) +
                                        " points");
    }
    return path;
}

bool Navigation::SamplePosition(const Vector3& point, Vector3& onMesh, float maxDistance) {
    dtQueryFilter filter;
    const float p[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    for (const auto& graph : CurrentNavigation().graphs) {
        dtPolyRef ref = 0;
        float nearest[3];
        graph->native_->query->findNearestPoly(p, extents, &filter, &ref, nearest);
        // The first graph with a hit wins; without one, onMesh is left untouched.
        if (ref) {
            onMesh = V(nearest);
            return true;
        }
    }
    return false;
}

void Navigation::UpdateGraphs(const std::array<Vector3, 4>& quad, int tag) {
    tag &= 15;
    for (const auto& graph : CurrentNavigation().graphs) {
        dtNavMesh& mesh = *graph->native_->mesh;
        EachPolygon(mesh,
                    [&](dtPolyRef ref, const dtPoly& poly, const dtMeshTile&, float cx, float cz) {
                        if (InQuad(quad, cx, cz)) {
                            mesh.setPolyArea(ref, static_cast<unsigned char>(tag));
                            // A cut polygon keeps flags of 0 and only its area changes;
                            // ForceUpdateCuts later derives the new tag's bit from that area.
                            if (poly.flags != 0) {
                                mesh.setPolyFlags(ref, static_cast<unsigned short>(1u << tag));
                            }
                        }
                    });
    }
}

int Navigation::AddCut(const std::array<Vector3, 4>& quad) {
    NavigationState& s = CurrentNavigation();
    const int id = s.nextCut++;
    s.cuts[id] = quad;
    s.cutsDirty = true;
    return id;
}

void Navigation::RemoveCut(int id) {
    NavigationState& s = CurrentNavigation();
    if (s.cuts.erase(id) > 0) {
        s.cutsDirty = true;
    }
}

void Navigation::ForceUpdateCuts() {
    NavigationState& s = CurrentNavigation();
    for (const auto& graph : s.graphs) {
        dtNavMesh& mesh = *graph->native_->mesh;
        EachPolygon(
            mesh, [&](dtPolyRef ref, const dtPoly& poly, const dtMeshTile&, float cx, float cz) {
                bool cut = false;
                for (const auto& [id, quad] : s.cuts) {
                    cut = cut || InQuad(quad, cx, cz);
                }
                // Rewrites every polygon, not just those in a cut, which is how the ones under a
                // removed cut get their tag bit back.
                mesh.setPolyFlags(
                    ref, cut ? 0 : static_cast<unsigned short>(1u << (poly.getArea() & 15)));
            });
    }
    s.cutsDirty = false;
    s.sinceUpdate = 0;
    ++revision;
}

void Navigation::SetCutUpdateInterval(float seconds) {
    CurrentNavigation().interval = seconds;
}

struct NavGraphAccess {
    static dtNavMeshQuery* Query(const NavGraph& graph) { return graph.native_->query; }
};

namespace detail {

std::uint64_t NavigationRevision() {
    // Called for its side effect: the first use registers the reset hook, without which a reset
    // would not raise the revision.
    CurrentNavigation();
    return revision;
}

// The walls within `range` of `at` on the first graph under it, as Detour's crowd gathers them for
// avoidance (a cut polygon's edges are walls); false, and no walls, off every graph.
bool GatherWalls(const Vector3& at, float range, dtLocalBoundary& walls) {
    // The default filter admits all sixteen flag bits, so tags make no walls here, but cut
    // polygons match none.
    const dtQueryFilter filter;
    const float p[3] = {at.x, at.y, at.z};
    for (const auto& graph : CurrentNavigation().graphs) {
        dtNavMeshQuery* query = NavGraphAccess::Query(*graph);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(p, Extents, &filter, &ref, nearest);
        if (ref) {
            walls.update(ref, nearest, range, query, &filter);
            return true;
        }
    }
    walls.reset();
    return false;
}

}  // namespace detail

}  // namespace platform
