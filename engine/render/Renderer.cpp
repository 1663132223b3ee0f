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
#include "engine/render/TrailRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <filesystem>
#include <map>

namespace engine {

namespace {

// Written for GL 3.3 core; the same bodies compile as GLES 3.0 with the other header.
const char* kVersion = "#version 330 core\n";
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";
const char* kFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit == 1) { fragColor = vColor; return; }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + diffuse * uLightColor), vColor.a);
}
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

struct EffectVertex {
    float position[3];
    float uv[2];
    float color[4];
};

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
void Lathe(MeshData& m, const std::vector<std::array<float, 4>>& profile, int segments = 24) {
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

void Hemisphere(std::vector<std::array<float, 4>>& profile, float centerY, bool top, int rings = 8) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float a = top ? t * 1.5707963f : -1.5707963f + t * 1.5707963f;
        profile.push_back({0.5f * std::cos(a), centerY + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
}

MeshData MakeMesh(PrimitiveType type) {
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
            for (int i = 0; i <= 16; ++i) {
                float a = -1.5707963f + 3.1415926f * static_cast<float>(i) / 16.0f;
                profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
            }
            Lathe(m, profile);
            break;
        }
        case PrimitiveType::Cylinder:
            Lathe(m, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}});
            Lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
            Lathe(m, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}});
            break;
        case PrimitiveType::Capsule: {
            std::vector<std::array<float, 4>> profile;
            Hemisphere(profile, -0.5f, false);
            Hemisphere(profile, 0.5f, true);
            Lathe(m, profile);
            break;
        }
    }
    return m;
}

GLuint Compile(GLenum type, const char* body);

GLuint Link(const char* vertex, const char* fragment, const char* what) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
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

GLuint Compile(GLenum type, const char* body) {
    GLuint s = glCreateShader(type);
    const char* parts[] = {kVersion, body};
    glShaderSource(s, 2, parts, nullptr);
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

struct Renderer::GL {
    GLuint program = 0;
    GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1, unlit = -1;
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    std::map<PrimitiveType, Mesh> meshes;
    GLuint lineVao = 0, lineVbo = 0;
    GLuint effectProgram = 0, effectVao = 0, effectVbo = 0;
    GLint effectViewProjection = -1, effectTexture = -1;
    SpriteTextures sprites;
    CanvasPainter canvas;
};

Renderer::Renderer() : gl_(std::make_unique<GL>()) {}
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
    g.program = Link(kVertex, kFragment, "mesh");
    g.effectProgram = Link(kEffectVertex, kEffectFragment, "sprite");
    if (!g.program || !g.effectProgram) return false;
    g.effectViewProjection = glGetUniformLocation(g.effectProgram, "uViewProjection");
    g.effectTexture = glGetUniformLocation(g.effectProgram, "uTexture");
    g.viewProjection = glGetUniformLocation(g.program, "uViewProjection");
    g.lightDirection = glGetUniformLocation(g.program, "uLightDirection");
    g.lightColor = glGetUniformLocation(g.program, "uLightColor");
    g.ambient = glGetUniformLocation(g.program, "uAmbient");
    g.unlit = glGetUniformLocation(g.program, "uUnlit");

    for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                      PrimitiveType::Plane}) {
        MeshData data = MakeMesh(type);
        GL::Mesh mesh;
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &mesh.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        // Per instance: colour, then the model matrix as four columns.
        glGenBuffers(1, &mesh.instances);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        const GLsizei stride = 20 * sizeof(float);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribDivisor(2, 1);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((4 + 4 * c) * sizeof(float)));
            glVertexAttribDivisor(3 + c, 1);
        }
        g.meshes[type] = mesh;
    }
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
    for (auto& [type, m] : g.meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteBuffers(1, &m.instances);
        glDeleteVertexArrays(1, &m.vao);
    }
    g.meshes.clear();
    glDeleteBuffers(1, &g.lineVbo);
    glDeleteVertexArrays(1, &g.lineVao);
    glDeleteProgram(g.program);
    initialized_ = false;
}

void Renderer::Render(World& world, int width, int height) {
    if (!initialized_ || width <= 0 || height <= 0) return;
    auto& g = *gl_;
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
        glUseProgram(g.program);
        glUniformMatrix4fv(g.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));

        Vector3 lightDir{0.3f, -1, 0.5f};
        Color lightColor = Color::White();
        float ambient = 0.35f;
        if (auto* light = world.FindObjectOfType<Light>(); light && light->enabled()) {
            lightDir = light->transform().forward();
            lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                          light->color.b * light->intensity, 1};
            ambient = light->ambient;
        }
        lightDir = glm::normalize(lightDir);
        glUniform3f(g.lightDirection, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(g.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform1f(g.ambient, ambient);
        glUniform1i(g.unlit, 0);

        using Batches = MeshBatches;
        auto drawBatches = [&](const Batches& batches) {
            for (auto& [type, data] : batches) {
                auto& mesh = g.meshes[type];
                glBindVertexArray(mesh.vao);
                glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                             GL_STREAM_DRAW);
                glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(data.size() / kFloatsPerInstance));
            }
        };

        Batches batches;
        CollectMeshes(world, Frustum::From(viewProjection), batches);
        std::vector<ParticleSystem*> systems = world.FindObjectsOfType<ParticleSystem>();
        for (auto* ps : systems) {
            if (!ps->enabled() || ps->renderMode != ParticleRenderMode::Cube) continue;
            for (auto& p : ps->particles()) {
                Matrix4 model = glm::translate(Matrix4{1}, p.position) * glm::mat4_cast(p.rotation) *
                                glm::scale(Matrix4{1}, Vector3{ps->SizeAt(p)});
                AddInstance(batches[PrimitiveType::Cube], ps->ColorAt(p), model);
            }
        }
        drawBatches(batches);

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
                AddInstance(outlined[r->mesh], r->drawColor(), model);
            }
        }
        if (!hulls.empty()) {
            glUniform1i(g.unlit, 1);
            glDepthMask(GL_FALSE);
            drawBatches(hulls);
            glDepthMask(GL_TRUE);
            glUniform1i(g.unlit, 0);
            glDepthFunc(GL_LEQUAL);
            drawBatches(outlined);
            glDepthFunc(GL_LESS);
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
            glUniform1i(g.unlit, 1);
            glBindVertexArray(g.lineVao);
            glVertexAttrib4f(3, 1, 0, 0, 0);
            glVertexAttrib4f(4, 0, 1, 0, 0);
            glVertexAttrib4f(5, 0, 0, 1, 0);
            glVertexAttrib4f(6, 0, 0, 0, 1);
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
        if (!effects.empty()) {
            std::stable_sort(effects.begin(), effects.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
            glUseProgram(g.effectProgram);
            glUniformMatrix4fv(g.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform1i(g.effectTexture, 0);
            glActiveTexture(GL_TEXTURE0);
            glDepthMask(GL_FALSE);
            glBindVertexArray(g.effectVao);
            glBindBuffer(GL_ARRAY_BUFFER, g.effectVbo);
            for (auto& e : effects) {
                glBindTexture(GL_TEXTURE_2D, e.texture);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(e.vertices.size() * sizeof(EffectVertex)),
                             e.vertices.data(), GL_STREAM_DRAW);
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(e.vertices.size()));
            }
            glBindTexture(GL_TEXTURE_2D, 0);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }

    glDisable(GL_DEPTH_TEST);
    g.canvas.Paint(world, width, height, &g.sprites, camera ? &viewProjection : nullptr);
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
