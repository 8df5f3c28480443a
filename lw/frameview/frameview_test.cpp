// The frame viewer run by the stand-in layout host: frames handed over row
// by row, shown in the viewer dialog, saved as BMP and copied to the
// clipboard, the dialog answered by UI scripts.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "lwhost.h"
#include "standin/control_colours.h"
#include "standin/display.h"
#include "standin/printing.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"
#include "testtools.h"

namespace lwhost {
namespace {

typedef std::vector<unsigned char> Bytes;

// The built module under its own file name; the handler finds its dialog through that name.
const std::string kModule = std::string(MODULE_DIR) + "/frameview.p";

// The dialog as the script found it at a "viewer" line.
struct ViewerShot {
  // window is in screen coordinates, client and button are client rectangles, and area is the
  // picture control's rectangle moved into the dialog's client coordinates.
  RECT window{}, client{}, button{}, area{};
  HWND areaWindow = nullptr;
  HWND owner = nullptr;
  HBRUSH background = nullptr;
};
// Filled by the script callback and cleared by the fixture, so each test sees only its own shots.
std::vector<ViewerShot> shots;

void TakeViewerShot(const standin::ScriptAction&, HWND dialog) {
  ViewerShot shot;
  GetWindowRect(dialog, &shot.window);
  GetClientRect(dialog, &shot.client);
  GetClientRect(GetDlgItem(dialog, 100), &shot.button);
  shot.areaWindow = GetDlgItem(dialog, 200);
  GetWindowRect(shot.areaWindow, &shot.area);
  POINT origin = {shot.area.left, shot.area.top};
  ScreenToClient(dialog, &origin);
  // Only the top-left corner is converted; width and height are kept, which gives the area
  // rectangle in client coordinates.
  shot.area = {origin.x, origin.y, origin.x + shot.area.right - shot.area.left,
               origin.y + shot.area.bottom - shot.area.top};
  shot.owner = GetWindow(dialog, GW_OWNER);
  shot.background = standin::ColoursOf(dialog).brush;
  shots.push_back(shot);
}

// "clipboard-busy": another program holds the clipboard open.
void HoldClipboard(const standin::ScriptAction&, HWND) { OpenClipboard(nullptr); }

// The comma expression registers both script lines during static initialization, before any test
// runs; the bool only gives it a place to run.
const bool actionsRegistered = (standin::RegisterActionKind("viewer", nullptr, &TakeViewerShot),
                                standin::RegisterActionKind("clipboard-busy", nullptr, &HoldClipboard), true);

// A picture of width x height whose every pixel is distinct.
Image TestImage(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row;
    // Red is 10x + y, green 100 + y and blue 200 - x, each cut to 8 bits.
    for (int x = 0; x < width; ++x) row.insert(row.end(), {uint8_t(10 * x + y), uint8_t(100 + y), uint8_t(200 - x)});
    image.rows.push_back(row);
  }
  return image;
}

// The bottom-up 24-bit rows the viewer holds for an image.
Bytes BottomUpPixels(const Image& image) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, 16 with the pad. They are
  // written bottom row first, in blue, green, red order.
  int stride = (3 * image.width + 3) & ~3;
  Bytes pixels;
  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < image.width; ++x) {
      row[3 * x] = image.rows[y][3 * x + 2];
      row[3 * x + 1] = image.rows[y][3 * x + 1];
      row[3 * x + 2] = image.rows[y][3 * x];
    }
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return pixels;
}

// Little-endian: the low byte first, size bytes in all.
void PutWord(Bytes& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// The 40-byte info header of an uncompressed 24-bit picture: 4 + 4 + 4 + 2 + 2 + 4 + 4 bytes, then
// four zero fields of 4.
Bytes InfoHeader(const Image& image) {
  int stride = (3 * image.width + 3) & ~3;
  Bytes header;
  PutWord(header, 40, 4);
  PutWord(header, image.width, 4);
  PutWord(header, image.height, 4);
  PutWord(header, 1, 2);
  PutWord(header, 24, 2);
  PutWord(header, 0, 4);
  PutWord(header, image.height * stride, 4);
  for (int field = 0; field < 4; ++field) PutWord(header, 0, 4);  // resolution and colour counts
  return header;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ClipboardDib() {
  Bytes bytes;
  // A clipboard that cannot be opened, or one without CF_DIB, gives no bytes.
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    auto* begin = static_cast<const unsigned char*>(GlobalLock(data));
    bytes.assign(begin, begin + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

void EmptyTheClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

struct Outcome {
  // result stays -1 and frame stays empty unless activation answers ActivateDone.
  int result = -1;
  FrameOutcome frame;
  std::string scriptError;
  std::vector<std::string> lookups;
  std::vector<FileRequest> fileRequests;
  HWND mainWindow = nullptr;
};

class FrameView : public ::testing::Test {
 protected:
  // Each test starts with no shots, no recorded drawings and an empty clipboard; the destructor
  // returns the display to 24 bits for the tests that set 8.
  FrameView() : module_(kModule) {
    shots.clear();
    standin::printing::ClearDrawings();
    EmptyTheClipboard();
  }
  ~FrameView() override {
    standin::SetDisplayBitsPerPixel(24);
    EmptyTheClipboard();
  }

  Outcome Show(const Image& image, const standin::Script& ui, Script script = Script()) {
    Host host(std::move(script));
    // The UI script starts before activation so it is ready to answer the dialog the pause opens;
    // FinishScript gives an empty string when the script ran as written.
    standin::StartScript(ui);
    Outcome outcome;
    outcome.result = host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", 1);
    if (outcome.result == ActivateDone) outcome.frame = ShowFrame(host, image);
    outcome.scriptError = standin::FinishScript();
    for (const LookupCall& call : host.lookups) outcome.lookups.push_back(call.name);
    outcome.fileRequests = host.fileRequests;
    outcome.mainWindow = static_cast<HWND>(host.displayInfo.mainWindow);
    // The failure message, and so front(), is only evaluated when the expectation fails, so an
    // empty list never reaches it.
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    return outcome;
  }

  // Control 100 asks for a file, which the host script answers with path, and control 2 closes the
  // dialog. The old file is removed first, so a save that writes nothing fails the test.
  std::string Saved(const Image& image) {
    std::string path = TempPath("frame.bmp");
    std::remove(path.c_str());
    Script script;
    script.files.push_back({true, path});
    Outcome outcome = Show(image, standin::Script().Click(100).Click(2), script);
    EXPECT_EQ(outcome.scriptError, "");
    EXPECT_EQ(outcome.frame.pauseResult, 1);
    return path;
  }

  Module module_;
};

TEST_F(FrameView, HandlerAcceptsVersionOneAndTheInterfaceAnyVersion) {
  // A wrong handler version is refused before any lookup and fills no table.
  for (int version : {0, 2}) {
    Host host;
    EXPECT_EQ(host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", version), ActivateWrongVersion);
    EXPECT_TRUE(host.lookups.empty());
    EXPECT_EQ(host.frameBuffer.SpawnInstance, nullptr);
  }
  // The interface server returns 0 whatever the version and looks nothing up.
  for (int version : {-1, 0, 1, 7}) {
    Host host;
    EXPECT_EQ(host.Activate(module_, "FrameBufferInterface", "FRAMEVIEW", version), 0);
    EXPECT_TRUE(host.lookups.empty());
  }
  Host host;
  EXPECT_EQ(host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", 1), ActivateDone);
  ASSERT_EQ(host.lookups.size(), 2u);
  EXPECT_EQ(host.lookups[0].name, "Host Display Info");
  EXPECT_EQ(host.lookups[1].name, "File Request");
  const ViewerHandlerTable& table = host.frameBuffer;
  // Every instance is the one image.
  EXPECT_EQ(table.SpawnInstance(nullptr), table.SpawnInstance(nullptr));
  EXPECT_EQ(table.CopyInstance(nullptr, nullptr), 0);
  EXPECT_EQ(table.LoadInstance(nullptr, nullptr), 0);
  EXPECT_EQ(table.SaveInstance(nullptr, nullptr), 0);
}

TEST_F(FrameView, SavesTheFrameAsABottomUpBmp) {
  // 5 pixels wide: rows of 16 bytes, the last one a pad.
  Image image = TestImage(5, 2);
  image.rows[0][0] = 255, image.rows[0][1] = 0, image.rows[0][2] = 0;
  Bytes file = ReadFile(Saved(image));
  Bytes expected = {'B', 'M'};
  // A 14-byte file header and the 40-byte info header make 54, plus two rows of 16: 86 bytes.
  PutWord(expected, 54 + 32, 4);
  PutWord(expected, 0, 4);
  PutWord(expected, 54, 4);
  Bytes info = InfoHeader(image), pixels = BottomUpPixels(image);
  expected.insert(expected.end(), info.begin(), info.end());
  expected.insert(expected.end(), pixels.begin(), pixels.end());
  EXPECT_EQ(file, expected);
  ASSERT_EQ(file.size(), 86u);
  // The first row sent, red, starts the last row in the file.
  EXPECT_EQ(Bytes(file.begin() + 54 + 16, file.begin() + 54 + 19), (Bytes{0x00, 0x00, 0xFF}));
  // The pad byte at the end of each row is zero.
  EXPECT_EQ(file[54 + 15], 0);
  EXPECT_EQ(file[54 + 31], 0);
}

TEST_F(FrameView, ImageMagickReadsTheSavedFrame) {
  Image image = TestImage(7, 3);
  std::string path = Saved(image);
  // BMP3: the BMP of a 40-byte header.
  EXPECT_EQ(RunProcess({"identify", "-format", "%m %wx%h", path}).out, "BMP3 7x3");
  std::string raw = RunProcess({"convert", path, "-depth", "8", "rgb:-"}).out;
  Bytes expected;
  for (const auto& row : image.rows) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(Bytes(raw.begin(), raw.end()), expected);
}

TEST_F(FrameView, SaveOffersImagesFirstAndThenTheLastDirectory) {
  std::string folder = TempPath("shots");
  std::filesystem::create_directories(folder);
  Script script;
  script.files = {{true, folder + "/one.bmp"}, {false, ""}};
  // Two Save clicks: the first request is answered with a file and the second is cancelled, and
  // the second request must offer the folder the first save used.
  Outcome outcome = Show(TestImage(2, 2), standin::Script().Click(100).Click(100).Click(2), script);
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(outcome.fileRequests.size(), 2u);
  EXPECT_EQ(outcome.fileRequests[0].title, "Save Image");
  EXPECT_EQ(outcome.fileRequests[0].fileName, "*.bmp");
  EXPECT_EQ(outcome.fileRequests[0].directory, "Images");
  EXPECT_EQ(outcome.fileRequests[0].bufferLength, 256);
  EXPECT_EQ(outcome.fileRequests[1].fileName, "*.bmp");
  EXPECT_EQ(outcome.fileRequests[1].directory, folder);
  // 2 pixels take 6 bytes, padded to 8, so the file is 54 + 2 * 8 bytes.
  EXPECT_EQ(ReadFile(folder + "/one.bmp").size(), 54u + 2 * 8);
}

TEST_F(FrameView, SaveEndsSilentlyWithoutAFile) {
  std::string unopenable = TempPath("missing-folder/frame.bmp");
  Script script;
  // The first request is cancelled and the second names a file in a folder that does not exist, so
  // the open fails, yet the dialog still closes with 1.
  script.files = {{false, ""}, {true, unopenable}};
  Outcome outcome = Show(TestImage(2, 2), standin::Script().Click(100).Click(100).Click(2), script);
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_EQ(outcome.frame.pauseResult, 1);
  EXPECT_FALSE(std::filesystem::exists(unopenable));
  // Without the host's file requester Save does nothing.
  Script noRequester;
  noRequester.missingServices = {"File Request"};
  // With the File Request service withheld, no request reaches the host.
  outcome = Show(TestImage(2, 2), standin::Script().Click(100).Click(2), noRequester);
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_TRUE(outcome.fileRequests.empty());
}

// A disk that fills up during the save, in the pixels or only as the file
// is closed, leaves no file cut short.
TEST_F(FrameView, AFullDiskLeavesNoFile) {
  std::string path = TempPath("full.bmp");
  const struct {
    int width, height;
    rlim_t room;
  } cases[] = {{300, 300, 65536}, {2, 2, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Script script;
    script.files.push_back({true, path});
    Outcome outcome;
    {
      // The limit lasts only to the end of this block, so the checks after it run without it.
      DiskFullAfter full(c.room);
      outcome = Show(TestImage(c.width, c.height), standin::Script().Click(100).Click(2), script);
    }
    EXPECT_EQ(outcome.scriptError, "");
    EXPECT_EQ(outcome.frame.pauseResult, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_F(FrameView, CopyPutsAPackedDibOnTheClipboard) {
  Image image = TestImage(3, 2);
  Outcome outcome = Show(image, standin::Script().Click(101).Click(2));
  EXPECT_EQ(outcome.scriptError, "");
  // A packed DIB is the info header followed straight by the pixels, with no file header: 40 + 2 *
  // 12 bytes for 3 x 2.
  Bytes expected = InfoHeader(image), pixels = BottomUpPixels(image);
  expected.insert(expected.end(), pixels.begin(), pixels.end());
  EXPECT_EQ(ClipboardDib(), expected);  // no colour table after the header

  // A clipboard another program holds open is left alone.
  EmptyTheClipboard();
  // The clipboard-busy line opens the clipboard before Copy is clicked; the test closes it on the
  // next line, and Copy must have left no DIB.
  outcome = Show(image, standin::Script().Line("clipboard-busy").Click(101).Click(2));
  EXPECT_EQ(outcome.scriptError, "");
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(FrameView, DoneAndEscapeCloseWithOne) {
  // Control 2 and the Escape key both end the dialog with 1.
  for (const standin::Script& ui : {standin::Script().Click(2), standin::Script().Key("esc")}) {
    Outcome outcome = Show(TestImage(2, 2), ui);
    EXPECT_EQ(outcome.scriptError, "");
    EXPECT_EQ(outcome.frame.pauseResult, 1);
  }
}

TEST_F(FrameView, DialogFitsTheImageUnderTheButtonBar) {
  Outcome outcome = Show(TestImage(300, 200), standin::Script().Line("viewer").Click(2));
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(shots.size(), 1u);
  const ViewerShot& shot = shots[0];
  // The host's main window from the display info record owns the dialog.
  EXPECT_EQ(shot.owner, outcome.mainWindow);
  // The background brush lives only while the dialog is open.
  ASSERT_NE(shot.background, nullptr);
  // GetObjectType gives 0 for a handle that is no longer valid, so the brush was deleted when the
  // dialog closed.
  EXPECT_EQ(GetObjectType(shot.background), 0u);
  EXPECT_EQ(shot.client.right, 300);
  // The client area is exactly the picture under the button bar, whose height is the button's
  // client height.
  EXPECT_EQ(shot.client.bottom, 200 + shot.button.bottom);
  EXPECT_EQ(shot.area.left, 0);
  EXPECT_EQ(shot.area.top, shot.button.bottom);
  EXPECT_EQ(shot.area.right, 300);
  EXPECT_EQ(shot.area.bottom, shot.button.bottom + 200);
  int width = shot.window.right - shot.window.left, height = shot.window.bottom - shot.window.top;
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // Centred on the desktop, with the integer division rounding down.
  EXPECT_EQ(shot.window.left, (desktop.right - width) / 2);
  EXPECT_EQ(shot.window.top, (desktop.bottom - height) / 2);

  // Larger than the desktop: at its top left corner, not off it.
  shots.clear();
  // 10 pixels wider than the desktop: the left edge is held at 0, while the 4-row height still
  // centres vertically.
  outcome = Show(TestImage(desktop.right + 10, 4), standin::Script().Line("viewer").Click(2));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].window.left, 0);
  EXPECT_GT(shots[0].window.top, 0);
}

std::vector<standin::printing::Drawing> ImagesDrawnOn(HWND window) {
  std::vector<standin::printing::Drawing> images;
  for (const standin::printing::Drawing& drawing : standin::printing::Drawings())
    if (drawing.window == window && drawing.kind == "image") images.push_back(drawing);
  return images;
}

// The colours of rows first .. first + count - 1 of the picture, top row first.
std::vector<COLORREF> PictureColours(const Image& image, int first, int count) {
  std::vector<COLORREF> colours;
  // COLORREF values built with RGB from each pixel's red, green and blue bytes, left to right
  // along each row.
  for (int y = first; y < first + count; ++y)
    for (int x = 0; x < image.width; ++x)
      colours.push_back(RGB(image.rows[y][3 * x], image.rows[y][3 * x + 1], image.rows[y][3 * x + 2]));
  return colours;
}

TEST_F(FrameView, PaintsTheWholeFrameOnATrueColourDisplay) {
  Image image = TestImage(6, 4);
  Outcome outcome = Show(image, standin::Script().Line("viewer").Click(2));
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(shots.size(), 1u);
  std::vector<standin::printing::Drawing> drawn = ImagesDrawnOn(shots[0].areaWindow);
  ASSERT_FALSE(drawn.empty());
  for (const standin::printing::Drawing& drawing : drawn) {
    // On 24 bits every drawing is the whole 6 x 4 frame at the area's top left, in the picture's
    // own colours.
    EXPECT_EQ(drawing.rect.left, 0);
    EXPECT_EQ(drawing.rect.top, 0);
    EXPECT_EQ(drawing.rect.right, 6);
    EXPECT_EQ(drawing.rect.bottom, 4);
    EXPECT_EQ(drawing.pixels, PictureColours(image, 0, 4));
  }
}

// Colours the palette display holds exactly, so the dithering carries no
// error and each screen row shows its row of the picture unchanged.
Image PaletteImage(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  const uint8_t levels[] = {0, 51, 153, 255};
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row;
    // Red follows the column, green the row and blue their sum, each drawn from the four exact
    // levels.
    for (int x = 0; x < width; ++x) row.insert(row.end(), {levels[x % 4], levels[y % 4], levels[(x + y) % 4]});
    image.rows.push_back(row);
  }
  return image;
}

TEST_F(FrameView, PaintsRowByRowFromTheTopOnAPaletteDisplay) {
  standin::SetDisplayBitsPerPixel(8);
  Image image = PaletteImage(6, 3);
  Outcome outcome = Show(image, standin::Script().Line("viewer").Click(2));
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(shots.size(), 1u);
  std::vector<standin::printing::Drawing> drawn = ImagesDrawnOn(shots[0].areaWindow);
  // At least one drawing per picture row; only the first three are checked.
  ASSERT_GE(drawn.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Drawing i covers only screen row i, top first, across all 6 pixels.
    EXPECT_EQ(drawn[i].rect.top, LONG(i));
    EXPECT_EQ(drawn[i].rect.bottom, LONG(i + 1));
    EXPECT_EQ(drawn[i].rect.right, 6);
    EXPECT_EQ(drawn[i].pixels, PictureColours(image, int(i), 1)) << "screen row " << i;
  }
}

TEST_F(FrameView, RefusesFramesItCannotHold) {
  Host host;
  ASSERT_EQ(host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", 1), ActivateDone);
  const ViewerHandlerTable& table = host.frameBuffer;
  FrameInstance instance = table.SpawnInstance(nullptr);
  // Zero and negative sizes are refused at once; width INT_MAX is past (INT_MAX - 3) / 3; 40000 x
  // 40000 has 120000-byte rows, and 40000 is past INT_MAX / 120000 = 17895.
  const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {INT_MAX, 2}, {40000, 40000}};
  for (const auto& size : sizes) {
    const char* message = table.OpenFrame(instance, size[0], size[1]);
    ASSERT_NE(message, nullptr) << size[0] << "x" << size[1];
    EXPECT_STREQ(message, "Couldn't allocate image buffer.");
  }
  // Without a frame the viewer shows an empty dialog: Save and Copy do nothing.
  Script script;
  script.files.push_back({true, TempPath("none.bmp")});
  // The host script is set after activation and before the pause, so a Save that did ask would get
  // a file; none is asked for.
  host.script = script;
  standin::StartScript(standin::Script().Click(100).Click(101).Click(2));
  EXPECT_EQ(table.PauseDisplay(instance), 1);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(FrameView, RowsBeyondTheHeightAreIgnored) {
  Host host;
  ASSERT_EQ(host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", 1), ActivateDone);
  const ViewerHandlerTable& table = host.frameBuffer;
  FrameInstance instance = table.SpawnInstance(nullptr);
  // A 1 x 1 frame: one row of 3 bytes, padded to 4.
  ASSERT_EQ(table.OpenFrame(instance, 1, 1), nullptr);
  table.BeginFrame(instance);
  const unsigned char first[3] = {1, 2, 3}, extra[3] = {9, 9, 9};
  table.WriteRow(instance, &first[0], &first[1], &first[2]);
  // After the first write the next row is -1, so this one is dropped.
  table.WriteRow(instance, &extra[0], &extra[1], &extra[2]);
  standin::StartScript(standin::Script().Click(101).Click(2));
  EXPECT_EQ(table.PauseDisplay(instance), 1);
  EXPECT_EQ(standin::FinishScript(), "");
  Bytes dib = ClipboardDib();
  // 40 header bytes and one 4-byte row, whose first three bytes are blue, green, red of the first
  // write.
  ASSERT_EQ(dib.size(), 44u);
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 43), (Bytes{3, 2, 1}));
  table.CloseFrame(instance);
  table.DestroyInstance(instance);
}

// A host that opens a smaller frame and writes before beginning it: the
// rows fill the new frame from its top and stop at its bottom.
TEST_F(FrameView, ReopeningASmallerFrameStartsAtItsTop) {
  Host host;
  ASSERT_EQ(host.Activate(module_, "FrameBufferHandler", "FRAMEVIEW", 1), ActivateDone);
  const ViewerHandlerTable& table = host.frameBuffer;
  FrameInstance instance = table.SpawnInstance(nullptr);
  const unsigned char rows[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
  // The tall frame is begun and written once, then closed partway through.
  ASSERT_EQ(table.OpenFrame(instance, 1, 40), nullptr);
  table.BeginFrame(instance);
  table.WriteRow(instance, &rows[0][0], &rows[0][1], &rows[0][2]);
  table.CloseFrame(instance);
  // Opening sets the next row to height - 1 = 1, the top of the new frame, with no BeginFrame
  // needed.
  ASSERT_EQ(table.OpenFrame(instance, 1, 2), nullptr);
  // Row {4,5,6} fills memory row 1, {7,8,9} memory row 0, and {10,11,12} finds the next row at -1
  // and is dropped.
  for (int i = 1; i < 4; ++i) table.WriteRow(instance, &rows[i][0], &rows[i][1], &rows[i][2]);
  standin::StartScript(standin::Script().Click(101).Click(2));
  EXPECT_EQ(table.PauseDisplay(instance), 1);
  EXPECT_EQ(standin::FinishScript(), "");
  Bytes dib = ClipboardDib();
  ASSERT_EQ(dib.size(), 48u);
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), (Bytes{9, 8, 7, 0, 6, 5, 4, 0}));  // bottom row first
  table.CloseFrame(instance);
}

TEST(FrameViewRenamed, DialogNeedsTheModulesOwnFileName) {
  // A copy of the module under another file name, loaded without the fixture.
  std::string copy = TempPath("viewer.p");
  std::filesystem::copy_file(kModule, copy, std::filesystem::copy_options::overwrite_existing);
  Module renamed(copy);
  Host host;
  ASSERT_EQ(host.Activate(renamed, "FrameBufferHandler", "FRAMEVIEW", 1), ActivateDone);
  standin::StartScript(standin::Script());
  // The handler takes its module handle by the name frameview.p, which this copy does not carry;
  // the -1 is DialogBoxParamA's failure value, and the empty UI script has nothing to answer.
  EXPECT_EQ(ShowFrame(host, TestImage(2, 2)).pauseResult, -1);
  EXPECT_EQ(standin::FinishScript(), "");
}

TEST(FrameViewCommandLine, ShowsTheSentFrame) {
  std::string in = TempPath("frame.ppm"), out = TempPath("cli.bmp");
  std::remove(out.c_str());
  WritePpm(TestImage(4, 3), in);
  std::ostringstream printed, errors;
  standin::StartScript(standin::Script().Click(100).Click(2));
  // The PPM is sent as the frame, out answers the save request, and the UI script clicks Save and
  // then Done.
  int code = RunCommandLine({"run", kModule, "FRAMEVIEW", "--class", "FrameBufferHandler", "--send", in, "--file", out},
                            printed, errors);
  EXPECT_EQ(code, 0) << errors.str();
  EXPECT_EQ(printed.str(), "result: 0\npause: 1\n");
  // 4 pixels take 12 bytes with no pad: 54 + 3 * 12.
  EXPECT_EQ(ReadFile(out).size(), 54u + 3 * 12);
}

}  // namespace
}  // namespace lwhost
