#include "platform/physics/BoxTriangleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace Platform {

namespace {

// Separations this close to the best one are tried as witnesses too (a box lying flat on a
// triangle has four lowest corners).
constexpr float kTie = 1e-4f;
// Cores nearer than this count as touching: penetration is the general test's business.
constexpr float kTouch = 1e-5f;

// Either winding: inside when q is on the same side of all three edges.
bool InsideTriangle(const btVector3 v[3], const btVector3& n, const btVector3& q) {
    bool below = false, above = false;
    for (int j = 0; j < 3; ++j) {
        const float s = (v[(j + 1) % 3] - v[j]).cross(q - v[j]).dot(n);
        below |= s < 0;
        above |= s > 0;
    }
    return !(below && above);
}

// Axes of the separating-axis test: the triangle normal, the three box faces, and the nine
// box-edge by triangle-edge directions. `sep` is the gap between the shapes along `axis`
// (negative when their projections overlap); `axis` points from the triangle to the box.
struct Axis {
    enum class Type { Triangle, Face, Edge } type;
    int boxAxis;  // Face, Edge
    int triEdge;  // Edge
    btVector3 axis;
    float sep;
};

// Box corner of the support set along -u (the corner nearest the triangle); axes u is
// perpendicular to (within the tie distance) are set in `tied`.
btVector3 Corner(const btVector3& half, const btVector3& u, int* tied = nullptr) {
    btVector3 p;
    int t = 0;
    for (int m = 0; m < 3; ++m) {
        p[m] = u[m] < 0 ? half[m] : -half[m];
        if (std::abs(u[m]) * half[m] * 2 <= kTie) t |= 1 << m;
    }
    if (tied) *tied = t;
    return p;
}

bool TriangleWitness(const btVector3& half, const btVector3 v[3], const Axis& ax, float d, BoxTriangleResult& out) {
    const btVector3& n = ax.axis;
    int tied = 0;
    const btVector3 base = Corner(half, n, &tied);
    bool found = false;
    // Every corner of the tied set: flip any subset of the tied axes.
    for (int flip = tied;; flip = (flip - 1) & tied) {
        btVector3 p = base;
        for (int m = 0; m < 3; ++m)
            if (flip >> m & 1) p[m] = -p[m];
        const float dist = p.dot(n) - d;
        const btVector3 q = p - n * dist;
        if (InsideTriangle(v, n, q) && (!found || dist < out.distance)) {
            out.distance = dist;
            out.normal = n;
            out.pointOnTriangle = q;
            found = true;
        }
        if (flip == 0) break;
    }
    return found;
}

bool FaceWitness(const btVector3& half, const btVector3 v[3], const Axis& ax, BoxTriangleResult& out) {
    const int k = ax.boxAxis;
    const float sigma = -ax.axis[k];  // the box face at sigma * half[k] looks at the triangle
    float best = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) best = std::min(best, sigma * v[i][k]);
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        const float depth = sigma * v[i][k];
        if (depth > best + kTie) continue;
        const int m1 = (k + 1) % 3, m2 = (k + 2) % 3;
        if (std::abs(v[i][m1]) > half[m1] || std::abs(v[i][m2]) > half[m2]) continue;
        const float dist = depth - half[k];
        if (!found || dist < out.distance) {
            out.distance = dist;
            out.normal = ax.axis;
            out.pointOnTriangle = v[i];
            found = true;
        }
    }
    return found;
}

// Nearest point of triangle abc to p (by the regions around the corners and edges).
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float inv = 1 / (va + vb + vc);
    return a + ab * (vb * inv) + ac * (vc * inv);
}

// A corner of one shape and its nearest point on the other: the closest pair if the corner is
// also its own shape's extreme point towards the other (then the plane through the corner
// across the gap separates the shapes). Covers corners facing edges and corners.
bool CornerWitness(const btVector3& half, const btVector3 v[3], BoxTriangleResult& out) {
    bool found = false;
    auto keep = [&](const btVector3& gap, float dist, const btVector3& onTriangle) {
        if (found && dist >= out.distance) return;
        out.distance = dist;
        out.normal = gap / dist;
        out.pointOnTriangle = onTriangle;
        found = true;
    };
    for (int i = 0; i < 3; ++i) {
        const btVector3 onBox(btClamped(v[i].x(), -half.x(), half.x()), btClamped(v[i].y(), -half.y(), half.y()),
                              btClamped(v[i].z(), -half.z(), half.z()));
        const btVector3 gap = onBox - v[i];
        const float dist = gap.length();
        if (dist <= kTouch) continue;
        bool extreme = true;
        for (int j = 0; j < 3; ++j) extreme &= (v[j] - v[i]).dot(gap) <= kTie * dist;
        if (extreme) keep(gap, dist, v[i]);
    }
    for (int m = 0; m < 8; ++m) {
        const btVector3 corner(m & 1 ? half.x() : -half.x(), m & 2 ? half.y() : -half.y(),
                               m & 4 ? half.z() : -half.z());
        const btVector3 onTri = NearestOnTriangle(corner, v[0], v[1], v[2]);
        const btVector3 gap = corner - onTri;
        const float dist = gap.length();
        if (dist <= kTouch) continue;
        const float boxLow =
            -(std::abs(gap.x()) * half.x() + std::abs(gap.y()) * half.y() + std::abs(gap.z()) * half.z());
        if (corner.dot(gap) <= boxLow + kTie * dist) keep(gap, dist, onTri);
    }
    return found;
}

bool EdgeWitness(const btVector3& half, const btVector3 v[3], const Axis& ax, BoxTriangleResult& out) {
    const int k = ax.boxAxis;
    // The box edge along k nearest the triangle: its other coordinates lie towards -axis.
    btVector3 p0 = Corner(half, ax.axis);
    p0[k] = -half[k];
    btVector3 e(0, 0, 0);
    e[k] = 2 * half[k];
    const btVector3& q0 = v[ax.triEdge];
    const btVector3 f = v[(ax.triEdge + 1) % 3] - q0;
    // Closest points of the two lines; a witness only if both fall inside their segments.
    const btVector3 r = p0 - q0;
    const float a = e.dot(e), b = e.dot(f), c = f.dot(f), dd = e.dot(r), ee = f.dot(r);
    const float den = a * c - b * b;
    if (den <= 1e-12f * a * c) return false;
    const float s = (b * ee - c * dd) / den;
    const float t = (a * ee - b * dd) / den;
    if (s < 0 || s > 1 || t < 0 || t > 1) return false;
    const btVector3 onBox = p0 + e * s;
    const btVector3 onTri = q0 + f * t;
    const btVector3 gap = onBox - onTri;
    const float dist = gap.length();
    if (dist <= kTouch || gap.dot(ax.axis) <= 0) return false;
    out.distance = dist;
    out.normal = gap / dist;
    out.pointOnTriangle = onTri;
    return true;
}

}  // namespace

BoxTriangleResult BoxTriangleClosest(const btVector3& half, const btVector3 v[3], float reach) {
    BoxTriangleResult out;
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    const float area2 = n.length2();
    if (!(area2 > 1e-12f)) return out;  // degenerate (or not finite)
    n /= std::sqrt(area2);
    float d = n.dot(v[0]);
    if (d > 0) {  // face the box centre (the origin)
        n = -n;
        d = -d;
    }

    // A witness along an axis is a pair of points exactly the axis's separation apart. No two
    // points are nearer than any axis's separation, so a witness is the closest pair.
    auto settle = [&](const Axis& a) {
        if (a.sep <= kTouch) return false;
        bool found = false;
        switch (a.type) {
            case Axis::Type::Triangle:
                found = TriangleWitness(half, v, a, d, out);
                break;
            case Axis::Type::Face:
                found = FaceWitness(half, v, a, out);
                break;
            case Axis::Type::Edge:
                found = EdgeWitness(half, v, a, out);
                break;
        }
        if (!found || out.distance > a.sep + kTie) return false;
        out.kind = out.distance > reach ? BoxTriangleResult::Kind::Separated : BoxTriangleResult::Kind::Closest;
        return true;
    };
    auto trySettle = [&](const Axis* axes, int count) {
        float best = -BT_LARGE_FLOAT;
        for (int i = 0; i < count; ++i) best = std::max(best, axes[i].sep);
        for (int i = 0; i < count; ++i)
            if (axes[i].sep >= best - kTie && settle(axes[i])) return true;
        return false;
    };

    // The triangle normal and the box faces first: cheap, and they settle most pairs.
    Axis faces[4];
    faces[0] = {Axis::Type::Triangle, 0, 0, n,
                -(std::abs(n.x()) * half.x() + std::abs(n.y()) * half.y() + std::abs(n.z()) * half.z()) - d};
    for (int k = 0; k < 3; ++k) {
        const float lo = std::min(std::min(v[0][k], v[1][k]), v[2][k]);
        const float hi = std::max(std::max(v[0][k], v[1][k]), v[2][k]);
        Axis& a = faces[k + 1];
        a.type = Axis::Type::Face;
        a.boxAxis = k;
        a.triEdge = 0;
        a.axis.setZero();
        if (lo + hi >= 0) {  // triangle on the + side: gap from the +k face
            a.sep = lo - half[k];
            a.axis[k] = -1;
        } else {
            a.sep = -hi - half[k];
            a.axis[k] = 1;
        }
    }
    for (const Axis& a : faces)
        if (a.sep > reach) {
            out.kind = BoxTriangleResult::Kind::Separated;
            return out;
        }
    if (trySettle(faces, 4)) return out;

    // Box edge by triangle edge. Only axes with a gap can settle the pair, so the others are
    // not normalised or kept.
    Axis edges[9];
    int count = 0;
    for (int j = 0; j < 3; ++j) {
        const btVector3& q = v[j];
        const btVector3 t = v[(j + 1) % 3] - q;
        const btVector3& off = v[(j + 2) % 3];  // the corner not on this edge
        const float tl2 = t.length2();
        const btVector3 crosses[3] = {btVector3(0, -t.z(), t.y()), btVector3(t.z(), 0, -t.x()),
                                      btVector3(-t.y(), t.x(), 0)};
        for (int k = 0; k < 3; ++k) {
            const btVector3& c = crosses[k];
            const float len2 = c.length2();
            if (len2 <= 1e-10f * tl2) continue;  // edges (nearly) parallel
            const float r = std::abs(c.x()) * half.x() + std::abs(c.y()) * half.y() + std::abs(c.z()) * half.z();
            const float p0 = q.dot(c), p1 = off.dot(c);
            const float lo = std::min(p0, p1), hi = std::max(p0, p1);
            const bool plus = lo + hi >= 0;
            const float gap = plus ? lo - r : -hi - r;
            if (gap <= 0) continue;
            const float inv = 1 / std::sqrt(len2);
            Axis& a = edges[count++];
            a = {Axis::Type::Edge, k, j, c * (plus ? -inv : inv), gap * inv};
            if (a.sep > reach) {
                out.kind = BoxTriangleResult::Kind::Separated;
                return out;
            }
        }
    }
    if (trySettle(edges, count)) return out;
    if (CornerWitness(half, v, out))
        out.kind = out.distance > reach ? BoxTriangleResult::Kind::Separated : BoxTriangleResult::Kind::Closest;
    return out;
}

// ---------------------------------------------------------------- Bullet algorithm

btCollisionAlgorithm* BoxTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper*, const btCollisionObjectWrapper*) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTriangleAlgorithm));
    return new (mem) BoxTriangleAlgorithm(ci, general);
}

BoxTriangleAlgorithm::BoxTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                           btCollisionAlgorithmCreateFunc* general)
    : btCollisionAlgorithm(ci), manifold_(ci.m_manifold), generalFunc_(general) {}

BoxTriangleAlgorithm::~BoxTriangleAlgorithm() {
    if (general_) {
        general_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(general_);
    }
}

btCollisionAlgorithm* BoxTriangleAlgorithm::General(const btCollisionObjectWrapper* box,
                                                    const btCollisionObjectWrapper* triangle) {
    if (!general_) {
        btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
        ci.m_manifold = manifold_;
        general_ = generalFunc_->CreateCollisionAlgorithm(ci, box, triangle);
    }
    return general_;
}

void BoxTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* box,
                                            const btCollisionObjectWrapper* triangle, const btDispatcherInfo& info,
                                            btManifoldResult* result) {
    // Only inside a mesh pair, which owns the manifold and refreshes it after all triangles.
    if (!manifold_ || box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        triangle->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) {
        General(box, triangle)->processCollision(box, triangle, info, result);
        return;
    }
    const auto* boxShape = static_cast<const btBoxShape*>(box->getCollisionShape());
    const auto* tri = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
    const btTransform& boxPose = box->getWorldTransform();
    const btTransform rel = boxPose.inverseTimes(triangle->getWorldTransform());
    const btVector3 v[3] = {rel(tri->m_vertices1[0]), rel(tri->m_vertices1[1]), rel(tri->m_vertices1[2])};
    const float marginBox = boxShape->getMargin(), marginTri = tri->getMargin();
    const float threshold = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    const BoxTriangleResult r =
        BoxTriangleClosest(boxShape->getImplicitShapeDimensions(), v, marginBox + marginTri + threshold);
    switch (r.kind) {
        case BoxTriangleResult::Kind::Separated:
            return;
        case BoxTriangleResult::Kind::Closest: {
            // As the general test reports it: normal on the triangle, point on its margin.
            const btVector3 normal = boxPose.getBasis() * r.normal;
            const btVector3 point = boxPose(r.pointOnTriangle) + normal * marginTri;
            result->addContactPoint(normal, point, r.distance - marginBox - marginTri);
            return;
        }
        case BoxTriangleResult::Kind::Undecided:
            break;
    }
    General(box, triangle)->processCollision(box, triangle, info, result);
}

void BoxTriangleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (general_) general_->getAllContactManifolds(manifolds);
}

}  // namespace Platform
