#include "engine/render/CanvasPainter.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteTextures.h"
#include "engine/text/TextEngine.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace engine {

namespace {

ImU32 ToImColor(Color c) {
    auto b = [](float v) { return static_cast<int>(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

struct Painter {
    ImDrawList* list;
    TextEngine* engine;
    ImTextureID atlasTexture;
    SpriteTextures* sprites;
    // Canvas points (y up) to screen pixels (y down); font sizes scale by sizeScale on the way.
    std::function<ImVec2(Vector2)> map;
    float sizeScale = 1;
    // Rects in the space map takes.
    std::function<Rect(const RectTransform&)> rectOf;
    // Screen-space canvases draw their elements' turns; world-space ones stay upright.
    bool screenSpace = false;

    ImVec2 ToScreen(Vector2 p) const { return map(p); }

    ImTextureID Texture(const std::string& name) const {
        unsigned t = sprites && !name.empty() ? sprites->Get(name) : 0;
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t));
    }

    // An image turned about the screen's axis: drawn whole (a fill is not turned) through its corners.
    void DrawTurnedImage(const Image& image, const std::array<Vector2, 4>& corners) {
        Color c = image.drawColor();
        if (c.a <= 0) return;
        ImVec2 bl = ToScreen(corners[0]), br = ToScreen(corners[1]), tr = ToScreen(corners[2]), tl = ToScreen(corners[3]);
        if (ImTextureID texture = Texture(image.sprite))
            list->AddImageQuad(texture, tl, tr, br, bl, {0, 0}, {1, 0}, {1, 1}, {0, 1}, ToImColor(c));
        else
            list->AddQuadFilled(tl, tr, br, bl, ToImColor(c));
    }

    void DrawImage(const Image& image, const Rect& r) {
        Color c = image.drawColor();
        if (c.a <= 0) return;
        Rect fill = r;
        float u = 1, v = 1;
        if (image.type == ImageType::Filled) {
            float amount = math::Clamp01(image.fillAmount);
            if (image.fillMethod == FillMethod::Horizontal) fill.width *= (u = amount);
            else if (image.fillMethod == FillMethod::Vertical) fill.height *= (v = amount);
            else {
                if (amount <= 0) return;
                Vector2 center = r.center();
                float radius = std::min(r.width, r.height) * 0.5f;
                list->PathLineTo(ToScreen(center));
                // Clockwise from the top.
                int steps = std::max(2, static_cast<int>(32 * amount));
                for (int i = 0; i <= steps; ++i) {
                    float a = 1.5707963f - amount * 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
                    list->PathLineTo(ToScreen(center + Vector2{std::cos(a), std::sin(a)} * radius));
                }
                list->PathFillConvex(ToImColor(c));
                return;
            }
        }
        ImVec2 bl = ToScreen(fill.min()), br = ToScreen({fill.x + fill.width, fill.y}), tr = ToScreen(fill.max()),
               tl = ToScreen({fill.x, fill.y + fill.height});
        if (ImTextureID texture = Texture(image.sprite))
            // Sprites are stored top row first; a vertical fill shows the bottom part.
            list->AddImageQuad(texture, tl, tr, br, bl, {0, 1 - v}, {u, 1 - v}, {u, 1}, {0, 1}, ToImColor(c));
        else
            list->AddQuadFilled(tl, tr, br, bl, ToImColor(c));
    }

    // The text laid out in its own units (the rect divided by scale), then drawn glyph by glyph from the
    // atlas, each with its character's colour and alpha.
    void DrawText(const Text& text, const Rect& r, float scale) {
        if (!engine || scale <= 0) return;
        float groupAlpha = text.drawColor().a / (text.color.a > 0 ? text.color.a : 1);
        const auto& chars = text.characters();
        if (chars.empty()) return;
        const TextLayout& layout = engine->layouter.Layout(
                chars, LayoutParamsOf(text, std::max(0.0f, r.width / scale), std::max(0.0f, r.height / scale), 1));
        auto colorOf = [&](int index, Color& color) {
            const TextCharacter& c = chars[static_cast<size_t>(index)];
            color = c.color;
            color.a *= c.alpha * groupAlpha;
            return c.visible && color.a > 0;
        };
        Color color;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (!colorOf(g.character, color)) continue;
            float size = g.size * scale;
            int raster = GlyphAtlas::RasterSize(size * sizeScale);
            const AtlasGlyph& a = engine->atlas.Get(engine->fonts, g.font, g.glyph, raster, g.bold, g.italic);
            if (a.empty()) continue;
            float f = size / static_cast<float>(raster);
            float x0 = r.x + g.x * scale + static_cast<float>(a.left) * f;
            float y1 = r.y + g.y * scale + static_cast<float>(a.top) * f;
            float x1 = x0 + static_cast<float>(a.width) * f, y0 = y1 - static_cast<float>(a.height) * f;
            list->AddImageQuad(atlasTexture, ToScreen({x0, y1}), ToScreen({x1, y1}), ToScreen({x1, y0}),
                               ToScreen({x0, y0}), {a.u0, a.v0}, {a.u1, a.v0}, {a.u1, a.v1}, {a.u0, a.v1},
                               ToImColor(color));
        }
        for (const PlacedSprite& sp : layout.sprites) {
            if (!colorOf(sp.character, color)) continue;
            float size = sp.size * scale;
            Vector2 center{r.x + sp.x * scale + size * 0.5f, r.y + sp.y * scale + size * 0.5f};
            if (ImTextureID texture = Texture(chars[static_cast<size_t>(sp.character)].sprite)) {
                Vector2 h{size * 0.5f, size * 0.5f};
                list->AddImage(texture, ToScreen({center.x - h.x, center.y + h.y}), ToScreen({center.x + h.x, center.y - h.y}),
                               {0, 0}, {1, 1}, ToImColor({1, 1, 1, color.a}));
            } else {
                list->AddCircleFilled(ToScreen(center), size * 0.4f * sizeScale, ToImColor({1, 0.8f, 0.2f, color.a}));
            }
        }
    }

    void Visit(GameObject& object, float scale) {
        if (!object.activeInHierarchy()) return;
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Rect r = rectOf(*rt);
            float s = scale * rt->screenMatrix().scale.y;
            bool turn = screenSpace && rt->turned();
            for (auto& c : object.components()) {
                if (!c->enabled() || c->destroyed()) continue;
                if (auto* image = dynamic_cast<Image*>(c.get())) {
                    if (turn) DrawTurnedImage(*image, rt->screenCorners());
                    else DrawImage(*image, r);
                }
                else if (auto* text = dynamic_cast<Text*>(c.get())) DrawText(*text, r, s / std::max(scale, 1e-6f));
            }
        }
        auto& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), scale);
    }
};

}  // namespace

CanvasPainter::CanvasPainter() = default;
CanvasPainter::~CanvasPainter() = default;

bool CanvasPainter::Init(const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Dear ImGui only carries the draw lists; texts come from the text engine's atlas.
    io.Fonts->AddFontDefault();
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("Renderer: the canvas drawing cannot start on this GL context");
        return false;
    }
    text_ = std::make_unique<TextEngine>(fontPath);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in one channel, read as white with that alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int size = text_->atlas.size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, text_->atlas.pixels().data());
    text_->atlas.MarkClean();
    return true;
}

void CanvasPainter::UploadAtlas() {
    GlyphAtlas& atlas = text_->atlas;
    if (atlas.dirtyBegin() == atlas.dirtyEnd()) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int size = atlas.size();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin(), size, atlas.dirtyEnd() - atlas.dirtyBegin(), GL_RED,
                    GL_UNSIGNED_BYTE, atlas.pixels().data() + static_cast<size_t>(atlas.dirtyBegin()) * size);
    atlas.MarkClean();
}

void CanvasPainter::Paint(World& world, int width, int height, SpriteTextures* sprites, const Matrix4* viewProjection) {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = std::max(world.unscaledDeltaTime(), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    auto& canvases = world.Service<CanvasSystem>();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    text_->layouter.BeginFrame();
    Painter painter{ImGui::GetBackgroundDrawList(), text_.get(),
                    reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlasTexture_)), sprites, {}, 1, {}, false};

    if (viewProjection) {
        struct Placed {
            Canvas* canvas;
            float depth;
        };
        std::vector<Placed> placed;
        for (auto* canvas : canvases.worldCanvases()) {
            Vector4 clip = *viewProjection * Vector4(canvas->transform().position(), 1);
            if (clip.w > 1e-4f) placed.push_back({canvas, clip.w});
        }
        std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
        for (auto& [canvas, depth] : placed) {
            auto toScreen = [&, canvas = canvas](Vector2 p) {
                Vector4 clip = *viewProjection * Vector4(canvas->CanvasPointToWorld(p), 1);
                float iw = 1 / std::max(clip.w, 1e-4f);
                return ImVec2{(clip.x * iw * 0.5f + 0.5f) * w, (0.5f - clip.y * iw * 0.5f) * h};
            };
            // A label seen from behind reads the right way round: mirrored about its pivot.
            bool fromBehind = toScreen({1, 0}).x < toScreen({0, 0}).x;
            auto project = [toScreen, fromBehind](Vector2 p) { return toScreen(fromBehind ? Vector2{-p.x, p.y} : p); };
            painter.map = project;
            painter.rectOf = [canvas = canvas](const RectTransform& rt) { return canvas->CanvasRectOf(rt); };
            // Pixels per canvas unit where the canvas hangs.
            ImVec2 a = project({0, 0}), b = project({0, 1});
            painter.sizeScale = std::hypot(b.x - a.x, b.y - a.y);
            painter.Visit(canvas->gameObject(), 1);
        }
    }

    painter.map = [h](Vector2 p) { return ImVec2{p.x, h - p.y}; };
    painter.rectOf = [](const RectTransform& rt) { return rt.screenRect(); };
    painter.sizeScale = 1;
    painter.screenSpace = true;
    for (auto* canvas : canvases.canvases()) painter.Visit(canvas->gameObject(), canvas->scaleFactor());
    UploadAtlas();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void CanvasPainter::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    atlasTexture_ = 0;
    text_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

}  // namespace engine
