// The board's two meshes from their masks: covered tiles only, the corner cuts of the mask mesh.
#include <gtest/gtest.h>

#include <vector>

#include "battle/treasure_map/TileMesh.h"
#include "platform/engine/Mesh.h"

namespace Orvex::Data {
namespace {

// One bit per tile of the five by five board. A set bit leaves its tile out of the mesh.
constexpr std::int32_t kAll = (1 << 25) - 1;

TEST(TileMeshTest, TrianglesFollowTheMask) {
    const TileMesh plain;
    const TileMeshMask cut;
    struct Case {
        std::int32_t mask;
        std::size_t plainTriangles, cutTriangles;
    };
    // A covered tile takes two triangles, so a full board takes 25 * 2 = 50. The cut mesh adds two
    // at a board corner: 50 + 4 * 2 = 58. Tile 24 alone takes four, and tile 12 in the middle
    // stays at two.
    for (const Case& c : {Case{kAll, 0, 0}, Case{0, 50, 58}, Case{kAll & ~(1 << 12), 2, 2},
                          Case{kAll & ~(1 << 24), 2, 4}}) {
        EXPECT_EQ(plain.Build(c.mask)->triangles.size(), c.plainTriangles * 3) << c.mask;
        EXPECT_EQ(cut.Build(c.mask)->triangles.size(), c.cutTriangles * 3) << c.mask;
    }
    // Tile 12 (row 2, column 2) covers lattice vertices 14, 15, 20, 21.
    EXPECT_EQ(plain.Build(kAll & ~(1 << 12))->triangles,
              (std::vector<int>{14, 20, 15, 15, 20, 21}));
}

TEST(TileMeshTest, TheFirstCornerIsCut) {
    const auto mesh = TileMeshMask().Build(kAll & ~1);
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 37, 36, 6, 36, 37, 6, 1, 36, 6, 7, 1}));
    // The 6 * 6 = 36 lattice vertices come first, then two cut points per board corner, 36 to 43.
    ASSERT_EQ(mesh->vertices.size(), 44u);
    ASSERT_EQ(mesh->uv.size(), 44u);
    EXPECT_EQ(mesh->vertices[36].x, 12);
    EXPECT_EQ(mesh->vertices[37].y, -12);
    EXPECT_EQ(mesh->vertices[43].x, 450);
    EXPECT_EQ(mesh->vertices[43].y, -438);
    EXPECT_FLOAT_EQ(mesh->uv[36].x, 0.375f);
    EXPECT_FLOAT_EQ(mesh->uv[41].y, 0.625f);
    EXPECT_FLOAT_EQ(mesh->uv[7].x, 0.5f);
    EXPECT_FLOAT_EQ(mesh->uv[35].y, 1);
    std::vector<int> none;
    // Tile 5 lies on the edge but is no corner, so nothing is appended.
    TileMeshMask::CalcCornerTriangle(5, none);
    EXPECT_TRUE(none.empty());
}

TEST(TileMeshTest, PlainTextureFollowsRowsAndColumns) {
    const auto mesh = TileMesh().Build(0);
    ASSERT_EQ(mesh->vertices.size(), 36u);
    EXPECT_EQ(mesh->vertices[35].x, 450);
    EXPECT_EQ(mesh->vertices[35].y, -450);
    // Vertex 8 is row 1, column 2: u follows the row.
    EXPECT_FLOAT_EQ(mesh->uv[8].x, 0.2f);
    // Vertices are numbered row * 6 + column, so v is 2 / 5 here.
    EXPECT_FLOAT_EQ(mesh->uv[8].y, 0.4f);
}

}  // namespace
}  // namespace Orvex::Data
