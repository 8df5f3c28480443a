// What the filter modules' tests share: a stored block written field by
// field as the host keeps it (little-endian, independent of the filters'
// own block code), and a fixture that loads a filter module and drives one
// filter as the host does.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bitmapfile.h"
#include "filters.h"
#include "plugapi.h"
#include "custcont.h"
#include "host3drun.h"
#include "standin/uiscript.h"

class BlockBytes {
 public:
  BlockBytes& U32(DWORD v) { return Put(v, 4); }
  BlockBytes& I32(int v) { return Put(static_cast<DWORD>(v), 4); }
  BlockBytes& U16(WORD v) { return Put(v, 2); }
  BlockBytes& F32(float f) {
    DWORD bits;
    std::memcpy(&bits, &f, 4);
    return Put(bits, 4);
  }
  std::vector<BYTE> bytes;

 private:
  BlockBytes& Put(DWORD v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
};

inline BMM_Color_64 PixelAt(Bitmap& map, int x, int y) {
  BMM_Color_64 p{};
  map.pixelStore->ReadPixels(x, y, 1, &p);
  return p;
}

inline void Fill(Bitmap& map, BMM_Color_64 color) {
  for (int y = 0; y < map.Height(); ++y)
    for (int x = 0; x < map.Width(); ++x) map.PutPixels(x, y, 1, &color);
}

// The channel's array in the frame's storage, made first when missing.
template <class Element>
Element* ChannelOf(Bitmap& map, DWORD channel) {
  map.pixelStore->CreateChannels(channel);
  return static_cast<Element*>(map.pixelStore->ChannelData(channel, nullptr));
}

// Files of the command-line runs: stored blocks and frames.
inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stored block in a file of the test's folder, as it is or cut or padded
// to size bytes; the file's path.
inline std::string SaveBlockFile(const std::string& name, const std::vector<BYTE>& bytes) {
  std::string path = TempPath(name);
  WriteBytes(path, bytes);
  return path;
}

inline std::string SaveBlockFile(const std::string& name, std::vector<BYTE> bytes, size_t size) {
  bytes.resize(size);
  return SaveBlockFile(name, bytes);
}

// host3d stops with an error when the module's filter refuses the stored
// block of the file.
inline void ExpectBlockFileRefused(const std::string& module, const std::string& path) {
  HostRun run = Host3d({"filter", module, "--config", path});
  EXPECT_EQ(run.exitCode, 1) << path << ": " << run.out;
  EXPECT_NE(run.out.find("the filter refuses this configuration block"), std::string::npos) << run.out;
}

// The pixels of a PNG frame, line 0 first.
inline std::vector<BMM_Color_64> PngPixels(const std::string& path) {
  std::unique_ptr<Bitmap> frame = ReadPngFile(path);
  std::vector<BMM_Color_64> pixels;
  for (int y = 0; y < frame->Height(); ++y)
    for (int x = 0; x < frame->Width(); ++x) pixels.push_back(PixelAt(*frame, x, y));
  return pixels;
}

// The frame of the command-line runs: a knot (radii 40 and 10) rendered by
// host3d at 64 x 48 into a PNG file and its G-buffer file, with any further
// render options; host3d's run.
inline HostRun RenderKnot(const std::string& frame, const std::string& gbuffer,
                          const std::vector<std::string>& options = {}) {
  return Host3d(Concat(Concat({"render", "knot.dlo", "Radius=40", "Radius2=10", "--size", "64x48"}, options),
                       {"--out", frame, "--gbuffer", gbuffer}));
}

// The filter's settings dialog run from the command line, answered by the
// lines of a UI script, with any further options; host3d's run.
inline HostRun RunSettingsScript(const std::string& module, const std::string& lines,
                                 const std::vector<std::string>& more = {}) {
  std::string script = TempPath("settings.ui");
  std::ofstream(script) << lines;
  return Host3d(Concat({"filter", module, "--ui-script", script}, more));
}

// A rendered frame read back with its G-buffer channels.
inline std::unique_ptr<Bitmap> ReadRenderedFrame(const std::string& frame, const std::string& gbuffer) {
  std::unique_ptr<Bitmap> rendered = ReadPngFile(frame);
  ReadGBufferFile(gbuffer, *rendered);
  return rendered;
}

// What the host reads of a filter module and its filter.
struct FilterIdentity {
  const char* libDescription;
  const char* classTitle;
  Class_ID classId;
  const char* filterDescription;
  DWORD blockSize;
};

// A settings dialog script, and whether the dialog refuses it (an action
// on a control that is disabled).
struct ScriptCase {
  const char* name;
  standin::Script script;
  bool refused;
};

// One filter of the module named by the test (its file in MODULE_DIR).
class FilterModuleTest : public ::testing::Test {
 protected:
  explicit FilterModuleTest(const std::string& file) : path_(std::string(MODULE_DIR) + "/" + file) {}

  void SetUp() override {
    std::string error;
    module_ = PluginModule::Load(path_, &error);
    ASSERT_TRUE(module_) << error;
    descriptor_ = module_->ClassDesc(0);
    ASSERT_NE(descriptor_, nullptr);
    filter_ = NewFilter();
    ASSERT_NE(filter_, nullptr);
  }
  void TearDown() override {
    delete filter_;
    module_.reset();
  }
  ImageFilter* NewFilter() { return static_cast<ImageFilter*>(descriptor_->NewInstance(FALSE)); }

  // Restores a stored block as the host does; it must be accepted.
  void Configure(const std::vector<BYTE>& block) {
    ASSERT_TRUE(RestoreFilterConfiguration(filter_, block.data(), block.size()));
  }
  std::vector<BYTE> Saved() {
    std::vector<BYTE> block(filter_->EvaluateConfigure(), 0xCD);
    EXPECT_TRUE(filter_->SaveConfigure(block.data()));
    return block;
  }
  // Each block loads, and saves back byte for byte.
  void ExpectRoundTrips(const std::vector<std::vector<BYTE>>& blocks) {
    for (const std::vector<BYTE>& block : blocks) {
      EXPECT_TRUE(filter_->LoadConfigure(const_cast<BYTE*>(block.data())));
      EXPECT_EQ(Saved(), block);
    }
  }
  // Blocks of another version (the first word) or of another size, and a
  // null block, are refused; the filter keeps the block it had.
  void ExpectForeignBlocksRefused(const std::vector<BYTE>& valid) {
    const std::vector<BYTE> before = Saved();
    for (DWORD version : {100u, 102u, 0u, 0x65000000u}) {
      std::vector<BYTE> block = valid;
      for (int i = 0; i < 4; ++i) block[i] = static_cast<BYTE>(version >> (8 * i));
      EXPECT_FALSE(filter_->LoadConfigure(block.data())) << version;
      EXPECT_FALSE(RestoreFilterConfiguration(filter_, block.data(), block.size())) << version;
      EXPECT_EQ(Saved(), before) << version;
    }
    for (size_t size : {size_t(4), valid.size() - 1, valid.size() + 1}) {
      std::vector<BYTE> block = valid;
      block.resize(size);
      EXPECT_FALSE(RestoreFilterConfiguration(filter_, block.data(), block.size())) << size;
      EXPECT_EQ(Saved(), before) << size;
    }
    EXPECT_FALSE(filter_->LoadConfigure(nullptr));
    EXPECT_FALSE(filter_->SaveConfigure(nullptr));
  }
  void ExpectIdentity(const FilterIdentity& identity) {
    EXPECT_STREQ(module_->Description(), identity.libDescription);
    EXPECT_EQ(module_->Version(), 100u);
    EXPECT_EQ(module_->NumberClasses(), 1);
    EXPECT_EQ(module_->ClassDesc(1), nullptr);
    EXPECT_EQ(descriptor_->IsUserVisible(), 1);
    EXPECT_STREQ(descriptor_->ClassTitle(), identity.classTitle);
    EXPECT_STREQ(descriptor_->CategoryName(), "Image Filter");
    EXPECT_EQ(descriptor_->SuperClassID(), ImageFilterClass);
    EXPECT_EQ(descriptor_->ClassID(), identity.classId);
    EXPECT_STREQ(filter_->FilterDescription(), identity.filterDescription);
    EXPECT_EQ(filter_->VersionNumber(), 101u);
    EXPECT_EQ(filter_->CapabilityFlags(), 6u);
    EXPECT_EQ(filter_->EvaluateConfigure(), identity.blockSize);
    EXPECT_EQ(filter_->sourceMap, nullptr);
  }
  // The filters keep one process attach: a second one is refused and
  // leaves the module as it was.
  void ExpectSecondAttachRefused() {
    using EntryProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
    auto entry =
        reinterpret_cast<EntryProc>(reinterpret_cast<void (*)()>(GetProcAddress(module_->Handle(), "DllMain")));
    ASSERT_NE(entry, nullptr);
    const std::string title = descriptor_->ClassTitle();
    EXPECT_FALSE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(descriptor_->ClassTitle(), title);
  }
  // Runs the settings dialog answered by the script; the script's error,
  // if any.
  std::string ShowControl(const standin::Script& script, int* result) {
    standin::StartScript(script);
    *result = filter_->ShowControl(nullptr);
    return standin::FinishScript();
  }
  // The dialog answered by the script ends with the result and leaves the
  // block as expected, every control interface released.
  void ExpectDialogLeaves(const standin::Script& script, int result, const std::vector<BYTE>& expected) {
    int got = -2;
    EXPECT_EQ(ShowControl(script, &got), "");
    EXPECT_EQ(got, result);
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(HeldControlInterfaces(), 0);
  }
  void ExpectScriptsRefusedOrTaken(const std::vector<ScriptCase>& cases) {
    for (const auto& c : cases) {
      int result = -1;
      std::string error = ShowControl(c.script, &result);
      EXPECT_EQ(!error.empty(), c.refused) << c.name << ": " << error;
      EXPECT_EQ(HeldControlInterfaces(), 0) << c.name;
    }
  }
  // The region buttons enable the value edit of their own channel only (a
  // disabled control cannot be typed into: the script stops there with an
  // error); then the filter's own cases.
  void ExpectRegionEnablesItsValueControls(const std::vector<ScriptCase>& own) {
    std::vector<ScriptCase> cases = {
        {"material value with material region", standin::Script().Type(1026, "4").Click(1), false},
        {"object value with material region", standin::Script().Type(1027, "4").Click(1), true},
        {"object value with object region", standin::Script().Click(1002).Type(1027, "4").Click(1), false},
        {"material value with object region", standin::Script().Click(1002).Type(1026, "4").Click(1), true},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    ExpectScriptsRefusedOrTaken(cases);
  }
  // The channels the filter asks for with the default block, then with each
  // region stored (material effects, object, all image and one no dialog
  // gives), in the test's own block.
  template <class Block>
  void ExpectChannelsFollowTheRegion(const DWORD (&channels)[4]) {
    EXPECT_EQ(filter_->ChannelsRequired(), channels[0]) << "the default block";
    const int regions[] = {1001, 1002, 1003, 0};
    for (int i = 0; i < 4; ++i) {
      Block block;
      block.region = regions[i];
      Configure(block.Bytes());
      EXPECT_EQ(filter_->ChannelsRequired(), channels[i]) << regions[i];
    }
  }
  // The dialog (cancelled) initialises the custom controls once, gets the
  // control interfaces in this order and releases each once.
  void ExpectInterfacesGotAndReleased(const std::vector<int>& got, const std::vector<int>& released) {
    HINSTANCE handle = module_->Handle();
    int before = InitCustomControlsCount(handle);
    ClearControlInterfaceJournal();
    int result = -1;
    EXPECT_EQ(ShowControl(standin::Script().Click(IDCANCEL), &result), "");
    EXPECT_EQ(InitCustomControlsCount(handle), before + 1) << "the dialog initialises the custom controls";
    std::vector<int> gotIds, releasedIds;
    for (const auto& use : ControlInterfaceJournal()) {
      EXPECT_TRUE(use.valid);
      (use.release ? releasedIds : gotIds).push_back(use.controlId);
    }
    EXPECT_EQ(gotIds, got);
    EXPECT_EQ(releasedIds, released);
  }
  // With no user to answer it the dialog ends at once, ShowControl passes
  // on DialogBoxParamA's -1 and the block stays.
  void ExpectDialogThatCannotRunLeavesTheBlock() {
    const std::vector<BYTE> before = Saved();
    standin::FinishScript();
    EXPECT_EQ(filter_->ShowControl(nullptr), -1);
    EXPECT_NE(standin::FinishScript(), "");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(HeldControlInterfaces(), 0);
  }
  void ExpectAboutBoxEndsOnOkOrClose() {
    for (const standin::Script& script : {standin::Script().Click(IDOK), standin::Script().Close()}) {
      standin::StartScript(script);
      filter_->ShowAboutBox(nullptr);
      EXPECT_EQ(standin::FinishScript(), "") << script.Text();
    }
  }
  BOOL Run(Bitmap& map, HWND progress = nullptr) {
    filter_->SetSource(&map);
    return filter_->ProcessImage(progress);
  }

  std::string path_;
  std::unique_ptr<PluginModule> module_;
  PluginClassDescriptor* descriptor_ = nullptr;
  ImageFilter* filter_ = nullptr;
};
