// The printer device as the host drives it: identity, entry routine,
// configuration block, output calls and the printed page.
#include <limits>
#include <string>
#include <vector>

#include "inkwell_testing.h"

namespace inkwell_test {
namespace {

// Signature of the module's DllMain; it is looked up by name so the test can call attach and
// detach directly.
typedef BOOL (*DllMainProc)(HINSTANCE, DWORD, LPVOID);

// Four pixels wide, two high: red, green, blue, white over black, grey,
// yellow, cyan.
Bitmap* MakeFrame() {
  // The caller owns the returned frame. 32768 of 65535 per channel is the grey that prints as 0x80
  // in the pixel table further down.
  auto* frame = new Bitmap(4, 2);
  BMM_Color_64 top[4] = {
      {65535, 0, 0, 65535}, {0, 65535, 0, 65535}, {0, 0, 65535, 65535}, {65535, 65535, 65535, 65535}};
  BMM_Color_64 bottom[4] = {
      {0, 0, 0, 65535}, {32768, 32768, 32768, 65535}, {65535, 65535, 0, 65535}, {0, 65535, 65535, 65535}};
  frame->PutPixels(0, 0, 4, top);
  frame->PutPixels(0, 1, 4, bottom);
  return frame;
}

TEST_F(PrinterDevice, IdentityAsTheHostReadsIt) {
  Load();
  EXPECT_STREQ(module_->Description(), "Windows Printer Driver");
  EXPECT_EQ(module_->Version(), 100u);
  EXPECT_EQ(module_->NumberClasses(), 1);
  // Only index 0 has a descriptor; both 1 and -1 give null.
  EXPECT_EQ(module_->ClassDesc(1), nullptr);
  EXPECT_EQ(module_->ClassDesc(-1), nullptr);
  PluginClassDescriptor* descriptor = module_->ClassDesc(0);
  EXPECT_EQ(descriptor->IsUserVisible(), 1);
  EXPECT_STREQ(descriptor->ClassTitle(), "INKWELL");
  EXPECT_STREQ(descriptor->CategoryName(), "Bitmap I/O");
  EXPECT_EQ(descriptor->SuperClassID(), BitmapIOClass);
  EXPECT_EQ(descriptor->ClassID(), Class_ID(0x5E250287, 0x1D542C42));
  EXPECT_EQ(device_->ExtensionCount(), 0);
  // There are no extensions, and an index out of range yields an empty string rather than null.
  EXPECT_STREQ(device_->Extension(3), "");
  EXPECT_STREQ(device_->LongDescription(), "Windows Printer Driver");
  EXPECT_STREQ(device_->ShortDescription(), "Windows Printer Driver");
  EXPECT_NE(device_->AuthorText(), nullptr);
  EXPECT_NE(device_->CopyrightText(), nullptr);
  EXPECT_EQ(device_->VersionNumber(), 100u);
  EXPECT_EQ(device_->CapabilityFlags(), 0xC0000002u);
  EXPECT_EQ(device_->EvaluateConfigure(), 276u);
  // The device only writes: reading image info gives 0 and reading an image gives null.
  EXPECT_EQ(device_->ReadImageInfo(nullptr), 0);
  EXPECT_EQ(device_->ReadImage(nullptr, nullptr, nullptr), nullptr);
  // NewInstance makes a separate device, which the test deletes itself.
  BitmapIO* second = static_cast<BitmapIO*>(descriptor->NewInstance(TRUE));
  EXPECT_NE(second, device_);
  delete second;
}

TEST_F(PrinterDevice, TheEntryTakesTheDefaultPrinterOnceAndFreesItAtDetach) {
  Load();
  // Loading already ran the process attach, which takes the default printer and logs at level 2.
  EXPECT_TRUE(Logged(2, "InitPrinterData: OK"));
  auto entry =
      reinterpret_cast<DllMainProc>(reinterpret_cast<void (*)()>(GetProcAddress(module_->Handle(), "DllMain")));
  ASSERT_NE(entry, nullptr);
  // Custom-control setups are counted from the value after load, so only the two calls below are
  // measured.
  int inits = InitCustomControlsCount(module_->Handle());
  TheManager->ClearLog();
  // A second process attach is refused; thread calls only prepare the
  // custom controls.
  EXPECT_FALSE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr));
  EXPECT_TRUE(entry(module_->Handle(), DLL_THREAD_ATTACH, nullptr));
  // The two calls together add two setups and log nothing.
  EXPECT_EQ(InitCustomControlsCount(module_->Handle()) - inits, 2);
  EXPECT_TRUE(TheManager->Log().empty());
  std::unique_ptr<Bitmap> frame(MakeFrame());
  // Printing still works and goes to Laser, the default printer.
  EXPECT_EQ(Print(*frame), 0);
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  EXPECT_EQ(standin::printing::Jobs()[0].printer, "Laser");

  // After the detach the module holds no printer; a new attach takes the
  // default again.
  EXPECT_TRUE(entry(module_->Handle(), DLL_PROCESS_DETACH, nullptr));
  // silentMode 1 keeps the coming warning in the log only, so no message needs an answer.
  TheManager->silentMode = 1;
  BitmapIO* another = static_cast<BitmapIO*>(module_->ClassDesc(0)->NewInstance(FALSE));
  BitmapInfo info;
  info.CopyImageInfo(&frame->pixelStore->imageInfo);
  ASSERT_EQ(another->OpenOutput(&info, frame.get()), 0);
  // Write returns 1 and logs that there is no devmode block, because the detach freed the printer
  // data.
  EXPECT_EQ(another->Write(0), 1);
  EXPECT_TRUE(Logged(1, "CreatePrinterDC: no devmode block"));
  delete another;
  // Once detached, the module holds no printer, so a new process attach is accepted again.
  EXPECT_TRUE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr));
}

TEST_F(PrinterDevice, ConfigurationBlockKeepsItsVersionAndBytes) {
  Load();
  // Right after load the saved block is a default block.
  EXPECT_EQ(SavedBlock(), StoredBlock().Bytes());
  StoredBlock stored;
  stored.top = 1.25f;
  stored.bottom = 2.5f;
  stored.left = 0.1f;
  stored.right = 100.0f;
  stored.header = "Scene 12 - take 3";
  stored.footer = "Footer text";
  LoadBlock(stored);
  EXPECT_EQ(SavedBlock(), stored.Bytes());

  StoredBlock newer;
  // A block of version 101 is refused, as are null pointers for load and save; none of them
  // changes the held block.
  newer.version = 101;
  newer.header = "newer";
  std::vector<BYTE> bytes = newer.Bytes();
  EXPECT_FALSE(device_->LoadConfigure(bytes.data()));
  EXPECT_FALSE(device_->LoadConfigure(nullptr));
  EXPECT_FALSE(device_->SaveConfigure(nullptr));
  EXPECT_EQ(SavedBlock(), stored.Bytes());

  // A loaded block is taken unchanged, margins outside the dialog's range
  // included.
  StoredBlock wide;
  // 250 cm is kept in the block; it is clamped to 0 to 100 cm only when the page is laid out (see
  // HugeStoredMargin).
  wide.left = 250.0f;
  LoadBlock(wide);
  EXPECT_EQ(SavedBlock(), wide.Bytes());
}

// Texts that fill their 128 bytes without a terminating zero are kept byte
// for byte and printed whole, and nothing is read past them.
TEST_F(PrinterDevice, FullTextFieldsAreKeptAndPrintedWhole) {
  Load();
  StoredBlock full;
  full.top = 1.0f;
  // 128 characters fill the field and leave no room for a terminating zero.
  full.header = std::string(128, 'h');
  full.footer = std::string(128, 'f');
  LoadBlock(full);
  EXPECT_EQ(SavedBlock(), full.Bytes());
  std::unique_ptr<Bitmap> frame(MakeFrame());
  EXPECT_EQ(Print(*frame), 0);
  std::vector<standin::printing::Drawing> texts = PageDrawings("text");
  // There are two text drawings, header first, each exactly 128 characters long.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, full.header);
  EXPECT_EQ(texts[1].text, full.footer);
}

TEST_F(PrinterDevice, OutputCallsOutOfOrderAreRefused) {
  Load();
  // Write before OpenOutput fails with 1 and a level 4 log, while CloseOutput with nothing open
  // returns 0.
  EXPECT_EQ(device_->Write(0), 1);
  EXPECT_TRUE(Logged(4, "Write: Output not opened"));
  EXPECT_EQ(device_->CloseOutput(0), 0);
  BitmapInfo info;
  // A null bitmap is refused with 1.
  EXPECT_EQ(device_->OpenOutput(&info, nullptr), 1);
  EXPECT_TRUE(Logged(1, "OpenOutput: no bitmap"));
  std::unique_ptr<Bitmap> frame(MakeFrame());
  info.CopyImageInfo(&frame->pixelStore->imageInfo);
  EXPECT_EQ(device_->OpenOutput(&info, frame.get()), 0);
  EXPECT_TRUE(Logged(2, "OpenOutput OK"));
  EXPECT_EQ(device_->openMode, 2);
  // CloseOutput returns 1 and openMode stays 2; the output remains open, so a second OpenOutput is
  // refused as already open.
  EXPECT_EQ(device_->CloseOutput(0), 1);
  EXPECT_EQ(device_->openMode, 2);
  EXPECT_EQ(device_->OpenOutput(&info, frame.get()), 1);
  EXPECT_TRUE(Logged(1, "OpenOutput: already open"));
  // Opening and closing alone start no print job.
  EXPECT_TRUE(standin::printing::Jobs().empty());
}

TEST_F(PrinterDevice, WritePrintsTheFrameAsOneJobOfOnePage) {
  Load();
  std::unique_ptr<Bitmap> frame(MakeFrame());
  HWND seenDialog = nullptr;
  std::string seenDocument, seenPrinter;
  // The hook runs while the job spools, so it sees the Printing dialog open, with the document
  // name in control 1020 and the printer in 1021.
  standin::printing::SetSpoolHook([&](HDC) {
    const std::vector<HWND>& dialogs = TheManager->hostInterface->DialogWindows();
    ASSERT_EQ(dialogs.size(), 1u);
    seenDialog = dialogs[0];
    char text[300];
    GetDlgItemTextA(seenDialog, 1020, text, sizeof text);
    seenDocument = text;
    GetDlgItemTextA(seenDialog, 1021, text, sizeof text);
    seenPrinter = text;
    GetWindowTextA(seenDialog, text, sizeof text);
    EXPECT_STREQ(text, "Printing");
    EXPECT_TRUE(IsWindowVisible(seenDialog));
  });
  EXPECT_EQ(Print(*frame), 0);
  EXPECT_EQ(seenDocument, "host3d");
  EXPECT_EQ(seenPrinter, "Laser");
  // By the time Print returns, the dialog is destroyed and the host lists no dialog.
  EXPECT_FALSE(IsWindow(seenDialog));
  EXPECT_TRUE(TheManager->hostInterface->DialogWindows().empty());

  ASSERT_EQ(standin::printing::PrintedPages().size(), 1u);
  const standin::printing::PrintedPage& page = standin::printing::PrintedPages()[0];
  EXPECT_EQ(page.printer, "Laser");
  EXPECT_EQ(page.document, "host3d");
  // The page file has the printer page's size, 2400 x 3300 pixels.
  EXPECT_EQ(page.width, 2400);
  EXPECT_EQ(page.height, 3300);
  // One printer pixel per image pixel at the page's corner.
  struct {
    int x, y;
    uint32_t rgb;
  } pixels[] = {{0, 0, 0xFF0000}, {1, 0, 0x00FF00}, {2, 0, 0x0000FF}, {3, 0, 0xFFFFFF}, {0, 1, 0x000000},
                {1, 1, 0x808080}, {2, 1, 0xFFFF00}, {3, 1, 0x00FFFF}, {4, 0, 0xFFFFFF}, {0, 2, 0xFFFFFF}};
  for (const auto& p : pixels) EXPECT_EQ(BmpPixel(page.path, p.x, p.y), p.rgb) << p.x << "," << p.y;
  // Empty header and footer print nothing but the image.
  EXPECT_TRUE(PageDrawings("text").empty());
  // Shown lists the log and the page in order: load, open, job start, page, and the success line
  // last.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"syslog 2: InitPrinterData: OK", "syslog 2: OpenOutput OK",
                                               "syslog 2: starting printjob: host3d", "printed page: " + page.path,
                                               "syslog 2: Document host3d printed"}));
  // Every frame is a job of its own.
  EXPECT_EQ(device_->Write(1), 0);
  EXPECT_EQ(standin::printing::Jobs().size(), 2u);
}

TEST_F(PrinterDevice, TheDocumentNameIsTheHostTitleCutTo255Characters) {
  Load();
  // A 300-character host window title is used as the document name.
  SetWindowTextA(TheManager->AppWnd(), std::string(300, 'T').c_str());
  std::unique_ptr<Bitmap> frame(MakeFrame());
  EXPECT_EQ(Print(*frame), 0);
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  EXPECT_EQ(standin::printing::Jobs()[0].document, std::string(255, 'T'));
}

TEST_F(PrinterDevice, CancelInThePrintingDialogAbortsTheJob) {
  Load();
  // The script clicks control 2, Cancel, and the spool hook runs it on the Printing dialog in the
  // middle of the job.
  standin::StartScript(standin::Script().Click(2));
  standin::printing::SetSpoolHook([](HDC) { standin::RunScript(TheManager->hostInterface->DialogWindows()[0]); });
  std::unique_ptr<Bitmap> frame(MakeFrame());
  EXPECT_EQ(Print(*frame), 1);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_TRUE(standin::printing::PrintedPages().empty());
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  // The cancelled job is marked aborted and leaves no printed page.
  EXPECT_TRUE(standin::printing::Jobs()[0].aborted);
  const std::vector<BitmapManager::LogLine>& log = TheManager->Log();
  ASSERT_GE(log.size(), 2u);
  // The cancel is logged before the Write failure, so it is the second-to-last entry.
  EXPECT_EQ(log[log.size() - 2].text, "Printing aborted");
  EXPECT_EQ(log[log.size() - 2].level, 2);
  EXPECT_EQ(log.back().text, "Write: problems with startdoc, startpage");
  EXPECT_EQ(log.back().level, 4);
  EXPECT_TRUE(TheManager->hostInterface->DialogWindows().empty());
  // The next job starts afresh.
  EXPECT_EQ(device_->Write(1), 0);
}

TEST_F(PrinterDevice, AFailingDriverEndsTheJobAndReportsIt) {
  std::vector<Printer> printers = StandardPrinters();
  printers[0].isDefault = false;
  // The third standard printer becomes the default, and with it Write returns 1.
  printers[2].isDefault = true;
  standin::printing::SetPrinters(printers);
  Load();
  std::unique_ptr<Bitmap> frame(MakeFrame());
  EXPECT_EQ(Print(*frame), 1);
  EXPECT_TRUE(Logged(4, "Write: problems with startdoc, startpage"));
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  // The job that started is taken back rather than left open.
  EXPECT_TRUE(standin::printing::Jobs()[0].aborted);
  EXPECT_TRUE(TheManager->hostInterface->DialogWindows().empty());
}

// A frame the layout gives no area (1000 x 2 stretched onto a page 300
// pixels wide is 0 pixels high) or that the printer fails to draw is no
// printed document: the job is taken back and the log says why.
struct BlankPageCase {
  const char* name;
  Printer printer;
  bool stretch;
  int imageWidth, imageHeight;
  // The text expected in the log at level 1.
  std::string why;
};

// Lets gtest name each case in its output.
void PrintTo(const BlankPageCase& c, std::ostream* os) { *os << c.name; }

// Takes a printer by value, marks it as the default and names the one driver call it fails.
Printer DefaultPrinter(Printer printer, const std::string& failingCall = "") {
  printer.isDefault = true;
  printer.failingCall = failingCall;
  return printer;
}

class BlankPages : public PrinterDevice, public ::testing::WithParamInterface<BlankPageCase> {};

TEST_P(BlankPages, FailTheWrite) {
  const BlankPageCase& c = GetParam();
  standin::printing::SetPrinters({c.printer});
  WriteIni(c.stretch ? "[defaults]\nstretchtofit=1\n" : "");
  Load();
  // A blank frame of the case's size; only its layout and drawing matter here.
  Bitmap frame(c.imageWidth, c.imageHeight);
  EXPECT_EQ(Print(frame), 1);
  EXPECT_TRUE(standin::printing::PrintedPages().empty());
  ASSERT_EQ(standin::printing::Jobs().size(), 1u);
  EXPECT_TRUE(standin::printing::Jobs()[0].aborted);
  EXPECT_TRUE(Logged(1, c.why));
  EXPECT_TRUE(Logged(4, "Write: problems with startdoc, startpage"));
  EXPECT_FALSE(Logged(2, "Document host3d printed"));
  EXPECT_TRUE(TheManager->hostInterface->DialogWindows().empty());
}

// Stretching draws with StretchDIBits and one-to-one printing with SetDIBitsToDevice, so each case
// fails the call its mode uses; NoArea fails before drawing, since 1000 x 2 on a 300-pixel page is
// 0.6, which becomes 0 rows.
INSTANTIATE_TEST_SUITE_P(
    PrinterDevice, BlankPages,
    ::testing::Values(BlankPageCase{"NoArea", DefaultPrinter(Printer("Small", "LPT1:", "SMALLDRV", 300, 400, 30, 40)),
                                    true, 1000, 2, "Write: the image has no area on the page"},
                      BlankPageCase{"StretchFails",
                                    DefaultPrinter(Printer("Laser", "LPT1:", "LASERDRV"), "StretchDIBits"), true, 4, 2,
                                    "Write: the printer could not draw the image"},
                      BlankPageCase{"CopyFails",
                                    DefaultPrinter(Printer("Laser", "LPT1:", "LASERDRV"), "SetDIBitsToDevice"), false,
                                    4, 2, "Write: the printer could not draw the image"}),
    [](const ::testing::TestParamInfo<BlankPageCase>& info) { return std::string(info.param.name); });

struct WarningCase {
  const char* name;
  // A non-default printer only, when false.
  bool printer;  // a default printer at load
  // An empty Bitmap, when false.
  bool frame;    // a frame with pixels
  // The value given to TheManager->silentMode.
  int silent;
  // The lines Shown must list; "message: " lines are also answered by the script.
  std::vector<std::string> shown;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class Warnings : public PrinterDevice, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(Warnings, NoFrameOrNoPrinterIsLoggedAndShownUnlessSilent) {
  const WarningCase& c = GetParam();
  // A printer that is not the default leaves none to take at load.
  if (!c.printer) standin::printing::SetPrinters({Printer("Plain", "LPT1:", "PLAINDRV")});
  Load();
  TheManager->silentMode = c.silent;
  std::unique_ptr<Bitmap> frame(c.frame ? MakeFrame() : new Bitmap);
  BitmapInfo info;
  // OpenOutput accepts even a frame without pixels; the failure comes at Write.
  ASSERT_EQ(device_->OpenOutput(&info, frame.get()), 0);
  // Clears the journal so Shown lists only what Write produces.
  standin::ClearJournal();
  standin::Script script;
  for (const std::string& line : c.shown)
    if (line.compare(0, 9, "message: ") == 0) script.Message("ok", line.substr(9));
  standin::StartScript(script);
  EXPECT_EQ(device_->Write(0), 1);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(Shown(), c.shown);
  // Neither missing frame nor missing printer starts a job.
  EXPECT_TRUE(standin::printing::Jobs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PrinterDevice, Warnings,
    ::testing::Values(
        WarningCase{
            "NoFrame",
            true,
            false,
            0,
            {"syslog 1: Write: could not get dithered bitmap for printing", "message: No Image - abort printing"}},
        WarningCase{"NoFrameSilent", true, false, 1, {"syslog 1: Write: could not get dithered bitmap for printing"}},
        WarningCase{"NoPrinter",
                    false,
                    true,
                    0,
                    {"syslog 1: CreatePrinterDC: no devmode block", "message: No printer available",
                     "syslog 1: Write: no printer configured or low resources"}},
        WarningCase{"NoPrinterSilent",
                    false,
                    true,
                    1,
                    {"syslog 1: CreatePrinterDC: no devmode block",
                     "syslog 1: Write: no printer configured or low resources"}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// The page layout, seen where the image, header and footer are drawn. The
// printers' drivers fail at EndPage, so no page file is written.
struct LayoutCase {
  const char* name;
  Printer printer;
  float top, bottom, left, right;
  bool stretch;
  int imageWidth, imageHeight;
  // The rectangle where the image is expected to be drawn, in page pixels.
  RECT image;
  // The expected top of the footer text.
  int footerTop;
};

// w and h are page pixels, wmm and hmm its millimetres. With EndPage failing, the drawings can be
// checked even though no page file is kept.
Printer FailingAtEndPage(int w, int h, int wmm, int hmm) {
  Printer printer("Layout", "LPT1:", "LAYOUTDRV", w, h, wmm, hmm);
  printer.isDefault = true;
  printer.failingCall = "EndPage";
  return printer;
}

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public PrinterDevice, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, PlacesTheImageInsideTheMargins) {
  const LayoutCase& c = GetParam();
  standin::printing::SetPrinters({c.printer});
  WriteIni(c.stretch ? "[defaults]\nstretchtofit=1\n" : "");
  Load();
  StoredBlock block;
  block.top = c.top;
  block.bottom = c.bottom;
  block.left = c.left;
  block.right = c.right;
  block.header = "Header";
  block.footer = "Footer";
  LoadBlock(block);
  Bitmap frame(c.imageWidth, c.imageHeight);
  // Print returns 1 because EndPage fails.
  EXPECT_EQ(Print(frame), 1);
  std::vector<standin::printing::Drawing> images = PageDrawings("image");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect.left, c.image.left);
  EXPECT_EQ(images[0].rect.top, c.image.top);
  EXPECT_EQ(images[0].rect.right, c.image.right);
  EXPECT_EQ(images[0].rect.bottom, c.image.bottom);
  std::vector<standin::printing::Drawing> texts = PageDrawings("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Header");
  EXPECT_EQ(texts[0].rect.left, c.image.left);
  // The header ends 2 pixels above the image, and the footer starts at the left edge of the image.
  EXPECT_EQ(texts[0].rect.bottom, c.image.top - 2);
  EXPECT_EQ(texts[1].text, "Footer");
  EXPECT_EQ(texts[1].rect.left, c.image.left);
  EXPECT_EQ(texts[1].rect.top, c.footerTop);
}

// 2400 pixels over 200 mm is 12 per mm, so 1 cm is 120. Stretched fits 640 into 2400 - 240 = 2160,
// a scale of 3.375 that gives 1620 rows ending at 1740. SinglePrecisionScale has 236 per cm; 640
// and 480 times 6.7624998 fall just short of 4328 and 3246, so after truncation the edges are 4563
// and 3481. FillsTheHeight is bounded by height instead: 3300 / 200 = 16.5, which makes it 1650
// wide. Each footer starts 2 pixels below the bottom margin line.
INSTANTIATE_TEST_SUITE_P(
    PrinterDevice, Layout,
    ::testing::Values(
        LayoutCase{"Stretched",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   1,
                   1,
                   1,
                   1,
                   true,
                   640,
                   480,
                   {120, 120, 2280, 1740},
                   3300 - 120 + 2},
        LayoutCase{"OnePixelPerPixel",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   1,
                   1,
                   1,
                   1,
                   false,
                   640,
                   480,
                   {120, 120, 760, 600},
                   3300 - 120 + 2},
        // The scale 4328 / 640 is the single-precision 6.7624998.
        LayoutCase{"SinglePrecisionScale",
                   FailingAtEndPage(4800, 6600, 203, 279),
                   1,
                   1,
                   1,
                   1,
                   true,
                   640,
                   480,
                   {236, 236, 4563, 3481},
                   6600 - 236 + 2},
        LayoutCase{"FillsTheHeight",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   0,
                   0,
                   0,
                   0,
                   true,
                   100,
                   200,
                   {0, 0, 1650, 3300},
                   3302},
        // Margins wider than the page: the image at its own size in the
        // corner, the footer still below the bottom margin line.
        LayoutCase{"MarginsWiderThanThePage",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   0,
                   2,
                   15,
                   6,
                   true,
                   640,
                   480,
                   {0, 0, 640, 480},
                   3300 - 240 + 2},
        LayoutCase{
            "NoPhysicalSize", FailingAtEndPage(2400, 3300, 0, 275), 1, 1, 1, 1, true, 640, 480, {0, 0, 640, 480}, 3302},
        // Stored margins are held to the dialog's 0 to 100 cm: a left margin
        // of 1e9 cm is 100 cm, wider than the page; a top margin that is not
        // a number is 0, a negative one too.
        LayoutCase{"HugeStoredMargin",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   0,
                   1,
                   1e9f,
                   0,
                   false,
                   64,
                   48,
                   {0, 0, 64, 48},
                   3300 - 120 + 2},
        LayoutCase{"StoredMarginNotANumber",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   std::numeric_limits<float>::quiet_NaN(),
                   1,
                   1,
                   1,
                   false,
                   64,
                   48,
                   {120, 0, 184, 48},
                   3300 - 120 + 2},
        LayoutCase{"NegativeStoredMargins",
                   FailingAtEndPage(2400, 3300, 200, 275),
                   -3,
                   -1e30f,
                   -5,
                   1,
                   true,
                   100,
                   200,
                   {0, 0, 1650, 3300},
                   3302},
        // With no top margin the header stands above the page.
        LayoutCase{
            "DefaultMargins", FailingAtEndPage(2400, 3300, 200, 275), 0, 0, 0, 0, false, 64, 48, {0, 0, 64, 48}, 3302}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(PrinterDevice, AVisibleHeaderAndFooterArePrinted) {
  StoredBlock block;
  block.top = 1.0f;
  block.bottom = 1.0f;
  block.header = "H";
  block.footer = "F";
  Load();
  LoadBlock(block);
  std::unique_ptr<Bitmap> frame(MakeFrame());
  EXPECT_EQ(Print(*frame), 0);
  std::string path = standin::printing::PrintedPages().at(0).path;
  std::vector<standin::printing::Drawing> texts = PageDrawings("text");
  ASSERT_EQ(texts.size(), 2u);
  // "H" and "F" both start with a stem in the first column of their cell
  // (8 units high): its middle row is dark, the cell's last column light.
  for (const auto& text : texts) {
    // One glyph unit is the text cell's height over 8; y is the middle of the fourth unit row.
    int unit = (text.rect.bottom - text.rect.top) / 8;
    int y = text.rect.top + 3 * unit + unit / 2;
    EXPECT_EQ(BmpPixel(path, text.rect.left + unit / 2, y), 0u) << text.text;
    EXPECT_EQ(BmpPixel(path, text.rect.left + 5 * unit + unit / 2, y), 0xFFFFFFu) << text.text;
  }
  // Both texts stay on the page, the header not above row 0 and the footer not below row 3300.
  EXPECT_GE(texts[0].rect.top, 0);
  EXPECT_LE(texts[1].rect.bottom, 3300);
}

struct IniCase {
  const char* name;
  std::string directory;  // "" for the test's folder
  std::string ini;
  bool stretches;
};

void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class IniFile : public PrinterDevice, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniFile, TheStretchSettingComesFromTheIniFile) {
  const IniCase& c = GetParam();
  WriteIni(c.ini);
  // Directory 9 is where the ini is looked up; with 305 characters it is too long for the path, so
  // no ini is read.
  if (!c.directory.empty()) TheManager->SetDir(9, c.directory);
  standin::printing::SetPrinters({FailingAtEndPage(2400, 3300, 200, 275)});
  Load();
  Bitmap frame(100, 100);
  // The result is not checked, because EndPage fails; only the drawn image rectangle counts.
  Print(frame);
  std::vector<standin::printing::Drawing> images = PageDrawings("image");
  ASSERT_EQ(images.size(), 1u);
  // With default margins of 0, a stretched 100 x 100 frame fills all 2400 pixels of width, and an
  // unstretched one keeps its 100.
  EXPECT_EQ(images[0].rect.right, c.stretches ? 2400 : 100);
}

// stretchtofit is read only from the [defaults] section, as OtherSection shows, and both CRLF and
// LF line ends are read.
INSTANTIATE_TEST_SUITE_P(PrinterDevice, IniFile,
                         ::testing::Values(IniCase{"StretchOn", "", "[defaults]\r\nstretchtofit=1\r\n", true},
                                           IniCase{"StretchOff", "", "[defaults]\r\nstretchtofit=0\r\n", false},
                                           IniCase{"NoFile", "", "", false},
                                           IniCase{"OtherSection", "", "[other]\r\nstretchtofit=1\r\n", false},
                                           // A host directory too long for the path: no ini file.
                                           IniCase{"DirectoryTooLong", "/tmp/" + std::string(300, 'd'),
                                                   "[defaults]\nstretchtofit=1\n", false}),
                         [](const ::testing::TestParamInfo<IniCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inkwell_test
