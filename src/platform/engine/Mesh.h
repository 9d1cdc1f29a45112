// Geometry as data: vertices, uvs, triangles (vertex indices in threes), normals and bounds; built at
// run time for ground marks and fans, or loaded with models.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Asset.h"

namespace platform {

class Mesh final : public Asset {
public:
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Per-vertex normals: the normalized sum of the faces around each vertex.
    void RecalculateNormals();
    void Clear();

private:
    explicit Mesh(std::string name) : Asset(std::move(name)) {}
    void ReleaseData() override { Clear(); }

    Bounds bounds_;
};

}  // namespace platform
