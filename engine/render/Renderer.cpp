#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/MeshRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <array>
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

struct Vertex {
    float position[3];
    float normal[3];
};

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
    CanvasPainter canvas;
};

Renderer::Renderer() : gl_(std::make_unique<GL>()) {}
Renderer::~Renderer() { Shutdown(); }

std::string Renderer::FindFont() {
    namespace fs = std::filesystem;
    const fs::path candidates[] = {
        Resources::Root() / "Fonts" / "DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (auto& c : candidates)
        if (fs::exists(c)) return c.string();
    return {};
}

bool Renderer::Init(const std::string& fontPath) {
    if (initialized_) return true;
    auto& g = *gl_;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    g.program = glCreateProgram();
    glAttachShader(g.program, vs);
    glAttachShader(g.program, fs);
    glLinkProgram(g.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Renderer: the mesh shader does not link");
        return false;
    }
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
    glBindVertexArray(0);

    std::string font = fontPath.empty() ? FindFont() : fontPath;
    if (font.empty()) Log::Warning("Renderer: no font in resources/Fonts or the system's DejaVu; texts use the built-in font");
    if (!g.canvas.Init(font)) return false;
    initialized_ = true;
    return true;
}

void Renderer::Shutdown() {
    if (!initialized_) return;
    auto& g = *gl_;
    g.canvas.Shutdown();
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

    if (camera) {
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        glEnable(GL_DEPTH_TEST);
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

        std::map<PrimitiveType, std::vector<float>> batches;
        for (auto* r : world.FindObjectsOfType<MeshRenderer>()) {
            if (!r->enabled()) continue;
            auto& batch = batches[r->mesh];
            Color c = r->drawColor();
            batch.insert(batch.end(), {c.r, c.g, c.b, c.a});
            const float* m = glm::value_ptr(r->transform().localToWorldMatrix());
            batch.insert(batch.end(), m, m + 16);
        }
        for (auto& [type, data] : batches) {
            auto& mesh = g.meshes[type];
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(data.size() / 20));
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
        glBindVertexArray(0);
        glUseProgram(0);
    }

    glDisable(GL_DEPTH_TEST);
    g.canvas.Paint(world, width, height);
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
