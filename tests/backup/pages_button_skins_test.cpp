// Buttons light up under the pointer and return to their resting pictures once it moves on.

#include "backup/skin/ResourceLoaders.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/Calendar_Win.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/layout/EnableStates.h"
#include "frame_fixture.h"
#include "startup_fixture.h"
#include "tests/support/click_path.h"
#include "ui/loop/message_loop.h"
#include "ui/testing.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace uit = ui::testing;

using PagesButtonSkins = frametest::MainWindowMachine;

// Reads the resource number of the picture an image shows now; every check in this file compares
// that number with the one a case expects.
int SkinOf(const TImage* image)
{
    return image->Picture().ResourceId();
}

// Clicks the controls in the given order, because a later control is only showing once the earlier
// clicks have opened its group. An empty list clicks nothing and leaves the page that is already
// shown.
void ShowPageBy(const std::vector<TControl*>& clicks)
{
    for (TControl* control : clicks) {
        uit::Click(*control);
    }
}

// A drop-down list, the clicks that show its page, and the picture that opens it.
struct ListOpener {
    // Only goes into failure messages, to tell the cases apart.
    const char* name;
    std::vector<TControl*> clicks;
    TImage* opener;
    TComboBox* list;
};

TEST_F(PagesButtonSkins, PageButtonsRestOnceThePointerLeavesThem)
{
    Open(1033);
    TMainForm& f = *MainForm;
    // The pointer goes over pointed, but the skin is read from image. The two differ only for the
    // add button, whose label takes the pointer while its centre picture changes.
    struct Case {
        const char* name;
        std::vector<TControl*> clicks;
        TControl* pointed;
        TImage* image;
        int hover;
        int rest;
    };
    // The cases run in order and their clicks add up: one with few or no clicks relies on the page
    // the case before it left. For example, the schedule minute and day cases use the schedule
    // page opened by the hour case.
    const Case cases[] = {
        {"easy delete opener",
         {f.Menu_DelIndex_BtnLab, f.Menu_Del_EasyBtn_Lab},
         f.Del_PC_Sel_Btn_Img,
         f.Del_PC_Sel_Btn_Img,
         23011,
         23010},
        {"manual delete opener", {f.Menu_Del_ManualBtn_Lab}, f.Del_PC_Sel_Btn_Img, f.Del_PC_Sel_Btn_Img, 23011, 23010},
        {"hotkey function opener",
         {f.Menu_SetIndex_BtnLab, f.Menu_Set_BacBtn_Lab, f.SBT_Hotkey_Lab},
         f.SB_FuncSel_Btn_Img,
         f.SB_FuncSel_Btn_Img,
         23011,
         23010},
        {"add button", {}, f.Add_Btn_Lab, f.Add_BK_Center_Img, 24008, 24007},
        {"schedule hour opener",
         {f.SBT_Time_Lab},
         f.Time_Set_Reg_Hou_Sel_Btn_Img,
         f.Time_Set_Reg_Hou_Sel_Btn_Img,
         23011,
         23010},
        {"schedule minute opener", {}, f.Time_Set_Reg_Min_Sel_Btn_Img, f.Time_Set_Reg_Min_Sel_Btn_Img, 23011, 23010},
        {"schedule day opener", {}, f.Time_Set_Reg_Day_Sel_Btn_Img, f.Time_Set_Reg_Day_Sel_Btn_Img, 23011, 23010},
    };
    for (const Case& c : cases) {
        ShowPageBy(c.clicks);
        // Stops the whole test rather than one case, since every later case builds on the page
        // reached here.
        ASSERT_TRUE(c.pointed->Showing()) << c.name;
        uit::MouseMove(*c.pointed);
        EXPECT_EQ(SkinOf(c.image), c.hover) << c.name;
        // The work title stands as the neutral place to move the pointer off a button.
        uit::MouseMove(*f.Work_Title_Lab);
        EXPECT_EQ(SkinOf(c.image), c.rest) << c.name;
    }
}

TEST_F(PagesButtonSkins, GreyedSchedulePickersKeepTheirPicture)
{
    Open(1033);
    TMainForm& f = *MainForm;
    // Opens the schedule page without choosing a schedule type, where the assertion below expects
    // the special month picker to be disabled.
    ShowPageBy({f.Menu_SetIndex_BtnLab, f.Menu_Set_BacBtn_Lab, f.SBT_Time_Lab});
    TImage* greyed = f.Time_Set_Spe_Mon_Sel_Btn_Img;
    ASSERT_FALSE(greyed->Enabled());
    const int before = SkinOf(greyed);
    uit::MouseMove(*f.Work_Title_Lab);
    EXPECT_EQ(SkinOf(greyed), before);
    // Shows that the greyed picture differs from the resting picture 23010. Without this, the
    // check above could not tell an unchanged picture from one reset to rest.
    EXPECT_NE(before, 23010);
}

// While a job runs the page's buttons keep the look it gave them; the result panel's OK button
// lights up once the job has finished and rests again when the pointer moves on.
TEST_F(PagesButtonSkins, ResultPanelOkButtonRestsAndTheJobPageKeepsItsLook)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowPageBy({f.Menu_ResIndex_BtnLab});
    ASSERT_EQ(f.CurrentPage, 5);
    // A right-button press and release on the date picker, after which its picture is expected to
    // be 23078.
    uit::MouseDown(*f.Res_Time_Sel_Btn_Img, -1, -1, ui::kButtonRight);
    uit::MouseUp(*f.Res_Time_Sel_Btn_Img, -1, -1, ui::kButtonRight);
    ASSERT_EQ(SkinOf(f.Res_Time_Sel_Btn_Img), 23078);
    // Idle at 0, with the restore page disabled, stands for a job that is running; leaving the
    // picker must then keep 23078.
    f.Idle = 0;
    SetRestorePageEnabled(f, 1, false);
    uit::MouseMove(*f.Work_Title_Lab);
    EXPECT_EQ(SkinOf(f.Res_Time_Sel_Btn_Img), 23078) << "a job runs";
    EXPECT_EQ(SkinOf(f.Res_PC_Sel_Btn_Img), 23009);

    ShowProgressPanel(f);
    TControl& background = *f.Progress_Pan;
    // A point two pixels left of the OK button's panel and two below its top, on the panel's
    // background and off the button.
    const int besideX = f.Progress_OK_Btn_Pan->Left() - 2;
    const int besideY = f.Progress_OK_Btn_Pan->Top() + 2;
    uit::MouseMove(*f.PB_Btn_Lab);
    // Before ShowProgressResults, the centre stays at 24006 even with the pointer on the button.
    EXPECT_EQ(SkinOf(f.PB_BK_Center_Img), 24006) << "greyed until the end";
    ShowProgressResults(f);
    uit::MouseMove(*f.PB_Btn_Lab);
    EXPECT_EQ(SkinOf(f.PB_BK_Center_Img), 24008);
    // Moving onto the background must put all three parts of the OK button back to rest. The date
    // picker behind the panel still keeps its job-time picture.
    uit::MouseMove(background, besideX, besideY);
    EXPECT_EQ(SkinOf(f.PB_BK_Left_Img), 24004);
    EXPECT_EQ(SkinOf(f.PB_BK_Center_Img), 24007);
    EXPECT_EQ(SkinOf(f.PB_BK_Right_Img), 24010);
    EXPECT_EQ(SkinOf(f.Res_Time_Sel_Btn_Img), 23078);
}

// A picture pressed to open a drop-down list or a dialog does not stay pressed once that closes:
// the window gets the pointer back without another move of the mouse.
TEST_F(PagesButtonSkins, PicturesPressedToOpenAListOrDialogLeaveThePressedLookWhenItCloses)
{
    Open(1033);
    TMainForm& f = *MainForm;
    const ListOpener cases[] = {
        {"language", {f.Menu_SetIndex_BtnLab, f.Menu_Set_GenBtn_Lab}, f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox},
        {"restore source", {f.Menu_ResIndex_BtnLab}, f.Res_PC_Sel_Btn_Img, f.Res_PC_Sel_CBox},
    };
    for (const ListOpener& c : cases) {
        ShowPageBy(c.clicks);
        // The pointer is put on the opener first, so it is still there when Escape closes the
        // list; that is why 23011 is expected below and not 23010.
        uit::MouseMove(*c.opener);
        uit::MouseDown(*c.opener);
        EXPECT_EQ(SkinOf(c.opener), 23009) << c.name;
        uit::MouseUp(*c.opener);
        ASSERT_NE(c.list->ListWindow(), nullptr) << c.name;
        uit::PressKey(*c.list->ListWindow(), VK_ESCAPE);
        ASSERT_FALSE(c.list->DroppedDown()) << c.name;
        EXPECT_EQ(SkinOf(c.opener), 23011) << c.name << ": lit, the pointer still on it";
    }

    int whileOpen = 0;
    // The answer runs while the calendar is modal: it records the picker's picture at that moment
    // and then closes the calendar by LB_Btn_Lab.
    ui_.AnswerNextModal([&](ui::TForm& window) {
        whileOpen = SkinOf(f.Res_Time_Sel_Btn_Img);
        uit::Click(*dynamic_cast<TCalendarForm&>(window).LB_Btn_Lab);
    });
    uit::Click(*f.Res_Time_Sel_Btn_Img);
    EXPECT_EQ(whileOpen, 23078);
    // After the dialog closes, 23079 is expected, not the 23078 recorded while it was open, and no
    // further mouse move is made.
    EXPECT_EQ(SkinOf(f.Res_Time_Sel_Btn_Img), 23079)
        << "at rest, the pointer on a row label where the calendar's Cancel was";
}

// However a list closes, its opener does not keep the pressed picture: a pick or a click elsewhere
// on the page leaves it at rest.
TEST_F(PagesButtonSkins, AListClosedByAPickOrAClickOutsideLeavesItsOpenerAtRest)
{
    Open(1033);
    TMainForm& f = *MainForm;
    const ListOpener cases[] = {
        {"language", {f.Menu_SetIndex_BtnLab, f.Menu_Set_GenBtn_Lab}, f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox},
        {"minute",
         {f.Menu_SetIndex_BtnLab, f.Menu_Set_BacBtn_Lab, f.SBT_Time_Lab, f.Time_Set_Reg_Radio_Img},
         f.Time_Set_Reg_Min_Sel_Btn_Img,
         f.Time_Set_Reg_Min_CBox},
    };
    for (const ListOpener& c : cases) {
        ShowPageBy(c.clicks);
        // Each list is opened twice on the same page, closed first by a pick and then by a click
        // outside.
        for (const bool pick : {true, false}) {
            const std::string how = std::string(c.name) + (pick ? ": a pick" : ": a click outside");
            uit::MouseMove(*c.opener);
            uit::MouseDown(*c.opener);
            uit::MouseUp(*c.opener);
            ASSERT_NE(c.list->ListWindow(), nullptr) << how;
            ASSERT_EQ(SkinOf(c.opener), 23009) << how;
            if (pick) {
                // Clicks ten pixels in and half an item height plus one down the list's window;
                // with an item height of 16, that is (10, 9), inside the first item.
                uit::Click(*c.list->ListWindow(), 10, 1 + c.list->ItemHeight() / 2);
            } else {
                uit::ClickAt(f, 400, 400);  // low on the page, where no button lies
            }
            ASSERT_FALSE(c.list->DroppedDown()) << how;
            // Both ways of closing take the pointer off the opener, so the resting picture is
            // expected.
            EXPECT_EQ(SkinOf(c.opener), 23010) << how;
        }
    }
}

// The window on a machine whose backup drive E: holds the runs of a PC, so that every selector has
// an item to pick.
class SelectorsWithADrive : public startuptest::StartupMachine {
protected:
    // Adds a PC folder under E:'s Harbex_Solo+ folder after the base setup, so that the restore
    // and delete source lists have an entry to pick.
    void SetUp() override
    {
        StartupMachine::SetUp();
        std::filesystem::create_directories(Host("e/Harbex_Solo+/OFFICEBob61"));
    }
};

// Every selector but the language's, however its list closes, hands the focus to the edit that shows
// its choice, and its opener leaves the pressed picture.
TEST_F(SelectorsWithADrive, AClosedListFocusesItsEditAndLeavesItsOpenerUnpressed)
{
    Open(1033);
    TMainForm& f = *MainForm;
    struct Selector {
        const char* name;
        const char* page;
        TImage* opener;
        TComboBox* list;
        TEdit* shown;
    };
    // ClickPath takes control names joined by slashes. The regular and special paths end on the
    // radio picture that chooses that kind of schedule before its pickers are used.
    const std::string schedule = "Menu_SetIndex_BtnImg/Menu_Set_BacBtn_Lab/SBT_Time_Lab/";
    const std::string regular = schedule + "Time_Set_Reg_Radio_Img";
    const std::string special = schedule + "Time_Set_Spe_Radio_Img";
    // The c_str pointers into regular and special stay valid for the whole loop, because both
    // strings outlive this array.
    const Selector selectors[] = {
        {"backup destination", "Menu_BacIndex_BtnImg/Menu_Bac_EasyBtn_Lab", f.Bac_Dest_SelBtn_Img, f.Bac_Dest_CBox,
         f.Bac_Dest_Edit},
        {"restore source", "Menu_ResIndex_BtnImg", f.Res_PC_Sel_Btn_Img, f.Res_PC_Sel_CBox, f.Res_PC_Show_Edit},
        {"easy delete source", "Menu_DelIndex_BtnImg/Menu_Del_EasyBtn_Lab", f.Del_PC_Sel_Btn_Img, f.Del_PC_Sel_CBox,
         f.Del_PC_Show_Edit},
        {"manual delete source", "Menu_DelIndex_BtnImg/Menu_Del_ManualBtn_Lab", f.Del_PC_Sel_Btn_Img, f.Del_PC_Sel_CBox,
         f.Del_PC_Show_Edit},
        {"Favorites destination", "Menu_AppIndex_BtnImg/Menu_App_FavBtn_Lab/AFT_Bac_Lab", f.AF_Dest_SelBtn_Img,
         f.AF_Dest_CBox, f.AF_Dest_Edit},
        {"Favorites source", "Menu_AppIndex_BtnImg/Menu_App_FavBtn_Lab/AFT_Res_Lab", f.AF_PC_Sel_Btn_Img,
         f.AF_PC_Sel_CBox, f.AF_PC_Show_Edit},
        {"button function", "Menu_SetIndex_BtnImg/Menu_Set_BacBtn_Lab/SBT_Startup_Lab", f.AC_FuncSel_Btn_Img,
         f.AC_FuncSel_CBox, f.AC_FuncSel_Edit},
        {"hotkey function", "Menu_SetIndex_BtnImg/Menu_Set_BacBtn_Lab/SBT_Hotkey_Lab", f.SB_FuncSel_Btn_Img,
         f.SB_FuncSel_CBox, f.SB_FuncSel_Edit},
        {"regular day", regular.c_str(), f.Time_Set_Reg_Day_Sel_Btn_Img, f.Time_Set_Reg_Day_CBox,
         f.Time_Set_Reg_Day_Show_Edit},
        {"regular hour", regular.c_str(), f.Time_Set_Reg_Hou_Sel_Btn_Img, f.Time_Set_Reg_Hou_CBox,
         f.Time_Set_Reg_Hou_Show_Edit},
        {"regular minute", regular.c_str(), f.Time_Set_Reg_Min_Sel_Btn_Img, f.Time_Set_Reg_Min_CBox,
         f.Time_Set_Reg_Min_Show_Edit},
        {"special month", special.c_str(), f.Time_Set_Spe_Mon_Sel_Btn_Img, f.Time_Set_Spe_Mon_CBox,
         f.Time_Set_Spe_Mon_Show_Edit},
        {"special day", special.c_str(), f.Time_Set_Spe_Dat_Sel_Btn_Img, f.Time_Set_Spe_Dat_CBox,
         f.Time_Set_Spe_Dat_Show_Edit},
        {"special hour", special.c_str(), f.Time_Set_Spe_Hou_Sel_Btn_Img, f.Time_Set_Spe_Hou_CBox,
         f.Time_Set_Spe_Hou_Show_Edit},
        {"special minute", special.c_str(), f.Time_Set_Spe_Min_Sel_Btn_Img, f.Time_Set_Spe_Min_CBox,
         f.Time_Set_Spe_Min_Show_Edit},
    };
    // Escape leaves the pointer on the opener, so it expects the lit picture. A pick or a click on
    // the title moves the pointer away, so those expect rest.
    struct Closing {
        const char* name;
        std::function<void(TComboBox& list)> close;
        int picture;
    };
    const Closing closings[] = {
        {"a pick", [](TComboBox& list) { uit::Click(*list.ListWindow(), 10, 1 + list.ItemHeight() / 2); }, 23010},
        {"a click outside",
         [&f](TComboBox&) {
             uit::MouseDown(*f.Work_Title_Lab);
             uit::MouseUp(*f.Work_Title_Lab);
         },
         23010},
        {"escape", [](TComboBox& list) { uit::PressKey(*list.ListWindow(), VK_ESCAPE); }, 23011},
    };
    // Every selector gives its full click path, so it does not depend on the page the one before
    // it left.
    for (const Selector& s : selectors) {
        testsupport::ClickPath(f, s.page);
        ASSERT_TRUE(s.opener->Showing()) << s.name;
        // An empty list would give nothing to pick, which would make the pick closing meaningless.
        ASSERT_GT(s.list->Items().Count(), 0) << s.name;
        for (const Closing& c : closings) {
            const std::string how = std::string(s.name) + ", " + c.name;
            // Clearing the focus first makes the Focused check below prove that the closing itself
            // moved the focus to the edit.
            ui::loop::SetFocusedControl(nullptr);
            uit::MouseMove(*s.opener);
            uit::MouseDown(*s.opener);
            uit::MouseUp(*s.opener);
            ASSERT_TRUE(s.list->DroppedDown()) << how;
            ASSERT_EQ(SkinOf(s.opener), 23009) << how;
            c.close(*s.list);
            ASSERT_FALSE(s.list->DroppedDown()) << how;
            EXPECT_TRUE(s.shown->Focused()) << how;
            EXPECT_EQ(SkinOf(s.opener), c.picture) << how << " (23010 at rest, 23011 under the pointer)";
        }
    }
}

TEST_F(PagesButtonSkins, DevicePictureInvitesAClickOnlyWithADrive)
{
    Open(1033);
    TMainForm& f = *MainForm;
    ShowPageBy({f.Menu_Sum_DevBtn_Lab});
    ASSERT_EQ(f.CurrentPage, 2);
    // The test needs a machine with no external drives.
    ASSERT_EQ(f.ExternalDrives.Count, 0);
    // Loads 23023 into the device picture directly. The checks then show that moving the pointer
    // away neither changes it nor gives it anything but the default cursor.
    LoadPngResource(f.Sum_Dev_MainIco_Img, 23023);
    uit::MouseMove(*f.Work_Title_Lab);
    EXPECT_EQ(SkinOf(f.Sum_Dev_MainIco_Img), 23023);
    EXPECT_EQ(f.Sum_Dev_MainIco_Img->Cursor(), ui::crDefault);
}

}  // namespace
