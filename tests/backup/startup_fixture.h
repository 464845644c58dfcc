#pragma once
// The main window on a machine with an external USB disk E: that has a push button (register chip,
// button bit 0x0001) and one document on C:, so that an Easy Backup has something to copy.

#include "backup/base/BackupDriveLayout.h"
#include "backup/engine/InterruptMarker.h"
#include "frame_fixture.h"
#include "platform/sim/sim_state.h"
#include "platform/text.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"
#include "ui/backend.h"
#include "ui/controls/timer.h"
#include "ui/loop/message_loop.h"
#include "ui/windows.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

class StartupMachine : public frametest::MainWindowMachine {
protected:
    void SetUp() override
    {
        MainWindowMachine::SetUp();
        std::filesystem::create_directories(Host("e"));
        testsupport::WriteText(Host("c/Users/Alice/Documents/Letter.doc"), "Dear Bob");
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Drive('E', "type = fixed\nbus = usb\nlabel = Backup\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("documents", "C:\\Users\\Alice\\Documents")
                                                           .Add("[usbdisk E]\nchip = register\nbutton = released\n"
                                                                "[drivers]\nproxy = yes\ndiskdriver = no\n")));
    }

    // A test's hooks on the program's messages (AtTheFirstPassWhere) go with it.
    void TearDown() override
    {
        ui::Application->OnMessage = nullptr;
        MainWindowMachine::TearDown();
    }

    TMainForm& form() { return *MainForm; }

    // Enough small files in the folder (below the machine) that a run lets its messages through
    // between them.
    void WriteManyFiles(const std::string& folder)
    {
        for (int i = 0; i < 20; ++i) {
            testsupport::WriteText(Host(folder + "/doc" + std::to_string(i) + ".doc"), "text");
        }
    }

    // The simulator's command: the state file that a running program picks up.
    void SetDrive(bool plugged, bool pressed, char16_t letter = u'E')
    {
        ASSERT_EQ(platform::sim::WriteDeviceState(platform::sim::StateFolder(folder_), letter, {plugged, pressed}), 0u);
    }

    // Runs action once, inside the message pass of a running job that first finds ready() true; the
    // program's own hook still sees every other message. Arm it just before the step that starts the
    // job: until then every pass is kept busy.
    void DuringTheJob(std::function<bool()> ready, std::function<void()> action)
    {
        AtTheFirstPassWhere([this, ready] { return form().Idle == 0 && ready(); }, std::move(action));
    }

    // Runs action once, inside the first message pass that finds ready() true, whatever lets the
    // window answer then (a job, a clean-up); the program's own hook still sees every other message.
    void AtTheFirstPassWhere(std::function<bool()> ready, std::function<void()> action)
    {
        constexpr UINT kPass = WM_USER + 77;
        ui::Application->OnMessage = [this, ready, action, program = ui::Application->OnMessage,
                                      done = false](ui::TMsg& msg, bool& handled) mutable {
            if (msg.message != kPass) {
                if (program) {
                    program(msg, handled);
                }
                return;
            }
            handled = true;
            if (done) {
                return;
            }
            if (ready()) {
                done = true;
                action();
            } else {
                PostMessageW(form().Handle(), kPass, 0, 0);
            }
        };
        PostMessageW(form().Handle(), kPass, 0, 0);
    }

    // What a run cut short on E: leaves: its folder of this PC named after its start time (empty: cut
    // before its first copy), and its marker naming E:.
    void LeaveCutShortRun(int kind, const SYSTEMTIME& runTime)
    {
        const std::string folder = kind == JOB_KIND_EASY ? "/Easy/Document/" : "/Manual/";
        std::filesystem::create_directories(Host("e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + folder +
                                                 platform::ToUtf8(FormatTimestampName(runTime))));
        EXPECT_EQ(WriteJobMarker(kind, runTime, u"E:\\"), ERROR_SUCCESS);
    }

    // The program told to end (the session's SIGTERM) once `ms` have passed on the test's clock; the
    // timer lives as long as the returned object.
    std::unique_ptr<ui::TTimer> EndTheProgramAfter(DWORD ms)
    {
        auto quit = std::make_unique<ui::TTimer>(nullptr);
        quit->SetInterval(ms);
        quit->OnTimer = [timer = quit.get()](ui::TObject*) {
            timer->SetEnabled(false);
            ui::BackendEvent end;
            end.kind = ui::BackendEvent::Kind::Quit;
            ui::loop::InjectEvent(end);
        };
        return quit;
    }

    // The folder of this PC's Easy runs of the documents on E:, below the machine.
    std::string DocumentsFolder() const
    {
        return "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + "/Easy/Document";
    }

    // The Easy runs of the documents on E:, by their folder names.
    std::vector<std::string> DocumentRuns() const
    {
        std::vector<std::string> runs;
        const auto folder = Host(DocumentsFolder());
        if (std::filesystem::exists(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                runs.push_back(entry.path().filename().string());
            }
        }
        std::ranges::sort(runs);
        return runs;
    }

    bool BackupDriveHasFiles() const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Host("e"))) {
            if (entry.is_regular_file()) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace startuptest
