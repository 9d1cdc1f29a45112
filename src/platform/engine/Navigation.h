// The navigation graphs of the loaded map, on Detour behind our names: a graph is made only from the
// navmesh bytes baked with the map (Detour checks them), searched with a tag mask (bit t: tag t may
// be walked; tag 1 is "PreventMonster", so monsters search with -3 = all but tag 1), and changed by
// graph-update areas (a quad of 4 points whose polygons take a tag) and by cuts (quads whose
// polygons nobody walks while the cut stands, applied when forced or every update interval).
// Searches run on the main thread, so replays give the same answers on the same frames.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/NavPath.h"
#include "platform/io/Bytes.h"

namespace platform {

class NavGraph;

class Navigation {
public:
    static constexpr int AllTags = -1;
    static constexpr int PreventMonsterTag = 1;

    // Adds a graph from baked bytes; returns its index. Throws std::invalid_argument naming `name`
    // when Detour refuses the bytes (wrong magic, version or size); the graphs already there stay.
    static int AddGraph(std::string name, ByteView bytes);
    static int GraphCount();
    static NavGraph* GetGraph(int index);
    // Removes the graph at the index (callers remove n-1 down to 0).
    static void RemoveGraph(int index);
    static void RemoveAllGraphs();

    // Tag names by tag (0 "Basic Ground", 1 "PreventMonster").
    static std::string TagName(int tag);
    static bool logPathResults();
    static void SetLogPathResults(bool log);

    // A path on the first graph with both ends on its mesh (within `searchExtent` of it).
    static NavPath FindPath(const Vector3& start, const Vector3& end,
                            int traversableTags = AllTags);
    // The nearest point of the meshes, false when nothing is within reach.
    static bool SamplePosition(const Vector3& point, Vector3& onMesh, float maxDistance = 2.0f);

    // Gives every polygon whose centre lies in the quad (x-z, points in order) the tag.
    static void UpdateGraphs(const std::array<Vector3, 4>& quad, int tag);
    // Cuts: quads no path may cross while they stand; returns the cut's id.
    static int AddCut(const std::array<Vector3, 4>& quad);
    static void RemoveCut(int id);
    // Applies added and removed cuts now (the tile handler's forced update).
    static void ForceUpdateCuts();
    // Seconds between automatic cut updates on the fixed step; -1 (the default): only when forced.
    static void SetCutUpdateInterval(float seconds);
};

// One navmesh and its query; opaque to callers.
class NavGraph {
public:
    ~NavGraph();
    const std::string& name() const { return name_; }
    int PolygonCount() const;
    // Each polygon's corners (x-z outline with heights) and tag: for pictures and tests.
    struct Polygon {
        std::vector<Vector3> corners;
        int tag = 0;
        bool cut = false;
    };
    std::vector<Polygon> Polygons() const;

private:
    friend class Navigation;
    friend struct NavGraphAccess;  // the engine's own sources, to reach Detour's objects
    struct Native;
    NavGraph(std::string name, std::unique_ptr<Native> native);
    std::string name_;
    std::unique_ptr<Native> native_;
};

}  // namespace platform
