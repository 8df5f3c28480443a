/*
 * Checks the shared module protocols against a scripted host: the order of the service lookups and
 * how a missing one is reported, the panel round trip that shows module statics and reads them
 * back, and the size checks behind the point id array. Each test sets up a Script with the missing
 * services or panel answers, builds a Host from it and inspects what the host recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lwframe.h"
#include "lwhost.h"

namespace {

using lwhost::Host;
using lwhost::Script;

TEST(ModelerServices, LooksUpInOrderAndAddsTheFileRequestWhenAsked) {
  // Both runs find every service; only the second also asks for the file request, so the expected
  // names grow by one.
  for (bool withFileRequest : {false, true}) {
    Host host;
    ModelerServices services;
    EXPECT_TRUE(LookUpModelerServices(&Host::Lookup, withFileRequest, &services));
    std::vector<std::string> names;
    for (const auto& call : host.lookups) names.push_back(call.name);
    std::vector<std::string> expected = {"Info Messages", "LWM: State Query", "LWM: Dynamic Request",
                                         "LWM: Dynamic Monitor"};
    if (withFileRequest) expected.push_back("File Request");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(services.fileRequest != nullptr, withFileRequest);
    // "Bad global!" is shown only when a lookup fails, so a complete set leaves no message.
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST(ModelerServices, AMissingServiceIsReportedAfterAllLookups) {
  const struct {
    const char* missing;
    bool withFileRequest;
    std::size_t messages;
  } cases[] = {
      {"File Request", true, 1},
      {"LWM: State Query", true, 1},
      {"Info Messages", false, 0},
  };
  for (const auto& c : cases) {
    Script script;
    script.missingServices = {c.missing};
    Host host(script);
    ModelerServices services;
    EXPECT_FALSE(LookUpModelerServices(&Host::Lookup, c.withFileRequest, &services));
    // A failed lookup does not stop the rest: all five names are asked for with the file request,
    // four without.
    EXPECT_EQ(host.lookups.size(), c.withFileRequest ? 5u : 4u);
    // With "Info Messages" itself missing there is no table to show the error in, so no message is
    // recorded.
    ASSERT_EQ(host.messages.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(host.messages[0].line1, "Bad global!");
    }
  }
  // A null message table shows nothing and must not fail.
  ReportError(nullptr, "nowhere to show it");
}

// A text control as a module would run it: the remembered text is shown with
// its own length, and what the user typed comes back into the same buffer,
// longer than the text shown but never past the buffer's end.
TEST(ParamPanelProtocol, TextControlReadsBackIntoItsBuffer) {
  Script script;
  const std::string tooLong(100, '9');
  script.panels = {{true, {"12345"}}, {true, {"7"}}, {true, {tooLong}}};
  Host host(script);
  ModelerServices services;
  ASSERT_TRUE(LookUpModelerServices(&Host::Lookup, false, &services));
  // Capacity 76 of 77 bytes: the last byte holds a sentinel that no read back may reach.
  char buffer[77] = "5";
  buffer[76] = 'x';
  ParamText text = {buffer, 76};
  const ParamControl controls[] = {{"Number of Tweens Between Keyframes", {TextField, {10}, 0}, &text}};
  // The 100-character answer comes back cut to 75 characters, the capacity less its terminating
  // zero.
  const std::string expected[] = {"12345", "7", std::string(75, '9')};
  // Each run shows the text the run before read back, starting from the initial "5".
  const char* shown[] = {"5", "12345", "7"};
  for (int run = 0; run < 3; ++run) {
    int index = -1;
    ParamPanel panel = BuildParamPanel(services, "Quillon's Path Blazer", controls, &index, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(host.panels[run].controls[0].text, shown[run]);
    EXPECT_TRUE(PostParamPanel(services, panel, controls, &index, 1));
    services.panels->DestroyPanel(panel);
    EXPECT_EQ(std::string(buffer), expected[run]);
  }
  EXPECT_EQ(buffer[76], 'x');
  EXPECT_TRUE(host.problems.empty());
}

TEST(ParamPanelProtocol, CancelLeavesTheStaticsAlone) {
  Script script;
  script.panels = {{false, {}}};
  Host host(script);
  ModelerServices services;
  ASSERT_TRUE(LookUpModelerServices(&Host::Lookup, false, &services));
  int count = 3;
  double size = 2.5;
  const ParamControl controls[] = {{"Count", {IntegerField, {3}, 0}, &count}, {"Size", {NumberField, {10}, 0}, &size}};
  int indices[2];
  ParamPanel panel = BuildParamPanel(services, "Settings", controls, indices, 2);
  // A cancelled post reads no value, so the statics keep 3 and 2.5 and the count control is never
  // read.
  EXPECT_FALSE(PostParamPanel(services, panel, controls, indices, 2));
  services.panels->DestroyPanel(panel);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(size, 2.5);
  EXPECT_EQ(host.panels[0].controls[1].numberValue, 2.5);
  EXPECT_EQ(host.panels[0].controls[0].timesRead, 0);
}

TEST(PointIds, SizesNeverWrap) {
  std::size_t bytes = 0;
  EXPECT_TRUE(ArrayBytes(10, 4, &bytes));
  EXPECT_EQ(bytes, 40u);
  EXPECT_TRUE(ArrayBytes(0, 4, &bytes));
  EXPECT_EQ(bytes, 0u);
  EXPECT_FALSE(ArrayBytes(-1, 4, &bytes));
  // Both products exceed SIZE_MAX, so the size is refused rather than wrapped.
  EXPECT_FALSE(ArrayBytes(1 << 30, SIZE_MAX / 4, &bytes));
  EXPECT_FALSE(ArrayBytes(INT32_MAX, SIZE_MAX / 2, &bytes));

  PointIdArray ids;
  EXPECT_FALSE(ids.Allocate(-3));
  // A zero count still succeeds with a non-null block.
  EXPECT_TRUE(ids.Allocate(0));
  EXPECT_NE(ids.ids(), nullptr);
  ASSERT_TRUE(ids.Allocate(3));
  ids.ids()[2] = ids.ids();
}

}  // namespace
