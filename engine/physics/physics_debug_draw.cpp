/*
 * Turns the state of a b2World into flat lists of coloured segments and circles. collect() empties
 * both lists, then walks the bodies with their fixtures, the joints and the world's touches, each
 * part under its own switch, moving local shape points to world space with the body's transform.
 * The lists then stay as they are until the next collect() or clear().
 */
#include "engine/physics/physics_debug_draw.h"

#include <box2d/box2d.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

void PhysicsDebugDraw::clear() {
    segments_.clear();
    circles_.clear();
}

void PhysicsDebugDraw::collect(const PhysicsWorld& world) {
    clear();
    const b2World& w = world.box2d();
    if (drawShapes) {
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            const b2Transform& xf = b->GetTransform();
            // The tests run in this order, so sleep only changes the colour of dynamic bodies.
            Color body = b->GetType() == b2_staticBody      ? kStatic
                         : b->GetType() == b2_kinematicBody ? kKinematic
                         : b->IsAwake()                     ? kDynamic
                                                            : kSleeping;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const Color c = f->IsSensor() ? kTrigger : body;
                const b2Shape* s = f->GetShape();
                switch (s->GetType()) {
                    case b2Shape::e_circle: {
                        auto* circle = static_cast<const b2CircleShape*>(s);
                        const Vec2 centre = fromB2(b2Mul(xf, circle->m_p));
                        // Only the rotation is applied to the axis, which makes it an offset from
                        // the centre: radius 2 on a body turned by 90 degrees gives (0, 2).
                        circles_.push_back({centre, circle->m_radius, c, fromB2(b2Mul(xf.q, b2Vec2(circle->m_radius, 0)))});
                        break;
                    }
                    case b2Shape::e_polygon: {
                        auto* poly = static_cast<const b2PolygonShape*>(s);
                        // The modulo closes the outline: with 4 vertices the last segment runs
                        // from 3 back to 0.
                        for (int i = 0; i < poly->m_count; ++i)
                            segments_.push_back({fromB2(b2Mul(xf, poly->m_vertices[i])),
                                                 fromB2(b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count])), c});
                        break;
                    }
                    case b2Shape::e_edge: {
                        auto* edge = static_cast<const b2EdgeShape*>(s);
                        segments_.push_back({fromB2(b2Mul(xf, edge->m_vertex1)), fromB2(b2Mul(xf, edge->m_vertex2)), c});
                        break;
                    }
                    case b2Shape::e_chain: {
                        auto* chain = static_cast<const b2ChainShape*>(s);
                        // No wrap here: 4 vertices give 3 segments. Box2D stores a loop with its
                        // first vertex repeated at the end, so loops still close.
                        for (int i = 0; i + 1 < chain->m_count; ++i)
                            segments_.push_back({fromB2(b2Mul(xf, chain->m_vertices[i])),
                                                 fromB2(b2Mul(xf, chain->m_vertices[i + 1])), c});
                        break;
                    }
                    default: break;
                }
            }
        }
    }
    if (drawJoints) {
        for (const b2Joint* j = w.GetJointList(); j; j = j->GetNext()) {
            const Vec2 a = fromB2(j->GetAnchorA()), b = fromB2(j->GetAnchorB());
            // Box2D's joint body getters are not const, hence the cast; only the position is read.
            const Vec2 pa = fromB2(const_cast<b2Joint*>(j)->GetBodyA()->GetPosition());
            const Vec2 pb = fromB2(const_cast<b2Joint*>(j)->GetBodyB()->GetPosition());
            // The links run from body A to anchor A, on to anchor B and to body B. Where the
            // anchors coincide, the middle one has no length.
            segments_.push_back({pa, a, kJoint});
            segments_.push_back({a, b, kJoint});
            segments_.push_back({pb, b, kJoint});
            circles_.push_back({a, 0.05f, kJoint, {}});
        }
    }
    if (drawContacts) {
        world.forEachTouch([this](const PhysicsWorld::Touch& t) {
            if (t.trigger || t.contact->GetManifold()->pointCount == 0) return;
            b2WorldManifold wm;
            t.contact->GetWorldManifold(&wm);
            for (int i = 0; i < t.contact->GetManifold()->pointCount; ++i) {
                const Vec2 p = fromB2(wm.points[i]);
                circles_.push_back({p, 0.04f, kContact, {}});
                // Box2D's normal points from fixture A to fixture B. A point at (2, 1) with normal
                // (0, 1) draws a line to (2, 1.3).
                segments_.push_back({p, p + fromB2(wm.normal) * 0.3f, kContact});
            }
        });
    }
}

}  // namespace engine
