#pragma once

#include <QImage>
#include <QSize>
#include <functional>

struct wl_buffer;
struct wl_shm;

// One image in shared memory that the compositor reads: an ARGB32 premultiplied QImage over a wl_shm
// buffer. The compositor holds the buffer from its attach until it releases it; `released` then says
// that it can be destroyed.
class WaylandShmBuffer {
public:
    // Null (isValid false) when the memory could not be had.
    WaylandShmBuffer(wl_shm* shm, QSize pixelSize, std::function<void(WaylandShmBuffer*)> released);
    ~WaylandShmBuffer();
    WaylandShmBuffer(const WaylandShmBuffer&) = delete;
    WaylandShmBuffer& operator=(const WaylandShmBuffer&) = delete;

    bool isValid() const { return buffer_ != nullptr; }
    wl_buffer* buffer() const { return buffer_; }
    // The pixels, at device-pixel ratio 1; painting into them before the attach is what is shown.
    QImage& image() { return image_; }

private:
    wl_buffer* buffer_ = nullptr;
    void* memory_ = nullptr;
    qsizetype byteCount_ = 0;
    QImage image_;
    std::function<void(WaylandShmBuffer*)> released_;
};
