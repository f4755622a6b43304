#pragma once
// The drawn-only dressing of a track, one piece per curve: each piece a child of `parent` in
// the spline's frame (the meshes are in spline coordinates), casting no shadow, with no collider.
#include <functional>
#include <string>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/CubicBezierCurve.h"
#include "platform/spline/Spline.h"

namespace Racer::Scenes {

using CurveMeshBuilder = std::function<Platform::MeshPtr(const Platform::CubicBezierCurve&)>;

// Takes the old pieces out of the picture at once (their destruction waits for the frame's end),
// then makes one named "<name> <curve index>" per curve of `spline`.
void RebuildCurvePieces(std::vector<Platform::Ref<Platform::GameObject>>& pieces, Platform::GameObject& parent,
                        const Platform::Spline* spline, const std::string& name, const CurveMeshBuilder& build,
                        const Platform::MaterialPtr& material);

}  // namespace Racer::Scenes
