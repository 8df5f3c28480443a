// Rollups bound by a parameter map: a user's edit reaches the value source,
// and the module's dialog handler then sees the new value.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "interface.h"
#include "iparamm.h"
#include "standin/uiscript.h"
#include "resource.h"

namespace {

HINSTANCE TestModule() {
  static HINSTANCE module = LoadLibraryA(MODULE_DIR "/testmodules/ctltest.dll");
  return module;
}

ParamBlockDescID layout[] = {
    {ParamInt, nullptr, TRUE, 0},
    {ParamInt, nullptr, FALSE, 1},
    {ParamFloat, nullptr, TRUE, 2},
};
const int choiceIds[] = {IDC_ONE, IDC_TWO};
ParamUIDesc bindings[] = {
    ParamUIDesc(0, RadioGroupControl, choiceIds, 2),
    ParamUIDesc(1, CheckBoxControl, IDC_FLAG),
    ParamUIDesc(2, FloatEdit, IDC_SIZE_EDIT, IDC_SIZE_SPIN, 0.0f, 100.0f, 1.0f),
};

struct Values {
  int choice = -1;
  int flag = -1;
  float size = -1.0f;
  bool operator==(const Values& other) const {
    return choice == other.choice && flag == other.flag && size == other.size;
  }
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << "{" << v.choice << ", " << v.flag << ", " << v.size << "}";
}

Values ValuesOf(IParamBlock* block, SceneTime t) {
  Values values;
  Interval valid = AlwaysValid;
  block->ReadValue(0, t, values.choice, valid);
  block->ReadValue(1, t, values.flag, valid);
  block->ReadValue(2, t, values.size, valid);
  return values;
}

// A handler as the modules write them: it looks at the block on every
// message (to enable controls by it) and leaves the message to the map.
class Watcher final : public ParamMapDialogHandler {
 public:
  Watcher(IParamBlock* block, Values* seen) : block_(block), seen_(seen) {}
  BOOL HandleMessage(SceneTime t, IParamMap*, HWND, UINT, WPARAM, LPARAM) override {
    *seen_ = ValuesOf(block_, t);
    return FALSE;
  }
  void DeleteThis() override { delete this; }

 private:
  IParamBlock* block_;
  Values* seen_;
};

// Windows sends the click to the dialog before the map has stored it; the
// map then has its rollup repainted, so the handler sees the new value
// before the user's next action, whatever came before.
TEST(ParamMaps, TheHandlerSeesEachEditBeforeTheNextAction) {
  InitCustomControls(TestModule());
  IParamBlock* block = CreateParameterBlock(layout, 3, 0);
  IObjParam ip;
  IParamMap* map = CreateCPParamMap(bindings, 3, block, &ip, TestModule(), MAKEINTRESOURCEA(IDD_ROLLUP), "Test", 0);
  ASSERT_NE(map, nullptr);
  Values seen;
  map->SetDialogHandler(new Watcher(block, &seen));
  standin::DeliverPostedMessages();  // the rollup's first paint is over
  struct Step {
    standin::Script action;
    Values after;
  };
  const Step steps[] = {
      {standin::Script().Click(IDC_TWO), {1, 0, 0.0f}},
      {standin::Script().Click(IDC_FLAG), {1, 1, 0.0f}},
      {standin::Script().Type(IDC_SIZE_EDIT, "7").Key("enter"), {1, 1, 7.0f}},
      {standin::Script().Click(IDC_ONE), {0, 1, 7.0f}},
      {standin::Script().Click(IDC_FLAG), {0, 0, 7.0f}},
  };
  for (const Step& step : steps) {
    standin::StartScript(step.action);
    standin::RunScript(map->DialogWindow());
    ASSERT_EQ(standin::FinishScript(), "") << step.action.Text();
    EXPECT_EQ(ValuesOf(block, 0), step.after) << step.action.Text();
    EXPECT_EQ(seen, step.after) << step.action.Text();
  }
  DestroyCPParamMap(map);
  block->DeleteThis();
}

}  // namespace
