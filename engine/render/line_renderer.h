// The LineRenderer component.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/render_component.h"

namespace sw {

// A polyline of constant width that faces the camera.
class LineRenderer : public RenderComponent {
public:
    static void describe(TypeBuilder<LineRenderer>& t);
    std::vector<Vec3> positions;
    bool useWorldSpace = true; // false: positions are in this object's local space
    float width = 0.2f;
    Color color = Color::white(); // the line material's colour

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count) { positions.resize(std::size_t(count < 0 ? 0 : count)); }
    void setPosition(int index, Vec3 p);
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void contribute(FrameBuilder& out) const override;
};

} // namespace sw
