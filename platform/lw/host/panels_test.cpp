/*
 * Tests the "LWM: Dynamic Request" table as a module uses it: controls are added and given values,
 * the scripted answer is typed in on PostPanel, values are read back, and wrong use is recorded in
 * host.problems instead of failing. Each test makes its Host, optionally with a Script of answers
 * and failures, before Build or any call into the table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lwhost.h"

namespace lwhost {
namespace {

// The null ends the item list; AddControl copies items up to it.
const char* const kItems[] = {"X", "Y", "Z", nullptr};

// A panel of one control of each kind, built as a module builds it.
class PanelService : public ::testing::Test {
 protected:
  void Build(Host& host) {
    panels = static_cast<PanelTable*>(Host::Lookup("LWM: Dynamic Request", 0));
    panel = panels->CreatePanel("Settings");
    ASSERT_NE(panel, nullptr);
    ControlSpec choice{ChoiceField, {}, 0};
    choice.items = kItems;
    const ControlSpec specs[] = {{TextField, {10}, 0}, {IntegerField, {3}, 0}, {NumberField, {10}, 0}, choice};
    const char* labels[] = {"Name", "Count", "Size", "Axis"};
    for (int i = 0; i < 4; ++i) {
      index[i] = panels->AddControl(panel, labels[i], &specs[i]);
      // AddControl hands out indices from 100 in order of addition, so these are 100 to 103.
      EXPECT_EQ(index[i], 100 + i);
    }
    ASSERT_EQ(host.panels.size(), 1u);
  }

  void Offer() {
    ControlValue value{};
    value.kind = TextField;
    value.text = text;
    // A length of 4 makes SetControlValue copy exactly "blah".
    value.textLength = static_cast<int>(std::strlen(text));
    panels->SetControlValue(panel, index[0], &value);
    value = ControlValue{};
    value.kind = IntegerField;
    value.intValue = 10;
    panels->SetControlValue(panel, index[1], &value);
    // The record keeps intValue 10, but a number control only takes numberValue.
    value.kind = NumberField;
    value.numberValue = 1.5;
    panels->SetControlValue(panel, index[2], &value);
    // A choice takes an integer-kind value; 1 selects "Y".
    value = ControlValue{};
    value.kind = IntegerField;
    value.intValue = 1;
    panels->SetControlValue(panel, index[3], &value);
  }

  PanelTable* panels = nullptr;
  ParamPanel panel = nullptr;
  int index[4] = {};
  // Source text for Offer and, in the read test, the buffer GetControlValue writes into; 16 bytes
  // leave room for six characters and the zero.
  char text[16] = "blah";
};

TEST_F(PanelService, ShowsTheControlsAndValuesAsOffered) {
  Host host;
  Build(host);
  Offer();
  const Panel& shown = host.panels[0];
  EXPECT_EQ(shown.title, "Settings");
  EXPECT_EQ(shown.controls[0].width, 10);
  EXPECT_EQ(shown.controls[0].text, "blah");
  EXPECT_EQ(shown.controls[1].intValue, 10);
  EXPECT_EQ(shown.controls[2].numberValue, 1.5);
  EXPECT_EQ(shown.controls[3].items, (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_EQ(shown.controls[3].intValue, 1);
  EXPECT_EQ(panels->PostPanel(panel), 1);
  panels->DestroyPanel(panel);
  EXPECT_TRUE(host.problems.empty());
}

// One record read through all four controls without resetting its kind:
// each value lands in the layout of its control's kind.
TEST_F(PanelService, WritesEachValueInItsControlsLayout) {
  Script script;
  // Values are typed into the controls in order; "Z" is item 2 of the choice.
  script.panels = {{true, {"longer text", "-7", "2.25", "Z"}}};
  Host host(script);
  Build(host);
  Offer();
  ASSERT_EQ(panels->PostPanel(panel), 1);
  ControlValue value{};
  value.kind = TextField;
  value.text = text;
  // With a length of 6, GetControlValue copies "longer" and puts the zero at text[6].
  value.textLength = 6;
  panels->GetControlValue(panel, index[0], &value);
  EXPECT_STREQ(text, "longer");
  // Each read rewrites kind to the control's value kind, so the choice comes back as IntegerField.
  EXPECT_EQ(value.kind, TextField);
  panels->GetControlValue(panel, index[1], &value);
  EXPECT_EQ(value.kind, IntegerField);
  EXPECT_EQ(value.intValue, -7);
  panels->GetControlValue(panel, index[2], &value);
  EXPECT_EQ(value.kind, NumberField);
  EXPECT_EQ(value.numberValue, 2.25);
  panels->GetControlValue(panel, index[3], &value);
  EXPECT_EQ(value.kind, IntegerField);
  EXPECT_EQ(value.intValue, 2);
  panels->DestroyPanel(panel);
  EXPECT_TRUE(host.problems.empty());
}

// Typing stops at the first answer that does not fit, so each case flags one problem; 3000000000
// is beyond int range, and the five-value case is refused before any control is typed.
TEST_F(PanelService, AnswersThatDoNotFitCancelAndAreFlagged) {
  const struct {
    std::vector<std::string> values;
    const char* problem;
  } cases[] = {
      {{"a", "ten"}, "\"ten\" is not an integer for \"Count\""},
      {{"a", "3000000000"}, "\"3000000000\" is not an integer for \"Count\""},
      {{"a", "1", "1.5x"}, "\"1.5x\" is not a number for \"Size\""},
      {{"a", "1", "", "W"}, "\"\" is not a number for \"Size\""},
      {{"a", "1", "2", "W"}, "\"W\" is not an item of \"Axis\""},
      {{"a", "1", "2", "X", "extra"}, "the panel \"Settings\" has 4 controls; 5 values were given"},
  };
  for (const auto& c : cases) {
    Script script;
    script.panels = {{true, c.values}};
    Host host(script);
    Build(host);
    EXPECT_EQ(panels->PostPanel(panel), 0);
    panels->DestroyPanel(panel);
    ASSERT_EQ(host.problems.size(), 1u);
    EXPECT_EQ(host.problems[0], c.problem);
  }
}

TEST_F(PanelService, CancelAndFailuresOnRequest) {
  Script script;
  script.panels = {{false, {}}};
  // The third AddControl call fails without adding a control, so the fourth is given 102.
  script.failAddControl = 3;
  Host host(script);
  panels = static_cast<PanelTable*>(Host::Lookup("LWM: Dynamic Request", 0));
  panel = panels->CreatePanel("Settings");
  const ControlSpec spec{IntegerField, {3}, 0};
  EXPECT_EQ(panels->AddControl(panel, "a", &spec), 100);
  EXPECT_EQ(panels->AddControl(panel, "b", &spec), 101);
  EXPECT_LT(panels->AddControl(panel, "c", &spec), 0);
  EXPECT_EQ(panels->AddControl(panel, "d", &spec), 102);
  EXPECT_EQ(panels->PostPanel(panel), 0);
  EXPECT_FALSE(host.panels[0].confirmed);
  panels->DestroyPanel(panel);
  // A refused CreatePanel returns null without flagging anything.
  host.script.failCreatePanel = true;
  EXPECT_EQ(panels->CreatePanel("Another"), nullptr);
  EXPECT_TRUE(host.problems.empty());
}

TEST_F(PanelService, FlagsMisuse) {
  Host host;
  Build(host);
  ControlValue value{};
  value.kind = NumberField;
  // index[1] is the integer control, so a NumberField value is refused; 0 lies below 100 and
  // index[3] + 1 is 104, past the last control.
  panels->SetControlValue(panel, index[1], &value);
  panels->SetControlValue(panel, 0, &value);
  panels->SetControlValue(panel, index[3] + 1, &value);
  const ControlSpec unknown{5, {3}, 0};
  EXPECT_LT(panels->AddControl(panel, "odd", &unknown), 0);
  panels->DestroyPanel(panel);
  // The destroyed panel stays in host.panels, so the second DestroyPanel and the PostPanel are
  // recognised and flagged.
  panels->DestroyPanel(panel);
  EXPECT_EQ(panels->PostPanel(panel), 0);
  panels->unused8();
  EXPECT_EQ(host.problems, (std::vector<std::string>{
                               "SetControlValue of \"Count\" with a value of another kind",
                               "SetControlValue with control index 0 of \"Settings\"",
                               "SetControlValue with control index 104 of \"Settings\"",
                               "AddControl with a null label or description, or an unknown kind",
                               "DestroyPanel on the panel \"Settings\" after DestroyPanel",
                               "PostPanel on the panel \"Settings\" after DestroyPanel",
                               "the module called the unused slot at offset 8 of \"LWM: Dynamic Request\"",
                           }));
}

}  // namespace
}  // namespace lwhost
