#pragma once
// Keeps a camera's picture of a portrait layout whole on every screen shape: on a screen taller
// than the layout's aspect the vertical field of view widens so the horizontal one stays as
// designed (the grid keeps its four columns on a tall phone); on a wider screen the vertical one
// is kept, which frames the centred portrait column as at the design shape and shows more of the
// world at the sides.
#include "platform/runtime/Behaviour.h"

namespace Platform {
class Camera;
}

namespace Racer {

class ColumnCamera : public Platform::Behaviour {
public:
    // Vertical field of view, degrees, at the design aspect.
    float fieldOfView = 60;
    // Width / height the layout is designed for.
    float designAspect = 9.0f / 16.0f;

    // The vertical field of view for a screen of `aspect` (width / height).
    static float FieldOfViewFor(float designFov, float designAspect, float aspect);

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace Racer
