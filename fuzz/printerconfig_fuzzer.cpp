// The printer device's stored configuration block loaded as the host loads
// it, then a frame printed with it: OpenOutput, Write, CloseOutput, as after
// a render. The one printer has a small page, so that each page is cheap.
#include <filesystem>
#include <memory>

#include "bitmap.h"
#include "bitmapio.h"
#include "host3dmodule.h"
#include "standin/journal.h"
#include "standin/printing.h"

namespace {

const int kWidth = 16;
const int kHeight = 12;

// The one printer, its pages and the device's ini file in the scratch
// folder, and a host that wants no message boxes.
bool SetUpPrinting() {
  standin::printing::Printer printer("fuzz printer", "FILE:", "FUZZ", 240, 330, 200, 275);
  printer.isDefault = true;
  standin::printing::SetPrinters({printer});
  standin::printing::SetPageFolder(fuzzing::ScratchFolder::Path());
  TheManager->SetDir(9, fuzzing::ScratchFolder::Path());
  TheManager->silentMode = 1;
  return true;
}

// The printer must be there before the module's process attach takes the
// default printer.
BitmapIO* NewDevice() {
  static bool ready = SetUpPrinting();
  (void)ready;
  // Bitmap device classes hand out their instances as BitmapIO pointers.
  return static_cast<BitmapIO*>(fuzzing::ModuleClass("inkwell.bmi")->NewInstance(FALSE));
}

void PrintFrame(BitmapIO* device) {
  Bitmap output(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BMM_Color_64 pixel = {WORD(x * 4000), WORD(y * 5000), WORD((x ^ y) * 3000), 0xFFFF};
      output.PutPixels(x, y, 1, &pixel);
    }
  BitmapInfo info;
  info.CopyImageInfo(&output.pixelStore->imageInfo);
  if (device->OpenOutput(&info, &output) != 0) return;
  device->Write(0);
  device->CloseOutput(0);
}

// Forgets what the run left: the pages' files and the records of them.
void ClearPrinted() {
  for (const standin::printing::PrintedPage& page : standin::printing::PrintedPages()) {
    std::error_code ignored;
    std::filesystem::remove(page.path, ignored);
  }
  standin::printing::ClearPrintRecords();
  standin::ClearJournal();
  TheManager->ClearLog();
}

// The block a new device keeps, saved by the device itself.
void WriteSeeds(const std::string& folder) {
  std::unique_ptr<BitmapIO> device(NewDevice());
  fuzzing::Bytes block(device->EvaluateConfigure());
  if (device->SaveConfigure(block.data())) fuzzing::Seed(folder, "default.cfg", block);
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<BitmapIO> device(NewDevice());
  // A block of another size is refused before the device reads it.
  fuzzing::Bytes block(data, data + size);
  if (size == device->EvaluateConfigure() && device->LoadConfigure(block.data())) PrintFrame(device.get());
  device.reset();
  ClearPrinted();
  return 0;
}
