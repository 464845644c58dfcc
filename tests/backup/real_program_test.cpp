// The program itself on an X server of the test's own and the demo machine: its language list
// opened and closed by real clicks, then its display taken away as a logout (the session's signal to
// the program and the server at once) or a dying server takes it. It ends every time, and it does
// not start without a display.

#include "platform/display_loss.h"
#include "tests/platform/machine_fixture.h"
#include "tests/ui/x_server.h"
#include "tools/demo_machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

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

// Asks until done() holds; false when it still does not after the bound. A bound on liveness: the
// program is slow to start on a busy machine, and only a program that never gets there fails.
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
    pid_t Start(const std::string& display)
    {
        const pid_t child = fork();
        if (child == 0) {
            const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            display.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", display.c_str(), 1);
            setenv("HARBEX_MACHINE", (folder_ + "/demo/machine.ini").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            execl(HARBEX_PROGRAM, HARBEX_PROGRAM, static_cast<char*>(nullptr));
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

    // The main window as the server shows it, once it is there; x -1 when it never is.
    static Box MainWindow(ui::testing::XUser& user)
    {
        Box shown;
        Within(std::chrono::seconds(60), [&] {
            shown = user.WindowAt(400, 300);
            return shown.width == 640 && shown.height == 480;
        });
        return shown.width == 640 ? shown : Box{};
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

    // Waits for the program's end; its wait status, or -1 when it was still running after the
    // bound (and is then killed).
    static int EndOf(pid_t program)
    {
        int status = 0;
        if (Within(std::chrono::seconds(20), [&] { return waitpid(program, &status, WNOHANG) == program; })) {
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
                const Box main = MainWindow(user);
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

// Without a display its windows could be shown nowhere, and a program no one sees is never closed.
TEST_F(RealProgram, EndsAtOnceWithoutADisplay)
{
    const int status = EndOf(Start(""));
    ASSERT_NE(status, -1) << "still running\n" << Log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Log();
}

}  // namespace
