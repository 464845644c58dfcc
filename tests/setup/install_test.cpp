// The installation steps on a simulated machine: files, registry, driver service, shortcuts,
// language setting, and the failures that end the program with a message.

#include "setup_fixture.h"

#include "lists/string_list.h"
#include "platform/files.h"
#include "platform/module_file.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "setup/InstallSteps.h"
#include "setup/ProxyDriverInstall.h"

#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setuptest {
namespace {

using ui::testing::Click;

// The same install folder seen two ways: as a path on the simulated machine, and relative to the
// fixture's host folder, where drive C: is the folder "c".
const std::u16string kInstallFolder = u"C:\\Program Files (x86)\\Harbex Solo+";
const std::u16string kApplication = kInstallFolder + u"\\Harbex_Solo+.exe";
const std::string kHostInstall = "c/Program Files (x86)/Harbex Solo+";

// The stored value as it is, with its terminating zero when it has one.
std::u16string RegistryValue(const std::u16string& key, const std::u16string& value)
{
    // A missing key or value gives its own marker instead of an empty string, so a failed check
    // shows which one was missing and an empty stored value is still told apart.
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return u"<no key>";
    }
    std::u16string text(256, u'\0');
    // The size is in bytes: 256 char16_t make 512, and RegQueryValueExW sets it to the bytes it
    // stored.
    DWORD size = static_cast<DWORD>(text.size() * 2);
    DWORD type = 0;
    const LONG result =
        RegQueryValueExW(handle, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS) {
        return u"<no value>";
    }
    // Bytes back to characters: 12 characters and their terminating zero take 26 bytes and give 13
    // characters, the zero kept.
    text.resize(size / 2);
    return text;
}

std::u16string RegistryText(const std::u16string& key, const std::u16string& value)
{
    // Only one trailing zero is dropped, and the "<no key>" and "<no value>" markers pass through
    // unchanged.
    std::u16string text = RegistryValue(key, value);
    if (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return text;
}

// The folder the started program reports through the fifo "started" it finds there; empty when
// nothing was started within a minute (a bound on liveness: a busy machine may take its time).
std::string FolderOfStartedProgram(const std::string& fifo)
{
    // Opened without blocking so the open returns at once even before the started program opens
    // the fifo to write; poll then waits up to 60000 ms for each piece of data.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    pollfd wait{fd, POLLIN, 0};
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    // The loop ends at the first newline, on a timeout, at end of input or on a read error,
    // whichever comes first.
    while (poll(&wait, 1, 60000) > 0 && (n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.back() == '\n') {
            break;
        }
    }
    close(fd);
    // The last character, the newline, is dropped: "/host/folder\n" gives "/host/folder".
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

std::u16string LinkTarget(const std::u16string& path)
{
    platform::ShellLink link;
    // A shortcut that cannot be loaded gives "<no link>", so a failed comparison names the problem
    // instead of showing an empty target.
    return platform::LoadShellLink(path.c_str(), link) ? link.target : u"<no link>";
}

class InstallTest : public SetupMachine {
protected:
    // Ticks the licence and presses Next; the installation runs to its end inside the click.
    void Install()
    {
        // The licence box is ticked before Next is pressed, so the installation starts.
        Click(*Wizard().Lic_Check_Img);
        Click(*Wizard().NextBtn_Lab);
    }
};

TEST_F(InstallTest, InstallsFilesEntryDriverShortcutsAndLanguage)
{
    // Language 1041 is expected back both as LangVer in the uninstall key and as the first line of
    // LangSet.ini.
    MakeMachine({.langId = 1041});
    OpenWizard();
    ShowWizard();
    Install();

    // Install has returned, so the wizard must already show its completed page with the quit
    // button and no back button.
    EXPECT_EQ(Wizard().WizardPage, setup::kCompletedPage);
    EXPECT_EQ(Wizard().Progress_Bar->Position(), 10);
    EXPECT_EQ(Wizard().Progress_Percent_Lab->Caption(), u"100 %");
    EXPECT_TRUE(Wizard().QuitBtn_Lab->Visible());
    EXPECT_FALSE(Wizard().BackBtn_Lab->Visible());

    EXPECT_TRUE(std::filesystem::is_regular_file(Host(kHostInstall + "/Harbex_Solo+.exe")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Host(kHostInstall + "/Uninstall.exe")));
    // The SetupTemp folder in the user's roaming data must be gone once the installation is done.
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/SetupTemp")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Host("c/Windows/SysWOW64/drivers/VEMOURPX.SYS")));
    EXPECT_TRUE(std::filesystem::is_directory(Host(kHostInstall + "/Help Files")));

    const std::u16string uninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Harbex Solo+";
    EXPECT_EQ(RegistryText(uninstall, u"InstallLocation"), kInstallFolder);
    EXPECT_EQ(RegistryText(uninstall, u"DisplayIcon"), kApplication);
    EXPECT_EQ(RegistryText(uninstall, u"UninstallString"), kInstallFolder + u"\\Uninstall.exe");
    EXPECT_EQ(RegistryText(uninstall, u"DisplayName"), u"Harbex Solo+");
    EXPECT_EQ(RegistryText(uninstall, u"LangVer"), u"1041");
    // Text values are stored with their terminating zero: "yyyy/mm/dd hh:mm:ss" and one zero.
    EXPECT_EQ(RegistryValue(u"SOFTWARE\\VEMO\\VEMOURPX\\Used", u"Harbex Solo +").size(), 20u);
    // RegistryText hides the terminating zero, so each text value of the uninstall key is read raw
    // to check that the zero was stored.
    for (const char16_t* name : {u"InstallLocation", u"DisplayIcon", u"UninstallString", u"DisplayName", u"LangVer"}) {
        const std::u16string stored = RegistryValue(uninstall, name);
        EXPECT_TRUE(!stored.empty() && stored.back() == u'\0') << platform::ToUtf8(name);
    }

    // The driver service must run and start with the system, from the driver file written under
    // SysWOW64.
    const auto service = platform::FindService(u"VEMOURPX");
    ASSERT_TRUE(service.has_value());
    EXPECT_EQ(service->state, SERVICE_RUNNING);
    EXPECT_EQ(service->startType, SERVICE_SYSTEM_START);
    EXPECT_EQ(service->binaryPath, u"C:\\Windows\\SysWOW64\\drivers\\VEMOURPX.SYS");

    EXPECT_EQ(LinkTarget(u"C:\\Users\\Public\\Desktop\\Harbex Solo+.lnk"), kApplication);
    EXPECT_EQ(LinkTarget(u"C:\\ProgramData\\Start Menu\\Programs\\Startup\\Harbex Solo+.lnk"), kApplication);
    EXPECT_EQ(LinkTarget(u"C:\\ProgramData\\Start Menu\\Programs\\Harbex Solo+\\Harbex Solo+.lnk"), kApplication);
    EXPECT_EQ(LinkTarget(u"C:\\ProgramData\\Start Menu\\Programs\\Harbex Solo+\\Uninstall.lnk"),
              kInstallFolder + u"\\Uninstall.exe");

    lists::TStringList langSet;
    // The language setting is read through the machine's C: path, not through the host folder.
    ASSERT_TRUE(langSet.LoadFromFile(u"C:\\Users\\Alice\\AppData\\Roaming\\Harbex_Solo+\\Ini\\LangSet.ini"));
    EXPECT_EQ(langSet.Strings(0), u"1041");
    EXPECT_TRUE(ui::testing::RenderToPng(Wizard(), ::testing::TempDir() + "setup_wizard_completed.png"));

    // The installed program is a program of this machine: it runs, in its folder, on this machine.
    const std::string installed = Host(kHostInstall + "/Harbex_Solo+.exe");
    // The installed program must carry the execute bit on the host.
    EXPECT_EQ(access(installed.c_str(), X_OK), 0);
    const std::string fifo = Host(kHostInstall + "/started");
    // The fifo must exist before Quit is clicked, since the started program reports its folder
    // through it; the answer is compared with the canonical host path.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Click(*Wizard().QuitBtn_Lab);
    EXPECT_FALSE(Wizard().Visible());
    EXPECT_EQ(FolderOfStartedProgram(fifo), std::filesystem::canonical(Host(kHostInstall)).string());
    // shell.log holds the requests made to the shell, and the start of the installed program must
    // be among them.
    std::ifstream log(Host("shell.log"));
    const std::string requests((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(requests.find("Harbex_Solo+.exe"), std::string::npos) << requests;
}

TEST_F(InstallTest, UntickedOptionsLeaveOutDesktopAndStartupShortcutsAndRerunReplaces)
{
    MakeMachine();
    OpenWizard();
    ShowWizard();
    // These two clicks untick the desktop and startup options, so only the program-menu shortcuts
    // are made.
    Wizard().Shortcut_Check_ImgClick(nullptr);
    Wizard().RunAfterBoot_Check_ImgClick(nullptr);
    Install();
    ASSERT_EQ(Wizard().WizardPage, setup::kCompletedPage);
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Public/Desktop/Harbex Solo+.lnk")));
    EXPECT_FALSE(std::filesystem::exists(Host("c/ProgramData/Start Menu/Programs/Startup/Harbex Solo+.lnk")));
    EXPECT_TRUE(std::filesystem::exists(Host("c/ProgramData/Start Menu/Programs/Harbex Solo+/Harbex Solo+.lnk")));

    // A second run over the running driver stops it, deletes it and installs it again.
    CloseWizard();
    // The queued "yes" answers the one box shown on opening, which says that the application is
    // already installed.
    OpenWizard();
    AnswerBox(true);
    ShowWizard();
    ASSERT_EQ(boxTexts_.size(), 1u) << "the installed application is found";
    Install();
    EXPECT_EQ(Wizard().WizardPage, setup::kCompletedPage);
    EXPECT_EQ(platform::FindService(u"VEMOURPX")->state, SERVICE_RUNNING);
}

TEST_F(InstallTest, ProgramFileThatCannotBeReplacedFailsTheInstallation)
{
    MakeMachine();
    WriteHostFile(kHostInstall + "/Harbex_Solo+.exe", "old");
    // The old program file is made read-only for its owner so that it cannot be replaced; the
    // first answer goes to the box about the installed application, the second to the failure
    // message.
    std::filesystem::permissions(Host(kHostInstall + "/Harbex_Solo+.exe"), std::filesystem::perms::owner_read);
    OpenWizard();
    AnswerBox(true);
    ShowWizard();
    AnswerBox(false);
    Install();
    ASSERT_EQ(boxTexts_.size(), 2u);
    EXPECT_EQ(boxTexts_[1], u"Installation failed !");
    EXPECT_FALSE(Wizard().Visible());
    EXPECT_NE(Wizard().WizardPage, setup::kCompletedPage);
    // The failure comes before the uninstall key is written, so the key is absent.
    EXPECT_EQ(RegistryText(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Harbex Solo+", u"DisplayName"),
              u"<no key>");
}

TEST_F(InstallTest, UserWithoutAdministratorRightsGetsTheFailureMessage)
{
    // Without administrator rights the failure message is the only box, and no driver service is
    // left behind.
    MakeMachine({.admin = false});
    OpenWizard();
    ShowWizard();
    AnswerBox(false);
    Install();
    ASSERT_EQ(boxTexts_.size(), 1u);
    EXPECT_EQ(boxTexts_[0], u"Installation failed !");
    EXPECT_FALSE(Wizard().Visible());
    EXPECT_FALSE(platform::FindService(u"VEMOURPX").has_value());
}

TEST_F(InstallTest, HelpFilesBesideTheSetupProgramAreCopiedWithoutSystemFolders)
{
    MakeMachine();
    WriteHostFile("c/Setup/Help Files/BackupHelp_ENG.chm", "help");
    WriteHostFile("c/Setup/Help Files/Images/a.png", "png");
    WriteHostFile("c/Setup/Help Files/Hidden/b.txt", "b");
    // The Hidden folder is marked as a system folder, so it and the file inside it must be left
    // out of the copy.
    ASSERT_TRUE(SetFileAttributesW(u"C:\\Setup\\Help Files\\Hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM));
    // The help files are looked for beside the setup program's own path; the path is cleared
    // afterwards so later tests do not see it.
    platform::SetModuleFilePath(u"C:\\Setup\\Install.exe");
    setup::CopyHelpFiles(kInstallFolder);
    platform::SetModuleFilePath({});
    EXPECT_TRUE(std::filesystem::is_regular_file(Host(kHostInstall + "/Help Files/BackupHelp_ENG.chm")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Host(kHostInstall + "/Help Files/Images/a.png")));
    EXPECT_FALSE(std::filesystem::exists(Host(kHostInstall + "/Help Files/Hidden")));
}

TEST_F(InstallTest, FreeSpaceThresholdIsThirtyMebibytes)
{
    // 31457280 is 30 × 1048576 bytes; one byte less fails, so a drive with exactly thirty
    // mebibytes free is enough.
    EXPECT_TRUE(setup::HasEnoughFreeSpace(31457280));
    EXPECT_FALSE(setup::HasEnoughFreeSpace(31457279));
}

TEST_F(InstallTest, RemovingTheDriverServiceStopsItBeforeDeletingIt)
{
    MakeMachine();
    // With no service yet, removal still reports 0; later the service is written, installed and
    // started before it is removed again.
    EXPECT_EQ(setup::RemoveDriverService(), 0u) << "no earlier service";
    ASSERT_TRUE(setup::WriteDriverFile());
    setup::InstallDriverService();
    ASSERT_EQ(setup::StartProxyDriver(), 0u);
    EXPECT_EQ(setup::RemoveDriverService(), 0u);
    EXPECT_FALSE(platform::FindService(u"VEMOURPX").has_value()) << "stopped first, so not left marked for deletion";
}

}  // namespace
}  // namespace setuptest
