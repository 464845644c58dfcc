// The program itself on an X server of the test's own and the demo machine: its language list
// opened and closed by real clicks, then its display taken away as a logout (the session's signal to
// the program and the server at once) or a dying server takes it, or lost under its writes while it
// closes. It ends every time, and it does not start without a display.

#include "platform/display_loss.h"
#include "tests/platform/machine_fixture.h"
#include "tests/platform/session_bus.h"
#include "tests/support/eventually.h"
#include "tests/ui/x_server.h"
#include "tools/demo_machine.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Box = ui::testing::XUser::Box;

// Where the Settings group's button, the language list's arrow, the opened list and an empty spot
// stand in the 640 × 480 main window.
constexpr int kSettingsX = 90;
constexpr int kSettingsY = 330;
constexpr int kLanguageArrowX = 585;
constexpr int kLanguageArrowY = 148;
constexpr int kOpenListX = 400;
constexpr int kOpenListY = 190;
constexpr int kEmptyX = 500;
constexpr int kEmptyY = 400;

// Asks until done() holds; false when it still does not after the bound, when a click the window
// did not take is made again.
bool Within(std::chrono::seconds bound, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Makes the process's writes to its X server fail as they do once the server has gone (EPIPE), its
// reads untouched: the writing half of each of its X connections is shut. How many were shut; -1
// when another process's connections cannot be reached here.
int CutWritesToDisplay(pid_t process)
{
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (pidfd < 0) {
        return -1;
    }
    int cut = 0;
    bool refused = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
        const int fd = static_cast<int>(syscall(SYS_pidfd_getfd, pidfd, std::stoi(entry.path().filename()), 0));
        if (fd < 0) {
            refused = refused || errno == EPERM || errno == ENOSYS;
            continue;
        }
        sockaddr_un peer{};
        socklen_t size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && peer.sun_family == AF_UNIX) {
            const std::string_view path(peer.sun_path, size - offsetof(sockaddr_un, sun_path));
            if (path.find("/.X11-unix/X") != std::string_view::npos && shutdown(fd, SHUT_WR) == 0) {
                ++cut;
            }
        }
        close(fd);
    }
    close(pidfd);
    return refused && cut == 0 ? -1 : cut;
}

// True while the process's main thread waits in its loop for input: in a poll of more than its X
// connection, neither busy nor waiting for an answer of the X server (a poll of that alone).
bool WaitsInItsLoop(pid_t process)
{
    std::ifstream in("/proc/" + std::to_string(process) + "/syscall");
    long call = -1;
    unsigned long fds = 0;
    unsigned long count = 0;
    in >> call >> std::hex >> fds >> count;
#ifdef SYS_poll
    const bool polls = call == SYS_poll || call == SYS_ppoll;
#else
    const bool polls = call == SYS_ppoll;
#endif
    return in && polls && count >= 2;
}

// Stops the program (SIGSTOP) at a moment it waits in its loop, so that the next thing it does with
// its display is what it is then asked for; false when it ended or never got there.
bool StopWhileItWaits(pid_t program)
{
    bool ended = false;
    const bool stopped = testsupport::Eventually([&] {
        int status = 0;
        kill(program, SIGSTOP);
        if (waitpid(program, &status, WUNTRACED) != program || !WIFSTOPPED(status)) {
            ended = true;
            return true;
        }
        if (WaitsInItsLoop(program)) {
            return true;
        }
        kill(program, SIGCONT);
        return false;
    });
    return stopped && !ended;
}

// The descriptors of the process, beside its standard three, that an exec keeps: each as its
// number and what it refers to.
std::vector<std::string> InheritedDescriptors(pid_t process)
{
    constexpr unsigned kCloseOnExec = 02000000;
    const std::string proc = "/proc/" + std::to_string(process);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd")) {
        const std::string fd = entry.path().filename();
        std::ifstream info(proc + "/fdinfo/" + fd);
        std::string field;
        unsigned flags = kCloseOnExec;
        while (info >> field && field != "flags:") { }
        info >> std::oct >> flags;
        std::error_code error;
        if (std::stoi(fd) > STDERR_FILENO && (flags & kCloseOnExec) == 0) {
            kept.push_back(fd + " " + std::filesystem::read_symlink(entry.path(), error).string());
        }
    }
    return kept;
}

// Each program and the size of its first window.
struct ShownProgram {
    const char* name;
    const char* program;
    int width, height;
};
const ShownProgram kPrograms[] = {{"Harbex_Solo_V2", HARBEX_PROGRAM, 640, 480}, {"Install", HARBEX_INSTALL, 500, 400}};

class RealProgram : public MachineFixture {
protected:
    void SetUp() override
    {
        MachineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(demo::MakeDemoMachine(folder_ + "/demo", error)) << error;
        ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    }

    // Starts the program on the display (none when empty); its output goes to the log.
    pid_t Start(const std::string& display, const char* program = HARBEX_PROGRAM)
    {
        const pid_t child = fork();
        if (child == 0) {
            const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            // It is given its standard three and nothing of the test's.
            close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
            setenv("HARBEX_MACHINE", (folder_ + "/demo/machine.ini").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    std::string Log() const
    {
        std::ifstream in(log_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The program's first window, of that size in the middle of the screen, as the server shows it
    // once it is there; x -1 when it never is.
    static Box WindowShown(ui::testing::XUser& user, int width, int height)
    {
        Box shown;
        const bool there = testsupport::Eventually([&] {
            shown = user.WindowAt(400, 300);
            // A shaped window is mapped where SDL first put it and then moved into place.
            return shown.width == width && shown.height == height && shown.x >= 0 && shown.y >= 0;
        });
        return there ? shown : Box{};
    }

    // Starts the program on the server and waits until its first window shows; -1, the program
    // ended, when it never does.
    pid_t StartShown(const ui::testing::OwnXServer& server, const ShownProgram& shown)
    {
        const pid_t program = Start(server.Display(), shown.program);
        ui::testing::XUser user(server.Display());
        if (user.Ok() && WindowShown(user, shown.width, shown.height).x >= 0) {
            return program;
        }
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
        return -1;
    }

    // Opens the language list of the Settings group by clicks and closes it by a click beside it, a
    // few times, and leaves it open; how many times the list's window was seen open.
    static int UseTheLanguageList(ui::testing::XUser& user, const Box& main)
    {
        const auto click = [&](int x, int y) { user.Click(main.x + x, main.y + y); };
        const auto listShown = [&] {
            const Box below = user.WindowAt(main.x + kOpenListX, main.y + kOpenListY);
            return below.x >= 0 && !(below == main);
        };
        click(kSettingsX, kSettingsY);
        int opened = 0;
        // A click may be taken as the second of a double click, which the list does not answer.
        for (int attempt = 0; attempt < 10 && opened < 3; ++attempt) {
            click(kLanguageArrowX, kLanguageArrowY);
            if (Within(std::chrono::seconds(5), listShown)) {
                ++opened;
                click(kEmptyX, kEmptyY);
                Within(std::chrono::seconds(5), [&] { return !listShown(); });
            }
        }
        for (int attempt = 0; attempt < 10 && !listShown(); ++attempt) {
            click(kLanguageArrowX, kLanguageArrowY);
            Within(std::chrono::seconds(5), listShown);
        }
        return opened;
    }

    // Waits for the program's end; its wait status, or -1 when it never ends (it is then killed).
    static int EndOf(pid_t program)
    {
        int status = 0;
        if (testsupport::Eventually([&] { return waitpid(program, &status, WNOHANG) == program; })) {
            return status;
        }
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
        return -1;
    }

    std::string runtime_ = folder_ + "/runtime";
    std::string log_ = folder_ + "/program.log";
};

TEST_F(RealProgram, EndsEachTimeItsDisplayGoes)
{
    struct Case {
        const char* name;
        bool logout;  // the program and the server are sent SIGTERM together; else the server is killed
        int rounds;
    };
    const Case cases[] = {{"logout", true, 5}, {"server killed", false, 2}};
    for (const Case& c : cases) {
        for (int round = 1; round <= c.rounds; ++round) {
            const std::string what = std::string(c.name) + ", round " + std::to_string(round);
            ui::testing::OwnXServer server;
            if (server.Display().empty()) {
                GTEST_SKIP() << "no X server could be started";
            }
            const pid_t program = Start(server.Display());
            {
                ui::testing::XUser user(server.Display());
                ASSERT_TRUE(user.Ok()) << "XTest is not available";
                const Box main = WindowShown(user, 640, 480);
                if (main.x < 0) {
                    kill(program, SIGKILL);
                    waitpid(program, nullptr, 0);
                    FAIL() << what << ": no main window\n" << Log();
                }
                EXPECT_GT(UseTheLanguageList(user, main), 0) << what << ": the language list opened";
            }
            if (c.logout) {
                kill(program, SIGTERM);
                server.Stop(SIGTERM);
            } else {
                server.Stop(SIGKILL);
            }
            const int status = EndOf(program);
            ASSERT_NE(status, -1) << what << ": still running\n" << Log();
            ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by signal " << WTERMSIG(status) << "\n" << Log();
            if (c.logout) {
                // The signal may close the program before the server has gone.
                EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == platform::kDisplayLostExitCode)
                    << what << ": status " << WEXITSTATUS(status);
            } else {
                EXPECT_EQ(WEXITSTATUS(status), platform::kDisplayLostExitCode) << what;
            }
        }
    }
}

// The display goes while the program closes: stopped while it waits in its loop, the server standing
// still, its writes to the server fail from then on as they do once a server has gone, and it is
// given the session's signal. Its first use of the display is then a write on its way out, which
// meets the lost connection: it ends as at every other loss, never by the broken pipe. Both
// programs, a few rounds each.
TEST_F(RealProgram, EndsAsAtEveryLossWhenItsDisplayGoesUnderItsWritesWhileItCloses)
{
    for (const ShownProgram& c : kPrograms) {
        for (int round = 1; round <= 3; ++round) {
            const std::string what = std::string(c.name) + ", round " + std::to_string(round);
            ui::testing::OwnXServer server;
            if (server.Display().empty()) {
                GTEST_SKIP() << "no X server could be started";
            }
            const pid_t program = StartShown(server, c);
            ASSERT_GT(program, 0) << what << ": no window\n" << Log();
            if (!StopWhileItWaits(program)) {
                kill(program, SIGKILL);
                waitpid(program, nullptr, 0);
                FAIL() << what << ": it never waited in its loop\n" << Log();
            }
            server.Pause();
            const int cut = CutWritesToDisplay(program);
            if (cut <= 0) {
                kill(program, SIGKILL);
                waitpid(program, nullptr, 0);
                if (cut < 0) {
                    GTEST_SKIP() << "another process's connections cannot be reached here";
                }
                FAIL() << what << ": no X connection found";
            }
            kill(program, SIGTERM);  // taken by whichever of its threads runs first
            kill(program, SIGCONT);
            const int status = EndOf(program);
            server.Stop(SIGKILL);
            ASSERT_NE(status, -1) << what << ": still running\n" << Log();
            ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by signal " << WTERMSIG(status) << "\n" << Log();
            EXPECT_EQ(WEXITSTATUS(status), platform::kDisplayLostExitCode) << what << "\n" << Log();
        }
    }
}

// Each program, shown on its display with a session bus, holds no descriptor that a program it
// starts (a document's opener, the program started by Install) would inherit.
TEST_F(RealProgram, HoldsNoDescriptorAProgramItStartsWouldInherit)
{
    const OwnSessionBus bus;
    if (bus.Address().empty()) {
        GTEST_SKIP() << "dbus-daemon could not be started";
    }
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    for (const ShownProgram& c : kPrograms) {
        ui::testing::OwnXServer server;
        if (server.Display().empty()) {
            GTEST_SKIP() << "no X server could be started";
        }
        const pid_t program = StartShown(server, c);
        ASSERT_GT(program, 0) << c.name << ": no window\n" << Log();
        EXPECT_EQ(InheritedDescriptors(program), std::vector<std::string>{}) << c.name;
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
    }
}

// Without a display its windows could be shown nowhere, and a program no one sees is never closed.
TEST_F(RealProgram, EndsAtOnceWithoutADisplay)
{
    const int status = EndOf(Start(""));
    ASSERT_NE(status, -1) << "still running\n" << Log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Log();
}

}  // namespace
