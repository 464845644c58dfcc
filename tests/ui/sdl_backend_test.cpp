/*
 * Exercises the SDL backend in three parts. SDL key codes and modifier masks are mapped to the
 * toolkit's key values and shift flags. A real window on a private X server is shown, is painted,
 * receives a click, is woken and is destroyed. A SIGTERM delivered to another thread wakes a
 * blocked wait as a Quit. Tests that need a display skip when no X server starts, and they point
 * DISPLAY at it before creating the backend.
 */
#include "tests/support/eventually.h"
#include "tests/ui/x_server.h"
#include "ui/backends/sdl_backend.h"
#include "ui/backends/sdl_keys.h"
#include "ui/gfx/bitmap.h"
#include "ui/types.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace ui;

TEST(SdlKeys, VirtualKeyCodes)
{
    struct Case {
        SDL_Keycode sdl;
        int vk;
    };
    const Case cases[] = {{SDLK_RETURN, 0x0D}, {SDLK_ESCAPE, 0x1B}, {SDLK_a, 'A'},    {SDLK_z, 'Z'},
                          {SDLK_5, '5'},       {SDLK_F1, 0x70},     {SDLK_F12, 0x7B}, {SDLK_DELETE, 0x2E},
                          {SDLK_LEFT, 0x25},   {SDLK_CAPSLOCK, 0}};
    // Each SDL key code must map to its expected virtual-key value, and CapsLock is expected to
    // give 0.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.sdl), c.vk) << c.sdl;
    // Left shift, right control and the left mouse-button mask combine into the three matching
    // shift-state flags.
    EXPECT_EQ(ShiftStateFromSdl(KMOD_LSHIFT | KMOD_RCTRL, SDL_BUTTON_LMASK), kShiftKey | kCtrlKey | kLeftButton);
}

TEST(SdlBackend, WindowOpensDrawsTakesAClickAndCloses)
{
    ui::testing::OwnXServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no X server could be started";
    // Points SDL at the private server before the backend opens its display.
    setenv("DISPLAY", server.Display().c_str(), 1);
    std::unique_ptr<Backend> backend = MakeSdlBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->ScreenRect(), (Rect{0, 0, 800, 600}));

    int id = backend->CreateWindow(Rect{100, 100, 300, 250}, false);
    ASSERT_GT(id, 0);
    backend->SetRoundRegion(id, 200, 150, 15, 15);
    backend->SetTitle(id, u"Test");
    backend->Show(id, true);
    gfx::Bitmap frame(200, 150, gfx::MakePixel(255, 0x29, 0x05, 0x48));
    backend->Present(id, frame, frame.Bounds());
    backend->SetCursor(crHandPoint);

    std::vector<BackendEvent> events;
    // A zero timeout collects whatever is already queued from showing the window, and the clear
    // leaves only what the click produces.
    backend->WaitEvents(0, events);
    events.clear();
    // The window is at (100,100), so the screen point (150,130) is window point (50,30), the
    // position expected below. If XTest is unavailable, an equivalent button event is pushed
    // straight into SDL, aimed at the window titled "Test".
    if (!ui::testing::XTestClick(server.Display(), 150, 130)) {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        for (Uint32 sdlId = 1; sdlId < 16; ++sdlId) {
            SDL_Window* w = SDL_GetWindowFromID(sdlId);
            if (w && std::string(SDL_GetWindowTitle(w)) == "Test")
                press.button.windowID = sdlId;
        }
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 50;
        press.button.y = 30;
        press.button.clicks = 1;
        SDL_PushEvent(&press);
    }
    std::optional<BackendEvent> down;
    // Polls with short waits until a MouseDown arrives.
    testsupport::Eventually([&] {
        events.clear();
        backend->WaitEvents(100, events);
        for (const BackendEvent& e : events) {
            if (e.kind == BackendEvent::Kind::MouseDown)
                down = e;
        }
        return down.has_value();
    });
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->window, id);
    EXPECT_EQ(down->button, kButtonLeft);
    EXPECT_EQ(down->x, 50);
    EXPECT_EQ(down->y, 30);

    // The wake is posted first, so the unbounded wait returns at once instead of blocking the
    // test.
    backend->Wake();
    events.clear();
    backend->WaitEvents(-1, events);  // returns for the wake-up
    backend->DestroyWindow(id);
    backend.reset();
}

namespace {

// The state letter of a thread of this process ('S' while it sleeps in a wait).
char StateOf(pid_t thread)
{
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

}  // namespace

// The session's SIGTERM may be taken by any thread of the program; the loop asleep on its own
// thread wakes to it as a quit, as it does when its own thread takes it.
TEST(SdlBackend, ATerminationSignalTakenByAnotherThreadWakesTheWaitAsAQuit)
{
    // Saves the starting disposition of SIGTERM. If it is ignored, the signal cannot wake anything
    // and the test skips.
    struct sigaction before { };
    sigaction(SIGTERM, nullptr, &before);
    if (before.sa_handler == SIG_IGN)
        GTEST_SKIP() << "started with SIGTERM ignored";
    ui::testing::OwnXServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no X server could be started";
    setenv("DISPLAY", server.Display().c_str(), 1);
    std::unique_ptr<Backend> backend = MakeSdlBackend();
    ASSERT_NE(backend, nullptr);
    std::vector<BackendEvent> events;
    backend->WaitEvents(0, events);

    const pid_t loop = gettid();
    std::atomic<bool> woken{false};
    bool nudged = false;
    // Waits until the loop thread sleeps, then raises SIGTERM on this thread, not the loop's. If
    // the wait never wakes, Wake unblocks it and nudged records the failure, so the test fails
    // instead of hanging.
    std::thread other([&] {
        testsupport::Eventually([&] { return StateOf(loop) == 'S'; });
        raise(SIGTERM);
        if (!testsupport::Eventually([&] { return woken.load(); })) {
            nudged = true;
            backend->Wake();
        }
    });
    events.clear();
    backend->WaitEvents(-1, events);
    woken = true;
    other.join();
    EXPECT_FALSE(nudged) << "the wait slept on";
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const BackendEvent& e) { return e.kind == BackendEvent::Kind::Quit; }));
    backend.reset();
    // Once the backend is destroyed, SIGTERM must be back to its default action.
    sigaction(SIGTERM, nullptr, &before);
    EXPECT_EQ(before.sa_handler, SIG_DFL) << "the usual end again without the backend";
}
