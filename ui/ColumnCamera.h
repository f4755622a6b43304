#pragma once
// Keeps a camera's picture of a portrait layout whole on every screen shape: on a screen taller
// than the layout's aspect the vertical field of view widens so the horizontal one stays as
// designed (the grid keeps its four columns on a tall phone); on a wider screen the vertical one
// is kept, which frames the centred portrait column as at the design shape and shows more of the
// world at the sides.
//
// On the taller screen the designed picture can stay centred, or keep its bottom edge on the
// screen's: the workshop's grid and car sit among panels anchored to the bottom edge (the shop
// buttons, the recycle area), so their pictures move down with them and the extra height opens
// at the top. The camera then slides along its own up axis (a camera that something else places
// every frame, such as a dolly, through that: `moveBy`); what lies `pinDistance` in front
// of it lands exactly where the bottom-anchored panels expect it, nearer or farther things
// nearly so.
#include <functional>

#include "platform/math/Types.h"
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
    // Keep the designed picture's bottom edge on the screen's bottom edge (else centred).
    bool pinBottom = false;
    // The distance along the view of the plane the pinned picture is laid out on.
    float pinDistance = 10;
    // Moves the camera by a change of the slide; none: the transform is moved.
    std::function<void(const Platform::Vector3&)> moveBy;

    // The vertical field of view for a screen of `aspect` (width / height).
    static float FieldOfViewFor(float designFov, float designAspect, float aspect);
    // How far the camera slides up, per unit of distance in front of it, to keep the designed
    // picture's bottom edge on the screen's on a screen of `aspect`; 0 where nothing widens.
    static float BottomShiftFor(float designFov, float designAspect, float aspect);

    // The field of view at once; the slide from the first frame on, once `moveBy` is wired.
    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    // The slide applied last, taken back before the next one so it never accumulates and any
    // other move of the camera is kept.
    Platform::Vector3 applied_{0};
};

}  // namespace Racer
