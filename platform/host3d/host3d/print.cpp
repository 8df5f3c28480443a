// host3d print MODULE --in PNG [--in PNG ...] [--pages DIR] [--page WxH,WMMxHMM]
//                [--printer NAME] [--other-printer NAME ...] [--unopenable-printer NAME ...]
//                [--ini-dir DIR] [--config FILE] [--ui-script FILE] [--save-config FILE] [--silent]:
// sends frames through a bitmap output device the way the host does after
// a render: one OpenOutput on the first frame's bitmap, one Write per frame
// (the bitmap then holds that frame), one CloseOutput.
//
// The spooler's list of printers: the default, --printer ("host3d
// printer" unless given), then each --other-printer and each
// --unopenable-printer in turn, the last ones listed but refused when the
// spooler is asked to open them (their device contexts still print). All
// are on port "FILE:" with driver "HOST3D" and a page of 2400 x 3300
// pixels and 200 x 275 mm unless --page says otherwise. Pages are BMP files
// in --pages (the current folder by default); each is listed with the
// printer that printed it. The host's directory 9, where the printer device
// keeps its ini file, is --ini-dir; without it the ini file lands in the
// current folder. The device's log lines go to standard error.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bitmapfile.h"
#include "bitmapio.h"
#include "commands.h"
#include "hostfiles.h"
#include "plugapi.h"
#include "standin/printing.h"
#include "standin/uiscript.h"

namespace {

struct PrintOptions {
  std::string module, pages, iniDir, config, uiScript, saveConfig;
  std::string printer = "host3d printer";
  std::string page;
  std::vector<std::string> frames, otherPrinters, unopenablePrinters;
  bool silent = false;
};

int Usage() {
  std::fprintf(
      stderr,
      "usage: host3d print MODULE --in PNG [--in PNG ...] [--pages DIR] [--page WxH,WMMxHMM]\n"
      "                     [--printer NAME] [--other-printer NAME ...] [--unopenable-printer NAME ...]\n"
      "                     [--ini-dir DIR] [--config FILE] [--ui-script FILE] [--save-config FILE] [--silent]\n"
      "  --printer NAME             the default printer (\"host3d printer\")\n"
      "  --other-printer NAME       one more printer on the list\n"
      "  --unopenable-printer NAME  one more printer on the list that the spooler cannot open\n");
  return kExitUsage;
}

std::string* TextOption(const std::string& name, PrintOptions& options) {
  if (name == "--pages") return &options.pages;
  if (name == "--page") return &options.page;
  if (name == "--printer") return &options.printer;
  if (name == "--ini-dir") return &options.iniDir;
  if (name == "--config") return &options.config;
  if (name == "--ui-script") return &options.uiScript;
  if (name == "--save-config") return &options.saveConfig;
  return nullptr;
}

std::vector<std::string>* ListOption(const std::string& name, PrintOptions& options) {
  if (name == "--in") return &options.frames;
  if (name == "--other-printer") return &options.otherPrinters;
  if (name == "--unopenable-printer") return &options.unopenablePrinters;
  return nullptr;
}

bool ParseArguments(const std::vector<std::string>& args, PrintOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (std::string* text = TextOption(arg, options)) {
      if (!hasValue) return false;
      *text = args[++i];
    } else if (std::vector<std::string>* list = ListOption(arg, options)) {
      if (!hasValue) return false;
      list->push_back(args[++i]);
    } else if (arg == "--silent") {
      options.silent = true;
    } else if (arg.compare(0, 2, "--") == 0 || !options.module.empty()) {
      return false;
    } else {
      options.module = arg;
    }
  }
  return !options.module.empty();
}

// "WxH,WMMxHMM" into the printer's page.
bool ParsePage(const std::string& text, standin::printing::Printer& printer) {
  int w, h, wmm, hmm;
  char end;
  if (std::sscanf(text.c_str(), "%dx%d,%dx%d%c", &w, &h, &wmm, &hmm, &end) != 4) return false;
  if (w < 1 || h < 1 || w > 20000 || h > 20000 || wmm < 0 || hmm < 0 || wmm > 5000 || hmm > 5000) return false;
  printer.widthPixels = w;
  printer.heightPixels = h;
  printer.widthMM = wmm;
  printer.heightMM = hmm;
  return true;
}

bool LoadBlock(BitmapIO* device, const std::string& path) {
  std::vector<BYTE> block;
  std::string error;
  if (!hostfiles::ReadInput(path, &block, &error)) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return false;
  }
  // A block of another size is refused before the device reads it.
  if (block.size() == device->EvaluateConfigure() && device->LoadConfigure(block.data())) return true;
  std::fprintf(stderr, "host3d: %s: the device refuses this configuration block (%zu bytes; it keeps %u)\n",
               path.c_str(), block.size(), unsigned(device->EvaluateConfigure()));
  return false;
}

bool SaveBlock(BitmapIO* device, const std::string& path) {
  std::vector<BYTE> block(device->EvaluateConfigure());
  std::string error = path + ": the device gives no configuration block";
  if (device->SaveConfigure(block.data()) && WriteFileBytes(path, block, &error)) return true;
  std::fprintf(stderr, "host3d: %s\n", error.c_str());
  return false;
}

bool RunSetupDialog(BitmapIO* device, const std::string& scriptPath) {
  std::string error = StartScriptFile(scriptPath);
  int result = error.empty() ? device->ShowControl(nullptr, 0) : 0;
  if (error.empty()) error = standin::FinishScript();
  if (!error.empty()) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return false;
  }
  std::printf("ShowControl: %d\n", result);
  return true;
}

// Copies the frame's pixels into the output bitmap, which has its size.
void CopyFrame(Bitmap& from, Bitmap& to) {
  std::vector<BMM_Color_64> line(from.Width());
  for (int y = 0; y < from.Height(); ++y) {
    from.pixelStore->ReadPixels(0, y, from.Width(), line.data());
    to.PutPixels(0, y, from.Width(), line.data());
  }
}

bool PrintFrames(BitmapIO* device, const std::vector<std::string>& frames) {
  try {
    std::unique_ptr<Bitmap> output = ReadPngFile(frames[0]);
    BitmapInfo info;
    info.CopyImageInfo(&output->pixelStore->imageInfo);
    WORD opened = device->OpenOutput(&info, output.get());
    std::printf("OpenOutput: %u\n", unsigned(opened));
    if (opened != 0) return false;
    bool ok = true;
    for (size_t i = 0; i < frames.size(); ++i) {
      std::unique_ptr<Bitmap> frame = ReadPngFile(frames[i]);
      if (frame->Width() != output->Width() || frame->Height() != output->Height()) {
        std::fprintf(stderr, "host3d: %s is not of the first frame's size\n", frames[i].c_str());
        ok = false;
        break;
      }
      CopyFrame(*frame, *output);
      size_t pagesBefore = standin::printing::PrintedPages().size();
      WORD written = device->Write(int(i));
      std::printf("Write %zu: %u\n", i, unsigned(written));
      for (size_t p = pagesBefore; p < standin::printing::PrintedPages().size(); ++p) {
        const standin::printing::PrintedPage& page = standin::printing::PrintedPages()[p];
        std::printf("page: %s\nprinter: %s\n", page.path.c_str(), page.printer.c_str());
      }
      ok = ok && written == 0;
    }
    std::printf("CloseOutput: %u\n", unsigned(device->CloseOutput(0)));
    return ok;
  } catch (const FrameFileError& error) {
    std::fprintf(stderr, "host3d: %s\n", error.what());
    return false;
  }
}

bool Run(BitmapIO* device, const PrintOptions& options) {
  if (!options.config.empty() && !LoadBlock(device, options.config)) return false;
  if (!options.uiScript.empty() && !RunSetupDialog(device, options.uiScript)) return false;
  if (!options.frames.empty() && !PrintFrames(device, options.frames)) return false;
  return options.saveConfig.empty() || SaveBlock(device, options.saveConfig);
}

// The default printer, then the others, each with the default's page.
std::vector<standin::printing::Printer> PrinterList(const PrintOptions& options,
                                                    const standin::printing::Printer& page) {
  std::vector<standin::printing::Printer> printers;
  auto add = [&](const std::string& name, bool isDefault, bool opens) {
    standin::printing::Printer printer = page;
    printer.name = name;
    printer.isDefault = isDefault;
    if (!opens) printer.failingCall = "OpenPrinter";
    printers.push_back(printer);
  };
  add(options.printer, true, true);
  for (const std::string& name : options.otherPrinters) add(name, false, true);
  for (const std::string& name : options.unopenablePrinters) add(name, false, false);
  return printers;
}

}  // namespace

int RunPrint(const std::vector<std::string>& args) {
  PrintOptions options;
  standin::printing::Printer printer(options.printer, "FILE:", "HOST3D");
  if (!ParseArguments(args, options) || (!options.page.empty() && !ParsePage(options.page, printer))) return Usage();
  // The printers must be there before the module's process attach takes the
  // default printer.
  standin::printing::SetPrinters(PrinterList(options, printer));
  standin::printing::SetPageFolder(options.pages);
  TheManager->SetDir(9, options.iniDir);
  TheManager->silentMode = options.silent ? 1 : 0;
  TheManager->EchoLog(true);
  std::unique_ptr<PluginModule> module;
  PluginClassDescriptor* descriptor = LoadModuleClass(options.module, BitmapIOClass, "bitmap device", &module);
  if (!descriptor) return kExitFailure;
  // Bitmap device classes hand out their instances as BitmapIO pointers.
  auto* device = static_cast<BitmapIO*>(descriptor->NewInstance(FALSE));
  if (!device) {
    std::fprintf(stderr, "host3d: %s: the device could not be made\n", options.module.c_str());
    return kExitFailure;
  }
  std::printf("device: %s\n", device->LongDescription());
  bool ok = Run(device, options);
  delete device;
  return ok ? 0 : kExitFailure;
}
