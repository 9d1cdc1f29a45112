// A polyline drawn through its points (a skill's aim line), in world or local space.
#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Renderer.h"

namespace platform {

class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}
    LineRenderer(const LineRenderer& other) = default;
    PLATFORM_CLONABLE(LineRenderer)

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) {
        positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
    }
    // An index outside the points changes nothing and reads as zero.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 1;
    float endWidth_ = 1;
    bool worldSpace_ = true;
    bool loop_ = false;
};

}  // namespace platform
