#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawLists.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/SurfaceTextures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/TextEngine.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>

namespace engine {

namespace {

// Written for GL 3.3 core; the same bodies compile as GLES 3.0 with the other header.
const char* kVersion = "#version 330 core\n";
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
out vec3 vWorld;
out vec4 vLight;
flat out vec2 vParams;
void main() {
    // Meshes arrive in world space, already placed (see MergedMeshes).
    vNormal = aNormal;
    vColor = aColor;
    vWorld = aPosition;
    vLight = uLightViewProjection * vec4(aPosition, 1.0);
    vParams = aParams;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// What the mesh and the sky-and-ground shaders share: the surface patterns, the sun with its shadow map,
// the sky's ambient light and the fog.
const char* kShading = R"(
precision highp float;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec2 uFog;
uniform vec3 uCameraPosition;
uniform float uTime;
uniform int uShadows;
uniform float uShadowStrength;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uSunGlow;

// Walls take their pattern upright (u along the wall, v up), floors and roofs from above.
vec2 planar(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
uniform highp sampler2DArray uSurfaces;
uniform float uTileSizes[8];
uniform float uSurfaceGain;
vec4 surfaceColor(int s, vec4 c, vec3 p, vec3 n, float tiling) {
    if (s <= 0 || s > 7) return c;
    vec2 uv = planar(p, n) * tiling / uTileSizes[s];
#if SEE_THROUGH
    if (s == 7) {  // water: two layers of ripples drifting apart
        float t = uTime;
        float a = texture(uSurfaces, vec3(uv + vec2(t * 0.05, t * 0.03), 7.0)).r;
        float b = texture(uSurfaces, vec3(uv * 1.7 - vec2(t * 0.04, -t * 0.06), 7.0)).r;
        float w = clamp(((a + b) * 0.5 * uSurfaceGain - 0.85) / 0.4, 0.0, 1.0);
        return vec4(mix(c.rgb * 0.85, min(c.rgb * 1.35 + 0.12, vec3(1.0)), w), min(c.a, 0.8));
    }
#endif
    vec4 t = texture(uSurfaces, vec3(uv, float(s)));
    vec3 rgb = mix(c.rgb * t.rgb * uSurfaceGain, vec3(0.86, 0.84, 0.8), t.a);
    return vec4(rgb, s == 6 ? min(c.a, 0.45) : c.a);
}
float sunShadow(vec4 lightClip, float facing) {
    if (uShadows == 0) return 1.0;
    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0012 + 0.004 * (1.0 - facing);
    // One lookup: the compare filters between the four nearest texels where the hardware can.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
vec3 skyAt(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uHorizonColor, uZenithColor, pow(up, 0.55));
    float sun = max(dot(dir, -uLightDirection), 0.0);
    return sky + uSunGlow * uLightColor * (0.35 * pow(sun, 400.0) + 0.12 * pow(sun, 12.0));
}
vec3 shade(vec3 albedo, vec3 n, vec4 lightClip, vec3 world) {
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing, 0.0);
    if (diffuse > 0.0) diffuse *= mix(1.0, sunShadow(lightClip, facing), uShadowStrength);
    // The sky's cool light on what faces up, the ground's warmer bounce on what faces down; a wall gets
    // the ambient as given.
    vec3 ambient = uAmbient * mix(vec3(0.92, 0.9, 0.82), vec3(1.08, 1.1, 1.18), 0.5 + 0.5 * n.y);
    vec3 lit = albedo * (ambient + diffuse * uLightColor);
    float fog = smoothstep(uFog.x, uFog.y, distance(world, uCameraPosition));
    return mix(lit, uHorizonColor, fog);
}
)";

// Two variants: the opaque meshes' leaves out glass and water (the see-through meshes' alone have them),
// since a software renderer pays for every branch of a shader on every pixel.
const char* kFragment = R"(
in vec3 vNormal;
flat in vec4 vColor;
in vec3 vWorld;
in vec4 vLight;
flat in vec2 vParams;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit == 1) { fragColor = vColor; return; }
    vec3 n = normalize(vNormal);
    vec4 c = surfaceColor(int(vParams.x + 0.5), vColor, vWorld, n, vParams.y);
    vec3 rgb = shade(c.rgb, n, vLight, vWorld);
#if SEE_THROUGH
    if (int(vParams.x + 0.5) == 6) {
        // Glass mirrors the sky more at grazing angles.
        vec3 v = normalize(uCameraPosition - vWorld);
        float fresnel = pow(1.0 - abs(dot(v, n)), 3.0);
        rgb = mix(rgb, skyAt(reflect(-v, n)), 0.15 + 0.5 * fresnel);
        c.a = mix(c.a, 1.0, fresnel * 0.5);
    }
#endif
    fragColor = vec4(rgb, c.a);
}
)";

// The sky, one triangle over the screen at the far plane, drawn after everything opaque so it only
// shades what nothing covers.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    fragColor = vec4(skyAt(dir), 1.0);
}
)";

// Depth only, from the sun.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(aPosition, 1.0); }
)";
const char* kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Sprites, billboard particles and trails: unlit, textured, tinted, blended over the scene.
const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
const char* kEffectFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.01) discard;
    fragColor = c;
}
)";

struct Vertex {
    float position[3];
    float normal[3];
};

using EffectVertex = CanvasVertex;

struct EffectDraw {
    unsigned texture;
    float distance;  // from the camera, to draw far ones first
    std::vector<EffectVertex> vertices;
};

void PushVertex(std::vector<EffectVertex>& out, Vector3 p, float u, float v, Color c) {
    out.push_back({{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}});
}

// A quad around a centre with half-extents along two axes; v runs down the picture (rows top first).
void PushQuad(std::vector<EffectVertex>& out, Vector3 center, Vector3 halfRight, Vector3 halfUp, Color c) {
    Vector3 bl = center - halfRight - halfUp, br = center + halfRight - halfUp, tr = center + halfRight + halfUp,
            tl = center - halfRight + halfUp;
    PushVertex(out, bl, 0, 1, c);
    PushVertex(out, br, 1, 1, c);
    PushVertex(out, tr, 1, 0, c);
    PushVertex(out, bl, 0, 1, c);
    PushVertex(out, tr, 1, 0, c);
    PushVertex(out, tl, 0, 0, c);
}

Color LerpColor(Color a, Color b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

// The ribbon from the trail's head (the transform, while it emits) to its oldest point, turned to face
// the camera.
std::vector<EffectVertex> TrailRibbon(const TrailRenderer& trail, Vector3 cameraPosition, float now) {
    struct Node {
        Vector3 p;
        float age;
    };
    std::vector<Node> nodes;
    if (trail.emitting) nodes.push_back({trail.transform().position(), 0});
    for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) {
        if (!nodes.empty() && glm::distance(nodes.back().p, it->position) < 1e-5f) continue;
        nodes.push_back({it->position, trail.AgeOf(*it, now)});
    }
    std::vector<EffectVertex> out;
    if (nodes.size() < 2) return out;
    auto side = [&](size_t i) {
        Vector3 along = nodes[std::min(i + 1, nodes.size() - 1)].p - nodes[i > 0 ? i - 1 : 0].p;
        Vector3 s = glm::cross(along, cameraPosition - nodes[i].p);
        float len = glm::length(s);
        return len > 1e-6f ? s / len : Vector3{0, 0, 0};
    };
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        Vector3 s0 = side(i) * (0.5f * math::Lerp(trail.startWidth, trail.endWidth, nodes[i].age));
        Vector3 s1 = side(i + 1) * (0.5f * math::Lerp(trail.startWidth, trail.endWidth, nodes[i + 1].age));
        Color c0 = LerpColor(trail.startColor, trail.endColor, nodes[i].age);
        Color c1 = LerpColor(trail.startColor, trail.endColor, nodes[i + 1].age);
        Vector3 a = nodes[i].p, b = nodes[i + 1].p;
        PushVertex(out, a - s0, 0, 0.5f, c0);
        PushVertex(out, a + s0, 1, 0.5f, c0);
        PushVertex(out, b + s1, 1, 0.5f, c1);
        PushVertex(out, a - s0, 0, 0.5f, c0);
        PushVertex(out, b + s1, 1, 0.5f, c1);
        PushVertex(out, b - s1, 0, 0.5f, c1);
    }
    return out;
}

// Mesh sizes along each axis, to grow an outline hull by the same width on every side.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
};

// Revolves a profile of (radius, height, normal radius, normal height) points around the Y axis.
void Lathe(MeshData& m, const std::vector<std::array<float, 4>>& profile, int segments) {
    unsigned base = static_cast<unsigned>(m.vertices.size());
    for (auto& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{p[0] * c, p[1], p[0] * sn}, {p[2] * c, p[3], p[2] * sn}});
        }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            unsigned a = base + static_cast<unsigned>(r * (segments + 1) + s), b = a + segments + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

void Hemisphere(std::vector<std::array<float, 4>>& profile, float centerY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float a = top ? t * 1.5707963f : -1.5707963f + t * 1.5707963f;
        profile.push_back({0.5f * std::cos(a), centerY + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
}

// Round meshes come in levels of detail, finest first: segments around the axis, rings from pole to pole of
// a sphere, rings of each half sphere of a capsule. A software renderer pays for every triangle on the
// main thread (twice with the shadow map), and a person a few pixels wide needs no 800 of them.
struct Detail {
    int segments, sphereRings, capRings;
};
constexpr std::array<Detail, 3> kDetails{{{24, 16, 8}, {12, 8, 4}, {8, 6, 3}}};

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule;
}

// How far, in pixels, a level's outline may stray from the true circle: under a pixel, so an edge shows
// the same steps it would at the finest level.
constexpr float kOutlineTolerance = 0.6f;

// The coarsest level whose outline stays within the tolerance for a circle of this radius in pixels.
size_t DetailFor(float radiusPixels) {
    // How far each level's outline falls inside a unit circle, between two of its corners.
    static const std::array<float, kDetails.size()> sags = [] {
        std::array<float, kDetails.size()> s{};
        for (size_t level = 0; level < kDetails.size(); ++level)
            s[level] = 1 - std::cos(3.1415926f / static_cast<float>(kDetails[level].segments));
        return s;
    }();
    for (size_t level = kDetails.size() - 1; level > 0; --level)
        if (radiusPixels * sags[level] <= kOutlineTolerance) return level;
    return 0;
}

MeshData MakeMesh(PrimitiveType type, const Detail& detail = kDetails[0]) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Cube: {
            const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (auto& f : n) {
                glm::vec3 normal(f[0], f[1], f[2]);
                glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                glm::vec3 v = glm::cross(normal, u);
                unsigned base = static_cast<unsigned>(m.vertices.size());
                for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                    glm::vec3 p = 0.5f * (normal + static_cast<float>(su) * u + static_cast<float>(sv) * v);
                    m.vertices.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}});
                }
                m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            break;
        }
        case PrimitiveType::Plane:
            m.vertices = {{{-5, 0, -5}, {0, 1, 0}}, {{5, 0, -5}, {0, 1, 0}}, {{5, 0, 5}, {0, 1, 0}}, {{-5, 0, 5}, {0, 1, 0}}};
            m.indices = {0, 1, 2, 0, 2, 3};
            break;
        case PrimitiveType::Sphere: {
            std::vector<std::array<float, 4>> profile;
            for (int i = 0; i <= detail.sphereRings; ++i) {
                float a = -1.5707963f + 3.1415926f * static_cast<float>(i) / static_cast<float>(detail.sphereRings);
                profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
            }
            Lathe(m, profile, detail.segments);
            break;
        }
        case PrimitiveType::Cylinder:
            Lathe(m, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}}, detail.segments);
            Lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, detail.segments);
            Lathe(m, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}, detail.segments);
            break;
        case PrimitiveType::Capsule: {
            std::vector<std::array<float, 4>> profile;
            Hemisphere(profile, -0.5f, false, detail.capRings);
            Hemisphere(profile, 0.5f, true, detail.capRings);
            Lathe(m, profile, detail.segments);
            break;
        }
    }
    return m;
}

constexpr int kShadowMapSize = 1024;

// The sun's view and projection: an orthographic box around where the camera looks, wide enough for what
// it frames, snapped to whole shadow-map texels so the shadows hold still while the camera glides.
Matrix4 SunProjection(const Camera& camera, Vector3 sunDirection) {
    Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
    float along = forward.y < -0.05f ? eye.y / -forward.y : 30.0f;
    along = std::clamp(along, 5.0f, 80.0f);
    Vector3 focus = eye + forward * along;
    float radius = std::clamp(along * std::tan(glm::radians(camera.fieldOfView)) * 1.1f, 12.0f, 70.0f);
    Vector3 up = std::abs(sunDirection.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Matrix4 view = glm::lookAt(Vector3{0, 0, 0}, sunDirection, up);
    Vector4 center = view * Vector4(focus, 1);
    float texel = 2 * radius / static_cast<float>(kShadowMapSize);
    center.x = std::floor(center.x / texel) * texel;
    center.y = std::floor(center.y / texel) * texel;
    Matrix4 projection = glm::ortho(center.x - radius, center.x + radius, center.y - radius, center.y + radius,
                                    -center.z - 150.0f, -center.z + 150.0f);
    return projection * view;
}

// How many pixels of a target a length in the world covers where an instance stands: the view-projection's
// vertical scale (the same for a perspective and an orthographic projection behind a rigid view) over
// the depth the perspective divides by.
struct PixelScale {
    Vector4 depthRow;
    float pixelsPerUnit;
    PixelScale(const Matrix4& viewProjection, float targetHeight)
        : depthRow(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]),
          pixelsPerUnit(glm::length(Vector3(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1])) *
                        targetHeight * 0.5f) {}
    // The radius of a round mesh's circle in pixels, from its model matrix (16 floats, by column).
    float RadiusOf(PrimitiveType type, const float* model) const {
        auto axis = [model](int c) { return glm::length(Vector3(model[4 * c], model[4 * c + 1], model[4 * c + 2])); };
        float radius = 0.5f * std::max(axis(0), axis(2));
        if (type == PrimitiveType::Sphere) radius = std::max(radius, 0.5f * axis(1));
        float w = glm::dot(depthRow, Vector4(model[12], model[13], model[14], 1));
        // Nearer than the near plane or behind: the finest level.
        return w > 1e-3f ? radius * pixelsPerUnit / w : std::numeric_limits<float>::max();
    }
};

// Where a picture is taken from: an eye, or for an orthographic view (the sun's) a direction.
struct Viewer {
    bool orthographic = false;
    Vector3 eye{0}, direction{0, 0, 1};
    // Whether a face with this outward normal through this point faces the viewer.
    bool Sees(const Vector3& normal, const Vector3& point) const {
        return glm::dot(normal, orthographic ? -direction : eye - point) > 0;
    }
};

// A list of meshes as one buffer of world-space triangles, drawn in one call. A software renderer runs
// each instance of an instanced draw through its whole vertex pipeline apart, which made a few hundred
// boxes cost more than all their pixels; placing the vertices here costs a fraction of that on any GL.
struct MergedMeshes {
    // Per vertex: position, normal, colour, then surface and tiling (the mesh shader's attributes).
    static constexpr size_t kFloatsPerVertex = 12;
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    size_t closedIndices = 0;  // the closed meshes' triangles come first
    GLuint vao = 0, vbo = 0, ebo = 0;
    size_t vboBytes = 0, eboBytes = 0;
    struct Placed {
        float key;
        PrimitiveType type;
        const float* instance;
    };
    std::vector<Placed> order;

    void Create() {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glGenBuffers(1, &ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        const GLsizei stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
        const int sizes[] = {3, 3, 4, 2};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        glBindVertexArray(0);
    }
    void Destroy() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
        vao = vbo = ebo = 0;
        vboBytes = eboBytes = 0;
    }

    // Places every instance of the batches and uploads them: kinds in their order, or with nearFirst the
    // closed meshes nearest first (what stands in front hides the rest before it is shaded). Planes come
    // last either way: they have one side, so they are drawn without culling.
    // With a viewer, boxes keep only the faces it sees: the ones culling would keep, left out before a
    // software renderer shades their vertices.
    // Several lists are merged as one whose kinds each hold the first list's instances, then the next's.
    void Merge(std::initializer_list<const MeshBatches*> lists, const std::map<PrimitiveType, std::vector<MeshData>>& meshes,
               const PixelScale& scale, const Vector3* nearFirst = nullptr, const Viewer* viewer = nullptr) {
        vertices.clear();
        indices.clear();
        order.clear();
        for (const MeshBatches* batches : lists)
            for (auto& [type, data] : *batches) {
                auto found = meshes.find(type);
                if (found == meshes.end() || found->second.empty()) continue;
                for (size_t at = 0; at + kFloatsPerInstance <= data.size(); at += kFloatsPerInstance) {
                    const float* m = &data[at + 4];
                    float key = nearFirst ? glm::distance(Vector3(m[12], m[13], m[14]), *nearFirst) : 0;
                    if (type == PrimitiveType::Plane) key = std::numeric_limits<float>::max();
                    order.push_back({key, type, &data[at]});
                }
            }
        // Stable, so without nearFirst the kinds keep their order and each kind its instances'.
        std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
            return a.key < b.key || (a.key == b.key && a.type < b.type);
        });
        closedIndices = 0;
        for (const Placed& placed : order) {
            const auto& levels = meshes.at(placed.type);
            const float* instance = placed.instance;
            const float* m = instance + 4;
            const MeshData& mesh =
                levels.size() == 1 ? levels[0] : levels[std::min(DetailFor(scale.RadiusOf(placed.type, m)), levels.size() - 1)];
            const Matrix4 model = glm::make_mat4(m);
            const glm::mat3 turn(model);
            // A mirrored instance turns its triangles round; the front stays the outside.
            const bool mirrored = glm::determinant(turn) < 0;
            // Vertices [from, to) and the triangles among them.
            auto place = [&](size_t from, size_t to, size_t firstIndex, size_t indexCount) {
                const unsigned base = static_cast<unsigned>(vertices.size() / kFloatsPerVertex);
                size_t out = vertices.size();
                vertices.resize(out + (to - from) * kFloatsPerVertex);
                for (size_t k = from; k < to; ++k) {
                    const Vertex& v = mesh.vertices[k];
                    Vector3 p = Vector3(model * Vector4(v.position[0], v.position[1], v.position[2], 1));
                    Vector3 n = turn * Vector3(v.normal[0], v.normal[1], v.normal[2]);
                    float* o = &vertices[out];
                    o[0] = p.x, o[1] = p.y, o[2] = p.z;
                    o[3] = n.x, o[4] = n.y, o[5] = n.z;
                    std::copy_n(instance, 4, o + 6);
                    o[10] = instance[20], o[11] = instance[21];
                    out += kFloatsPerVertex;
                }
                const unsigned shift = static_cast<unsigned>(from);
                for (size_t i = firstIndex; i + 2 < firstIndex + indexCount; i += 3) {
                    indices.push_back(base + mesh.indices[i] - shift);
                    indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1] - shift);
                    indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2] - shift);
                }
            };
            if (viewer && placed.type == PrimitiveType::Cube) {
                // Four vertices and two triangles a face (see MakeMesh); a face's centre is half its normal out.
                for (size_t face = 0; face * 4 < mesh.vertices.size(); ++face) {
                    const Vertex& v = mesh.vertices[face * 4];
                    Vector3 local(v.normal[0], v.normal[1], v.normal[2]);
                    if (viewer->Sees(turn * local, Vector3(model * Vector4(0.5f * local, 1))))
                        place(face * 4, face * 4 + 4, face * 6, 6);
                }
            } else {
                place(0, mesh.vertices.size(), 0, mesh.indices.size());
            }
            if (placed.type != PrimitiveType::Plane) closedIndices = indices.size();
        }
        if (indices.empty()) return;
        // The buffers keep their storage between frames; they only grow.
        auto upload = [](GLenum target, GLuint buffer, size_t& capacity, const void* bytes, size_t size) {
            glBindBuffer(target, buffer);
            if (size > capacity) {
                capacity = std::max(size, capacity * 3 / 2);
                glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
            }
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(size), bytes);
        };
        glBindVertexArray(vao);
        upload(GL_ARRAY_BUFFER, vbo, vboBytes, vertices.data(), vertices.size() * sizeof(float));
        upload(GL_ELEMENT_ARRAY_BUFFER, ebo, eboBytes, indices.data(), indices.size() * sizeof(unsigned));
        glBindVertexArray(0);
    }

    // With a front face given, closed meshes show only their outside (the inside is always hidden behind
    // it, so culling changes no pixel and saves half the triangles); without, both sides are drawn.
    void Draw(GLenum front = GL_NONE) const {
        if (indices.empty()) return;
        glBindVertexArray(vao);
        auto range = [](size_t from, size_t to) {
            if (to > from)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(from * sizeof(unsigned)));
        };
        if (front == GL_NONE) {
            range(0, indices.size());
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(front);
        range(0, closedIndices);
        glDisable(GL_CULL_FACE);
        range(closedIndices, indices.size());
    }
};

void SortFarthestFirst(std::vector<float>& batch, Vector3 from) {
    size_t n = batch.size() / kFloatsPerInstance;
    if (n < 2) return;
    std::vector<std::pair<float, size_t>> order(n);
    for (size_t i = 0; i < n; ++i) {
        const float* m = &batch[i * kFloatsPerInstance + 4];
        order[i] = {glm::distance(Vector3{m[12], m[13], m[14]}, from), i};
    }
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<float> sorted;
    sorted.reserve(batch.size());
    for (auto& [d, i] : order)
        sorted.insert(sorted.end(), batch.begin() + static_cast<long>(i * kFloatsPerInstance),
                      batch.begin() + static_cast<long>((i + 1) * kFloatsPerInstance));
    batch.swap(sorted);
}

GLuint Compile(GLenum type, const char* body, const char* shared = "", const char* defines = "");

// shaded: the fragment body uses the shared shading functions; defines go before both.
GLuint Link(const char* vertex, const char* fragment, const char* what, bool shaded = false, const char* defines = "") {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, "", defines),
           fs = Compile(GL_FRAGMENT_SHADER, fragment, shaded ? kShading : "", defines);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Renderer: the {} shader does not link", what);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLuint Compile(GLenum type, const char* body, const char* shared, const char* defines) {
    GLuint s = glCreateShader(type);
    const char* parts[] = {kVersion, defines, shared, body};
    glShaderSource(s, 4, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Renderer: shader does not compile: {}", log);
    }
    return s;
}

}  // namespace

// The uniforms the shared shading functions read, per program.
struct ShadingUniforms {
    GLint lightDirection = -1, lightColor = -1, ambient = -1, zenith = -1, horizon = -1, fog = -1, camera = -1,
          time = -1, sunGlow = -1, surfaces = -1, tileSizes = -1, surfaceGain = -1, shadows = -1, shadowStrength = -1, shadowMap = -1, shadowTexel = -1, lightViewProjection = -1;
    void Find(GLuint program) {
        auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        ambient = at("uAmbient");
        zenith = at("uZenithColor");
        horizon = at("uHorizonColor");
        fog = at("uFog");
        camera = at("uCameraPosition");
        time = at("uTime");
        sunGlow = at("uSunGlow");
        surfaces = at("uSurfaces");
        tileSizes = at("uTileSizes");
        surfaceGain = at("uSurfaceGain");
        shadows = at("uShadows");
        shadowStrength = at("uShadowStrength");
        shadowMap = at("uShadowMap");
        shadowTexel = at("uShadowTexel");
        lightViewProjection = at("uLightViewProjection");
    }
};

// What one frame's lighting is: the sun, the sky and the shadow map's projection.
struct FrameLight {
    Vector3 direction{0.3f, -1, 0.5f};
    Color color = Color::White();
    float ambient = 0.35f;
    bool shadows = true;
    float shadowStrength = 0.6f;
    Matrix4 lightViewProjection{1};
    SkyLook sky;
    Vector3 camera{0, 0, 0};
    float time = 0;
};

// A mesh program and where its uniforms are.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, unlit = -1;
    ShadingUniforms shading;
    bool Link(const char* defines, const char* what) {
        id = engine::Link(kVertex, kFragment, what, true, defines);
        if (!id) return false;
        shading.Find(id);
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        unlit = glGetUniformLocation(id, "uUnlit");
        return true;
    }
};

struct Renderer::GL {
    MeshProgram opaque, seeThrough;
    GLuint skyProgram = 0, skyVao = 0;
    GLint skyInverse = -1;
    GLuint surfaces = 0;
    ShadingUniforms skyShading;
    GLuint shadowProgram = 0, shadowFbo = 0, shadowTexture = 0;
    GLint shadowLightViewProjection = -1;
    // Per kind its levels of detail, finest first (one for boxes and planes).
    std::map<PrimitiveType, std::vector<MeshData>> meshes;
    // The frame's mesh draws, each merged into one buffer: the opaque meshes, the shadow casters (the
    // opaque and silhouetted meshes as the sun sees them), the ground to the horizon, the silhouetted ones, their silhouettes, outline hulls and the outlined meshes,
    // the see-through ones.
    enum Slot { Opaque, Casters, Ground, Silhouetted, Silhouettes, Hulls, Outlined, SeeThrough, Slots };
    MergedMeshes merged[Slots];
    GLuint lineVao = 0, lineVbo = 0;
    GLuint effectProgram = 0, effectVao = 0, effectVbo = 0;
    GLint effectViewProjection = -1, effectTexture = -1;
    SpriteTextures sprites;
    CanvasPainter canvas;
    std::vector<CanvasBatch> worldCanvas;  // kept between frames for its capacity
};

Renderer::Renderer() : gl_(std::make_unique<GL>()) {}

TextEngine* Renderer::text() const { return gl_->canvas.text(); }
Renderer::~Renderer() { Shutdown(); }

std::string Renderer::FindFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = Resources::Root() / "Fonts";
    std::vector<fs::path> found;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".ttf" || it->path().extension() == ".otf") found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string{} : found.front().string();
}

bool Renderer::Init(const std::string& fontPath) {
    if (initialized_) return true;
    auto& g = *gl_;
    bool meshes = g.opaque.Link("#define SEE_THROUGH 0\n", "mesh") && g.seeThrough.Link("#define SEE_THROUGH 1\n", "see-through mesh");
    g.effectProgram = Link(kEffectVertex, kEffectFragment, "sprite");
    g.skyProgram = Link(kSkyVertex, kSkyFragment, "sky", true);
    g.shadowProgram = Link(kShadowVertex, kShadowFragment, "shadow");
    if (!meshes || !g.effectProgram || !g.skyProgram || !g.shadowProgram) return false;
    g.skyShading.Find(g.skyProgram);
    g.skyInverse = glGetUniformLocation(g.skyProgram, "uInverseViewProjection");
    // The surface patterns, one layer each, mipmapped so distant bricks do not shimmer.
    glGenTextures(1, &g.surfaces);
    glBindTexture(GL_TEXTURE_2D_ARRAY, g.surfaces);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceTextureSize, kSurfaceTextureSize, 8, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (auto& [name, surface] : kSurfaceNames) {
        std::vector<unsigned char> layer = DrawSurface(surface);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(surface), kSurfaceTextureSize,
                        kSurfaceTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, layer.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    g.shadowLightViewProjection = glGetUniformLocation(g.shadowProgram, "uLightViewProjection");
    glGenVertexArrays(1, &g.skyVao);
    // The sun's depth, compared in the lookup (hardware filtering where there is one).
    glGenTextures(1, &g.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &g.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool shadowReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!shadowReady) {
        Log::Warning("Renderer: no shadow map on this GL context; the sun casts no shadows");
        glDeleteFramebuffers(1, &g.shadowFbo);
        g.shadowFbo = 0;
    }
    g.effectViewProjection = glGetUniformLocation(g.effectProgram, "uViewProjection");
    g.effectTexture = glGetUniformLocation(g.effectProgram, "uTexture");

    for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                      PrimitiveType::Plane})
        for (size_t level = 0; level < (IsRound(type) ? kDetails.size() : 1); ++level)
            g.meshes[type].push_back(MakeMesh(type, kDetails[level]));
    for (auto& m : g.merged) m.Create();
    glGenVertexArrays(1, &g.lineVao);
    glBindVertexArray(g.lineVao);
    glGenBuffers(1, &g.lineVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &g.effectVao);
    glBindVertexArray(g.effectVao);
    glGenBuffers(1, &g.effectVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);

    // Without a font of the game's own, the system's fonts (fontconfig) draw every script.
    std::string font = fontPath.empty() ? FindFont() : fontPath;
    if (!g.canvas.Init(font)) return false;
    initialized_ = true;
    return true;
}

void Renderer::Shutdown() {
    if (!initialized_) return;
    auto& g = *gl_;
    g.canvas.Shutdown();
    g.sprites.Shutdown();
    glDeleteBuffers(1, &g.effectVbo);
    glDeleteVertexArrays(1, &g.effectVao);
    glDeleteProgram(g.effectProgram);
    for (auto& m : g.merged) m.Destroy();
    g.meshes.clear();
    glDeleteBuffers(1, &g.lineVbo);
    glDeleteVertexArrays(1, &g.lineVao);
    glDeleteVertexArrays(1, &g.skyVao);
    if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
    glDeleteTextures(1, &g.shadowTexture);
    g.shadowFbo = g.shadowTexture = 0;
    glDeleteProgram(g.skyProgram);
    glDeleteTextures(1, &g.surfaces);
    g.surfaces = 0;
    glDeleteProgram(g.shadowProgram);
    glDeleteProgram(g.opaque.id);
    glDeleteProgram(g.seeThrough.id);
    initialized_ = false;
}

std::string Renderer::ShadowShareSummary() const {
    if (measuredFrames_ == 0) return "shadow map not measured";
    double shadow = shadowNs_ / 1e6 / static_cast<double>(measuredFrames_), frame = frameNs_ / 1e6 / static_cast<double>(measuredFrames_);
    char line[160];
    std::snprintf(line, sizeof line, "shadow map %.2f ms of %.2f ms drawing per frame (%.0f %%) over %ld frames", shadow,
                  frame, frame > 0 ? 100 * shadow / frame : 0.0, measuredFrames_);
    return line;
}

void Renderer::Render(World& world, int width, int height) {
    if (!initialized_ || width <= 0 || height <= 0) return;
    auto& g = *gl_;
    // Measuring: the frame before the shadow pass, the pass, the frame after it.
    GLuint queries[3] = {0, 0, 0};
    int running = 0;
    if (measureShadows_) {
        glGenQueries(3, queries);
        glBeginQuery(GL_TIME_ELAPSED, queries[0]);
    }
    Camera* camera = Camera::main();
    Color clear = camera ? camera->backgroundColor : Color{0.19f, 0.3f, 0.47f, 1};
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ConnectCanvasCamera(world, width, height);

    Matrix4 viewProjection{1};
    if (camera) {
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        Vector3 cameraPosition = camera->transform().position();
        Vector3 cameraRight = camera->transform().right(), cameraUp = camera->transform().up();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        FrameLight light;
        if (auto* sun = world.FindObjectOfType<Light>(); sun && sun->enabled()) {
            light.direction = sun->transform().forward();
            light.color = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
            light.ambient = sun->ambient;
            light.shadows = sun->shadows;
            light.shadowStrength = sun->shadowStrength;
        }
        if (auto* sky = world.FindObjectOfType<Sky>(); sky && sky->enabled()) light.sky = static_cast<const SkyLook&>(*sky);
        light.direction = glm::normalize(light.direction);
        light.camera = cameraPosition;
        light.time = world.time();
        light.shadows = light.shadows && g.shadowFbo != 0;
        if (light.shadows) light.lightViewProjection = SunProjection(*camera, light.direction);

        using Batches = MeshBatches;
        // Each list merged once into world-space triangles, round meshes at the level of detail their size
        // on screen asks for, then drawn in one call wherever it is needed.
        const PixelScale onScreen(viewProjection, static_cast<float>(height));
        // culled: only the outsides of closed meshes are drawn (see drawBatches).
        const Viewer cameraViewer{camera->orthographic, cameraPosition, camera->transform().forward()};
        auto merge = [&](GL::Slot slot, const Batches& batches, const Vector3* nearFirst = nullptr,
                         bool culled = true) -> const MergedMeshes& {
            g.merged[slot].Merge({&batches}, g.meshes, onScreen, nearFirst, culled ? &cameraViewer : nullptr);
            return g.merged[slot];
        };
        // Closed meshes' outsides wind counter-clockwise; a view that mirrors the world (ours turns +Z
        // round to look along GL's -Z) shows them clockwise.
        const GLenum cameraFront = glm::determinant(glm::mat3(camera->ViewMatrix())) < 0 ? GL_CW : GL_CCW;
        auto drawBatches = [&](const MergedMeshes& merged, bool culled = true) { merged.Draw(culled ? cameraFront : GL_NONE); };

        // The builder's meshes are drawn apart: first where walls hide them (as a silhouette), then as
        // themselves, so a body's own parts never show through each other.
        std::vector<const MeshRenderer*> silhouetted;
        Batches silhouettes, silhouetteMeshes;
        for (auto* sil : world.FindObjectsOfType<Silhouette>()) {
            if (!sil->enabled() || !sil->gameObject().activeInHierarchy()) continue;
            GameObject& of = sil->target ? *sil->target.Get() : sil->gameObject();
            for (auto* r : of.GetComponentsInChildren<MeshRenderer>()) {
                if (!r->enabled()) continue;
                silhouetted.push_back(r);
                const Matrix4& model = r->transform().localToWorldMatrix();
                AddInstance(silhouettes[r->mesh], sil->color, model);
                AddInstance(silhouetteMeshes[r->mesh], r->drawColor(), model, r->surface, r->tiling);
            }
        }
        std::sort(silhouetted.begin(), silhouetted.end());

        Batches batches, seeThrough;
        CollectMeshes(world, Frustum::From(viewProjection), batches, &seeThrough, silhouetted);
        std::vector<ParticleSystem*> systems = world.FindObjectsOfType<ParticleSystem>();
        for (auto* ps : systems) {
            if (!ps->enabled() || ps->renderMode != ParticleRenderMode::Cube) continue;
            for (auto& p : ps->particles()) {
                Matrix4 model = glm::translate(Matrix4{1}, p.position) * glm::mat4_cast(p.rotation) *
                                glm::scale(Matrix4{1}, Vector3{ps->SizeAt(p)});
                AddInstance(batches[PrimitiveType::Cube], ps->ColorAt(p), model);
            }
        }

        const MergedMeshes& opaque = merge(GL::Opaque, batches, &cameraPosition);
        const MergedMeshes& silhouettedMeshes = merge(GL::Silhouetted, silhouetteMeshes);
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        if (light.shadows) {
            // Casters: what the camera sees plus the builder; the sun's view is fitted around the camera's focus.
            if (measureShadows_) {
                glEndQuery(GL_TIME_ELAPSED);
                glBeginQuery(GL_TIME_ELAPSED, queries[running = 1]);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
            glViewport(0, 0, kShadowMapSize, kShadowMapSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            glUseProgram(g.shadowProgram);
            glUniformMatrix4fv(g.shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(light.lightViewProjection));
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            // The casters as the sun sees them, round ones at the detail the shadow map's texels ask for.
            const Viewer sun{true, Vector3{0}, light.direction};
            g.merged[GL::Casters].Merge({&batches, &silhouetteMeshes}, g.meshes,
                                        PixelScale(light.lightViewProjection, static_cast<float>(kShadowMapSize)), nullptr,
                                        &sun);
            // The sun's view does not mirror (a plain look-at).
            g.merged[GL::Casters].Draw(GL_CCW);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            glViewport(0, 0, width, height);
            if (measureShadows_) {
                glEndQuery(GL_TIME_ELAPSED);
                glBeginQuery(GL_TIME_ELAPSED, queries[running = 2]);
            }
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D_ARRAY, g.surfaces);
        glActiveTexture(GL_TEXTURE0);

        // The ground to the horizon: a sheet under everything, wide enough that fog has turned it into the
        // horizon's colour before its edge. Drawn after the opaque meshes (what they cover costs no shading)
        // and after the shadow pass, so it takes shadows without casting any.
        bool skySeen = true;
        Batches ground;
        if (light.sky.ground) {
            Vector3 under{std::round(cameraPosition.x / 10) * 10, light.sky.groundHeight, std::round(cameraPosition.z / 10) * 10};
            float reach = std::max(400.0f, light.sky.fogEnd * 1.5f) / 5;  // the plane is 10 m wide
            const Color& c = light.sky.groundColor;
            AddInstance(ground[PrimitiveType::Plane], {c.r, c.g, c.b, 1},
                        glm::scale(glm::translate(Matrix4{1}, under), Vector3{reach, 1, reach}), light.sky.groundSurface);
            // A camera looking down on the site sees no sky: when every corner's ray meets the sheet, so
            // does every pixel's, and the sky is not drawn at all.
            skySeen = false;
            const float fw = static_cast<float>(width), fh = static_cast<float>(height), half = reach * 5 - 1;
            for (Vector2 corner : {Vector2{0, 0}, Vector2{fw, 0}, Vector2{0, fh}, Vector2{fw, fh}}) {
                Ray ray = camera->ScreenPointToRay(corner, fw, fh);
                float t = ray.direction.y < -1e-4f ? (under.y - ray.origin.y) / ray.direction.y : -1;
                Vector3 hit = ray.origin + ray.direction * t;
                if (t < 0 || std::abs(hit.x - under.x) > half || std::abs(hit.z - under.z) > half) skySeen = true;
            }
        }

        auto setShading = [&](const ShadingUniforms& u) {
            glUniform3f(u.lightDirection, light.direction.x, light.direction.y, light.direction.z);
            glUniform3f(u.lightColor, light.color.r, light.color.g, light.color.b);
            glUniform1f(u.ambient, light.ambient);
            glUniform3f(u.zenith, light.sky.zenithColor.r, light.sky.zenithColor.g, light.sky.zenithColor.b);
            glUniform3f(u.horizon, light.sky.horizonColor.r, light.sky.horizonColor.g, light.sky.horizonColor.b);
            glUniform2f(u.fog, light.sky.fogStart, std::max(light.sky.fogEnd, light.sky.fogStart + 1));
            glUniform3f(u.camera, light.camera.x, light.camera.y, light.camera.z);
            glUniform1f(u.time, light.time);
            glUniform1f(u.sunGlow, light.sky.sunGlow);
            glUniform1i(u.surfaces, 2);
            float tiles[8];
            for (auto& [name, surface] : kSurfaceNames) tiles[static_cast<int>(surface)] = SurfaceTileSize(surface);
            glUniform1fv(u.tileSizes, 8, tiles);
            glUniform1f(u.surfaceGain, kSurfaceGain);
            glUniform1i(u.shadows, light.shadows ? 1 : 0);
            glUniform1f(u.shadowStrength, light.shadowStrength);
            glUniform1i(u.shadowMap, 1);
            glUniform1f(u.shadowTexel, 1.0f / kShadowMapSize);
            glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(light.lightViewProjection));
        };

        for (MeshProgram* program : {&g.seeThrough, &g.opaque}) {
            glUseProgram(program->id);
            glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            setShading(program->shading);
            glUniform1i(program->unlit, 0);
        }
        // Opaque: nothing to blend, and a software renderer saves reading back every pixel it covers.
        glDisable(GL_BLEND);
        drawBatches(opaque);
        drawBatches(merge(GL::Ground, ground));
        if (!silhouettes.empty()) {
            glEnable(GL_BLEND);
            glUniform1i(g.opaque.unlit, 1);
            glDepthMask(GL_FALSE);
            glDepthFunc(GL_GREATER);
            drawBatches(merge(GL::Silhouettes, silhouettes, nullptr, false), false);
            glDepthFunc(GL_LESS);
            glDepthMask(GL_TRUE);
            glUniform1i(g.opaque.unlit, 0);
            glDisable(GL_BLEND);
            drawBatches(silhouettedMeshes);
        }

        // The sky where nothing opaque stands, at the far plane.
        glUseProgram(g.skyProgram);
        setShading(g.skyShading);
        Matrix4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(g.skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glBindVertexArray(g.skyVao);
        if (skySeen) glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glUseProgram(g.opaque.id);

        // Outlines: a grown hull in the outline colour that writes no depth, then the outlined meshes again
        // over it, so only the rim beyond their silhouettes stays (and whatever stands in front hides both).
        Batches hulls, outlined;
        for (auto* outline : world.FindObjectsOfType<Outline>()) {
            if (!outline->enabled() || outline->outlineWidth <= 0) continue;
            for (auto* r : outline->gameObject().GetComponentsInChildren<MeshRenderer>()) {
                if (!r->enabled()) continue;
                const Matrix4& model = r->transform().localToWorldMatrix();
                Vector3 extent = MeshExtent(r->mesh), grow{1, 1, 1};
                for (int a = 0; a < 3; ++a) {
                    float size = extent[a] * glm::length(Vector3(model[a]));
                    if (size > 1e-6f) grow[a] = 1 + 2 * outline->outlineWidth / size;
                }
                AddInstance(hulls[r->mesh], outline->outlineColor, model * glm::scale(Matrix4{1}, grow));
                AddInstance(outlined[r->mesh], r->drawColor(), model, r->surface, r->tiling);
            }
        }
        if (!hulls.empty()) {
            glUniform1i(g.opaque.unlit, 1);
            glDepthMask(GL_FALSE);
            drawBatches(merge(GL::Hulls, hulls));
            glDepthMask(GL_TRUE);
            glUniform1i(g.opaque.unlit, 0);
            glDepthFunc(GL_LEQUAL);
            drawBatches(merge(GL::Outlined, outlined));
            glDepthFunc(GL_LESS);
        }

        if (!seeThrough.empty()) {
            // Farthest first within each kind, blended over the opaque scene without writing depth.
            for (auto& [type, data] : seeThrough) SortFarthestFirst(data, cameraPosition);
            glUseProgram(g.seeThrough.id);
            glDepthMask(GL_FALSE);
            // Both sides: glass shows its far pane through the near one.
            drawBatches(merge(GL::SeeThrough, seeThrough, nullptr, false), false);
            glDepthMask(GL_TRUE);
            glUseProgram(g.opaque.id);
        }

        std::vector<float> lines;
        for (auto* l : world.FindObjectsOfType<LineRenderer>()) {
            if (!l->enabled() || l->positions.size() < 2) continue;
            size_t n = l->positions.size();
            for (size_t i = 0; i + 1 < n + (l->loop ? 1 : 0); ++i)
                for (size_t k : {i, (i + 1) % n}) {
                    Vector3 p = l->useWorldSpace ? l->positions[k] : l->transform().TransformPoint(l->positions[k]);
                    lines.insert(lines.end(), {p.x, p.y, p.z, l->color.r, l->color.g, l->color.b, l->color.a});
                }
        }
        if (!lines.empty()) {
            glUniform1i(g.opaque.unlit, 1);
            glBindVertexArray(g.lineVao);
            glVertexAttrib2f(3, 0, 1);  // plain, unlit anyway
            glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(float)), lines.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 7));
        }

        // Blended effects, farthest first, tested against the scene's depth but writing none.
        std::vector<EffectDraw> effects;
        for (auto* sr : world.FindObjectsOfType<SpriteRenderer>()) {
            if (!sr->enabled() || sr->color.a <= 0) continue;
            auto& t = sr->transform();
            Vector3 scale = t.lossyScale(), center = t.position();
            Vector3 right = sr->billboard ? cameraRight : t.right(), up = sr->billboard ? cameraUp : t.up();
            unsigned texture = g.sprites.Get(sr->sprite);
            EffectDraw draw{texture ? texture : g.sprites.White(), glm::distance(center, cameraPosition), {}};
            PushQuad(draw.vertices, center, right * (0.5f * sr->size.x * std::abs(scale.x)),
                     up * (0.5f * sr->size.y * std::abs(scale.y)), sr->color);
            effects.push_back(std::move(draw));
        }
        for (auto* ps : systems) {
            if (!ps->enabled() || ps->renderMode != ParticleRenderMode::Billboard || ps->particles().empty()) continue;
            unsigned texture = ps->sprite.empty() ? 0 : g.sprites.Get(ps->sprite);
            EffectDraw draw{texture ? texture : g.sprites.Dot(),
                            glm::distance(ps->transform().position(), cameraPosition), {}};
            auto particles = ps->particles();
            std::sort(particles.begin(), particles.end(), [&](auto& a, auto& b) {
                return glm::distance(a.position, cameraPosition) > glm::distance(b.position, cameraPosition);
            });
            for (auto& p : particles) {
                float half = ps->SizeAt(p) * 0.5f;
                PushQuad(draw.vertices, p.position, cameraRight * half, cameraUp * half, ps->ColorAt(p));
            }
            effects.push_back(std::move(draw));
        }
        for (auto* trail : world.FindObjectsOfType<TrailRenderer>()) {
            if (!trail->enabled()) continue;
            EffectDraw draw{g.sprites.White(), glm::distance(trail->transform().position(), cameraPosition),
                            TrailRibbon(*trail, cameraPosition, world.time())};
            if (!draw.vertices.empty()) effects.push_back(std::move(draw));
        }
        // Textured, tinted triangles with the sprite program, tested against the scene's depth but writing none.
        auto drawTriangles = [&](auto& draws) {
            glUseProgram(g.effectProgram);
            glUniformMatrix4fv(g.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform1i(g.effectTexture, 0);
            glActiveTexture(GL_TEXTURE0);
            glDepthMask(GL_FALSE);
            glBindVertexArray(g.effectVao);
            glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
            for (auto& e : draws) {
                glBindTexture(GL_TEXTURE_2D, e.texture);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(e.vertices.size() * sizeof(EffectVertex)),
                             e.vertices.data(), GL_STREAM_DRAW);
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(e.vertices.size()));
            }
            glBindTexture(GL_TEXTURE_2D, 0);
            glDepthMask(GL_TRUE);
        };
        if (!effects.empty()) {
            std::stable_sort(effects.begin(), effects.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
            drawTriangles(effects);
        }

        // World-space canvases last, farthest first: tested against the scene's depth (a floor's sign hides
        // behind the slab above it) but writing none, pulled a hair towards the camera so a label lying on
        // a pad or hanging on a wall never flickers into it.
        g.canvas.PaintWorld(world, width, height, &g.sprites, viewProjection, g.worldCanvas);
        if (!g.worldCanvas.empty()) {
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            drawTriangles(g.worldCanvas);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthFunc(GL_LESS);
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }

    glDisable(GL_DEPTH_TEST);
    g.canvas.Paint(world, width, height, &g.sprites);
    if (measureShadows_) {
        glEndQuery(GL_TIME_ELAPSED);
        // The first frames warm the GL up (and a first timer result can be garbage): not counted.
        bool count = ++warmUp_ > 10;
        for (int i = 0; count && i <= running; ++i) {
            GLuint64 ns = 0;
            glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &ns);
            frameNs_ += static_cast<double>(ns);
            if (i == 1) shadowNs_ += static_cast<double>(ns);
        }
        glDeleteQueries(3, queries);
        if (count) ++measuredFrames_;
    }
}

void Renderer::ConnectCanvasCamera(World& world, int width, int height) {
    world.Service<CanvasSystem>().SetScreenRay(
        [w = static_cast<float>(width), h = static_cast<float>(height)](Vector2 point)
            -> std::optional<CanvasSystem::ScreenRay> {
            Camera* camera = Camera::main();
            if (!camera) return std::nullopt;
            Ray ray = camera->ScreenPointToRay(point, w, h);
            return CanvasSystem::ScreenRay{ray.origin, ray.direction};
        });
}

std::vector<unsigned char> Renderer::ReadPixels(int width, int height) const {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    std::vector<unsigned char> flipped(pixels.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<long>((height - 1 - y) * row), row, flipped.begin() + static_cast<long>(y * row));
    return flipped;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba) {
    if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
