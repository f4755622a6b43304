#pragma once
// Procedural low-poly meshes: the game's art is made in code. All are centred on the origin
// unless said otherwise, with outward normals and clockwise front faces (left-handed).
#include <optional>
#include <vector>

#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"

namespace Platform::Meshes {

MeshPtr Box(const Vector3& size);
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
// `segments` steps per rounded edge.
MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 3);
// Along y, from -height/2 to +height/2; flat facets.
MeshPtr Cylinder(float radius, float height, int segments = 16);
MeshPtr Sphere(float radius, int segments = 16);
// In the x-z plane facing up (+y).
MeshPtr Plane(float width, float depth, int segmentsX = 1, int segmentsZ = 1);
// A simple polygon in the x-y plane (either winding) extruded along z from -depth/2 to +depth/2,
// with both ends capped. Fewer than three points give an empty mesh.
MeshPtr Extrude(const std::vector<Vector2>& outline, float depth);

struct CombineInstance {
    MeshPtr mesh;
    Matrix4x4 transform{1.0f};
    // Baked into the vertex colours, so differently coloured pieces can share one material.
    std::optional<Color> color;
};
// One mesh of all instances with their transforms applied (static batching).
MeshPtr CombineMeshes(const std::vector<CombineInstance>& instances);

}  // namespace Platform::Meshes
