// The trajectory preview of a cannon: a polyline in this object's frame (height on its up axis,
// distance along its forward axis), turned to look along the shot's direction, drawn in the line's
// own colour when the shot is possible and in errorColor when it is not.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sw {

class LineRenderer;
template <class T>
class TypeBuilder;

class ProjectileArc : public Component {
public:
    static void describe(TypeBuilder<ProjectileArc>& t);

    int iterations = 20;
    Color errorColor{1, 0.2f, 0.2f, 1};
    Handle<LineRenderer> lineRenderer;
    Color initialColor = Color::white(); // the line's colour when created

    void onLoaded() override;
    void onCreate() override;
    // Redraws the preview; an arc without points (no solution) leaves an empty line.
    void updateArc(float speed, float distance, float gravity, float angle, Vec3 direction, bool valid);
    void resetLine();
};

} // namespace sw
