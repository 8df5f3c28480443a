// The UI script parser and its player: a script started from its file form,
// then played against a real settings dialog (the cutmatte filter's, with the
// host's spinners, colour swatch and check boxes), as `host3d filter
// --ui-script` runs it; whatever the script leaves is finished and forgotten.
#include <memory>
#include <stdexcept>

#include "filters.h"
#include "host3dmodule.h"
#include "resources/resource.h"
#include "standin/journal.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"

namespace {

ImageFilter* NewFilter() {
  // Image filter classes hand out their instances as ImageFilter pointers.
  return static_cast<ImageFilter*>(fuzzing::ModuleClass("cutmatte.flt")->NewInstance(FALSE));
}

// Scripts in the player's own file form: typing, keys, clicks, the colour
// picker, a cancel by the close box, and a message box that never comes.
void WriteSeeds(const std::string& folder) {
  using standin::Script;
  const std::pair<const char*, Script> scripts[] = {
      {"type.ui",
       Script().Click(IDC_ALL_IMAGE).Type(IDC_OBJECT_EDIT, "4").Key("tab").Type(IDC_MIN_EDIT, "0.25").Click(IDOK)},
      {"keys.ui", Script().Key("shift+tab").Key("tab").Scroll(IDC_MAX_SPIN, 3).Key("enter")},
      {"colour.ui", Script().Click(IDC_USE_REPLACE_COLOR).Click(IDC_REPLACE_COLOR).Line("color 10 20 30").Close()},
      {"message.ui", Script().Line("# a comment").Type(IDC_RANDOM_EDIT, "x").Message("ok", "Hello").Key("esc")},
  };
  for (const auto& script : scripts) fuzzing::Seed(folder, script.first, script.second.Text());
}

}  // namespace

FUZZ_HARNESS(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    standin::StartScriptText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  std::unique_ptr<ImageFilter> filter(NewFilter());
  filter->ShowControl(nullptr);
  standin::FinishScript();
  filter.reset();
  standin::DestroyAllWindows();
  standin::ClearJournal();
  return 0;
}
