#pragma once

namespace engine {

// A GL context with no window (EGL on a surfaceless display) rendering into its own framebuffer.
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // false where no GL context can be made (no driver); says why in error().
    bool Create(int width, int height);
    void Bind() const;
    const char* error() const { return error_; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    const char* error_ = "";
};

}  // namespace engine
