/*
 * Creates meshes and derives their bounds and normals from the public vertex and triangle lists;
 * neither follows an edit by itself, so both have to be recalculated afterwards.
 */
#include "platform/engine/Mesh.h"

namespace platform {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    return std::shared_ptr<Mesh>(new Mesh(std::move(name)));
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from the first vertex, not the origin: x values 5 and 7 give 5 to 7, not 0 to 7.
    bounds_ = Bounds(vertices.front(), Vector3::Zero());
    for (const Vector3& v : vertices) {
        bounds_.Encapsulate(v);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles[i]);
        const auto b = static_cast<size_t>(triangles[i + 1]);
        const auto c = static_cast<size_t>(triangles[i + 2]);
        // A negative index becomes a huge size_t in the casts above, so this one test also skips
        // it.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // Left unnormalized, its length is twice the triangle's area, so larger faces weigh more.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        n = n.Normalized();
    }
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    bounds_ = Bounds();
}

}  // namespace platform
