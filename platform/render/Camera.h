#pragma once
// A perspective camera looking along its object's forward (+z, left-handed). Screen points are
// pixels with the origin at the lower-left corner; their z is the distance along the view.
#include <array>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

// A camera's culling test, worked out once from its culling matrix and transform: the renderer
// makes one per camera per frame and tests every renderer against it.
struct CullView {
    Vector4 planes[6];  // clip planes, inside where dot(n, p) + w >= 0
    int cullingMask = ~0;
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    Vector3 position{0};
    Vector3 forward{0, 0, 1};

    bool Sees(const Bounds& worldBounds, int layer) const;
};

class Camera : public Behaviour {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = ~0;  // bit per layer
    // Per layer: objects farther than this are culled; 0 uses farClipPlane.
    std::array<float, 32> layerCullDistances{};
    // Measure cull distances from the camera's position (else along its forward).
    bool layerCullSpherical = false;
    float depth = 0;  // cameras draw in ascending depth
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    RenderTexturePtr targetTexture;  // none: the screen
    // The full-screen pass over this camera's picture; none: grading from the globals
    // "_Saturation", "_Contrast", "_Brightness", "_DarkenStrength".
    MaterialPtr postProcessMaterial;
    int depthTextureMode = 0;  // kept for effects that ask for it

    ~Camera() override { Unlist(); }
    void OnEnable() override;
    void OnDisable() override { Unlist(); }

    // The enabled camera named "Main Camera", else the first enabled screen camera.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then age).
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    // Clip-space matrix used for frustum culling; projection x view unless replaced.
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& m);
    void ResetCullingMatrix() { customCulling_ = false; }
    bool hasCustomCullingMatrix() const { return customCulling_; }

    // Projection helpers in the engine's left-handed frame with GL clip depth (-1..1).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearZ, float farZ);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // x, y in pixels; z = distance in front of the camera along its forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // Would this camera draw an object of `layer` with these world bounds?
    bool CanSee(const Bounds& worldBounds, int layer) const { return cullView().Sees(worldBounds, layer); }
    CullView cullView() const;

    ViewInfo viewInfo() const;

private:
    void Unlist();
    bool customCulling_ = false;
    Matrix4x4 culling_{1.0f};
    unsigned long long order_ = 0;
    bool listed_ = false;
    // Per thread, like the current world: objects register on the thread of their world.
    static inline thread_local std::vector<Camera*> cameras_;
    // Ranks the cameras of that same list, so it is per thread with it.
    static inline thread_local unsigned long long nextOrder_ = 1;
};

}  // namespace Platform
