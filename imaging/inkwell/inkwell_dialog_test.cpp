// The setup, choose-printer and about dialogs on the module's own
// templates, answered by UI scripts. An "inspect" action notes what the
// waiting dialog shows at that moment.
#include <map>
#include <string>
#include <vector>

#include "inkwell_testing.h"

namespace inkwell_test {
namespace {

// What each "inspect" action saw: control id to text (check boxes as "0"
// or "1"; list boxes as their lines joined by "|", the selected one in
// brackets).
std::vector<std::map<int, std::string>> inspections;

// Joins the lines with "|" and brackets the selected line, for example "a|[b]|c". When nothing is
// selected, LB_GETCURSEL gives -1 and no line is bracketed.
std::string ListText(HWND list) {
  std::string text;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char line[512];
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(line));
    text += (i ? "|" : "") + (i == selected ? "[" + std::string(line) + "]" : std::string(line));
  }
  return text;
}

// Records the title under key 0 and the text of each listed control; a control that the dialog
// lacks is recorded as "". The check box and the printer list are read only where they exist.
void Inspect(const standin::ScriptAction&, HWND dialog) {
  std::map<int, std::string> seen;
  char title[256];
  GetWindowTextA(dialog, title, sizeof title);
  seen[0] = title;
  // As the tests use them: 1016 is the printer name, 1017 the resolution, 1023 and 1024 the header
  // and footer, and 1033 to 1036 the top, bottom, left and right margins. The about box shows its
  // version in 1034.
  for (int id : {1016, 1017, 1023, 1024, 1033, 1034, 1035, 1036}) {
    char text[512] = "";
    if (GetDlgItem(dialog, id)) GetDlgItemTextA(dialog, id, text, sizeof text);
    seen[id] = text;
  }
  if (GetDlgItem(dialog, 1019)) seen[1019] = std::to_string(IsDlgButtonChecked(dialog, 1019));
  if (std::string(title) == "Choose another printer") seen[1021] = ListText(GetDlgItem(dialog, 1021));
  inspections.push_back(seen);
}

// A static object, so the "inspect" action is registered before any test runs.
struct Registration {
  Registration() { standin::RegisterActionKind("inspect", nullptr, Inspect); }
} registration;

class Dialogs : public PrinterDevice {
 protected:
  // Clearing the list makes each test's inspections start at index 0.
  void SetUp() override {
    PrinterDevice::SetUp();
    inspections.clear();
  }

  // Runs the setup dialog with the script; the script's error, if any.
  std::string ShowControl(const standin::Script& script, int* result) {
    // The script must be started before the modal dialog opens, because its actions answer that
    // dialog.
    standin::StartScript(script);
    *result = device_->ShowControl(nullptr, 0);
    return standin::FinishScript();
  }

  // Read in binary so that CRLF line ends stay visible; a missing file gives "".
  std::string IniText() {
    std::ifstream in(folder_ + "/inkwell.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The preview control's fills since the last clear: the paper, then the
  // page.
  static std::vector<standin::printing::Drawing> PreviewDrawings(const char* kind) {
    // Only drawings made into a window of the asked kind are kept, in the order they were made.
    std::vector<standin::printing::Drawing> found;
    for (const auto& drawing : standin::printing::Drawings())
      if (drawing.window && drawing.kind == kind) found.push_back(drawing);
    return found;
  }
};

// Click 2 is Cancel, which makes ShowControl return 0. A zero count of held control interfaces
// shows that the dialog released its spinners and controls.
TEST_F(Dialogs, SetupShowsTheDeviceAndThePrinter) {
  WriteIni("[defaults]\nstretchtofit=1\n");
  Load();
  StoredBlock block;
  block.top = 1.5f;
  block.right = 2.0f;
  block.header = "Head";
  block.footer = "Foot";
  LoadBlock(block);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Line("inspect").Click(2), &result), "");
  EXPECT_EQ(result, 0);
  ASSERT_EQ(inspections.size(), 1u);
  std::map<int, std::string>& seen = inspections[0];
  EXPECT_EQ(seen[0], "System Printer Setup");
  EXPECT_EQ(seen[1016], "Laser");
  EXPECT_EQ(seen[1017], "2400 x 3300");
  EXPECT_EQ(seen[1019], "1");
  EXPECT_EQ(seen[1023], "Head");
  EXPECT_EQ(seen[1024], "Foot");
  EXPECT_EQ(std::stof(seen[1033]), 1.5f);
  EXPECT_EQ(std::stof(seen[1036]), 2.0f);
  EXPECT_EQ(std::stof(seen[1034]), 0.0f);
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

// The stretch box starts cleared here, so one click sets it and OK writes stretchtofit=1.
TEST_F(Dialogs, OkTakesTheMarginsTextsAndStretchSetting) {
  Load();
  standin::Script script;
  script.Type(1033, "1.5").Type(1034, "2").Type(1035, "0.5").Type(1036, "3").Type(1023, "Scene header");
  script.Type(1024, "Scene footer").Click(1019).Click(1);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 1);
  StoredBlock expected;
  expected.top = 1.5f;
  expected.bottom = 2.0f;
  expected.left = 0.5f;
  expected.right = 3.0f;
  expected.header = "Scene header";
  expected.footer = "Scene footer";
  EXPECT_EQ(SavedBlock(), expected.Bytes());
  // The ini file is written with CRLF line ends, even though WriteIni uses "\n".
  EXPECT_EQ(IniText(), "[defaults]\r\nstretchtofit=1\r\n");
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

// Clearing a box loaded as 1 writes 0; the block keeps its defaults.
TEST_F(Dialogs, OkWithTheBoxClearedWritesZero) {
  WriteIni("[defaults]\nstretchtofit=1\n");
  Load();
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(1019).Click(1), &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(IniText(), "[defaults]\r\nstretchtofit=0\r\n");
  EXPECT_EQ(SavedBlock(), StoredBlock().Bytes());
}

// Cancel writes neither the block nor the ini file, which stays empty because Load did not create
// it.
TEST_F(Dialogs, CancelKeepsTheBlockAndTheIniFile) {
  Load();
  StoredBlock block;
  block.bottom = 4.0f;
  block.footer = "kept";
  LoadBlock(block);
  standin::Script script;
  script.Type(1033, "7").Type(1024, "changed").Click(1019).Click(2);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(SavedBlock(), block.Bytes());
  EXPECT_EQ(IniText(), "");
  EXPECT_EQ(HeldControlInterfaces(), 0);
}

// 200 characters are typed, but each 128-byte field keeps 127 of them and a terminating zero.
TEST_F(Dialogs, HeaderAndFooterKeepAtMost127Characters) {
  Load();
  int result = -1;
  std::string longText(200, 'x');
  EXPECT_EQ(ShowControl(standin::Script().Type(1023, longText).Type(1024, longText).Click(1), &result), "");
  std::vector<BYTE> saved = SavedBlock();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&saved[20])), std::string(127, 'x'));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&saved[148])), std::string(127, 'x'));
}

TEST_F(Dialogs, SetupButtonRunsTheDriverDialogAndKeepsItsSettings) {
  Load();
  standin::Script script;
  // Button 1015 opens the driver's dialog; the second driver run is cancelled and keeps the
  // landscape setting of the first.
  script.Click(1015).Line("driver ok landscape").Line("inspect").Click(1015).Line("driver cancel").Click(2);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 0);
  ASSERT_EQ(inspections.size(), 1u);
  EXPECT_EQ(inspections[0][1017], "3300 x 2400");
  EXPECT_TRUE(Logged(2, "SetupPrinter: OK"));
  // The driver's settings stay changed whatever the setup dialog's button.
  Bitmap frame(2, 2);
  EXPECT_EQ(Print(frame), 0);
  ASSERT_EQ(standin::printing::PrintedPages().size(), 1u);
  EXPECT_EQ(standin::printing::PrintedPages()[0].width, 3300);
}

// Button 1020 opens the chooser, whose lines read "name\tport\tdriver\t". The current printer's
// line is selected, and OK in the chooser switches printers before the setup dialog is cancelled.
TEST_F(Dialogs, OtherPrinterListsTheLocalPrintersAndTakesTheChosenOne) {
  Load();
  standin::Script script;
  script.Click(1020).Line("inspect").Choose(1021, "Plotter\tCOM2:\tPLOTDRV\t").Click(1).Line("inspect").Click(2);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 0);
  ASSERT_EQ(inspections.size(), 2u);
  EXPECT_EQ(inspections[0][0], "Choose another printer");
  EXPECT_EQ(inspections[0][1021], "Broken\tLPT2:\tBROKENDRV\t|[Laser\tLPT1:\tLASERDRV\t]|Plotter\tCOM2:\tPLOTDRV\t");
  EXPECT_EQ(inspections[1][1016], "Plotter");
  EXPECT_EQ(inspections[1][1017], "4800 x 6600");
  // The new printer prints for every device, also after Cancel.
  Bitmap frame(2, 2);
  EXPECT_EQ(Print(frame), 0);
  EXPECT_EQ(standin::printing::Jobs().at(0).printer, "Plotter");
}

// "Laser 2" begins with the current printer's name; the list still selects
// the line of "Laser" itself, and OK without a choice keeps it.
TEST_F(Dialogs, TheListSelectsTheCurrentPrinterByItsWholeName) {
  // With "Laser 2" listed first, a match on the name's prefix would select the wrong line.
  Printer laser("Laser", "LPT1:", "LASERDRV");
  laser.isDefault = true;
  standin::printing::SetPrinters(
      {Printer("Laser 2", "LPT2:", "LASERDRV"), laser, Printer("Plotter", "COM2:", "PLOTDRV")});
  Load();
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(1020).Line("inspect").Click(1).Line("inspect").Click(2), &result), "");
  ASSERT_EQ(inspections.size(), 2u);
  EXPECT_EQ(inspections[0][1021], "[Laser\tLPT1:\tLASERDRV\t]|Laser 2\tLPT2:\tLASERDRV\t|Plotter\tCOM2:\tPLOTDRV\t");
  EXPECT_EQ(inspections[1][1016], "Laser");
}

// A chosen printer that cannot be opened gives no settings block of its
// own: the previous printer stays, names and (landscape) block together,
// and the log says so.
TEST_F(Dialogs, APrinterThatCannotBeOpenedLeavesThePreviousOne) {
  std::vector<Printer> printers = StandardPrinters();
  printers[1].failingCall = "OpenPrinter";
  standin::printing::SetPrinters(printers);
  Load();
  standin::Script script;
  // The landscape setting is made first, so the kept printer's block can be told from a fresh one
  // by its "3300 x 2400".
  script.Click(1015).Line("driver ok landscape").Click(1020).Choose(1021, "Plotter\tCOM2:\tPLOTDRV\t").Click(1);
  script.Line("inspect").Click(1);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 1);
  ASSERT_EQ(inspections.size(), 1u);
  EXPECT_EQ(inspections[0][1016], "Laser");
  EXPECT_EQ(inspections[0][1017], "3300 x 2400");
  EXPECT_TRUE(Logged(1, "Other Printer: no settings from Plotter, the printer stays as it was"));
  Bitmap frame(2, 2);
  EXPECT_EQ(Print(frame), 0);
  ASSERT_EQ(standin::printing::PrintedPages().size(), 1u);
  EXPECT_EQ(standin::printing::PrintedPages()[0].printer, "Laser");
  EXPECT_EQ(standin::printing::PrintedPages()[0].width, 3300);
}

TEST_F(Dialogs, ALineWithAMissingNameKeepsTheChooserOpen) {
  std::vector<Printer> printers = StandardPrinters();
  printers.push_back(Printer("Portless", "", "PLAINDRV"));
  standin::printing::SetPrinters(printers);
  Load();
  standin::Script script;
  // OK with the portless line leaves the chooser open, so the first inspection still sees the
  // chooser; Cancel then returns to setup, which still shows "Laser".
  script.Click(1020).Choose(1021, "Portless\t\tPLAINDRV\t").Click(1).Line("inspect").Click(2).Line("inspect").Click(2);
  int result = -1;
  EXPECT_EQ(ShowControl(script, &result), "");
  ASSERT_EQ(inspections.size(), 2u);
  EXPECT_EQ(inspections[0][0], "Choose another printer");
  EXPECT_EQ(inspections[1][1016], "Laser");
}

// Names longer than the configuration's buffers: the default printer is
// not taken, and the chooser leaves such printers out.
struct LongNameCase {
  const char* name;
  Printer printer;
  // The names do not fit the configuration: the default is not taken.
  bool refused;
  std::string list;  // what the chooser lists
};

// Lets gtest print a case by its name.
void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.name; }

class LongNames : public Dialogs, public ::testing::WithParamInterface<LongNameCase> {};

// The odd printer is the only default. A 260-character name leaves printerName[260] no room for
// its zero, and an 80-character port or driver does the same to its 80-byte buffer. The "Line"
// case is taken as the default but left out of the chooser.
TEST_P(LongNames, ArePassedOverRatherThanCut) {
  const LongNameCase& c = GetParam();
  Printer odd = c.printer;
  odd.isDefault = true;
  std::vector<Printer> printers = StandardPrinters();
  printers[0].isDefault = false;
  printers.push_back(odd);
  standin::printing::SetPrinters(printers);
  Load();
  EXPECT_EQ(Logged(1, "InitPrinterData: printer names too long"), c.refused);
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Line("inspect").Click(1020).Line("inspect").Click(2).Click(2), &result), "");
  ASSERT_EQ(inspections.size(), 2u);
  EXPECT_EQ(inspections[0][1016], c.refused ? "" : odd.name);
  EXPECT_EQ(inspections[0][1017], c.refused ? "1 x 1" : "2400 x 3300");
  EXPECT_EQ(inspections[1][1021], c.list);
}

// Without a printer name no line is the current printer's.
const char kListWithEmptyName[] = "Broken\tLPT2:\tBROKENDRV\t|Laser\tLPT1:\tLASERDRV\t|Plotter\tCOM2:\tPLOTDRV\t";

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, LongNames,
    ::testing::Values(
        LongNameCase{"PrinterName", Printer(std::string(260, 'p'), "LPT1:", "DRV"), true, kListWithEmptyName},
        LongNameCase{"PortName", Printer("Odd", std::string(80, 'o'), "DRV"), true, kListWithEmptyName},
        LongNameCase{"DriverName", Printer("Odd", "LPT1:", std::string(80, 'd')), true, kListWithEmptyName},
        // Each name fits, the line of all three does not.
        LongNameCase{"Line", Printer(std::string(200, 'p'), std::string(30, 'o'), std::string(30, 'd')), false,
                     "Broken\tLPT2:\tBROKENDRV\t|Laser\tLPT1:\tLASERDRV\t|Plotter\tCOM2:\tPLOTDRV\t"}),
    [](const ::testing::TestParamInfo<LongNameCase>& info) { return std::string(info.param.name); });

TEST_F(Dialogs, WithoutAPrinterSetupDoesNothing) {
  // This one printer is not the default, so the device has no printer: the setup button does
  // nothing and the dialog shows "1 x 1".
  standin::printing::SetPrinters({Printer("Plain", "LPT1:", "PLAINDRV")});
  Load();
  int result = -1;
  EXPECT_EQ(ShowControl(standin::Script().Click(1015).Line("inspect").Click(1), &result), "");
  ASSERT_EQ(inspections.size(), 1u);
  EXPECT_EQ(inspections[0][1016], "");
  EXPECT_EQ(inspections[0][1017], "1 x 1");
}

// The preview: white paper, the page in green, the margins as an outline.
struct PreviewCase {
  const char* name;
  Printer printer;
};

void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class Preview : public Dialogs, public ::testing::WithParamInterface<PreviewCase> {};

// The page is fitted into the control with its aspect kept and centred along the other axis. For
// the landscape case (275 × 200 mm) in a 110 × 100 control, ph = 110 × 200 / 275 = 80 and top =
// (100 − 80) / 2 = 10.
TEST_P(Preview, FitsThePageIntoTheControl) {
  Printer printer = GetParam().printer;
  printer.isDefault = true;
  standin::printing::SetPrinters({printer});
  Load();
  StoredBlock block;
  block.top = 2.0f;
  block.left = 1.0f;
  LoadBlock(block);
  int result = -1;
  standin::printing::ClearDrawings();
  EXPECT_EQ(ShowControl(standin::Script().Click(2), &result), "");
  std::vector<standin::printing::Drawing> fills = PreviewDrawings("fill");
  ASSERT_GE(fills.size(), 2u);
  // The last two fills are the white paper followed by the green page.
  RECT client = fills[fills.size() - 2].rect, page = fills.back().rect;
  EXPECT_EQ(fills[fills.size() - 2].color, 0xFFFFFFu);
  EXPECT_EQ(fills.back().color, 0x008000u);
  int cw = client.right, ch = client.bottom;
  ASSERT_GT(cw, 0);
  if (printer.heightMM < printer.widthMM) {
    int ph = cw * printer.heightMM / printer.widthMM;
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.right, cw);
    EXPECT_EQ(page.top, (ch - ph) / 2);
    EXPECT_EQ(page.bottom - page.top, ph);
  } else {
    int pw = ch * printer.widthMM / printer.heightMM;
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.bottom, ch);
    EXPECT_EQ(page.left, (cw - pw) / 2);
    EXPECT_EQ(page.right - page.left, pw);
  }
  // The last four lines form the margin outline. Its first line starts at the left margin scaled
  // to the preview: 1 cm is 10 mm, so a 110-wide page of 275 mm gives page.left + 4. The last line
  // ends where the first began, which closes the outline.
  std::vector<standin::printing::Drawing> lines = PreviewDrawings("line");
  ASSERT_GE(lines.size(), 4u);
  const RECT& first = lines[lines.size() - 4].rect;
  int pw = page.right - page.left, ph = page.bottom - page.top;
  EXPECT_EQ(first.left, page.left + int(1.0f * 10 * pw / printer.widthMM));
  EXPECT_EQ(first.top, page.top + int(2.0f * 10 * ph / printer.heightMM));
  EXPECT_EQ(first.right, page.right - 1);
  EXPECT_EQ(lines.back().rect.right, first.left);
  EXPECT_EQ(lines.back().rect.bottom, first.top);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, Preview,
    ::testing::Values(PreviewCase{"Portrait", Printer("Tall", "LPT1:", "DRV", 2400, 3300, 200, 275)},
                      PreviewCase{"Landscape", Printer("Wide", "LPT1:", "DRV", 3300, 2400, 275, 200)}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// Click 1 closes the about box, which has no other effect.
TEST_F(Dialogs, AboutShowsItsVersion) {
  Load();
  standin::StartScript(standin::Script().Line("inspect").Click(1));
  device_->ShowAboutBox(nullptr);
  EXPECT_EQ(standin::FinishScript(), "");
  ASSERT_EQ(inspections.size(), 1u);
  EXPECT_EQ(inspections[0][0], "About System Printer");
  EXPECT_EQ(inspections[0][1034], "Version: 1");
}

}  // namespace
}  // namespace inkwell_test
