#pragma once
// Extrusion of a 2D cross-section along one spline curve.
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/spline/CubicBezierCurve.h"

namespace Platform {

// Cross-section points in the sample frame: x to the right of travel, y up. List them so
// that the outside of the strip is on the left of each edge as you walk the list (e.g. a road
// from bottom-left up, across the top to the right, down to bottom-right); every edge gets its
// own vertices, so edges stay sharp across the section and smooth along the curve.
struct StripShape {
    std::vector<Vector2> points;
    static StripShape Road(float halfWidth, float depth);
};

// One ring per `spacing` units along the curve (at least 2 rings); the node scale widens (x)
// and raises (y) the section. Coordinates are spline coordinates.
MeshPtr BuildStripMesh(const CubicBezierCurve& curve, const StripShape& shape, float spacing);

}  // namespace Platform
