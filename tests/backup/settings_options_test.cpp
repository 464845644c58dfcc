// The launch options, encryption, hiding and the device button's function: set by clicks, kept in
// "CheckSet.ini" and the folders' attributes, restored at the next start; launch at logon is the
// Startup shortcut.

#include "backup/base/Filelistwin.h"
#include "backup/base/SettingsPaths.h"
#include "backup/base/SpecialFolders.h"
#include "backup/window/device/Combodriveutil.h"
#include "backup/window/frame/MainWin.h"
#include "frame_fixture.h"
#include "platform/drive_root.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/click_path.h"
#include "tests/support/machine_profile.h"
#include "ui/testing.h"

#include <fstream>

namespace {

namespace uit = ui::testing;

// Returns the resource id of the picture an image shows. The tests tell skins apart by it: 23019
// for an option that is on and 23017 for one that is off, as the restore test's loop checks.
int SkinOf(const TImage* image)
{
    return image->Picture().ResourceId();
}

// C: with the all-users Startup folder and Program Files, and two USB disks E: and F:.
class LaunchOptionsTest : public frametest::MainWindowMachine {
protected:
    void SetUp() override
    {
        MainWindowMachine::SetUp();
        // The host folders behind E:, F: and the special folders are made before the profile that
        // maps them starts the machine.
        for (const char* dir : {"e", "f", "c/ProgramData/Startup", "c/Program Files"}) {
            std::filesystem::create_directories(Host(dir));
        }
        // E and F are fixed disks on the USB bus. Both Program Files folders point at the same
        // place.
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Drive('E', "type = fixed\nbus = usb\n")
                                                           .Drive('F', "type = fixed\nbus = usb\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("commonstartup", "C:\\ProgramData\\Startup")
                                                           .Folder("programfiles", "C:\\Program Files")
                                                           .Folder("programfilesx86", "C:\\Program Files")));
    }

    // Closes and reopens in language 1033, so everything is read back from the saved files.
    void Restart()
    {
        Close();
        Open(1033);
    }

    // Opens a settings page (10 general, 11 backup) as the menu does.
    void ShowSettingsPage(const char* subButton)
    {
        // The page name is joined into a click path that starts at the settings menu button.
        testsupport::ClickPath(*MainForm, std::string("Menu_SetIndex_BtnImg/") + subButton);
    }

    std::u16string StoredLine()
    {
        TStringList lines;
        if (!lines.LoadFromFile(CheckSetPath(false)) || lines.Count() == 0) {
            return u"<none>";
        }
        return lines.Strings(0);
    }

    void WriteLine(const std::u16string& line)
    {
        // Replaces the settings file with this single line. It is written through
        // CheckSetPath(true), while reads use CheckSetPath(false).
        TStringList lines;
        lines.Add(line);
        ASSERT_TRUE(lines.SaveToFile(CheckSetPath(true)));
    }

    // Every message box that opens from now on is noted and closed.
    void AnswerEveryBox(std::shared_ptr<std::vector<std::u16string>> seen)
    {
        // AnswerNextModal takes one handler. Each answer records the box's Msg_Lab caption, closes
        // the box and arms the next, so every later box is handled. The shared vector outlives the
        // handlers and is read by the test.
        ui_.AnswerNextModal([this, seen](ui::TForm& form) {
            seen->push_back(uit::FindAs<TLabel>(form, "Msg_Lab")->Caption());
            form.Close();
            AnswerEveryBox(seen);
        });
    }

    // Where the shortcut for launch at logon lands on the host.
    std::filesystem::path Shortcut() const { return Host("c/ProgramData/Startup/Harbex Solo+.lnk"); }

    // The check images in the order of LaunchOptions: element k shows option k, which the tests
    // rely on when comparing skins.
    std::array<TImage*, 6> LaunchImages()
    {
        TMainForm& f = *MainForm;
        return {f.Start_Win_CheckImg,     f.Minimize_CheckImg,    f.Auto_Plugin_CheckImg,
                f.Auto_ClickBtn_CheckImg, f.Auto_Hotkey_CheckImg, f.Auto_Sch_CheckImg};
    }
};

TEST_F(LaunchOptionsTest, FirstStartShowsDefaultsAndOneClickWritesTheLine)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowSettingsPage("Menu_Set_BacBtn_Lab");
    // Defaults on a first start: every option is on except launch at logon.
    EXPECT_EQ(f.LaunchOptions, (std::array<BYTE, 6>{0, 1, 1, 1, 1, 1}));
    const std::array<int, 6> shown = {23017, 23019, 23019, 23019, 23019, 23019};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(SkinOf(LaunchImages()[k]), shown[k]) << k;
    }
    // The encryption check is off and hidden, and opening alone writes no settings file.
    EXPECT_EQ(SkinOf(f.Aes_Check_Img), 23017);
    EXPECT_FALSE(f.Aes_Check_Img->Visible());
    EXPECT_EQ(f.AC_FuncSel_Edit->Text(), u"Manual Backup");
    EXPECT_EQ(StoredLine(), u"<none>");

    // One click on the hotkey option turns option 4 off and writes the whole line. It holds six
    // option digits, here 011101, then a digit that changes with the encryption check, then the
    // button function, 1 for "Manual Backup".
    uit::Click(*f.Auto_Hotkey_CheckImg);
    EXPECT_EQ(f.LaunchOptions[4], 0);
    EXPECT_EQ(SkinOf(f.Auto_Hotkey_CheckImg), 23017);
    EXPECT_EQ(StoredLine(), u"01110101");
}

TEST_F(LaunchOptionsTest, StoredLinesComeBackAtTheNextStart)
{
    struct Case {
        const char16_t* line;
        std::array<BYTE, 6> options;
        int function;
        const char16_t* shown;
    };
    // Each line with what it should bring back. Option 0 never comes from the line: "10100001"
    // still gives 0. The short lines ("011111", "0000") and a non-digit among the options
    // ("01a00000") leave all defaults with function 1. A bad last character ("0101010x") keeps the
    // options and leaves the function at 1.
    const Case cases[] = {
        {u"01111110", {0, 1, 1, 1, 1, 1}, 0, u"Easy Backup"}, {u"10100001", {0, 0, 1, 0, 0, 0}, 1, u"Manual Backup"},
        {u"011111", {0, 1, 1, 1, 1, 1}, 1, u"Manual Backup"}, {u"0101010x", {0, 1, 0, 1, 0, 1}, 1, u"Manual Backup"},
        {u"0000", {0, 1, 1, 1, 1, 1}, 1, u"Manual Backup"},   {u"01a00000", {0, 1, 1, 1, 1, 1}, 1, u"Manual Backup"},
    };
    for (const Case& c : cases) {
        WriteLine(c.line);
        Restart();
        TMainForm& f = *MainForm;
        const std::string name(c.line, c.line + std::char_traits<char16_t>::length(c.line));
        EXPECT_EQ(f.LaunchOptions, c.options) << name;
        // Encryption is expected off in every case, whatever the seventh digit holds.
        EXPECT_EQ(f.EncryptBackup, 0) << name;
        EXPECT_EQ(SkinOf(f.Aes_Check_Img), 23017) << name;
        EXPECT_EQ(f.ButtonFunction, c.function) << name;
        EXPECT_EQ(f.AC_FuncSel_Edit->Text(), c.shown) << name;
        // Option 0 is skipped because its image follows the Startup shortcut, not the line.
        for (std::size_t k = 1; k < 6; ++k) {
            EXPECT_EQ(SkinOf(LaunchImages()[k]), c.options[k] != 0 ? 23019 : 23017) << name << " " << k;
        }
    }
}

TEST_F(LaunchOptionsTest, ButtonFunctionAndEncryptionAreSavedAndFunctionSurvivesALanguageChange)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowSettingsPage("Menu_Set_BacBtn_Lab");
    uit::Click(*f.AC_FuncSel_Btn_Img);
    ASSERT_TRUE(f.AC_FuncSel_CBox->DroppedDown());
    // Item 0 is "Easy Backup", which sets function 0.
    f.AC_FuncSel_CBox->PickItem(0);
    EXPECT_EQ(f.ButtonFunction, 0);
    EXPECT_EQ(f.AC_FuncSel_Edit->Text(), u"Easy Backup");
    // The encryption click sets the seventh digit: "01111110" is the default options, then 1, then
    // function 0.
    f.Aes_Check_ImgClick(nullptr);
    EXPECT_EQ(StoredLine(), u"01111110");

    // A language change refills the function list in the new language. The index stays 0, and the
    // edit now shows the Easy Backup menu button's caption rather than the English text.
    f.Lang_Sel_CBox->PickItem(1);
    EXPECT_EQ(f.AC_FuncSel_CBox->ItemIndex(), 0);
    EXPECT_EQ(f.AC_FuncSel_Edit->Text(), f.Menu_Bac_EasyBtn_Lab->Caption());
    EXPECT_NE(f.AC_FuncSel_Edit->Text(), u"Easy Backup");
}

TEST_F(LaunchOptionsTest, LaunchAtLogonCreatesAndRemovesTheStartupShortcut)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowSettingsPage("Menu_Set_GenBtn_Lab");
    // The click creates the Startup shortcut and the program folder under Program Files, and the
    // line now begins with 1.
    uit::Click(*f.Start_Win_CheckImg);
    EXPECT_TRUE(std::filesystem::exists(Shortcut()));
    EXPECT_TRUE(std::filesystem::is_directory(Host("c/Program Files/Harbex Solo+")));
    EXPECT_EQ(f.LaunchOptions[0], 1);
    EXPECT_EQ(SkinOf(f.Start_Win_CheckImg), 23019);
    EXPECT_EQ(StoredLine(), u"11111101");

    Restart();
    // After a restart, option 0 comes from the shortcut. A second click then removes the shortcut.
    EXPECT_EQ(MainForm->LaunchOptions[0], 1) << "the option follows the shortcut";
    ShowSettingsPage("Menu_Set_GenBtn_Lab");
    uit::Click(*MainForm->Start_Win_CheckImg);
    EXPECT_FALSE(std::filesystem::exists(Shortcut()));
    EXPECT_EQ(MainForm->LaunchOptions[0], 0);
    EXPECT_EQ(StoredLine(), u"01111101");
    // Deleting the shortcut when it is already gone still leaves none.
    DeleteStartupShortcut();
    EXPECT_FALSE(StartupShortcutExists());
}

TEST_F(LaunchOptionsTest, LaunchAtLogonShowsWhatTheStartupFolderHolds)
{
    // With the Startup folder gone, the shortcut cannot be written, so the option and its image
    // stay off.
    std::filesystem::remove_all(Host("c/ProgramData/Startup"));
    Open(1033);
    ShowSettingsPage("Menu_Set_GenBtn_Lab");
    uit::Click(*MainForm->Start_Win_CheckImg);
    EXPECT_EQ(MainForm->LaunchOptions[0], 0) << "the shortcut could not be written";
    EXPECT_EQ(SkinOf(MainForm->Start_Win_CheckImg), 23017);
}

TEST_F(LaunchOptionsTest, LaunchAtLogonOnTheRealMachineIsAnXdgAutostartEntry)
{
    const std::string home = folder_ + "/home";
    std::filesystem::create_directories(home);
    // Uses the real-machine path: no machine profile, HOME and XDG_CONFIG_HOME inside the test
    // folder, and XDG_DATA_HOME unset so data goes under HOME/.local/share. InitMachine is then
    // run again with this environment.
    const ScopedEnv noProfile("HARBEX_MACHINE", nullptr);
    const ScopedEnv homeFolder("HOME", home.c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", (home + "/settings").c_str());
    const ScopedEnv data("XDG_DATA_HOME", nullptr);
    std::string error;
    ASSERT_TRUE(platform::InitMachine(error)) << error;
    const std::filesystem::path entry = home + "/settings/autostart/Harbex Solo+.desktop";

    Open(1033);
    ShowSettingsPage("Menu_Set_GenBtn_Lab");
    uit::Click(*MainForm->Start_Win_CheckImg);
    ASSERT_TRUE(std::filesystem::exists(entry));
    std::ifstream in(entry);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind at position 0 tests that the file starts with these three lines.
    EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\nName=Harbex Solo+\n", 0), 0u) << text;
    const std::string program = home + "/.local/share/harbex-machine/Program Files (x86)/Harbex Solo+/Harbex_Solo+.exe";
    // The Exec line holds the quoted host path of the installed program.
    EXPECT_NE(text.find("\nExec=\"" + program + "\"\n"), std::string::npos) << text;
    EXPECT_EQ(MainForm->LaunchOptions[0], 1);
    platform::ShellLink link;
    // A Windows shortcut is also written in the common Startup folder. Its target is the same
    // program, with the home folder shown as C: and backslashes.
    ASSERT_TRUE(platform::LoadShellLink((CommonStartupFolder() + u"\\Harbex Solo+.lnk").c_str(), link));
    EXPECT_EQ(link.target, u"C:\\.local\\share\\harbex-machine\\Program Files (x86)\\Harbex Solo+\\Harbex_Solo+.exe");

    Restart();
    // Read back from the entry after restart. The second click then deletes the entry.
    EXPECT_EQ(MainForm->LaunchOptions[0], 1) << "the option is read back from the entry";
    ShowSettingsPage("Menu_Set_GenBtn_Lab");
    uit::Click(*MainForm->Start_Win_CheckImg);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(MainForm->LaunchOptions[0], 0);
}

TEST_F(LaunchOptionsTest, HidingFollowsTheFirstDriveAtStartAndEveryClick)
{
    const auto hidden = [](const char16_t* folder) {
        // A missing folder counts as not hidden.
        const DWORD attributes = GetFileAttributesW(folder);
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    };
    {
        // Changes on a USB drive go through a hold of it.
        const platform::HeldDriveRoot heldE(u"E:\\");
        const platform::HeldDriveRoot heldF(u"F:\\");
        // The holds are released at the end of the block, before the window opens. Only E's folder
        // is made hidden.
        ASSERT_TRUE(CreateDirectoryW(u"E:\\Harbex_Solo+", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"F:\\Harbex_Solo+", nullptr));
        ASSERT_TRUE(SetFileAttributesW(u"E:\\Harbex_Solo+", FILE_ATTRIBUTE_HIDDEN));
    }
    Open(1033);
    TMainForm& f = *MainForm;
    // At start the hide option is taken from the first drive, E, and F's folder is hidden to match
    // it.
    EXPECT_EQ(f.HideBackupFolder, 1);
    EXPECT_EQ(SkinOf(f.HideBacFolder_Check_Img), 23019);
    EXPECT_TRUE(hidden(u"F:\\Harbex_Solo+")) << "the second drive follows the first";
    ShowSettingsPage("Menu_Set_GenBtn_Lab");

    // One click turns hiding off and shows both folders, without touching the settings file.
    uit::Click(*f.HideBacFolder_Check_Img);
    EXPECT_EQ(f.HideBackupFolder, 0);
    EXPECT_EQ(SkinOf(f.HideBacFolder_Check_Img), 23017);
    EXPECT_FALSE(hidden(u"E:\\Harbex_Solo+"));
    EXPECT_FALSE(hidden(u"F:\\Harbex_Solo+"));
    EXPECT_EQ(StoredLine(), u"<none>") << "hiding is not part of the settings file";
}

// The countdown edit keeps what is typed, from 0 to 30, in "CountDown.ini"; what is not a number is
// answered with 20195 and changes nothing.
TEST_F(LaunchOptionsTest, CountdownSecondsAreKeptAsTypedFromZeroToThirty)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowSettingsPage("Menu_Set_BacBtn_Lab");
    TEdit* edit = f.Auto_Plugin_Time_Set_Edit;
    // The edit takes the focus so that the key pressed on the form reaches it.
    edit->SetFocus();
    const auto boxes = std::make_shared<std::vector<std::u16string>>();
    // Every message box is recorded and closed, and the list is cleared before each case.
    AnswerEveryBox(boxes);
    struct Case {
        const char16_t* before;
        int vk;
        char16_t ch;
        const char16_t* shown;
        int seconds;
        const char16_t* box;
    };
    // Cases run in order, each key typed after its text. "1" then 2 gives 12; "4" then 5 gives 45,
    // held at 30; "-" then 7 gives 0. A letter, or a backspace that empties the edit, brings the
    // number message and leaves the seconds at 0 from the case before. After the letter the edit
    // shows 0; after the backspace it stays empty.
    const Case cases[] = {
        {u"1", '2', u'2', u"12", 12, nullptr},
        {u"4", '5', u'5', u"30", 30, nullptr},
        {u"", '0', u'0', u"0", 0, nullptr},
        {u"-", '7', u'7', u"0", 0, nullptr},
        {u"1", 'X', u'x', u"0", 0, u"Please enter the number."},
        {u"2", VK_BACK, u'\b', u"", 0, u"Please enter the number."},
        {u"", '9', u'9', u"9", 9, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = platform::ToUtf8(c.before) + static_cast<char>(c.ch);
        edit->SetText(c.before);
        boxes->clear();
        uit::PressKey(f, c.vk, 0, c.ch);
        EXPECT_EQ(edit->Text(), c.shown) << name;
        EXPECT_EQ(f.AutoStartSeconds, c.seconds) << name;
        EXPECT_EQ(*boxes, c.box ? std::vector<std::u16string>{c.box} : std::vector<std::u16string>{}) << name;
        TStringList stored;
        ASSERT_TRUE(stored.LoadFromFile(CountDownPath(false))) << name;
        // Every case rewrites the file with the seconds as decimal text.
        EXPECT_EQ(stored.Strings(0), platform::FromUtf8(std::to_string(c.seconds))) << name;
    }
    Restart();
    // The last value typed, 9, is read back at the next start.
    EXPECT_EQ(MainForm->AutoStartSeconds, 9);
    EXPECT_EQ(MainForm->Auto_Plugin_Time_Set_Edit->Text(), u"9");
}

// Reading the saved settings makes no folder.
TEST_F(LaunchOptionsTest, LoadingTheSelectorSettingsCreatesNoIniFolder)
{
    Open(1033);
    // The Ini folder in the profile's roaming application data, removed after the window has
    // opened.
    const auto ini = Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/Ini");
    std::filesystem::remove_all(ini);
    // Each loader is called directly with the folder gone, and none of them may create it.
    LoadCountDownSetting(*MainForm);
    LoadBacTypeSetting(*MainForm);
    LoadBacDestSetting(MainForm->Bac_Dest_CBox, MainForm->Bac_Dest_Edit);
    LoadRestoreDestSetting(*MainForm, MainForm->Res_Dest_Edit);
    EXPECT_FALSE(std::filesystem::exists(ini));
}

}  // namespace
