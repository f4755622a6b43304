/*
 * Turns a camera's transform and lens settings into matrices, and those into picking rays,
 * projected points and culling planes. Enabled cameras keep themselves in a shared list, from
 * which main and allCameras choose. Nothing derived is cached, so a change to a field or to the
 * transform shows in the next call; only a custom culling matrix stays until it is reset.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"

namespace Platform {

// Enabling twice changes nothing, but a disabled camera that is enabled again gets a new order_
// and then draws after others of equal depth.
void Camera::OnEnable() {
    if (!listed_) {
        cameras_.push_back(this);
        order_ = nextOrder_++;
    }
    listed_ = true;
}

void Camera::Unlist() {
    if (listed_) std::erase(cameras_, this);
    listed_ = false;
}

Camera* Camera::main() {
    for (Camera* c : cameras_)
        if (c->gameObject().name == "Main Camera") return c;
    for (Camera* c : cameras_)
        if (!c->targetTexture) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> v = cameras_;
    std::stable_sort(v.begin(), v.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order_ < b->order_;
    });
    return v;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The scale is fixed at 1, so scaling the camera's object does not distort the view.
    return glm::inverse(Math3D::TRS(transform().position(), transform().rotation(), Vector3(1)));
}

Matrix4x4 Camera::Perspective(float fov, float aspect, float n, float f) {
    // The limits keep the projection from degenerating: a field of view of 180 becomes 179, and an
    // aspect of 0 becomes a tiny positive number.
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fov, 0.01f, 179.0f)), std::max(aspect, 1e-6f),
                                 std::max(n, 1e-5f), std::max(f, n + 1e-4f));
}

Matrix4x4 Camera::Orthographic(float l, float r, float b, float t, float n, float f) {
    return glm::orthoLH_NO(l, r, b, t, n, f);
}

Matrix4x4 Camera::projectionMatrix() const {
    return Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cullingMatrix() const {
    return customCulling_ ? culling_ : viewProjectionMatrix();
}

void Camera::SetCullingMatrix(const Matrix4x4& m) {
    culling_ = m;
    customCulling_ = true;
}

// Unprojects the same point at clip depths -1 and 1 and joins the two, so the ray starts on the
// near plane and vp.z is ignored. The viewport's centre (0.5, 0.5) becomes (0, 0) in clip
// coordinates.
Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    const Matrix4x4 inv = glm::inverse(viewProjectionMatrix());
    const Vector2 ndc(vp.x * 2 - 1, vp.y * 2 - 1);
    Vector4 a = inv * Vector4(ndc, -1, 1);
    Vector4 b = inv * Vector4(ndc, 1, 1);
    const Vector3 near = Vector3(a) / a.w;
    const Vector3 far = Vector3(b) / b.w;
    return Ray(near, far - near);
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
    return ViewportPointToRay({sp.x / static_cast<float>(pixelWidth()), sp.y / static_cast<float>(pixelHeight()), 0});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Vector4 clip = viewProjectionMatrix() * Vector4(p, 1);
    // A point level with the camera has w near 0, and the floor avoids dividing by it. Behind the
    // camera w is negative, which mirrors x and y, so callers need the sign of z to tell.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const float z = glm::dot(p - transform().position(), transform().forward());
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    const Vector3 v = WorldToViewportPoint(p);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
    const Ray r = ScreenPointToRay(sp);
    const Vector3 fwd = transform().forward();
    const float along = glm::dot(r.direction, fwd);
    // The ray starts on the near plane, so the depth already covered is subtracted: with a near
    // plane at 0.3 and sp.z = 10, 9.7 remain along forward. Dividing by along turns that depth
    // into a distance on the slanted ray.
    const float t =
        (sp.z - glm::dot(r.origin - transform().position(), fwd)) / (std::abs(along) > 1e-9f ? along : 1e-9f);
    return r.GetPoint(t);
}

CullView Camera::cullView() const {
    CullView v;
    const Matrix4x4 m = cullingMatrix();
    // glm stores columns first, so row i is gathered across the four columns. A visible point
    // satisfies -w <= x <= w, and row 3 plus row 0 expresses w + x >= 0; the other planes follow
    // the same way. They are not normalized, which is enough for the sign test in Sees.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    v.planes[0] = row(3) + row(0);
    v.planes[1] = row(3) - row(0);
    v.planes[2] = row(3) + row(1);
    v.planes[3] = row(3) - row(1);
    v.planes[4] = row(3) + row(2);
    v.planes[5] = row(3) - row(2);
    v.cullingMask = cullingMask;
    v.layerCullDistances = layerCullDistances;
    v.layerCullSpherical = layerCullSpherical;
    v.position = transform().position();
    v.forward = transform().forward();
    return v;
}

bool CullView::Sees(const Bounds& b, int layer) const {
    if (layer < 0 || layer > 31 || !(cullingMask & (1 << layer))) return false;
    const float limit = layerCullDistances[static_cast<size_t>(layer)];
    if (limit > 0) {
        const Vector3 d = b.center - position;
        // Distance is taken to the centre of the bounds, so a large object is dropped even if its
        // near side is within the limit.
        const float dist = layerCullSpherical ? glm::length(d) : glm::dot(d, forward);
        if (dist > limit) return false;
    }
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // How far the box extends towards the inside of the plane. For normal (1, 0, 0), w = 0 and
        // centre x = -2, an extent of 1 gives -1 and is culled, while 3 gives 1 and stays. A box
        // outside the frustum near a corner can still pass every plane.
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
}

ViewInfo Camera::viewInfo() const {
    const Transform& t = transform();
    return {t.position(), t.forward(), t.right(), t.up()};
}

}  // namespace Platform
