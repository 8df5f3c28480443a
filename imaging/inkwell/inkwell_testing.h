// What the printer device's tests share: the machine's printers, a host
// with a log, the module loaded as the host loads it, and a frame to print.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmapio.h"
#include "custcont.h"
#include "interface.h"
#include "plugapi.h"
#include "standin/journal.h"
#include "standin/printing.h"
#include "standin/uiscript.h"
#include "testtools.h"

namespace inkwell_test {

using standin::printing::Printer;

inline const std::string kModule = std::string(MODULE_DIR) + "/inkwell.bmi";

// The printers of most tests: the default "Laser" with the page of the
// examples (2400 x 3300 pixels, 200 x 275 mm), a finer "Plotter" and one
// whose driver fails at StartPage.
inline std::vector<Printer> StandardPrinters() {
  Printer laser("Laser", "LPT1:", "LASERDRV");
  laser.isDefault = true;
  Printer plotter("Plotter", "COM2:", "PLOTDRV", 4800, 6600, 203, 279);
  Printer broken("Broken", "LPT2:", "BROKENDRV", 200, 300, 20, 30);
  broken.failingCall = "StartPage";
  return {laser, plotter, broken};
}

// The stored block, encoded here byte by byte.
struct StoredBlock {
  uint32_t version = 100;
  float top = 0, bottom = 0, left = 0, right = 0;
  std::string header, footer;

  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> bytes(276, 0);
    auto put = [&](size_t at, uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(value >> (8 * i));
    };
    auto bits = [](float value) {
      uint32_t word;
      std::memcpy(&word, &value, 4);
      return word;
    };
    put(0, version);
    put(4, bits(top));
    put(8, bits(bottom));
    put(12, bits(left));
    put(16, bits(right));
    std::memcpy(&bytes[20], header.data(), header.size());
    std::memcpy(&bytes[148], footer.data(), footer.size());
    return bytes;
  }
};

class PrinterDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = NewScratchFolder();
    standin::printing::SetPrinters(StandardPrinters());
    standin::printing::SetPageFolder(folder_);
    standin::printing::ClearPrintRecords();
    standin::printing::ClearDrawings();
    standin::ClearJournal();
    TheManager->SetDir(9, folder_);
    TheManager->ClearLog();
    TheManager->silentMode = 0;
    SetWindowTextA(TheManager->AppWnd(), "host3d");
    ClearControlInterfaceJournal();
  }

  void TearDown() override {
    Unload();
    standin::printing::SetSpoolHook(nullptr);
    standin::FinishScript();
    TheManager->SetDir(9, "");
  }

  // Loads the module (its process attach takes the default printer of the
  // list as it is now) and makes a device.
  void Load() {
    std::string error;
    module_ = PluginModule::Load(kModule, &error);
    ASSERT_TRUE(module_) << error;
    device_ = static_cast<BitmapIO*>(module_->ClassDesc(0)->NewInstance(FALSE));
    ASSERT_NE(device_, nullptr);
  }

  void Unload() {
    delete device_;
    device_ = nullptr;
    module_.reset();
  }

  void LoadBlock(const StoredBlock& block) {
    std::vector<BYTE> bytes = block.Bytes();
    ASSERT_TRUE(device_->LoadConfigure(bytes.data()));
  }

  std::vector<BYTE> SavedBlock() {
    std::vector<BYTE> bytes(276, 0xEE);
    EXPECT_TRUE(device_->SaveConfigure(bytes.data()));
    return bytes;
  }

  void WriteIni(const std::string& text) { std::ofstream(folder_ + "/inkwell.ini", std::ios::binary) << text; }

  // Opens the device on frame and writes it; Write's result.
  int Print(Bitmap& frame) {
    BitmapInfo info;
    info.CopyImageInfo(&frame.pixelStore->imageInfo);
    EXPECT_EQ(device_->OpenOutput(&info, &frame), 0);
    return device_->Write(0);
  }

  bool Logged(int level, const std::string& text) const {
    for (const BitmapManager::LogLine& line : TheManager->Log())
      if (line.level == level && line.text == text) return true;
    return false;
  }

  // What the run showed, in order: "syslog LEVEL: text", "message: text"
  // and "printed page: path".
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const standin::JournalEntry& entry : standin::Journal())
      shown.push_back(entry.kind + (entry.kind == "syslog" ? " " + std::to_string(entry.type) : "") + ": " +
                      entry.text);
    return shown;
  }

  // The drawings of a kind on printer pages.
  static std::vector<standin::printing::Drawing> PageDrawings(const std::string& kind) {
    std::vector<standin::printing::Drawing> found;
    for (const auto& drawing : standin::printing::Drawings())
      if (!drawing.window && drawing.kind == kind) found.push_back(drawing);
    return found;
  }

  std::string folder_;
  std::unique_ptr<PluginModule> module_;
  BitmapIO* device_ = nullptr;
};

// Reads one pixel of a 24-bit bottom-up BMP as 0xRRGGBB.
inline uint32_t BmpPixel(const std::string& path, int x, int y) {
  std::ifstream in(path, std::ios::binary);
  auto word = [&](std::streamoff at) {
    in.seekg(at);
    BYTE b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    return uint32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
  };
  uint32_t offset = word(10), width = word(18), height = word(22);
  uint32_t stride = (width * 3 + 3) & ~3u;
  in.seekg(offset + std::streamoff(height - 1 - y) * stride + x * 3);
  BYTE p[3] = {};
  in.read(reinterpret_cast<char*>(p), 3);
  return uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
}

}  // namespace inkwell_test
