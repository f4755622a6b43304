/*
 * Stores a local pose and derives the world pose from it through the parent chain. The local
 * fields are public and can be written directly; the world setters end up writing the same fields.
 * Parent and child links are changed through SetParent and the sibling calls, or by the friend
 * classes when objects are made and freed.
 */
#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Component.h"

namespace Platform {

class Transform : public Component {
public:
    Vector3 localPosition{0, 0, 0};
    // The real part comes first, so this is no rotation.
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, as engines conventionally do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // This is the live list: reparenting or reordering a child while looping over it invalidates
    // the loop, so copy it first.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index; a negative one turns into a huge size_t and is
    // caught too.
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;
    Transform* root();

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Math3D::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math3D::Euler(e)); }
    Vector3 localEulerAngles() const { return Math3D::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Math3D::Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& f) { SetRotation(Math3D::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Applies rotation only, while TransformVector applies scale as well.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    // Moves along world axes, unlike Rotate, which turns about the local ones.
    void Translate(const Vector3& d) { SetPosition(position() + d); }
    void Rotate(const Vector3& eulerDegrees);  // local space
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        // The order is free: each setter reads only the parent's pose and writes its own local
        // field.
        SetPosition(p);
        SetRotation(q);
    }

    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;
    // Neither link owns anything; the World's object list holds the objects.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Platform
