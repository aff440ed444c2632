// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program by the system benchmarks: ends the process at once
// when its first frame has gone to the X server, that is at the first flush
// of the connection after a large image was put to a drawable. Run under
// callgrind, the process's instruction count is then the cost from exec to
// the first frame, with nothing of what follows it. The program itself knows
// nothing of this.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>
#include <xcb/xcb.h>

typedef uint32_t xcb_shm_seg_t;

// Cursors and icons are small; a frame is not.
enum { framePixels = 100 * 100 };

static int framePut;

// The library's own function, which may sit in a library loaded with a
// plugin and so outside the global scope.
static void *next(const char *library, const char *name)
{
    void *function = dlsym(RTLD_NEXT, name);
    if (!function) {
        void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        function = handle ? dlsym(handle, name) : NULL;
    }
    if (!function)
        abort();
    return function;
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                    uint8_t depth, uint8_t format, uint8_t send_event, xcb_shm_seg_t shmseg,
                                    uint32_t offset)
{
    static __typeof__(xcb_shm_put_image) *real;
    if (!real)
        real = (__typeof__(real))next("libxcb-shm.so.0", "xcb_shm_put_image");
    framePut |= src_width * src_height >= framePixels;
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t *data)
{
    static __typeof__(xcb_put_image) *real;
    if (!real)
        real = (__typeof__(real))next("libxcb.so.1", "xcb_put_image");
    framePut |= width * height >= framePixels;
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}

int xcb_flush(xcb_connection_t *c)
{
    static __typeof__(xcb_flush) *real;
    if (!real)
        real = (__typeof__(real))next("libxcb.so.1", "xcb_flush");
    const int result = real(c);
    if (framePut)
        _exit(0);
    return result;
}
