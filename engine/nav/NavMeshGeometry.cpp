/*
 * Turns scene components into input for a navigation mesh build: modifiers become area-tagged
 * triangles, obstacles become carved volumes, links become rows of point pairs. For a modifier,
 * AppendTree walks the objects and TriangleSink writes their shapes, in world space, to a
 * NavTileInput. Two hashes tell of change: SourceStamp reads a modifier's inputs without building
 * triangles, while SourceBounds builds the result, hashes that and measures its box. StampTree has
 * to follow the same walk as AppendTree, so whatever one starts to read the other must mix in.
 */
#include "engine/nav/NavMeshGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// Writes world-space triangles to out: three floats per vertex, three indices and one area per
// triangle. Vertices are not shared between triangles.
struct TriangleSink {
    NavTileInput& out;
    unsigned char area;
    float walkableCos;

    int Vertex(const Vector3& p) {
        out.verts.insert(out.verts.end(), {p.x, p.y, p.z});
        return static_cast<int>(out.verts.size() / 3) - 1;
    }
    // Recast takes a triangle's normal as (b - a) x (c - a); it must face away from the solid.
    void Triangle(const Vector3& a, Vector3 b, Vector3 c, const Vector3& outward) {
        Vector3 n = glm::cross(b - a, c - a);
        // Tested in world space, so a mirroring scale that flips the winding is put right too; n
        // is negated to match the swapped corners.
        if (glm::dot(n, outward) < 0) std::swap(b, c), n = -n;
        float len = glm::length(n);
        // Skipped before any vertex is written: a triangle without area has no normal and would
        // divide by zero below.
        if (len < 1e-12f) return;
        out.tris.insert(out.tris.end(), {Vertex(a), Vertex(b), Vertex(c)});
        // n.y / len is the cosine of the slope. With a limit of 45 degrees (0.707) a 30 degree
        // face gives 0.866 and keeps its area, while a wall gives 0 and gets area 0, unwalkable,
        // but stays in the list as solid.
        out.areas.push_back(n.y / len > walkableCos ? area : 0);
    }
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // A box of half extents h around a local centre, through a local-to-world matrix.
    void Box(const Matrix4& m, const Vector3& center, const Vector3& h) {
        auto P = [&](float x, float y, float z) { return Vector3(m * Vector4(center + Vector3(x, y, z) * h, 1)); };
        Vector3 c = Vector3(m * Vector4(center, 1));
        // Corners 0 to 3 go round the bottom and 4 to 7 round the top, each i + 4 over i. Quad
        // splits along its first and third corner, so a face must list its corners in ring order.
        const Vector3 v[8] = {P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1),
                              P(-1, 1, -1),  P(1, 1, -1),  P(1, 1, 1),  P(-1, 1, 1)};
        auto face = [&](int a, int b, int cc, int d) {
            Vector3 mid = (v[a] + v[b] + v[cc] + v[d]) * 0.25f;
            Quad(v[a], v[b], v[cc], v[d], mid - c);
        };
        face(4, 5, 6, 7);  // top
        face(0, 1, 2, 3);  // bottom
        face(0, 1, 5, 4);
        face(1, 2, 6, 5);
        face(2, 3, 7, 6);
        face(3, 0, 4, 7);
    }
    // An upright prism (the cylinder primitive), sides+2 faces.
    void Cylinder(const Matrix4& m, float radius, float halfHeight, int sides) {
        Vector3 c = Vector3(m * Vector4(0, 0, 0, 1));
        Vector3 top = Vector3(m * Vector4(0, halfHeight, 0, 1));
        Vector3 bottom = Vector3(m * Vector4(0, -halfHeight, 0, 1));
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
            float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
            auto P = [&](float a, float y) {
                return Vector3(m * Vector4(std::cos(a) * radius, y, std::sin(a) * radius, 1));
            };
            Vector3 t0 = P(a0, halfHeight), t1 = P(a1, halfHeight), b0 = P(a0, -halfHeight), b1 = P(a1, -halfHeight);
            Triangle(top, t0, t1, top - c);
            Triangle(bottom, b0, b1, bottom - c);
            // The rim points lie on the circle, so the flat sides cut slightly inside it: with 12
            // sides and radius 0.5 the middle of a side is 0.5 * cos(15 degrees) = 0.483 from the
            // axis.
            Quad(b0, b1, t1, t0, (b0 + t1) * 0.5f - c);
        }
    }
};

void AppendObject(const GameObject& go, NavMeshCollectGeometry use, TriangleSink& sink) {
    const Matrix4& m = go.transform().localToWorldMatrix();
    if (use == NavMeshCollectGeometry::PhysicsColliders) {
        for (auto* c : go.GetComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger() || dynamic_cast<CharacterController*>(c)) continue;
            ColliderShape s = c->Shape();
            // Anything but a box starts as a cube of half side radius, so spheres and capsules are
            // built as the boxes around them.
            Vector3 half = s.kind == ColliderShape::Kind::Box      ? s.size * 0.5f
                           : s.kind == ColliderShape::Kind::Sphere ? Vector3(s.radius)
                                                                   : Vector3(s.radius);
            // Height counts the round ends: radius 0.5 and height 2 along y give half extents
            // (0.5, 1, 0.5), and a height below the diameter falls back to the radius.
            if (s.kind == ColliderShape::Kind::Capsule) half[s.direction] = std::max(s.radius, s.height * 0.5f);
            sink.Box(m, s.center, half);
        }
        return;
    }
    for (auto* r : go.GetComponents<MeshRenderer>()) {
        if (!r->enabled()) continue;
        switch (r->mesh) {
        case PrimitiveType::Cube: sink.Box(m, {0, 0, 0}, Vector3(0.5f)); break;
        case PrimitiveType::Sphere: sink.Box(m, {0, 0, 0}, Vector3(0.5f)); break;
        case PrimitiveType::Capsule: sink.Box(m, {0, 0, 0}, {0.5f, 1, 0.5f}); break;
        case PrimitiveType::Cylinder: sink.Cylinder(m, 0.5f, 1, 12); break;
        case PrimitiveType::Plane: {
            auto P = [&](float x, float z) { return Vector3(m * Vector4(x, 0, z, 1)); };
            // With w = 0 the translation drops out, leaving the plane's facing. It has one side
            // only, so turned upside down its triangles become unwalkable.
            Vector3 up = Vector3(m * Vector4(0, 1, 0, 0));
            sink.Quad(P(-5, -5), P(5, -5), P(5, 5), P(-5, 5), up);
            break;
        }
        }
    }
}

// Goes depth first from the modifier's own object. An inactive object, or another one with its own
// modifier, ends the walk there, its children included.
void AppendTree(const GameObject& go, const NavMeshModifier& modifier, NavMeshCollectGeometry use, TriangleSink& sink) {
    if (!go.activeInHierarchy()) return;
    if (&go != &modifier.gameObject() && go.GetComponent<NavMeshModifier>()) return;  // it adds itself
    AppendObject(go, use, sink);
    if (!modifier.applyToChildren) return;
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) AppendTree(t.GetChild(i)->gameObject(), modifier, use, sink);
}

// Mixes what the geometry of one object is read from into a stamp (FNV-1a over 64-bit words).
struct Stamp {
    unsigned long long h = 1469598103934665603ull;
    void Add(unsigned long long v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
    }
    void Add(float f) {
        unsigned int bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<unsigned long long>(bits));
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Walks the objects AppendTree reads, inactive ones included (they may switch on), with what of each it reads.
void StampTree(const GameObject& go, const NavMeshModifier& modifier, NavMeshCollectGeometry use, Stamp& st) {
    // The address makes a replaced object count as a change; it also means stamps compare only
    // within one run of the program.
    st.Add(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&go)));
    if (!go.activeInHierarchy()) return st.Add(0ull);
    if (&go != &modifier.gameObject() && go.GetComponent<NavMeshModifier>()) return;
    st.Add(static_cast<unsigned long long>(go.transform().version()));
    for (auto& component : go.components()) {
        if (use == NavMeshCollectGeometry::PhysicsColliders) {
            auto* c = dynamic_cast<const Collider*>(component.get());
            if (!c || dynamic_cast<const CharacterController*>(c)) continue;
            // Disabled and trigger colliders are mixed in too, so switching one on changes the
            // stamp: an enabled solid one gives 1, an enabled trigger 3.
            st.Add(static_cast<unsigned long long>(c->enabled()) | static_cast<unsigned long long>(c->isTrigger()) << 1);
            ColliderShape shape = c->Shape();
            st.Add(static_cast<unsigned long long>(shape.kind) | static_cast<unsigned long long>(shape.direction) << 4);
            st.Add(shape.center);
            st.Add(shape.size);
            st.Add(shape.radius);
            st.Add(shape.height);
        } else if (auto* r = dynamic_cast<const MeshRenderer*>(component.get())) {
            st.Add(static_cast<unsigned long long>(r->enabled()) | static_cast<unsigned long long>(r->mesh) << 1);
        }
    }
    if (!modifier.applyToChildren) return;
    const Transform& t = go.transform();
    st.Add(static_cast<unsigned long long>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) StampTree(t.GetChild(i)->gameObject(), modifier, use, st);
}

NavMeshCollectGeometry GeometryOf(const NavMeshModifier& modifier) {
    auto* surface = modifier.gameObject().GetComponentInParent<NavMeshSurface>(true);
    return surface ? surface->useGeometry : NavMeshCollectGeometry::PhysicsColliders;
}

}  // namespace

// For obstacles and links only the transform counts here; a change to their own size or width
// shows in the hash SourceBounds gives.
unsigned long long SourceStamp(const Component& source) {
    auto* m = dynamic_cast<const NavMeshModifier*>(&source);
    if (!m) return source.transform().version();
    Stamp st;
    StampTree(m->gameObject(), *m, GeometryOf(*m), st);
    return st.h;
}

void AppendModifierGeometry(const NavMeshModifier& modifier, const NavMeshBuildSettings& s, NavTileInput& out) {
    NavMeshCollectGeometry use = GeometryOf(modifier);
    TriangleSink sink{out, ToRecastArea(modifier.area),
                      std::cos(s.agentMaxSlope / 180.0f * std::numbers::pi_v<float>)};
    AppendTree(modifier.gameObject(), modifier, use, sink);
}

void AppendObstacleCarve(const NavMeshObstacle& o, const NavMeshBuildSettings& s, NavTileInput& out) {
    const Transform& t = o.transform();
    Vector3 c = t.TransformPoint(o.center);
    Vector3 scale = t.lossyScale();
    NavTileInput::Carve carve;
    if (o.shape == NavMeshObstacle::Shape::Capsule) {
        // The carve stays a circle, so the larger horizontal scale wins: radius 0.5 at scale (2,
        // 1, 3) with agent radius 0.5 gives 0.5 * 3 + 0.5 = 2.
        float r = o.radius * std::max(std::abs(scale.x), std::abs(scale.z)) + s.agentRadius;
        float h = o.height * std::abs(scale.y);
        carve.isCylinder = true;
        carve.radius = r;
        // Reaching down by agentMaxClimb lets an obstacle that hovers less than one climb step
        // over the ground still cut it.
        carve.ymin = c.y - h * 0.5f - s.agentMaxClimb;
        carve.ymax = c.y + h * 0.5f;
        carve.cylinder[0] = c.x;
        carve.cylinder[1] = carve.ymin;
        carve.cylinder[2] = c.z;
    } else {
        Vector3 a = t.TransformVector({o.size.x * 0.5f, 0, 0});
        Vector3 b = t.TransformVector({0, 0, o.size.z * 0.5f});
        Vector3 up = t.TransformVector({0, o.size.y * 0.5f, 0});
        a.y = b.y = 0;
        auto widen = [&](Vector3 v) {
            float len = glm::length(v);
            // Lengthens the half axis by the agent's radius, 1 to 1.5 for radius 0.5; one close to
            // zero has no direction to grow in.
            return len < 1e-6f ? Vector3(0) : v * ((len + s.agentRadius) / len);
        };
        a = widen(a);
        b = widen(b);
        for (Vector3 p : {c - a - b, c + a - b, c + a + b, c - a + b})
            carve.polygon.insert(carve.polygon.end(), {p.x, p.y, p.z});
        // The half height of a turned box is the sum of what its three half axes add in y: a 2 x 2
        // x 2 box rolled 45 degrees gives 0.707 + 0.707 + 0 = 1.414. They are transformed again
        // because a and b were flattened above.
        float hy = std::abs(up.y) + std::abs(t.TransformVector({o.size.x * 0.5f, 0, 0}).y) +
                   std::abs(t.TransformVector({0, 0, o.size.z * 0.5f}).y);
        carve.ymin = c.y - hy - s.agentMaxClimb;
        carve.ymax = c.y + hy;
    }
    out.carves.push_back(std::move(carve));
}

std::vector<NavLinkPoint> LinkPoints(const NavMeshLink& link, const NavMeshBuildSettings& s) {
    const Transform& t = link.transform();
    Vector3 a = t.TransformPoint(link.startPoint);
    Vector3 b = t.TransformPoint(link.endPoint);
    Vector3 along = b - a;
    along.y = 0;
    // Level and at right angles to the link; a link straight up or down has no such direction and
    // uses the x axis.
    Vector3 side = glm::length(along) > 1e-5f ? glm::normalize(glm::cross(Vector3(0, 1, 0), along)) : Vector3(1, 0, 0);
    float width = std::abs(link.width * t.lossyScale().x);
    // One lane per whole agent diameter, plus one; agentRadius must be above zero. Width 2 with
    // agent radius 0.5 gives 3, at -1, 0 and 1; width 0.8 gives 1, in the middle, where f must not
    // divide by count - 1.
    int count = width > 0 ? static_cast<int>(std::floor(width / (2 * s.agentRadius))) + 1 : 1;
    // Ends drawn on the edge of a platform are taken a little onto it: Detour looks for a link's start only
    // in the tile that holds it, and an edge is often a tile's border too.
    Vector3 inward = glm::length(along) > 1e-5f ? glm::normalize(along) * std::min(0.5f * s.agentRadius, 0.2f)
                                                 : Vector3(0);
    std::vector<NavLinkPoint> out;
    for (int i = 0; i < count; ++i) {
        float f = count == 1 ? 0 : (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f) * width;
        out.push_back({a + side * f - inward, b + side * f + inward});
    }
    return out;
}

// The hash is taken from the built result, so edits that leave the vertices and areas as they were
// leave it unchanged. A source of another type, or a modifier without triangles, returns the
// bounds as constructed. geometry may be null when the hash is not wanted.
NavMeshBounds SourceBounds(const Component& source, const NavMeshBuildSettings& s, unsigned long long* geometry) {
    NavMeshBounds bounds;
    NavTileInput in;
    Stamp st;
    if (auto* m = dynamic_cast<const NavMeshModifier*>(&source)) {
        AppendModifierGeometry(*m, s, in);
        for (size_t i = 0; i + 2 < in.verts.size(); i += 3) bounds.Encapsulate({in.verts[i], in.verts[i + 1], in.verts[i + 2]});
        for (float f : in.verts) st.Add(f);
        for (unsigned char a : in.areas) st.Add(static_cast<unsigned long long>(a));
    } else if (auto* o = dynamic_cast<const NavMeshObstacle*>(&source)) {
        AppendObstacleCarve(*o, s, in);
        auto& c = in.carves.front();
        for (float f : c.polygon) st.Add(f);
        for (float f : {c.cylinder[0], c.cylinder[1], c.cylinder[2], c.radius, c.ymin, c.ymax}) st.Add(f);
        if (c.isCylinder) {
            bounds.Encapsulate({c.cylinder[0] - c.radius, c.ymin, c.cylinder[2] - c.radius});
            bounds.Encapsulate({c.cylinder[0] + c.radius, c.ymax, c.cylinder[2] + c.radius});
        } else {
            for (size_t i = 0; i + 2 < c.polygon.size(); i += 3) {
                bounds.Encapsulate({c.polygon[i], c.ymin, c.polygon[i + 2]});
                bounds.Encapsulate({c.polygon[i], c.ymax, c.polygon[i + 2]});
            }
        }
    } else if (auto* l = dynamic_cast<const NavMeshLink*>(&source)) {
        for (auto& p : LinkPoints(*l, s)) {
            st.Add(p.start);
            st.Add(p.end);
            bounds.Encapsulate(p.start - Vector3(s.agentRadius));
            bounds.Encapsulate(p.start + Vector3(s.agentRadius));
            bounds.Encapsulate(p.end - Vector3(s.agentRadius));
            bounds.Encapsulate(p.end + Vector3(s.agentRadius));
        }
    }
    if (geometry) *geometry = st.h;
    return bounds;
}

}  // namespace engine
