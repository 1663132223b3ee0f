#include "engine/render/CanvasPainter.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cfloat>

namespace engine {

namespace {

ImU32 ToImColor(Color c) {
    auto b = [](float v) { return static_cast<int>(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

struct Painter {
    ImDrawList* list;
    ImFont* font;
    float screenHeight;

    ImVec2 ToScreen(Vector2 p) const { return {p.x, screenHeight - p.y}; }

    void DrawImage(const Image& image, const Rect& r) {
        Color c = image.drawColor();
        if (c.a <= 0) return;
        Rect fill = r;
        if (image.type == ImageType::Filled) {
            float amount = math::Clamp01(image.fillAmount);
            if (image.fillMethod == FillMethod::Horizontal) fill.width *= amount;
            else if (image.fillMethod == FillMethod::Vertical) fill.height *= amount;
            else {
                Vector2 center = r.center();
                float radius = std::min(r.width, r.height) * 0.5f;
                if (amount <= 0) return;
                list->PathLineTo(ToScreen(center));
                // Clockwise from the top, as screen angles grow downwards.
                list->PathArcTo(ToScreen(center), radius, -1.5707963f, -1.5707963f + amount * 6.2831853f, 32);
                list->PathFillConvex(ToImColor(c));
                return;
            }
        }
        list->AddRectFilled(ToScreen({fill.x, fill.y + fill.height}), ToScreen({fill.x + fill.width, fill.y}), ToImColor(c));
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
                        list->AddCircleFilled(ToScreen(center), size * 0.4f, ToImColor({1, 0.8f, 0.2f, color.a}));
                    } else {
                        float top = y - (lineHeight - size) * 0.5f;
                        list->AddText(font, size, ToScreen({x, top}), ToImColor(color), c.glyph.c_str(),
                                      c.glyph.c_str() + c.glyph.size());
                        if (c.bold)
                            list->AddText(font, size, ToScreen({x + 1, top}), ToImColor(color), c.glyph.c_str(),
                                          c.glyph.c_str() + c.glyph.size());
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
            Rect r = rt->screenRect();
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

void CanvasPainter::Paint(World& world, int width, int height) {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = std::max(world.unscaledDeltaTime(), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    auto& canvases = world.Service<CanvasSystem>();
    Painter painter{ImGui::GetBackgroundDrawList(), font_, static_cast<float>(height)};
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
