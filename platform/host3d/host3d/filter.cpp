// host3d filter MODULE --in PNG [--gbuffer FILE] [--out PNG] [--config FILE]
//                [--ui-script FILE] [--save-config FILE] [--abort-at LINE]:
// runs an image filter over a frame the way the host does after a render.
// The filter's stored block comes from --config (its raw bytes, as
// SaveConfigure writes them) and/or its settings dialog answered by a UI
// script; the frame from a PNG with its G-buffer side file. Without
// --gbuffer every channel the filter asks for is the empty background
// (depth 1.0e30, ids 0, normal word 0).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bitmapfile.h"
#include "commands.h"
#include "filters.h"
#include "hostfiles.h"
#include "plugapi.h"
#include "progress.h"
#include "standin/uiscript.h"

namespace {

struct FilterOptions {
  std::string module, in, gbuffer, out, config, uiScript, saveConfig;
  int abortAt = -1;
};

int Usage() {
  std::fprintf(stderr,
               "usage: host3d filter MODULE [--in PNG [--gbuffer FILE] [--out PNG] [--abort-at LINE]]\n"
               "                      [--config FILE] [--ui-script FILE] [--save-config FILE]\n");
  return kExitUsage;
}

// The option's text field, or null for an option that takes no text.
std::string* TextOption(const std::string& name, FilterOptions& options) {
  if (name == "--in") return &options.in;
  if (name == "--gbuffer") return &options.gbuffer;
  if (name == "--out") return &options.out;
  if (name == "--config") return &options.config;
  if (name == "--ui-script") return &options.uiScript;
  if (name == "--save-config") return &options.saveConfig;
  return nullptr;
}

bool ParseArguments(const std::vector<std::string>& args, FilterOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (std::string* text = TextOption(arg, options)) {
      if (!hasValue) return false;
      *text = args[++i];
    } else if (arg == "--abort-at") {
      if (!hasValue || !ParseNumber(args[++i], 0, 65535, &options.abortAt)) return false;
    } else if (arg.compare(0, 2, "--") == 0 || !options.module.empty()) {
      return false;
    } else {
      options.module = arg;
    }
  }
  // The frame's options need a frame.
  bool frameOptions = !options.gbuffer.empty() || !options.out.empty() || options.abortAt >= 0;
  return !options.module.empty() && (!options.in.empty() || !frameOptions);
}

bool LoadBlock(ImageFilter* filter, const std::string& path) {
  std::vector<BYTE> block;
  std::string error;
  if (!hostfiles::ReadInput(path, &block, &error)) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return false;
  }
  if (RestoreFilterConfiguration(filter, block.data(), block.size())) return true;
  std::fprintf(stderr,
               "host3d: %s: the filter refuses this configuration block (%zu bytes; it keeps %u bytes of "
               "version %u)\n",
               path.c_str(), block.size(), unsigned(filter->EvaluateConfigure()), unsigned(filter->VersionNumber()));
  return false;
}

bool SaveBlock(ImageFilter* filter, const std::string& path) {
  std::vector<BYTE> block(filter->EvaluateConfigure());
  if (!filter->SaveConfigure(block.data())) {
    std::fprintf(stderr, "host3d: the filter gives no configuration block\n");
    return false;
  }
  std::string error;
  if (WriteFileBytes(path, block, &error)) return true;
  std::fprintf(stderr, "host3d: %s\n", error.c_str());
  return false;
}

bool RunSettingsDialog(ImageFilter* filter, const std::string& scriptPath) {
  std::string error = StartScriptFile(scriptPath);
  if (!error.empty()) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return false;
  }
  int result = filter->ShowControl(nullptr);
  error = standin::FinishScript();
  if (!error.empty()) {
    std::fprintf(stderr, "host3d: %s\n", error.c_str());
    return false;
  }
  std::printf("ShowControl: %d\n", result);
  return true;
}

// The channels the filter asks for, from the side file or as the empty
// background; the ones it does not ask for are not rendered.
void PrepareChannels(Bitmap& frame, DWORD wanted, const std::string& gbuffer) {
  if (gbuffer.empty()) {
    frame.pixelStore->CreateChannels(wanted);
    return;
  }
  ReadGBufferFile(gbuffer, frame);
  frame.pixelStore->RemoveChannels(AllGBufferChannels & ~wanted);
  DWORD missing = wanted & ~frame.pixelStore->Channels();
  if (missing && frame.Width() && frame.Height())
    std::fprintf(stderr, "host3d: %s lacks channels 0x%X that the filter asks for\n", gbuffer.c_str(),
                 unsigned(missing));
}

bool ProcessFrame(ImageFilter* filter, const FilterOptions& options) {
  try {
    std::unique_ptr<Bitmap> frame = ReadPngFile(options.in);
    DWORD wanted = filter->ChannelsRequired();
    PrepareChannels(*frame, wanted, options.gbuffer);
    ProgressWindow progress;
    progress.AbortAtLine(options.abortAt);
    filter->SetSource(frame.get());
    BOOL result = filter->ProcessImage(progress.Handle());
    filter->SetSource(nullptr);
    std::printf("ChannelsRequired: 0x%X\n", unsigned(wanted));
    std::printf("ProcessImage: %s\n", result ? "TRUE" : "FALSE");
    std::printf("lines announced: %zu\n", progress.AnnouncedLines().size());
    if (progress.Aborted()) std::printf("aborted at line %d\n", options.abortAt);
    if (!options.out.empty()) WritePngFile(options.out, *frame);
    return true;
  } catch (const FrameFileError& error) {
    std::fprintf(stderr, "host3d: %s\n", error.what());
    return false;
  }
}

bool Run(ImageFilter* filter, const FilterOptions& options) {
  if (!options.config.empty() && !LoadBlock(filter, options.config)) return false;
  if (!options.uiScript.empty() && !RunSettingsDialog(filter, options.uiScript)) return false;
  if (!options.in.empty() && !ProcessFrame(filter, options)) return false;
  return options.saveConfig.empty() || SaveBlock(filter, options.saveConfig);
}

}  // namespace

int RunFilter(const std::vector<std::string>& args) {
  FilterOptions options;
  if (!ParseArguments(args, options)) return Usage();
  std::unique_ptr<PluginModule> module;
  PluginClassDescriptor* descriptor = LoadModuleClass(options.module, ImageFilterClass, "image filter", &module);
  if (!descriptor) return kExitFailure;
  // Image filter classes hand out their instances as ImageFilter pointers.
  auto* filter = static_cast<ImageFilter*>(descriptor->NewInstance(FALSE));
  if (!filter) {
    std::fprintf(stderr, "host3d: %s: the filter could not be made\n", options.module.c_str());
    return kExitFailure;
  }
  const char* description = filter->FilterDescription();
  std::printf("filter: %s\n", description ? description : "(null)");
  bool ok = Run(filter, options);
  delete filter;
  return ok ? 0 : kExitFailure;
}
