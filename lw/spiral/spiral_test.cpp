/*
 * Drives the spiral module through a scripted host: each test builds a Script (panel answers,
 * services to withhold, host calls to fail), Run activates the SpiralPath server once, and the
 * resulting Outcome is compared with the closed form of every point and with the error lines
 * shown. Run also checks on every activation that each mesh edit was ended exactly once, that the
 * host logged no problems and that every scripted panel answer was used. Within one test the
 * module keeps its confirmed settings from one Run to the next, so later Runs see what earlier
 * ones stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

// The panel labels in the order the module adds its controls; OffersEightControlsWithTheDefaults
// compares control i against entry i.
const char* const kSettingsLabels[] = {"Axis",
                                       "Number of Segments",
                                       "Degrees to rotate",
                                       "Length Delta Along Axis",
                                       "Axis Delta Scaling Factor",
                                       "Starting Radius",
                                       "Radius Delta Scaling Type",
                                       "Radius Delta per Segment"};

// What one activate left behind.
struct Outcome {
  // The value the activate function returned, such as ActivateDone or ActivateWrongVersion.
  int result;
  // Every global lookup the module made, in order, with its name and mode.
  std::vector<LookupCall> lookups;
  std::vector<Message> messages;
  std::deque<Panel> panels;
  Mesh mesh;
  // How many mesh edits the module started, not how many it ended; Run checks the ending
  // separately.
  int edits;
  std::vector<std::string> problems;

  // Returns the first line of each message, and fails the test if any message is not an error or
  // carries a second line, so an info message or a two-line error is never accepted silently.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const Message& message : messages) {
      EXPECT_TRUE(message.error);
      EXPECT_FALSE(message.line2.has_value());
      lines.push_back(message.line1);
    }
    return lines;
  }
};

class Spiral : public ::testing::Test {
 protected:
  // The built module is loaded from MODULE_DIR, the directory the build passes in.
  Spiral() : module_(std::string(MODULE_DIR) + "/spiral.p") {}

  // The version defaults to 1, which the module accepts; AcceptsVersionsZeroAndOne passes others
  // explicitly.
  Outcome Run(Script script, int version = 1) {
    Host host(std::move(script));
    Outcome outcome;
    outcome.result = host.Activate(module_, "CommandSequence", "SpiralPath", version);
    outcome.lookups = host.lookups;
    outcome.messages = host.messages;
    outcome.panels = host.panels;
    outcome.mesh = host.mesh;
    outcome.edits = static_cast<int>(host.edits.size());
    // Each started edit must have been ended exactly once, even on the failure paths, and must
    // have been started with a third argument of zero.
    for (const MeshEdit& edit : host.edits) {
      EXPECT_EQ(edit.timesEnded, 1);
      EXPECT_EQ(edit.startArguments[2], 0);
    }
    outcome.problems = host.problems;
    // The streamed front() is only evaluated when the expectation fails, which is when problems is
    // not empty.
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    // A scripted panel answer that the module never consumed means it posted fewer panels than the
    // script expected.
    EXPECT_TRUE(host.script.panels.empty());
    return outcome;
  }

  // Confirms a single panel with these values in control order; the tests that pass fewer than
  // eight values rely on the later controls keeping what the panel offered.
  Outcome RunWith(const std::vector<std::string>& values) {
    Script script;
    script.panels = {{true, values}};
    return Run(script);
  }

  Module module_;
};

// One dismissed panel: the module builds nothing and its stored settings stay as they were, so the
// next panel shows them.
Script Cancelling() {
  Script script;
  script.panels = {{false, {}}};
  return script;
}

// The closed form of point i: turned i x degrees / (count - 1) around the axis.
struct Expected {
  // Index into the same X/Y/Z layout as PlacePoint: 0 puts the offset first, 1 second, 2 last.
  int axis;
  double angleDegrees, radius, offset;
};

// Converts degrees to radians with acos(-1) as pi and rebuilds the point in PlacePoint's per-axis
// layout; the 1e-8 tolerance absorbs the small angle gap left by the module's ten-digit turn
// constant.
void ExpectPoint(const MeshPoint& point, const Expected& e, int i) {
  double angle = e.angleDegrees * std::acos(-1.0) / 180;
  double s = std::sin(angle) * e.radius, c = std::cos(angle) * e.radius;
  const double byAxis[3][3] = {{e.offset, s, c}, {s, e.offset, c}, {s, c, e.offset}};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(point.position[k], byAxis[e.axis][k], 1e-8) << "point " << i << " k " << k;
}

// Compares the first three 32-bit words of the module's description record as raw values, checks
// that startup returns 4, calls shutdown, and checks that the server table holds one server
// followed by an all-null terminator.
TEST_F(Spiral, ModuleRecordAndServerTable) {
  const ModuleDescription& description = module_.description();
  auto words = reinterpret_cast<const uint32_t*>(&description);
  EXPECT_EQ(words[0], 0x04121994u);
  EXPECT_EQ(words[1], 2u);
  EXPECT_EQ(words[2], 0x300u);
  EXPECT_EQ(description.startupFunction(), 4);
  EXPECT_EQ(module_.startupResult(), 4);
  description.shutdownFunction();
  const ServerEntry* table = description.serverTable;
  EXPECT_STREQ(table[0].serverClass, "CommandSequence");
  EXPECT_STREQ(table[0].serverName, "SpiralPath");
  EXPECT_EQ(table[1].serverClass, nullptr);
  EXPECT_EQ(table[1].serverName, nullptr);
  EXPECT_EQ(table[1].activateFunction, nullptr);
  EXPECT_EQ(module_.servers().size(), 1u);
}

TEST_F(Spiral, AcceptsVersionsZeroAndOne) {
  const struct {
    int version, result;
    std::size_t lookups;
  } cases[] = {{0, ActivateDone, 4}, {1, ActivateDone, 4}, {2, ActivateWrongVersion, 0}, {-1, ActivateWrongVersion, 0}};
  for (const auto& c : cases) {
    Script script;
    script.panels = {{false, {}}};
    // A refused version never posts a panel, so the script must offer none, or Run's unused-panel
    // check would fail.
    if (c.result == ActivateWrongVersion) script.panels.clear();
    Outcome outcome = Run(script, c.version);
    EXPECT_EQ(outcome.result, c.result) << c.version;
    EXPECT_EQ(outcome.lookups.size(), c.lookups) << c.version;
    EXPECT_TRUE(outcome.messages.empty());
  }
}

// The four services are looked up in this fixed order, each with mode 0, before any panel is
// shown.
TEST_F(Spiral, LooksUpItsFourServicesInOrder) {
  Outcome outcome = Run(Cancelling());
  const char* names[] = {"Info Messages", "LWM: State Query", "LWM: Dynamic Request", "LWM: Dynamic Monitor"};
  ASSERT_EQ(outcome.lookups.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outcome.lookups[i].name, names[i]);
    EXPECT_EQ(outcome.lookups[i].mode, 0);
  }
}

// A missing service always ends the activation with ActivateMissingService, no panel and no edit;
// "Bad global!" is shown only while Info Messages itself was found, so with it missing no error
// line appears at all.
TEST_F(Spiral, EveryServiceIsRequired) {
  const struct {
    std::set<std::string> missing;
    std::vector<std::string> errors;
  } cases[] = {
      {{"LWM: Dynamic Monitor"}, {"Bad global!"}},     {{"LWM: State Query"}, {"Bad global!"}},
      {{"LWM: Dynamic Request"}, {"Bad global!"}},     {{"Info Messages"}, {}},
      {{"Info Messages", "LWM: Dynamic Monitor"}, {}},
  };
  for (const auto& c : cases) {
    Script script;
    script.missingServices = c.missing;
    Outcome outcome = Run(script);
    EXPECT_EQ(outcome.result, ActivateMissingService);
    EXPECT_EQ(outcome.Errors(), c.errors);
    EXPECT_TRUE(outcome.panels.empty());
    EXPECT_EQ(outcome.edits, 0);
  }
}

// After a cancel, each control was set once with its default and never read back; the panel is
// still destroyed and nothing is built.
TEST_F(Spiral, OffersEightControlsWithTheDefaults) {
  Outcome outcome = Run(Cancelling());
  ASSERT_EQ(outcome.panels.size(), 1u);
  const Panel& panel = outcome.panels[0];
  EXPECT_EQ(panel.title, "Quillon's Nifty Spiral Generator");
  ASSERT_EQ(panel.controls.size(), 8u);
  const int kinds[] = {ChoiceField, IntegerField, IntegerField, NumberField,
                       NumberField, NumberField,  ChoiceField,  NumberField};
  const int widths[] = {0, 3, 3, 10, 10, 10, 0, 10};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(panel.controls[i].label, kSettingsLabels[i]);
    EXPECT_EQ(panel.controls[i].kind, kinds[i]);
    EXPECT_EQ(panel.controls[i].width, widths[i]);
    EXPECT_EQ(panel.controls[i].timesSet, 1);
    EXPECT_EQ(panel.controls[i].timesRead, 0);
  }
  EXPECT_EQ(panel.controls[0].items, (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_EQ(panel.controls[6].items, (std::vector<std::string>{"Additive", "Multiplicative"}));
  // Axis choice 1 is Y, the default in SpiralSettings.
  EXPECT_EQ(panel.controls[0].intValue, 1);
  EXPECT_EQ(panel.controls[1].intValue, 10);
  EXPECT_EQ(panel.controls[2].intValue, 360);
  EXPECT_EQ(panel.controls[3].numberValue, 0.0);
  EXPECT_EQ(panel.controls[4].numberValue, 1.0);
  EXPECT_EQ(panel.controls[5].numberValue, 1.0);
  EXPECT_EQ(panel.controls[6].intValue, 0);
  EXPECT_EQ(panel.controls[7].numberValue, 1.5);
  EXPECT_TRUE(panel.destroyed);
  EXPECT_TRUE(outcome.mesh.points.empty());
  EXPECT_EQ(outcome.edits, 0);
  EXPECT_EQ(outcome.result, ActivateDone);
}

// An empty script still confirms the panel (each control is read exactly once), so the defaults
// build the spiral.
TEST_F(Spiral, DefaultSpiral) {
  Outcome outcome = Run(Script());
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_TRUE(outcome.messages.empty());
  for (const PanelControl& control : outcome.panels[0].controls) EXPECT_EQ(control.timesRead, 1);
  ASSERT_EQ(outcome.mesh.points.size(), 10u);
  EXPECT_EQ(outcome.mesh.points[0].position[0], 0.0);
  EXPECT_EQ(outcome.mesh.points[0].position[1], 0.0);
  EXPECT_EQ(outcome.mesh.points[0].position[2], 1.0);
  // With 10 segments and 360 degrees each step turns 360 / (10 - 1) = 40 degrees; additive radius
  // gives 1 + 1.5 i; axis delta 0 keeps every offset at 0, so point 0 on the Y axis is (0, 0, 1).
  for (int i = 0; i < 10; ++i) ExpectPoint(outcome.mesh.points[i], {1, 40.0 * i, 1.0 + 1.5 * i, 0}, i);
  ASSERT_EQ(outcome.mesh.polygons.size(), 1u);
  const MeshPolygon& curve = outcome.mesh.polygons[0];
  EXPECT_TRUE(curve.curve);
  EXPECT_EQ(curve.surface, "Default");
  EXPECT_EQ(curve.flags, 0u);
  // The single curve lists the points in creation order with the Default surface and no flags.
  EXPECT_EQ(curve.points, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(outcome.edits, 1);
}

// Each case: the panel's eight values, then the closed form of every point.
TEST_F(Spiral, ShapesFollowTheSettings) {
  struct Case {
    const char* name;
    std::vector<std::string> values;
    int axis;
    std::vector<double> angles, radii, offsets;
  };
  // Traced cases: multiplicative turns 270 / 3 = 90 degrees a step and multiplies the radius by
  // 1.5; factor 0 drops the radius to 0 after the first point; axis step doubling multiplies the
  // step before adding it, so offsets run 0, 2, 2 + 4 = 6, 6 + 8 = 14; the X and Z cases move 0.5
  // a step from offset 0; a negative rotation turns backwards; 100 degrees over 7 points gives 100
  // / 6 per step.
  const Case cases[] = {
      {"multiplicative",
       {"Y", "4", "270", "0", "1", "1", "Multiplicative", "1.5"},
       1,
       {0, 90, 180, 270},
       {1, 1.5, 2.25, 3.375},
       {0, 0, 0, 0}},
      {"factor 0", {"Y", "3", "180", "0", "1", "2", "Multiplicative", "0"}, 1, {0, 90, 180}, {2, 0, 0}, {0, 0, 0}},
      {"axis step doubling",
       {"Y", "4", "360", "1.0", "2.0", "1", "Additive", "0"},
       1,
       {0, 120, 240, 360},
       {1, 1, 1, 1},
       {0, 2, 6, 14}},
      {"x axis", {"X", "3", "90", "0.5", "1", "1", "Additive", "1"}, 0, {0, 45, 90}, {1, 2, 3}, {0, 0.5, 1.0}},
      {"z axis", {"Z", "3", "90", "0.5", "1", "1", "Additive", "1"}, 2, {0, 45, 90}, {1, 2, 3}, {0, 0.5, 1.0}},
      {"two segments", {"Y", "2", "360", "0", "1", "1", "Additive", "1.5"}, 1, {0, 360}, {1, 2.5}, {0, 0}},
      {"no turn", {"Y", "3", "0", "0", "1", "1", "Additive", "1"}, 1, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}},
      {"turning back", {"Y", "3", "-100", "0", "1", "1", "Additive", "0"}, 1, {0, -50, -100}, {1, 1, 1}, {0, 0, 0}},
      {"hundred over seven",
       {"Y", "7", "100", "0", "1", "1", "Additive", "0"},
       1,
       {0, 100 / 6.0, 200 / 6.0, 300 / 6.0, 400 / 6.0, 500 / 6.0, 100},
       {1, 1, 1, 1, 1, 1, 1},
       {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = RunWith(c.values);
    ASSERT_EQ(outcome.mesh.points.size(), c.angles.size());
    for (std::size_t i = 0; i < c.angles.size(); ++i)
      ExpectPoint(outcome.mesh.points[i], {c.axis, c.angles[i], c.radii[i], c.offsets[i]}, static_cast<int>(i));
    ASSERT_EQ(outcome.mesh.polygons.size(), 1u);
    EXPECT_EQ(outcome.mesh.polygons[0].points.size(), c.angles.size());
  }
}

// Two segments make a full 360-degree turn per step, so point 1 returns to the +Z side at radius 1
// + 1.5 = 2.5, just short of it because of the turn constant.
TEST_F(Spiral, TwoSegmentsLieOnThePositiveZSide) {
  Outcome outcome = RunWith({"Y", "2", "360"});
  ASSERT_EQ(outcome.mesh.points.size(), 2u);
  EXPECT_GT(outcome.mesh.points[1].position[2], 2.4999);
  EXPECT_NEAR(outcome.mesh.points[1].position[0], 0, 1e-8);
}

// The first run confirms and builds; the second cancels and builds nothing; the third panel still
// offers the confirmed values, with Z shown as choice 2 and Multiplicative as choice 1.
TEST_F(Spiral, ConfirmedSettingsAreOfferedAgainAndCancelKeepsThem) {
  const std::vector<std::string> chosen = {"Z", "5", "90", "0.25", "0.5", "3", "Multiplicative", "2"};
  RunWith(chosen);
  Outcome cancelled = Run(Cancelling());
  EXPECT_TRUE(cancelled.mesh.points.empty());
  EXPECT_EQ(cancelled.edits, 0);
  Outcome again = Run(Cancelling());
  const std::vector<PanelControl>& shown = again.panels[0].controls;
  EXPECT_EQ(shown[0].intValue, 2);
  EXPECT_EQ(shown[1].intValue, 5);
  EXPECT_EQ(shown[2].intValue, 90);
  EXPECT_EQ(shown[3].numberValue, 0.25);
  EXPECT_EQ(shown[4].numberValue, 0.5);
  EXPECT_EQ(shown[5].numberValue, 3.0);
  EXPECT_EQ(shown[6].intValue, 1);
  EXPECT_EQ(shown[7].numberValue, 2.0);
}

// Counts 1 and 0 pass the allocation and open one edit, which is ended with the steps error before
// any point is added; being confirmed, the count is still offered next time.
TEST_F(Spiral, TooFewSegmentsAddNothingAndAreOfferedAgain) {
  for (const char* count : {"1", "0"}) {
    Outcome outcome = RunWith({"Y", count});
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.Errors(), (std::vector<std::string>{"Couldn't add point or invalid number of steps"}));
    EXPECT_EQ(outcome.edits, 1);
    EXPECT_TRUE(outcome.mesh.points.empty());
    EXPECT_TRUE(outcome.mesh.polygons.empty());
    Outcome next = Run(Cancelling());
    EXPECT_EQ(next.panels[0].controls[1].intValue, std::stoi(count));
  }
}

// The id array is sized from the count: a negative one is refused before
// any edit rather than wrapping the size.
TEST_F(Spiral, NegativeSegmentCountIsRefused) {
  Outcome outcome = RunWith({"Y", "-5"});
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_EQ(outcome.Errors(), (std::vector<std::string>{"Unable to allocate memory to create points"}));
  EXPECT_EQ(outcome.edits, 0);
  EXPECT_TRUE(outcome.mesh.points.empty());
  // The refused count was confirmed, so it is stored and offered again as -5.
  Outcome next = Run(Cancelling());
  EXPECT_EQ(next.panels[0].controls[1].intValue, -5);
}

// Each case fails one host call: panel creation, a control add, the mesh edit start, the fourth
// point (three points stay in the mesh) or the curve (all ten points stay, no polygon). Panel
// failures show the panel builder's own errors and start no edit; every panel made is still
// destroyed.
TEST_F(Spiral, HostFailuresAreShownAndEndTheCommand) {
  struct Case {
    const char* name;
    Script script;
    std::vector<std::string> errors;
    std::size_t points, polygons;
    int edits;
  };
  Script createPanel, addControl, startEdit, point, curve;
  createPanel.failCreatePanel = true;
  addControl.failAddControl = 5;
  startEdit.failStartMeshEdit = true;
  point.failPoint = 4;
  curve.failCurve = true;
  const Case cases[] = {
      {"panel", createPanel, {"Unable to make param dialog!"}, 0, 0, 0},
      {"control", addControl, {"Unable to add control!"}, 0, 0, 0},
      {"edit", startEdit, {"Couldn't edit mesh"}, 0, 0, 0},
      {"point", point, {"Couldn't add point or invalid number of steps"}, 3, 0, 1},
      {"curve", curve, {"Couldn't add polygon"}, 10, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Run(c.script);
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.Errors(), c.errors);
    EXPECT_EQ(outcome.mesh.points.size(), c.points);
    EXPECT_EQ(outcome.mesh.polygons.size(), c.polygons);
    EXPECT_EQ(outcome.edits, c.edits);
    for (const Panel& panel : outcome.panels) EXPECT_TRUE(panel.destroyed);
  }
  // A later cancelled run still builds all eight controls, so none of the failures left the module
  // unable to offer its panel.
  Outcome control = Run(Cancelling());
  EXPECT_EQ(control.panels[0].controls.size(), 8u);
}

// The command-line host end to end: the panel answered on the command line,
// the spiral written as OBJ. The small z and y values are what the ten-digit
// turn constant leaves of a quarter and a half turn.
TEST(SpiralFromTheCommandLine, WritesTheSpiralAsObj) {
  std::string out = ::testing::TempDir() + "spiral_cli.obj";
  // The --panel answers go in control order: X axis, 3 segments, 180 degrees, axis delta 1, scale
  // 1, start radius 2, additive, delta 1. That turns 90 degrees a step with radii 2, 3, 4 and
  // offsets 0, 1, 2, giving (0, 0, 2), (1, 3, ~0) and (2, ~0, -4) in the X layout of offset, sine,
  // cosine.
  ASSERT_EQ(RunProcess({std::string(MODULE_DIR) + "/lwhost", "run", std::string(MODULE_DIR) + "/spiral.p", "SpiralPath",
                        "--panel", "X|3|180|1|1|2|Additive|1", "--out", out})
                .exitCode,
            0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // The OBJ line element uses 1-based indices, so the three points are listed as 1 2 3 after the
  // Default material.
  EXPECT_EQ(text.str(), "v 0 0 2\nv 1 3 1.3468911e-10\nv 2 3.59170961e-10 -4\nusemtl Default\nl 1 2 3\n");
  std::remove(out.c_str());
}

}  // namespace
}  // namespace lwhost
