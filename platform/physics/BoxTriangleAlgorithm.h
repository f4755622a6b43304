#pragma once
// Narrow phase for a box against one triangle of a concave mesh: a shortcut ahead of Bullet's
// general convex-convex test, which dominates the step when cars sit on a track mesh.
//
// For separated shapes it looks for a witness: a pair of points, one on each shape, exactly as
// far apart as a separating plane shows the shapes must be (a corner over the triangle, a
// triangle corner under a box face, crossing edges, a corner facing an edge or a corner). Such a
// pair is the closest pair, and it is reported as the general test would report it. Cores that
// touch or overlap, and the rare pair without a witness, are handed on to the general test.
#include <btBulletCollisionCommon.h>

namespace Platform {

struct BoxTriangleResult {
    enum class Kind { Separated, Closest, Undecided };
    Kind kind = Kind::Undecided;
    btVector3 normal{0, 0, 0};  // from the triangle towards the box, in the box frame
    btVector3 pointOnTriangle{0, 0, 0};
    float distance = 0;  // between the cores (margins not included)
};

// `half` is the box core (half extents without margin), centred at the origin of its frame;
// `tri` are the triangle corners in that frame. Separated: the cores are further apart than
// `reach`. Closest: the closest points of the cores, `distance` > 0. Undecided otherwise.
BoxTriangleResult BoxTriangleClosest(const btVector3& half, const btVector3 tri[3], float reach);

class BoxTriangleAlgorithm : public btCollisionAlgorithm {
public:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* general) : general(general) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* box,
                                                       const btCollisionObjectWrapper* triangle) override;
        btCollisionAlgorithmCreateFunc* general;
    };

    BoxTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithmCreateFunc* general);
    ~BoxTriangleAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btCollisionAlgorithm* General(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle);

    btPersistentManifold* manifold_;
    btCollisionAlgorithmCreateFunc* generalFunc_;
    btCollisionAlgorithm* general_ = nullptr;
};

}  // namespace Platform
