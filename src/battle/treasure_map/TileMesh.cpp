/*
 * Builds the two board meshes from a bit mask. TileMeshBase holds the mask as a reactive value,
 * and each new value goes through UpdateMesh to the subclass's Build and on to the mesh filter.
 * Both builds start from the same lattice and pass through Triangles and Finish. They differ in
 * their texture coordinates and in what happens at the corner tiles, where TileMeshMask adds eight
 * vertices and its own triangles.
 */
#include "battle/treasure_map/TileMesh.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderers.h"

namespace Orvex::Data {
namespace {

// Five tiles need six vertices along a side, 36 in all. Tile and vertex numbers therefore drift
// apart by one per row.
constexpr int kLine = TileMeshBase::ROW + 1;  // lattice vertices per row
constexpr int kLattice = kLine * kLine;

std::vector<platform::Vector3> Lattice() {
    std::vector<platform::Vector3> vertices;
    vertices.reserve(kLattice);
    for (int v = 0; v < kLattice; ++v) {
        // Row and column come from dividing by kLine: vertex 7 is row 1, column 1, at (90, -90).
        vertices.emplace_back(static_cast<float>(v % kLine * TileMeshBase::TILESIZE),
                              static_cast<float>(-(v / kLine) * TileMeshBase::TILESIZE), 0.0f);
    }
    return vertices;
}

// Per covered tile (bit clear), row by row: its two triangles, or what `corner` appends instead
// when it answers true.
template <class Corner>
std::vector<int> Triangles(std::int32_t openned, const Corner& corner) {
    std::vector<int> triangles;
    for (int r = 0; r < TileMeshBase::ROW; ++r) {
        for (int c = 0; c < TileMeshBase::ROW; ++c) {
            const int i = r * TileMeshBase::ROW + c;
            // i counts tiles, b the lattice vertex at the tile's top left: row 1, column 1 is tile
            // 6 but vertex 7.
            const int b = r * kLine + c;
            if ((openned >> i) & 1)
                continue;
            if (corner(b, triangles))
                continue;
            // Tile 0 gives 0, 6, 1 and 1, 6, 7. Both triangles wind the same way, as do those of
            // CalcCornerTriangle, so the normals computed in Finish agree.
            triangles.insert(triangles.end(),
                             {b, b + kLine, b + 1, b + 1, b + kLine, b + kLine + 1});
        }
    }
    return triangles;
}

// Takes one coordinate per vertex: 36 of each for TileMesh, 44 for TileMeshMask. Bounds and
// normals are derived from the vertices and triangles, so they come after the assignments.
std::shared_ptr<platform::Mesh> Finish(std::vector<platform::Vector3> vertices,
                                       std::vector<int> triangles,
                                       std::vector<platform::Vector2> uv) {
    auto mesh = platform::Mesh::Create("TileMesh");
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh->uv = std::move(uv);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

void TileMeshBase::Start() {
    // Looked up before subscribing, because the subscription delivers the current value at once
    // and UpdateMesh then needs the filter.
    _meshFilter = GetGameObject()->GetComponent<platform::MeshFilter>();
    _subscriptions.Add(_openned->Subscribe([this](std::int32_t) { UpdateMesh(); }));
}

void TileMeshBase::OnDestroy() {
    // The handler holds a bare this, so it must not stay subscribed after the component is
    // destroyed.
    _subscriptions.Clear();
}

void TileMeshBase::UpdateMesh() {
    auto mesh = Build(_openned->Value());
    if (_meshFilter != nullptr)
        _meshFilter->SetSharedMesh(std::move(mesh));
}

std::shared_ptr<platform::Mesh> TileMesh::Build(std::int32_t openned) const {
    std::vector<platform::Vector2> uv;
    uv.reserve(kLattice);
    // u follows the row and v the column.
    for (int v = 0; v < kLattice; ++v)
        uv.emplace_back(static_cast<float>(v / kLine) * 0.2f, static_cast<float>(v % kLine) * 0.2f);
    // The corner test always answers false, so every covered tile gets the plain pair of
    // triangles.
    return Finish(Lattice(), Triangles(openned, [](int, std::vector<int>&) { return false; }),
                  std::move(uv));
}

std::shared_ptr<platform::Mesh> TileMeshMask::Build(std::int32_t openned) const {
    std::vector<platform::Vector3> vertices = Lattice();
    // Inner vertices all share the texture's centre point, so only the areas touching the four
    // outer corners show any change across the texture.
    std::vector<platform::Vector2> uv(kLattice, platform::Vector2(0.5f, 0.5f));
    uv[0] = {0, 0};
    uv[5] = {1, 0};
    uv[30] = {0, 1};
    uv[35] = {1, 1};
    // far is 450, the board's full side, and q is 0.625, the mirror of p.
    constexpr float e = EDGESIZE, far = TILESIZE * ROW, p = EDGEPERCENT, q = 1 - EDGEPERCENT;
    // Appended after the 36 lattice vertices, these become 36 to 43, two per corner.
    // CalcCornerTriangle uses those numbers directly, so the order here must not change.
    const std::array<std::pair<platform::Vector3, platform::Vector2>, 8> cuts{{
        {{e, 0, 0}, {p, 0}},
        {{0, -e, 0}, {0, p}},
        {{far - e, 0, 0}, {q, 0}},
        {{far, -e, 0}, {1, p}},
        {{e, -far, 0}, {p, 1}},
        {{0, -(far - e), 0}, {0, q}},
        {{far - e, -far, 0}, {q, 1}},
        {{far, -(far - e), 0}, {1, q}},
    }};
    for (const auto& [position, coordinate] : cuts) {
        vertices.push_back(position);
        uv.push_back(coordinate);
    }
    // The start points are vertex numbers, not tiles: 0, 4, 24 and 28 belong to tiles 0, 4, 20 and
    // 24.
    auto corner = [](int b, std::vector<int>& triangles) {
        if (b != EDGESTARTPOINT0 && b != EDGESTARTPOINT1 && b != EDGESTARTPOINT2 &&
            b != EDGESTARTPOINT3)
            return false;
        CalcCornerTriangle(b, triangles);
        return true;
    };
    return Finish(std::move(vertices), Triangles(openned, corner), std::move(uv));
}

void TileMeshMask::CalcCornerTriangle(int startPoint, std::vector<int>& triangles) {
    switch (startPoint) {
        case EDGESTARTPOINT0:
            // The first triangle is the small corner piece 0, 37, 36; the other three fill the
            // rest of the tile between vertices 1, 6 and 7 and the cut. The other cases follow the
            // same pattern at their own corner.
            triangles.insert(triangles.end(), {0, 37, 36, 6, 36, 37, 6, 1, 36, 6, 7, 1});
            break;
        case EDGESTARTPOINT1:
            triangles.insert(triangles.end(), {5, 38, 39, 11, 39, 38, 11, 38, 4, 11, 4, 10});
            break;
        case EDGESTARTPOINT2:
            triangles.insert(triangles.end(), {30, 40, 41, 24, 41, 40, 24, 40, 31, 24, 31, 25});
            break;
        case EDGESTARTPOINT3:
            triangles.insert(triangles.end(), {35, 43, 42, 29, 42, 43, 29, 34, 42, 29, 28, 34});
            break;
        default:
            break;
    }
}

}  // namespace Orvex::Data
