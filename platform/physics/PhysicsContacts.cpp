// Contact delivery: materials on every new contact point, then, after each step, the contact
// and trigger pairs compared with the last step's and the enter, stay and exit callbacks sent
// to the behaviours of both objects.
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <typeinfo>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Platform {

// Fills in Bullet's contact points as they are created and later turns the finished manifolds into
// behaviour callbacks. OnContactAdded edits one point at a time, before it is solved;
// CollectAndDeliver reads the results in bulk. It copies what the callbacks need into events,
// swaps in the new pair set, and only then runs behaviour code, which may destroy objects or run
// another step. The pair list and its index carry over between steps and must change together,
// since the index stores positions in the list; ForgetPairs keeps that true when a collider goes.
const PhysicsMaterial& DefaultMaterial() {
    static const PhysicsMaterial m;
    return m;
}

// Materials, and the seam fix for triangle meshes, on every new contact point.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
    // The mesh is always the manifold's second body for convex-versus-mesh contacts. A contact
    // along the triangle's own normal is already what the seam fix would make of it.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        // calcNormal answers in the triangle's own space, so the basis turns it into world space
        // to be comparable with the contact normal.
        btVector3 n;
        static_cast<const btTriangleShape*>(w1->getCollisionShape())->calcNormal(n);
        const btVector3 face = w1->getWorldTransform().getBasis() * n;
        if (face.dot(cp.m_normalWorldOnB) < 1 - 1e-6f) {
            // The edge data is built on the first contact that needs it, and has to exist before
            // the adjustment below, which reads it from the mesh shape. The wrappers go in swapped
            // because Bullet expects the triangle's side first.
            if (auto* mesh = static_cast<PhysicsBody*>(w1->getCollisionObject()->getUserPointer())) MakeDueEdges(*mesh);
            btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
        }
        // The first edge of the next mesh along a road (one mesh per track curve) has no
        // neighbour to smooth it against, and a fast sphere meets it a little before it arrives,
        // leaning back: a kick up at every curve. A contact leaning less than 30 degrees off the
        // face counts as a face contact.
        const float lean = face.dot(cp.m_normalWorldOnB);
        // Measured again because the adjustment may have turned the normal; 0.866 is the cosine of
        // 30 degrees. A normal 20 degrees off gives about 0.94 and snaps to the face, one 45
        // degrees off gives about 0.71 and is kept as a real edge hit.
        if (lean > 0.866f && lean < 1 - 1e-6f) {
            cp.m_normalWorldOnB = face;
            // With a new normal, the point on the mesh must move so that the two points still lie
            // the stored distance apart along it. The local copy follows, because Bullet
            // recomputes the world position from it when it refreshes the manifold.
            cp.m_positionWorldOnB = cp.m_positionWorldOnA - face * cp.m_distance1;
            cp.m_localPointB = w1->getWorldTransform().invXform(cp.m_positionWorldOnB);
        }
    }

    auto* b0 = static_cast<const PhysicsBody*>(w0->getCollisionObject()->getUserPointer());
    auto* b1 = static_cast<const PhysicsBody*>(w1->getCollisionObject()->getUserPointer());
    // For a compound the index picks the child. A body with a single collider ignores it, so a
    // triangle index arriving here still finds the right collider.
    const Collider* c0 = b0 ? b0->ColliderAt(index0) : nullptr;
    const Collider* c1 = b1 ? b1->ColliderAt(index1) : nullptr;
    const PhysicsMaterial& m0 = c0 && c0->sharedMaterial() ? *c0->sharedMaterial() : DefaultMaterial();
    const PhysicsMaterial& m1 = c1 && c1->sharedMaterial() ? *c1->sharedMaterial() : DefaultMaterial();

    // A contact born at rest grips with static friction, a sliding one with dynamic friction.
    btVector3 rel(0, 0, 0);
    // Velocity is taken at the contact point, spin included, so a ball rolling without slipping
    // counts as resting. The upcast gives null for objects that are not rigid bodies, which then
    // add nothing.
    if (auto* r0 = btRigidBody::upcast(w0->getCollisionObject()))
        rel += r0->getVelocityInLocalPoint(cp.getPositionWorldOnA() - r0->getCenterOfMassPosition());
    if (auto* r1 = btRigidBody::upcast(w1->getCollisionObject()))
        rel -= r1->getVelocityInLocalPoint(cp.getPositionWorldOnB() - r1->getCenterOfMassPosition());
    const btVector3& n = cp.m_normalWorldOnB;
    const btVector3 tangential = rel - n * rel.dot(n);
    // Compares squared speed, so the limit is 0.1 units per second: 0.05 squares to 0.0025 and
    // grips, 0.2 squares to 0.04 and slides.
    const bool sliding = tangential.length2() > 0.01f;
    const float f0 = sliding ? m0.dynamicFriction : m0.staticFriction;
    const float f1 = sliding ? m1.dynamicFriction : m1.staticFriction;
    cp.m_combinedFriction = PhysicsMaterial::CombineValues(f0, m0.frictionCombine, f1, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::CombineValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

bool PhysicsWorldImpl::HasListeners(const GameObject& go) {
    for (auto& c : go.components()) {
        if (c->destroyPending()) continue;
        // Behaviours other than the physics components hear callbacks; asked once per type.
        Component& component = *c;
        if (listenerTypes.Get(&typeid(component), [&] {
                auto* b = dynamic_cast<Behaviour*>(&component);
                return b && !dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b);
            }))
            return true;
    }
    return false;
}

Behaviour* PhysicsWorldImpl::AsBehaviour(Component& c) {
    return behaviourTypes.Get(&typeid(c), [&] { return dynamic_cast<Behaviour*>(&c) != nullptr; })
               ? static_cast<Behaviour*>(&c)
               : nullptr;
}

// Drops every remembered pair of the collider, so no exit callback follows for them. Erasing
// shifts the later entries (without the first of three, the second moves from 1 to 0), hence the
// full rebuild of the index.
void PhysicsWorldImpl::ForgetPairs(const Collider* c) {
    if (pairs.empty()) return;
    std::erase_if(pairs, [&](const Pair& p) { return p.a == c || p.b == c; });
    pairIndex.clear();
    for (size_t i = 0; i < pairs.size(); ++i) pairIndex[{pairs[i].a, pairs[i].b}] = i;
}

void PhysicsWorldImpl::CollectAndDeliver() {
    std::vector<Pair>& current = nextPairs;
    auto& index = nextPairIndex;
    auto& points = pairPoints;
    current.clear();
    index.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            Collider* c0 = b0->ColliderAt(cp.m_index0);
            Collider* c1 = b1->ColliderAt(cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            if (cp.getDistance() >= (trigger ? 0.0f : owner.contactOffset)) continue;
            if (!trigger && !b0->dynamic() && !b1->dynamic()) continue;
            const bool aIs0 = c0->serial_ < c1->serial_;
            PairKey key{aIs0 ? c0 : c1, aIs0 ? c1 : c0};
            auto [it, fresh] = index.try_emplace(key, current.size());
            if (fresh) {
                Pair p;
                p.a = const_cast<Collider*>(key.a);
                p.b = const_cast<Collider*>(key.b);
                // A pair that stays takes over its handles from the last step (the exit pass
                // skips it); a new one makes them.
                if (auto last = pairIndex.find(key);
                    last != pairIndex.end() && pairs[last->second].refA && pairs[last->second].refB) {
                    p.refA = std::move(pairs[last->second].refA);
                    p.refB = std::move(pairs[last->second].refB);
                } else {
                    p.refA = p.a;
                    p.refB = p.b;
                }
                p.bodyA = aIs0 ? b0 : b1;
                p.bodyB = aIs0 ? b1 : b0;
                p.trigger = trigger;
                current.push_back(std::move(p));
                if (points.size() < current.size()) points.emplace_back();
                points[current.size() - 1].clear();
            }
            points[it->second].push_back({&cp, aIs0});
        }
    }

    using Type = ContactEvent::Type;
    // The scratch lists are taken for this call and handed back at its end, so that a step run
    // from inside a callback starts with lists of its own.
    std::vector<ContactEvent> pending = std::move(eventScratch);
    std::vector<Ref<Behaviour>> receivers = std::move(receiverScratch);
    // The records of earlier steps are filled anew (their contact lists keep their room).
    size_t used = 0;
    auto next = [&]() -> ContactEvent& {
        if (used == pending.size()) pending.emplace_back();
        ContactEvent& e = pending[used++];
        e.targets[1].reset();
        Collision& col = e.collision;
        col.collider.reset();
        col.rigidbody.reset();
        col.gameObject.reset();
        col.contacts.clear();
        col.relativeVelocity = Vector3(0);
        col.impulse = Vector3(0);
        return e;
    };
    auto velocityOf = [](const PhysicsBody* b) { return b && b->dynamic() ? b->preVelocity : Vector3(0); };
    auto side = [&](Collider* self, PhysicsBody* selfBody, Collider* other, PhysicsBody* otherBody, Type type,
                    const std::vector<PointRef>* pts, bool selfIsA) {
        Rigidbody* rb = selfBody ? selfBody->owner() : nullptr;
        GameObject* carrier = rb && &rb->gameObject() != &self->gameObject() ? &rb->gameObject() : nullptr;
        if (!HasListeners(self->gameObject()) && !(carrier && HasListeners(*carrier))) return;
        ContactEvent& e = next();
        e.type = type;
        e.targets[0] = &self->gameObject();
        if (carrier) e.targets[1] = carrier;
        e.other = other;
        const bool isCollision =
            type == Type::CollisionEnter || type == Type::CollisionStay || type == Type::CollisionExit;
        if (isCollision) {
            Collision& col = e.collision;
            col.collider = other;
            col.rigidbody = otherBody ? otherBody->owner() : nullptr;
            col.gameObject = &other->gameObject();
            col.relativeVelocity = velocityOf(otherBody) - velocityOf(selfBody);
            if (pts) {
                col.contacts.reserve(pts->size());
                for (const PointRef& pr : *pts) {
                    const btManifoldPoint& cp = *pr.cp;
                    // normalWorldOnB points from body 1 towards body 0.
                    const bool selfIs0 = (pr.aIsBody0 == selfIsA);
                    const Vector3 nrm = FromBt(cp.m_normalWorldOnB) * (selfIs0 ? 1.0f : -1.0f);
                    ContactPoint c;
                    c.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                    c.normal = nrm;
                    c.separation = cp.getDistance();
                    c.thisCollider = self;
                    c.otherCollider = other;
                    col.contacts.push_back(c);
                    col.impulse += nrm * cp.getAppliedImpulse();
                }
            }
        }
    };
    for (size_t i = 0; i < current.size(); ++i) {
        Pair& p = current[i];
        const bool stay = pairIndex.count({p.a, p.b}) > 0;
        const Type t = p.trigger ? (stay ? Type::TriggerStay : Type::TriggerEnter)
                                 : (stay ? Type::CollisionStay : Type::CollisionEnter);
        side(p.a, p.bodyA, p.b, p.bodyB, t, &points[i], true);
        side(p.b, p.bodyB, p.a, p.bodyA, t, &points[i], false);
    }
    for (Pair& p : pairs) {
        if (index.count({p.a, p.b})) continue;
        if (!p.refA || !p.refB) continue;
        const Type t = p.trigger ? Type::TriggerExit : Type::CollisionExit;
        side(p.a, p.a->body_, p.b, p.b->body_, t, nullptr, true);
        side(p.b, p.b->body_, p.a, p.a->body_, t, nullptr, false);
    }
    pairs.swap(current);
    pairIndex.swap(index);
    current.clear();
    index.clear();

    for (size_t k = 0; k < used; ++k) {
        ContactEvent& e = pending[k];
        Collider* other = e.other.get();
        if (!other) continue;
        for (auto& target : e.targets) {
            GameObject* go = target.get();
            if (!go || go->destroyPending() || !go->activeInHierarchy()) continue;
            receivers.clear();
            for (auto& c : go->components())
                if (auto* b = AsBehaviour(*c); b && !c->destroyPending()) receivers.emplace_back(b);
            for (auto& r : receivers) {
                Behaviour* b = r.get();
                if (!b || !e.other) continue;
                switch (e.type) {
                    case Type::CollisionEnter:
                        World::Guard(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(e.collision); });
                        break;
                    case Type::CollisionStay:
                        World::Guard(*b, "OnCollisionStay", [&] { b->OnCollisionStay(e.collision); });
                        break;
                    case Type::CollisionExit:
                        World::Guard(*b, "OnCollisionExit", [&] { b->OnCollisionExit(e.collision); });
                        break;
                    case Type::TriggerEnter:
                        World::Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*e.other); });
                        break;
                    case Type::TriggerStay:
                        World::Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*e.other); });
                        break;
                    case Type::TriggerExit:
                        World::Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*e.other); });
                        break;
                }
            }
        }
    }
    receivers.clear();
    eventScratch = std::move(pending);
    receiverScratch = std::move(receivers);
}

}  // namespace Platform
