// The PCX module's "Paintbrush(.pcx)" image loader reading a file, through
// the stand-in LW host's image protocol as the host runs it.
#include "fuzzing.h"
#include "lwhost.h"

namespace {

const char kServer[] = "Paintbrush(.pcx)";

const lwhost::Module& PcxModule() {
  static lwhost::Module module(fuzzing::ModulePath("pcxio.p"));
  return module;
}

lwhost::Image Picture(int kind, int width, int height) {
  lwhost::Image image;
  image.kind = kind;
  image.width = width;
  image.height = height;
  if (kind == PaletteImage)
    for (int i = 0; i < 256; ++i) image.palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t>& row = image.rows.emplace_back();
    for (int x = 0; x < width; ++x) {
      uint8_t shade = uint8_t(y < height / 2 ? x / 4 * 37 : x * 5 + y);
      if (kind == RgbImage)
        row.insert(row.end(), {shade, uint8_t(shade + 1), uint8_t(shade * 3)});
      else
        row.push_back(shade);
    }
  }
  return image;
}

// Pictures saved by the module's own saver: flat runs and ramps, both kinds,
// an odd width.
void WriteSeeds(const std::string& folder) {
  struct {
    const char* name;
    int kind, width, height;
  } pictures[] = {{"rgb.pcx", RgbImage, 16, 8}, {"palette.pcx", PaletteImage, 16, 8}, {"odd.pcx", RgbImage, 7, 3}};
  for (const auto& picture : pictures) {
    lwhost::Host host;
    host.imageFile = folder + "/" + picture.name;
    host.image = Picture(picture.kind, picture.width, picture.height);
    host.Activate(PcxModule(), "ImageSaver", kServer, 1);
  }
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lwhost::Host host;
  host.imageFile = fuzzing::InputFile(data, size, "input.pcx");
  host.Activate(PcxModule(), "ImageLoader", kServer, 1);
  fuzzing::RequireNoProblems(host.problems);
  return 0;
}
