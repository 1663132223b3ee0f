#include "engine/render/CanvasPainter.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteTextures.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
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
    ImFont* font;
    SpriteTextures* sprites;
    // Canvas points (y up) to screen pixels (y down); font sizes scale by sizeScale on the way.
    std::function<ImVec2(Vector2)> map;
    float sizeScale = 1;
    // Rects in the space map takes.
    std::function<Rect(const RectTransform&)> rectOf;

    ImVec2 ToScreen(Vector2 p) const { return map(p); }

    ImTextureID Texture(const std::string& name) const {
        unsigned t = sprites && !name.empty() ? sprites->Get(name) : 0;
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t));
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

    void DrawText(const Text& text, const Rect& r, float scale) {
        float groupAlpha = text.drawColor().a / (text.color.a > 0 ? text.color.a : 1);
        const auto& chars = text.characters();
        // Lines of character indices, split at newlines and wrapped at the rect's width.
        std::vector<std::pair<size_t, size_t>> lines;
        std::vector<float> widths;
        auto advance = [&](const TextCharacter& c) {
            float size = c.size * scale;
            if (c.isSprite()) return size;
            return font->CalcTextSizeA(size, FLT_MAX, 0, c.glyph.c_str(), c.glyph.c_str() + c.glyph.size()).x;
        };
        size_t start = 0;
        float width = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i].isNewLine()) {
                lines.push_back({start, i});
                widths.push_back(width);
                start = i + 1;
                width = 0;
                continue;
            }
            float a = advance(chars[i]);
            if (width + a > r.width && i > start) {
                lines.push_back({start, i});
                widths.push_back(width);
                start = i;
                width = 0;
            }
            width += a;
        }
        lines.push_back({start, chars.size()});
        widths.push_back(width);

        float lineHeight = text.fontSize * scale * 1.2f;
        float y = r.y + r.height * 0.5f + lineHeight * static_cast<float>(lines.size()) * 0.5f;
        for (size_t l = 0; l < lines.size(); ++l) {
            float x = r.x;
            if (text.alignment == TextAlignment::Center) x += (r.width - widths[l]) * 0.5f;
            else if (text.alignment == TextAlignment::Right) x += r.width - widths[l];
            for (size_t i = lines[l].first; i < lines[l].second; ++i) {
                const auto& c = chars[i];
                if (c.isNewLine()) continue;
                float size = c.size * scale;
                Color color = c.color;
                color.a *= c.alpha * groupAlpha;
                if (c.visible && color.a > 0) {
                    if (c.isSprite()) {
                        Vector2 center{x + size * 0.5f, y - lineHeight * 0.5f};
                        if (ImTextureID texture = Texture(c.sprite)) {
                            Vector2 h{size * 0.5f, size * 0.5f};
                            list->AddImage(texture, ToScreen({center.x - h.x, center.y + h.y}),
                                           ToScreen({center.x + h.x, center.y - h.y}), {0, 0}, {1, 1},
                                           ToImColor({1, 1, 1, color.a}));
                        } else {
                            list->AddCircleFilled(ToScreen(center), size * 0.4f * sizeScale,
                                                  ToImColor({1, 0.8f, 0.2f, color.a}));
                        }
                    } else {
                        float top = y - (lineHeight - size) * 0.5f;
                        list->AddText(font, size * sizeScale, ToScreen({x, top}), ToImColor(color), c.glyph.c_str(),
                                      c.glyph.c_str() + c.glyph.size());
                        if (c.bold)
                            list->AddText(font, size * sizeScale, ToScreen({x + 1, top}), ToImColor(color),
                                          c.glyph.c_str(), c.glyph.c_str() + c.glyph.size());
                    }
                }
                x += advance(c);
            }
            y -= lineHeight;
        }
    }

    void Visit(GameObject& object, float scale) {
        if (!object.activeInHierarchy()) return;
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Rect r = rectOf(*rt);
            float s = scale * rt->screenMatrix().scale.y;
            for (auto& c : object.components()) {
                if (!c->enabled() || c->destroyed()) continue;
                if (auto* image = dynamic_cast<Image*>(c.get())) DrawImage(*image, r);
                else if (auto* text = dynamic_cast<Text*>(c.get())) DrawText(*text, r, s / std::max(scale, 1e-6f));
            }
        }
        auto& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), scale);
    }
};

}  // namespace

bool CanvasPainter::Init(const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!fontPath.empty()) {
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF,
                                         0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0};
        font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 48.0f, nullptr, ranges);
        if (!font_) Log::Error("Renderer: the font \"{}\" does not load", fontPath);
    }
    if (!font_) font_ = io.Fonts->AddFontDefault();
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("Renderer: the canvas drawing cannot start on this GL context");
        return false;
    }
    return true;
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
    Painter painter{ImGui::GetBackgroundDrawList(), font_, sprites, {}, 1, {}};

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
            auto project = [&, canvas = canvas](Vector2 p) {
                Vector4 clip = *viewProjection * Vector4(canvas->CanvasPointToWorld(p), 1);
                float iw = 1 / std::max(clip.w, 1e-4f);
                return ImVec2{(clip.x * iw * 0.5f + 0.5f) * w, (0.5f - clip.y * iw * 0.5f) * h};
            };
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
    for (auto* canvas : canvases.canvases()) painter.Visit(canvas->gameObject(), canvas->scaleFactor());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void CanvasPainter::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    font_ = nullptr;
}

}  // namespace engine
