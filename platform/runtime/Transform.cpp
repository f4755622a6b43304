/*
 * Computes world poses from the local ones on demand by walking up the parent chain; nothing is
 * cached, so a change to an ancestor shows in the next read. World setters convert the other way
 * and store only local values. Changing the parent keeps both ends of the link in step and then
 * tells the World, which updates scene and active state.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/runtime/World.h"

namespace Platform {

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // The walk begins at p itself, so it also refuses self-parenting. It runs before any change,
    // so a throw leaves the tree as it was.
    for (Transform* t = p; t; t = t->parent_)
        if (t == this) throw std::invalid_argument("SetParent: a transform cannot become its own descendant");
    Vector3 wp{};
    Quaternion wr{};
    Vector3 ws{};
    if (worldPositionStays) {
        // Read before relinking, because these values depend on the old parent.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = p ? p->lossyScale() : Vector3(1);
        // A world scale of 6 under a parent scaled by 2 gives a local 3; an axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        localScale = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // May run OnEnable or OnDisable callbacks, so it comes after the links and the pose are final.
    World::Current().OnParentChanged(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The list is one shorter after the erase: among 4 siblings, index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only, inactive ones included.
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Math3D::TRS(localPosition, localRotation, localScale);
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Math3D::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    return m;
}
Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition, 1));
}
void Transform::SetPosition(const Vector3& p) {
    localPosition = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1)) : p;
}
Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies axis by axis and ignores rotations, so under rotated, unevenly scaled parents it
    // only approximates the matrix.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale;
    return s;
}
Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0));
}
void Transform::Rotate(const Vector3& e) {
    localRotation = localRotation * Math3D::Euler(e);
}
void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 d = target - position();
    // Compares a squared length: a target nearer than about 1e-6 gives no direction, and the
    // rotation stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(Math3D::LookRotation(d, up));
}
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace Platform
