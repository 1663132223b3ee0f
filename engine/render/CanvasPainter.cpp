/*
 * Paints canvases by walking their GameObject trees and turning images and texts into Dear ImGui
 * draw lists. Init needs a current GL context and Shutdown releases what it made. In a frame,
 * PaintWorld comes first, if used, and hands back world-space triangles for the caller to draw;
 * Paint then draws the screen-space canvases itself and ends the ImGui frame. Both share the
 * Painter walk, the text engine and its glyph atlas texture, which is uploaded after the walk
 * because painting can add glyphs to it.
 */
#include "engine/render/CanvasPainter.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshIndex.h"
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

// Clamps each channel and rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
ImU32 ToImColor(Color c) {
    auto b = [](float v) { return static_cast<int>(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// One walk for both kinds of canvas. The caller supplies map and rectOf, which must agree on their
// space; the drawing code below works with y up and leaves any flip to map.
struct Painter {
    ImDrawList* list;
    TextEngine* engine;
    ImTextureID atlasTexture;
    SpriteTextures* sprites;
    // Canvas points (y up) to the draw list's units: screen pixels (y down), or for a world-space canvas its
    // own units, turned into world space afterwards. Glyphs are rasterised at rasterScale pixels per unit.
    std::function<ImVec2(Vector2)> map;
    float rasterScale = 1;
    // Rects in the space map takes.
    std::function<Rect(const RectTransform&)> rectOf;
    // Screen-space canvases draw their elements' turns; world-space ones stay upright.
    bool screenSpace = false;

    ImVec2 ToScreen(Vector2 p) const { return map(p); }

    // Gives a null id when there is no sprite store, no name or no texture; callers then draw a
    // plain shape instead.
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
            // Shrinks the quad and its texture range together, so the sprite is cut off rather
            // than squeezed: at amount 0.25 a 200 wide image is drawn 50 wide with u up to 0.25.
            if (image.fillMethod == FillMethod::Horizontal) fill.width *= (u = amount);
            else if (image.fillMethod == FillMethod::Vertical) fill.height *= (v = amount);
            else {
                if (amount <= 0) return;
                Vector2 center = r.center();
                // The pie fits the shorter side: a 100x60 rect gives a radius of 30.
                float radius = std::min(r.width, r.height) * 0.5f;
                list->PathLineTo(ToScreen(center));
                // Clockwise from the top.
                int steps = std::max(2, static_cast<int>(32 * amount));
                // The angle starts at a quarter turn, straight up, and falls. At amount 0.25 there
                // are 8 steps, so 9 rim points from 90 degrees down to 0; tiny amounts still get 2
                // steps.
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
        // Recovers what drawColor applies on top of the text's own alpha, since characters bring
        // their own colours. With an own alpha of 0.5 and a drawn alpha of 0.25 the factor is 0.5.
        // An own alpha of 0 divides by 1 instead.
        float groupAlpha = text.drawColor().a / (text.color.a > 0 ? text.color.a : 1);
        const auto& chars = text.characters();
        if (chars.empty()) return;
        // Layout works on the unscaled box, so wrapping does not depend on the scale: a 300 wide
        // rect at scale 2 is laid out 150 wide, and positions are multiplied back below.
        const TextLayout& layout = engine->layouter.Layout(
                chars, LayoutParamsOf(text, std::max(0.0f, r.width / scale), std::max(0.0f, r.height / scale), 1));
        // Fills in the final colour and says whether the character shows at all; hidden ones keep
        // their place in the layout but are not drawn.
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
            int raster = GlyphAtlas::RasterSize(size * rasterScale);
            const AtlasGlyph& a = engine->atlas.Get(engine->fonts, g.font, g.glyph, raster, g.bold, g.italic);
            if (a.empty()) continue;
            // Turns bitmap pixels back into map's units. A glyph of size 20 rasterised at 40 has f
            // = 0.5, so a bitmap 24 pixels wide covers 12 units.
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
            // An inline sprite takes only the character's alpha, not its colour. Without a
            // texture, a yellow disc stands in its place.
            if (ImTextureID texture = Texture(chars[static_cast<size_t>(sp.character)].sprite)) {
                Vector2 h{size * 0.5f, size * 0.5f};
                list->AddImage(texture, ToScreen({center.x - h.x, center.y + h.y}), ToScreen({center.x + h.x, center.y - h.y}),
                               {0, 0}, {1, 1}, ToImColor({1, 1, 1, color.a}));
            } else {
                list->AddCircleFilled(ToScreen(center), size * 0.4f, ToImColor({1, 0.8f, 0.2f, color.a}));
            }
        }
    }

    // Draws an object's components before its children, and children in order, so later ones land
    // on top. An inactive object hides its whole subtree; one without a RectTransform draws
    // nothing itself but its children are still visited.
    void Visit(GameObject& object, float scale) {
        if (!object.activeInHierarchy()) return;
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Rect r = rectOf(*rt);
            // The canvas scale multiplied in here is divided out again for DrawText, which thus
            // gets the matrix's own y scale: scale 2 and matrix scale 3 give s = 6, then 3.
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
// Defaulted here, where TextEngine is a complete type, as destroying text_ requires. The GL
// texture and ImGui context are released by Shutdown.
CanvasPainter::~CanvasPainter() = default;

bool CanvasPainter::Init(const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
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
    // The default minifying filter expects mipmaps, and this texture has none, so without this
    // line it would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in one channel, read as white with that alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Rows are one byte per pixel and tightly packed; GL's default alignment of 4 would misread
    // widths that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int size = text_->atlas.size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, text_->atlas.pixels().data());
    // The whole atlas has just been sent, so later uploads start from the rows changed after this.
    text_->atlas.MarkClean();
    return true;
}

// Sends whole rows from dirtyBegin up to, not including, dirtyEnd. For a 1024 wide atlas with rows
// 100 to 140 dirty, that is 40 rows starting at byte 102400. An empty range costs no GL call.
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

// Run by whichever of PaintWorld and Paint comes first in a frame; frameBegun_ keeps the other
// from starting a second ImGui frame.
void CanvasPainter::BeginFrame(World& world, int width, int height) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui requires a positive time step, which a first or stalled frame may not have.
    io.DeltaTime = std::max(world.unscaledDeltaTime(), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    text_->layouter.BeginFrame();
    frameBegun_ = true;
}

// Fills out with triangles in world space, farthest canvas first so that nearer ones blend over
// them. Does not end the ImGui frame: Paint must follow to do that.
void CanvasPainter::PaintWorld(World& world, int width, int height, SpriteTextures* sprites,
                               const Matrix4& viewProjection, std::vector<CanvasBatch>& out) {
    out.clear();
    if (!context_) return;
    if (!frameBegun_) BeginFrame(world, width, height);
    auto& canvases = world.Service<CanvasSystem>();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    struct Placed {
        Canvas* canvas;
        float depth;
    };
    std::vector<Placed> placed;
    const Frustum frustum = Frustum::From(viewProjection);
    for (auto* canvas : canvases.worldCanvases()) {
        Vector4 clip = viewProjection * Vector4(canvas->transform().position(), 1);
        // A w at or below zero means the canvas's position is level with or behind the camera,
        // where the projection has no meaning.
        if (clip.w <= 1e-4f) continue;
        // Out of view: not laid out, painted or sent to the GL. The ball around the root rect is taken
        // twice as wide, for labels whose texts or images reach past it.
        if (auto* root = canvas->gameObject().GetComponent<RectTransform>()) {
            Rect r = canvas->CanvasRectOf(*root);
            Vector3 a = canvas->CanvasPointToWorld(r.min()), b = canvas->CanvasPointToWorld(r.max());
            Vector3 c = canvas->CanvasPointToWorld({r.x, r.y + r.height}), d = canvas->CanvasPointToWorld({r.x + r.width, r.y});
            Vector3 center = (a + b + c + d) * 0.25f;
            // For a 4x3 root rect in world units the corners are 2.5 from the centre, so reach is
            // 5.5. The added 0.5 leaves a margin even for an empty rect.
            float reach = 2 * std::max({glm::distance(center, a), glm::distance(center, b), glm::distance(center, c),
                                        glm::distance(center, d)}) + 0.5f;
            if (!frustum.Intersects(center, Vector3(reach))) continue;
        }
        placed.push_back({canvas, clip.w});
    }
    if (placed.empty()) return;
    // Sorted by descending w, far to near; the stable sort keeps canvases of equal depth in their
    // listed order, so they do not swap between frames.
    std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.depth > b.depth; });

    // A private list that never joins ImGui's own draw data; its triangles are copied into out
    // instead.
    ImDrawList list(ImGui::GetDrawListSharedData());
    // Plain shapes sample a white pixel in ImGui's font texture, so this is the texture to start
    // each canvas with.
    const ImTextureID white = ImGui::GetIO().Fonts->TexID;
    Painter painter{&list, text_.get(), reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlasTexture_)), sprites,
                    [](Vector2 p) { return ImVec2{p.x, p.y}; }, 1, {}, false};
    // World position to pixels with y down: the middle of clip space lands at (w/2, h/2). The
    // floor on w prevents a division by zero for points close to the camera plane.
    auto toScreen = [&](Vector3 world) {
        Vector4 clip = viewProjection * Vector4(world, 1);
        float iw = 1 / std::max(clip.w, 1e-4f);
        return Vector2{(clip.x * iw * 0.5f + 0.5f) * w, (0.5f - clip.y * iw * 0.5f) * h};
    };
    for (auto& [canvas, depth] : placed) {
        // Canvas units to world space: the canvas is flat, so its origin and two unit steps say it all.
        Vector3 origin = canvas->CanvasPointToWorld({0, 0});
        Vector3 right = canvas->CanvasPointToWorld({1, 0}) - origin, up = canvas->CanvasPointToWorld({0, 1}) - origin;
        // A label seen from behind reads the right way round: mirrored about its pivot.
        Vector2 o = toScreen(origin);
        // If a step to the canvas's right goes left on screen, the axis is negated, which keeps
        // the origin in place.
        if (toScreen(origin + right).x < o.x) right = -right;
        // Pixels covered by one canvas unit at the origin, so glyphs are rasterised near their
        // size on screen: a closer label gets sharper glyphs.
        painter.rasterScale = glm::length(toScreen(origin + up) - o);
        painter.rectOf = [canvas = canvas](const RectTransform& rt) { return canvas->CanvasRectOf(rt); };
        // The list is reused for each canvas, and the reset empties its clip and texture stacks,
        // so both are pushed again. The huge clip rect is there to cut nothing, as positions are
        // canvas units rather than pixels.
        list._ResetForNewFrame();
        list.PushClipRect({-1e7f, -1e7f}, {1e7f, 1e7f});
        list.PushTextureID(white);
        painter.Visit(canvas->gameObject(), 1);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            auto texture = static_cast<unsigned>(reinterpret_cast<intptr_t>(cmd.TextureId));
            // Neighbouring commands with the same texture share a batch, even across canvases.
            // Merging batches that are not adjacent would break the back-to-front order.
            if (out.empty() || out.back().texture != texture) out.push_back({texture, {}});
            auto& vertices = out.back().vertices;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices are expanded into a plain triangle list, so a quad's 4 vertices become
                // 6. Both offsets belong to the command and have to be added.
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
                Vector3 p = origin + right * v.pos.x + up * v.pos.y;
                ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
                vertices.push_back({{p.x, p.y, p.z}, {v.uv.x, v.uv.y}, {c.x, c.y, c.z, c.w}});
            }
        }
    }
    // Glyphs met for the first time during the walk must be in the texture before the caller draws
    // these batches.
    UploadAtlas();
}

// Rects are already in screen pixels here, so rasterScale is 1 and map only flips y. Canvases are
// painted in their listed order, later ones on top.
void CanvasPainter::Paint(World& world, int width, int height, SpriteTextures* sprites) {
    if (!context_) return;
    if (!frameBegun_) BeginFrame(world, width, height);
    // Cleared so that the next frame's first paint call begins a new ImGui frame.
    frameBegun_ = false;
    auto& canvases = world.Service<CanvasSystem>();
    const float h = static_cast<float>(height);
    Painter painter{ImGui::GetBackgroundDrawList(), text_.get(),
                    reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlasTexture_)), sprites,
                    [h](Vector2 p) { return ImVec2{p.x, h - p.y}; }, 1, {}, true};
    painter.rectOf = [](const RectTransform& rt) { return rt.screenRect(); };
    for (auto* canvas : canvases.canvases()) painter.Visit(canvas->gameObject(), canvas->scaleFactor());
    // Must come before the draw data is rendered, or glyphs new in this frame would be drawn from
    // stale atlas rows.
    UploadAtlas();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Needs the GL context still current, so call it before the window closes. The backend shuts down
// before the ImGui context that holds its data is destroyed. A second call returns at once, as
// context_ is null by then.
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
