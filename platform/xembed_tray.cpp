/*
 * Shows a tray icon through the XEmbed system tray protocol over its own X connection. Show
 * creates the icon window only when a tray owns the screen's tray selection, asks that owner to
 * dock it, then renames and repaints it on every call. Hide destroys the window. Process drains
 * pending events for the icon window: it repaints on the last Expose, forgets the window when it
 * is destroyed, and runs click callbacks only after the queue is drained and flushed. fd() exposes
 * the connection's socket.
 */
#include "platform/xembed_tray.h"

#include "platform/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

// Opcode sent in data.l[1] of the dock request.
constexpr long kRequestDock = 0;
// Flag in _XEMBED_INFO asking the embedder to map the window.
constexpr long kXEmbedMapped = 1;
// Side length used when the picture has no width or height.
constexpr int kDefaultSize = 22;
// Where the icon's own pixels are see-through, the tray's usual grey shows.
constexpr std::uint32_t kBackground = 0xBEBEBE;

}  // namespace

struct XEmbedTray::Impl {
    TrayEvents events;
    Display* display = nullptr;
    Window window = 0;
    TrayPicture picture;
    std::string tooltip;

    Atom AtomOf(const char* name) const { return XInternAtom(display, name, False); }

    // Screen 0 gives "_NET_SYSTEM_TRAY_S0". None means no tray holds the selection.
    Window TrayOwner() const
    {
        const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
        return XGetSelectionOwner(display, AtomOf(selection.c_str()));
    }

    // Makes a top-level window at the picture's size, filled with the background. It declares
    // XEmbed info and sets that size as the minimum, then sends the dock request to the owner. The
    // window is not mapped here.
    void Dock(Window owner)
    {
        const int w = picture.width > 0 ? picture.width : kDefaultSize;
        const int h = picture.height > 0 ? picture.height : kDefaultSize;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(w),
                                     static_cast<unsigned>(h), 0, 0, kBackground);
        XSelectInput(display, window, ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
        const long info[2] = {0, kXEmbedMapped};
        XChangeProperty(display, window, AtomOf("_XEMBED_INFO"), AtomOf("_XEMBED_INFO"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        XSizeHints hints{};
        hints.flags = PMinSize;
        hints.min_width = w;
        hints.min_height = h;
        XSetWMNormalHints(display, window, &hints);
        Name();  // before the tray looks at the window
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = owner;
        request.xclient.message_type = AtomOf("_NET_SYSTEM_TRAY_OPCODE");
        request.xclient.format = 32;
        request.xclient.data.l[0] = CurrentTime;
        request.xclient.data.l[1] = kRequestDock;
        request.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display, owner, False, NoEventMask, &request);
    }

    // Writes the tooltip as UTF-8 _NET_WM_NAME and also as the plain WM_NAME via XStoreName.
    void Name()
    {
        const auto* text = reinterpret_cast<const unsigned char*>(tooltip.c_str());
        const int length = static_cast<int>(tooltip.size());
        XChangeProperty(display, window, AtomOf("_NET_WM_NAME"), AtomOf("UTF8_STRING"), 8, PropModeReplace, text,
                        length);
        XStoreName(display, window, tooltip.c_str());
    }

    void Paint()
    {
        // Nothing is drawn before docking or for a picture without width.
        if (window == 0 || picture.width <= 0) {
            return;
        }
        Visual* visual = DefaultVisual(display, DefaultScreen(display));
        const int depth = DefaultDepth(display, DefaultScreen(display));
        // Below depth 24 only the window's background fill shows.
        if (depth < 24) {
            return;
        }
        // Allocates 4 bytes per pixel. The image then owns this buffer and XDestroyImage frees it;
        // only a failed XCreateImage frees it here.
        auto* pixels = static_cast<char*>(std::malloc(picture.argb.size() * 4));
        XImage* image =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, pixels,
                         static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 32, 0);
        if (image == nullptr) {
            std::free(pixels);
            return;
        }
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t p = picture.argb[static_cast<std::size_t>(y * picture.width + x)];
                // Blue, green and red are each blended over kBackground by alpha. Colour 0xFF at
                // alpha 0x80 over 0xBE gives (255*128 + 190*127)/255 = 222.
                const std::uint32_t a = p >> 24;
                std::uint32_t out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const std::uint32_t c = (p >> shift) & 0xFF;
                    const std::uint32_t b = (kBackground >> shift) & 0xFF;
                    out |= ((c * a + b * (255 - a)) / 255) << shift;
                }
                XPutPixel(image, x, y, out);
            }
        }
        // The GC is made for each paint and freed right after.
        const GC gc = XCreateGC(display, window, 0, nullptr);
        XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture.width),
                  static_cast<unsigned>(picture.height));
        XFreeGC(display, gc);
        XDestroyImage(image);
    }
};

XEmbedTray::XEmbedTray(TrayEvents events) : impl_(std::make_unique<Impl>())
{
    impl_->events = std::move(events);
    // A null display turns every later method into a no-op.
    impl_->display = OpenWatchedDisplay();
}

XEmbedTray::~XEmbedTray()
{
    if (valid()) {
        XCloseDisplay(impl_->display);
    }
}

bool XEmbedTray::valid() const
{
    return impl_->display != nullptr;
}

int XEmbedTray::fd() const
{
    // Returns -1 without a connection.
    return valid() ? ConnectionNumber(impl_->display) : -1;
}

void XEmbedTray::Show(const TrayPicture& picture, const std::string& tooltip)
{
    if (!valid()) {
        return;
    }
    Impl& s = *impl_;
    // The new picture and tooltip are kept even when no tray exists, and a later Show tries to
    // dock again.
    s.picture = picture;
    s.tooltip = tooltip;
    if (s.window == 0) {
        const Window owner = s.TrayOwner();
        if (owner == None) {
            return;
        }
        s.Dock(owner);
    }
    // Runs for both new and existing windows, so a changed tooltip reaches a docked icon.
    s.Name();
    s.Paint();
    XFlush(s.display);
}

void XEmbedTray::Hide()
{
    if (!valid() || impl_->window == 0) {
        return;
    }
    XDestroyWindow(impl_->display, impl_->window);
    // Zeroing the window makes Shown false and makes Process drop events for the old id.
    impl_->window = 0;
    XFlush(impl_->display);
}

bool XEmbedTray::Shown() const
{
    return impl_->window != 0;
}

void XEmbedTray::Process()
{
    if (!valid()) {
        return;
    }
    Impl& s = *impl_;
    std::vector<std::function<void()>> calls;
    while (XPending(s.display) > 0) {
        XEvent event;
        XNextEvent(s.display, &event);
        // Events for other windows, or any event while no icon window exists, are dropped from the
        // queue.
        if (event.xany.window != s.window || s.window == 0) {
            continue;
        }
        // Only the last Expose of a series, with count 0, repaints, and it redraws the whole
        // picture.
        if (event.type == Expose && event.xexpose.count == 0) {
            s.Paint();
        } else if (event.type == DestroyNotify) {
            s.window = 0;  // the tray went away with our window
        } else if (event.type == ButtonRelease && event.xbutton.button == Button1 && s.events.activate) {
            calls.push_back(s.events.activate);
        } else if (event.type == ButtonRelease && event.xbutton.button == Button3 && s.events.contextMenu) {
            // A button 1 release activates. A button 3 release opens the context menu at the
            // pointer's root-relative position.
            calls.push_back([&s, x = event.xbutton.x_root, y = event.xbutton.y_root] { s.events.contextMenu(x, y); });
        }
    }
    XFlush(s.display);
    // Callbacks run after the queue is drained, so one that calls Show, Hide or Process does not
    // interleave with event reading.
    for (const auto& call : calls) {
        call();
    }
}

}  // namespace platform
