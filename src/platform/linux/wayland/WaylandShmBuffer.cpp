/*
 * Puts the pixels in an anonymous memory file mapped here and shared with the compositor, so
 * painting into the QImage writes straight into what it reads. A failure on the way leaves buffer_
 * null, and the compositor's release event is passed to the callback.
 */
#include "platform/linux/wayland/WaylandShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

WaylandShmBuffer::WaylandShmBuffer(wl_shm* shm, QSize pixelSize,
                                   std::function<void(WaylandShmBuffer*)> released)
    : released_(std::move(released)) {
    if (!shm || pixelSize.isEmpty())
        return;
    // Four bytes a pixel without padding: 100 x 50 pixels give a stride of 400 and 20000 bytes.
    const int stride = pixelSize.width() * 4;
    byteCount_ = qsizetype(stride) * pixelSize.height();
    const int fd = memfd_create("tavrin-overlay", MFD_CLOEXEC);
    if (fd < 0)
        return;
    if (ftruncate(fd, byteCount_) != 0) {
        close(fd);
        return;
    }
    memory_ = mmap(nullptr, size_t(byteCount_), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory_ == MAP_FAILED) {
        // MAP_FAILED is not null, and the destructor would try to unmap it.
        memory_ = nullptr;
        close(fd);
        return;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(byteCount_));
    // wl_shm's ARGB8888 is QImage's ARGB32 on a little-endian machine, premultiplied as both expect.
    buffer_ = wl_shm_pool_create_buffer(pool, 0, pixelSize.width(), pixelSize.height(), stride,
                                        WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive and the mapping keeps the file, so neither pool nor
    // descriptor is needed further.
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = {.release = [](void* data, wl_buffer*) {
        auto* self = static_cast<WaylandShmBuffer*>(data);
        if (self->released_)
            self->released_(self);
    }};
    wl_buffer_add_listener(buffer_, &listener, this);
    image_ = QImage(static_cast<uchar*>(memory_), pixelSize.width(), pixelSize.height(), stride,
                    QImage::Format_ARGB32_Premultiplied);
}

WaylandShmBuffer::~WaylandShmBuffer() {
    // The QImage does not own its pixels, so it is dropped before they are unmapped.
    image_ = QImage();
    if (buffer_)
        wl_buffer_destroy(buffer_);
    if (memory_)
        munmap(memory_, size_t(byteCount_));
}
