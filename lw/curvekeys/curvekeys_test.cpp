/*
 * Tests the curvekeys module's two MeshDataEdit servers through the host harness. Path to motion
 * writes the selected mesh points as keys of a motion file, and motion to path reads such a file
 * back into new points joined by a curve. Each fixture test loads the module once and calls Run
 * for every activation. Run copies what the host recorded into an Outcome and checks that each
 * mesh edit was started with 0, 0, 1 and ended exactly once, and that every scripted answer was
 * used. Since the module's remembered values (the tween count, the file buffers) survive between
 * runs, several tests chain runs and check what the next one offers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lwhost.h"
#include "testtools.h"

namespace lwhost {
namespace {

// Path of the module under test; the last test also starts the host binary from the same
// directory.
const std::string kModule = std::string(MODULE_DIR) + "/curvekeys.p";
const char kToMotion[] = "Quillons_PathToMotion";
const char kToPath[] = "Quillons_MotionToPath";

// Reads the file in binary mode so CR LF line ends come back unchanged; a file that cannot be
// opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode writes "\r\n" exactly as given, which the CR LF reading test depends on.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file counts as present only if it can be opened for reading.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Five points; the second, third and fifth are selected.
Mesh FivePoints() {
  Mesh mesh;
  // The last point checks number formatting: -1e-7 prints as "-0.000000", and 123456.789 keeps all
  // six decimals.
  const double positions[5][3] = {{9, 9, 9}, {1.5, -2, 0.25}, {0, 0, 0}, {7, 7, 7}, {-1e-7, 123456.789, 3}};
  for (const auto& position : positions) {
    MeshPoint point;
    for (int k = 0; k < 3; ++k) point.position[k] = position[k];
    mesh.points.push_back(point);
  }
  // Indexes are zero-based, so these are the second, third and fifth points; the others keep flags
  // 0.
  for (int selected : {1, 2, 4}) mesh.points[selected].flags = ElementSelected;
  return mesh;
}

// The motion file of the test's own writing: the header, the count, then
// for each key its position line and its frame line.
std::string Motion(const std::vector<std::string>& keys, int count) {
  // The count is passed apart from the keys so tests can write a count that disagrees with the
  // keys that follow.
  std::string text = "LWMO\n1\n9\n" + std::to_string(count) + "\n";
  for (const std::string& key : keys) text += key;
  return text;
}

std::string Key(const char* position, int frame) {
  // The position line carries six more fields after the three coordinates; the frame line starts
  // with the frame number.
  return std::string(position) + " 0 0 0 1 1 1\n" + std::to_string(frame) + " 0 0 0 0\n";
}

struct Outcome {
  int result;
  std::vector<LookupCall> lookups;
  std::vector<Message> messages;
  std::deque<Panel> panels;
  std::vector<FileRequest> fileRequests;
  Mesh mesh;
  int edits;

  // Flattens every message to its lines and expects each message to be an error; a two-line
  // message such as "Invalid Motion File, or" / "Error Creating Curve" becomes two entries.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const Message& message : messages) {
      EXPECT_TRUE(message.error);
      lines.push_back(message.line1);
      if (message.line2) lines.push_back(*message.line2);
    }
    return lines;
  }
};

// The module stays loaded across the runs of one test, so its remembered
// values carry from run to run as they do in the host.
class CurveKeys : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each TEST_F, so remembered values carry only between the
  // runs of one test.
  CurveKeys() : module_(kModule) {}

  Outcome Run(const char* server, Script script, Mesh mesh = Mesh(), int version = 1) {
    Host host(std::move(script), std::move(mesh));
    Outcome outcome;
    // The server is activated under the MeshDataEdit class with the given version; other versions
    // are refused before any lookup.
    outcome.result = host.Activate(module_, "MeshDataEdit", server, version);
    outcome.lookups = host.lookups;
    outcome.messages = host.messages;
    outcome.panels = host.panels;
    outcome.fileRequests = host.fileRequests;
    outcome.mesh = host.mesh;
    outcome.edits = static_cast<int>(host.edits.size());
    for (const MeshEdit& edit : host.edits) {
      // Each edit must be ended once, on success and on every failure path alike.
      EXPECT_EQ(edit.timesEnded, 1);
      EXPECT_EQ(std::vector<int>(edit.startArguments, edit.startArguments + 3), (std::vector<int>{0, 0, 1}));
    }
    // The message after << is built only when the check fails, so front() is read only when
    // problems holds an entry.
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    // Answers left in the script mean the module asked fewer questions than the test expected.
    EXPECT_TRUE(host.script.panels.empty());
    EXPECT_TRUE(host.script.files.empty());
    return outcome;
  }

  // Path to motion with these panel values (or cancel) and file answer.
  Outcome ToMotion(std::vector<PanelAnswer> panels, std::vector<FileAnswer> files, Mesh mesh = FivePoints(),
                   Script script = Script()) {
    // The panel answers are consumed first, then the file answers, matching the order in which
    // path to motion asks.
    script.panels.assign(panels.begin(), panels.end());
    script.files.assign(files.begin(), files.end());
    return Run(kToMotion, script, mesh);
  }

  Outcome ToPath(const std::string& path, Script script = Script(), Mesh mesh = Mesh()) {
    // Motion to path asks one question, the file to read, and this answer always accepts it;
    // cancelling needs Run directly.
    script.files = {{true, path}};
    return Run(kToPath, script, mesh);
  }

  Module module_;
};

// The module record's words are checked by the host as it loads the module.
TEST_F(CurveKeys, StartsAndOffersItsServers) {
  EXPECT_EQ(module_.startupResult(), 4);
  // Both servers are listed in this order under the MeshDataEdit class.
  EXPECT_EQ(ServerLines(module_), (std::vector<std::string>{"\"MeshDataEdit\" \"Quillons_PathToMotion\"",
                                                            "\"MeshDataEdit\" \"Quillons_MotionToPath\""}));
}

// Versions 2 and -1 are refused without a single lookup; versions 0 and 1 look up the same five
// services in the same order, each with mode 0.
TEST_F(CurveKeys, AcceptsVersionsZeroAndOne) {
  // Each server is run up to its first question, which the user cancels.
  Script cancelPanel, cancelFile;
  cancelPanel.panels = {{false, {}}};
  cancelFile.files = {{false, ""}};
  const struct {
    const char* server;
    Script cancel;
  } servers[] = {{kToMotion, cancelPanel}, {kToPath, cancelFile}};
  const char* names[] = {"Info Messages", "LWM: State Query", "LWM: Dynamic Request", "LWM: Dynamic Monitor",
                         "File Request"};
  for (const auto& s : servers) {
    SCOPED_TRACE(s.server);
    for (int version : {2, -1}) {
      Outcome outcome = Run(s.server, Script(), Mesh(), version);
      EXPECT_EQ(outcome.result, ActivateWrongVersion);
      EXPECT_TRUE(outcome.lookups.empty());
    }
    for (int version : {0, 1}) {
      Outcome outcome = Run(s.server, s.cancel, Mesh(), version);
      EXPECT_EQ(outcome.result, ActivateDone);
      // ASSERT stops the test before the loop below indexes past a shorter list.
      ASSERT_EQ(outcome.lookups.size(), 5u);
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(outcome.lookups[i].name, names[i]);
        EXPECT_EQ(outcome.lookups[i].mode, 0);
      }
    }
  }
}

// Each of the four looked-up services, when absent, gives "Bad global!" and nothing further;
// without Info Messages no message appears at all, yet the result is still ActivateMissingService.
TEST_F(CurveKeys, EveryServiceIsRequired) {
  const struct {
    const char* missing;
    std::vector<std::string> errors;
  } cases[] = {
      {"LWM: State Query", {"Bad global!"}},
      {"LWM: Dynamic Request", {"Bad global!"}},
      {"LWM: Dynamic Monitor", {"Bad global!"}},
      {"File Request", {"Bad global!"}},
      {"Info Messages", {}},
  };
  for (const char* server : {kToMotion, kToPath})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(server) + " without " + c.missing);
      Script script;
      script.missingServices = {c.missing};
      Outcome outcome = Run(server, script, FivePoints());
      EXPECT_EQ(outcome.result, ActivateMissingService);
      EXPECT_EQ(outcome.Errors(), c.errors);
      EXPECT_TRUE(outcome.panels.empty());
      EXPECT_TRUE(outcome.fileRequests.empty());
      EXPECT_EQ(outcome.edits, 0);
    }
}

// With the default tween count of 5, the three selected points get frames 0, 5 and 10, and
// positions are written with six decimals.
TEST_F(CurveKeys, WritesTheSelectedPointsAsKeys) {
  std::string path = TempPath("three.mot");
  Outcome outcome = ToMotion({{true, {}}}, {{true, path}});
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(Slurp(path), Motion({Key("1.500000 -2.000000 0.250000", 0), Key("0.000000 0.000000 0.000000", 5),
                                 Key("-0.000000 123456.789000 3.000000", 10)},
                                3));
  ASSERT_EQ(outcome.panels.size(), 1u);
  const Panel& panel = outcome.panels[0];
  EXPECT_EQ(panel.title, "Quillon's Path Blazer");
  ASSERT_EQ(panel.controls.size(), 1u);
  EXPECT_EQ(panel.controls[0].label, "Number of Tweens Between Keyframes");
  EXPECT_EQ(panel.controls[0].kind, TextField);
  EXPECT_EQ(panel.controls[0].width, 10);
  EXPECT_TRUE(panel.destroyed);
  ASSERT_EQ(outcome.fileRequests.size(), 1u);
  EXPECT_EQ(outcome.fileRequests[0].title, "Name for Motion File");
  // The first request offers these defaults; later requests offer what the shared buffers hold.
  EXPECT_EQ(outcome.fileRequests[0].fileName, "blah.mot");
  EXPECT_EQ(outcome.fileRequests[0].directory, "\\lw\\motions");
  EXPECT_EQ(outcome.fileRequests[0].bufferLength, 255);
  // One edit is opened and ended, but the mesh itself is left with its five points.
  EXPECT_EQ(outcome.edits, 1);
  EXPECT_EQ(outcome.mesh.points.size(), 5u);
  std::remove(path.c_str());
}

// With nothing selected, the file still holds the header and a count of 0, and no keys.
TEST_F(CurveKeys, NoSelectedPointsWriteTheHeaderAndZero) {
  std::string path = TempPath("none.mot");
  Mesh mesh = FivePoints();
  for (MeshPoint& point : mesh.points) point.flags = 0;
  ToMotion({{true, {}}}, {{true, path}}, mesh);
  EXPECT_EQ(Slurp(path), "LWMO\n1\n9\n0\n");
  std::remove(path.c_str());
}

// The tween text is read back into its whole buffer, so a count longer than
// the one shown arrives whole; text without digits counts as 0. The next
// panel shows the count remembered.
TEST_F(CurveKeys, TheTweenCountIsTakenFromTheTextAndRemembered) {
  std::string path = TempPath("tweens.mot");
  // Cancelling the panel ends the run at once; it is used here only to read the text the panel
  // showed, "5" by default.
  EXPECT_EQ(ToMotion({{false, {}}}, {}).panels[0].controls[0].text, "5");
  const struct {
    const char* typed;
    const char* shownNext;
    int frames[3];
  } cases[] = {
      {"12", "12", {0, 12, 24}},
      {"abc", "0", {0, 0, 0}},
      {"  -3xyz", "-3", {0, -3, -6}},
      {"+250", "250", {0, 250, 500}},
      {"1234567", "1234567", {0, 1234567, 2469134}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ToMotion({{true, {c.typed}}}, {{true, path}});
    // After the header and the count of 3, the keys come in pairs of lines: the first getline
    // reads the position, the second the frame.
    std::istringstream lines(Slurp(path).substr(std::string("LWMO\n1\n9\n3\n").size()));
    std::string line;
    for (int frame : c.frames) {
      std::getline(lines, line);
      std::getline(lines, line);
      EXPECT_EQ(line, std::to_string(frame) + " 0 0 0 0");
    }
    // The panel shows the remembered count as a number, so "+250" comes back as "250" and "abc" as
    // "0".
    EXPECT_EQ(ToMotion({{false, {}}}, {}).panels[0].controls[0].text, c.shownNext);
  }
  std::remove(path.c_str());
}

TEST_F(CurveKeys, CancellingChangesNothing) {
  std::string path = TempPath("cancelled.mot");
  // The count typed here is remembered even though the file request that follows is cancelled.
  ToMotion({{true, {"8"}}}, {{false, ""}});
  Outcome panelCancelled = ToMotion({{false, {}}}, {});
  EXPECT_EQ(panelCancelled.panels[0].controls[0].text, "8");
  EXPECT_TRUE(panelCancelled.fileRequests.empty());
  // Cancelling the panel skips the file request, and no edit is started.
  EXPECT_EQ(panelCancelled.edits, 0);
  Outcome fileCancelled = ToMotion({{true, {"9"}}}, {{false, ""}});
  // No edit begins until a file has been named, so a cancelled file request leaves the mesh
  // untouched.
  EXPECT_EQ(fileCancelled.edits, 0);
  Outcome next = ToMotion({{false, {}}}, {});
  EXPECT_EQ(next.panels[0].controls[0].text, "9");
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(next.messages.empty());
}

// Each failure shows its message and ends cleanly. A panel or control that cannot be made stops
// the run before any edit; an edit that cannot start leaves no file; a file that cannot open still
// opens and ends an edit.
TEST_F(CurveKeys, FailuresAreShownAndTheEditEnded) {
  std::string path = TempPath("failing.mot");
  struct Case {
    const char* name;
    Script script;
    std::string file;
    std::vector<std::string> errors;
    int edits;
    std::string written;
  };
  Script createPanel, addControl, startEdit, firstScan, secondScan;
  createPanel.failCreatePanel = true;
  addControl.failAddControl = 1;
  startEdit.failStartMeshEdit = true;
  firstScan.failVisit = 1;
  // Failing the first scan after three points leaves only the header, with no count line; failing
  // the second leaves the count of 3 and the two keys already written.
  firstScan.failVisitAfter = 3;
  secondScan.failVisit = 2;
  secondScan.failVisitAfter = 3;
  const Case cases[] = {
      {"panel", createPanel, "", {"Unable to make param dialog!"}, 0, ""},
      {"control", addControl, "", {"Unable to add control!"}, 0, ""},
      {"edit", startEdit, path, {"Couldn't edit mesh"}, 0, ""},
      {"file", Script(), "/no/such/folder/keys.mot", {"Unable to open motion file"}, 1, ""},
      {"first scan", firstScan, path, {"Error Scanning Points"}, 1, "LWMO\n1\n9\n"},
      {"second scan",
       secondScan,
       path,
       {"Error Scanning Points"},
       1,
       Motion({Key("1.500000 -2.000000 0.250000", 0), Key("0.000000 0.000000 0.000000", 5)}, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed before each case so that Exists below reflects this case alone.
    std::remove(path.c_str());
    std::vector<FileAnswer> files;
    if (!c.file.empty()) files.push_back({true, c.file});
    std::vector<PanelAnswer> panels;
    // A panel answer is given only when the panel is made with its control, since otherwise the
    // module never asks and an unused answer would fail Run.
    if (!c.script.failCreatePanel && !c.script.failAddControl) panels.push_back({true, {}});
    Outcome outcome = ToMotion(panels, files, FivePoints(), c.script);
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.Errors(), c.errors);
    EXPECT_EQ(outcome.edits, c.edits);
    // Any panel that was made must be destroyed, on failure as on success.
    for (const Panel& panel : outcome.panels) EXPECT_TRUE(panel.destroyed);
    EXPECT_EQ(Exists(path), !c.written.empty());
    if (!c.written.empty()) {
      EXPECT_EQ(Slurp(path), c.written);
    }
  }
  std::remove(path.c_str());
}

// A disk that fills up while the keys are written, early (in the middle of
// the keys) or only as the file is closed: no file is left whose key count
// promises keys it does not hold, and the user is told.
TEST_F(CurveKeys, AFullDiskLeavesNoFileAndSaysSo) {
  std::string path = TempPath("full.mot");
  Mesh many;
  // The default-built points are all marked selected, giving 2000 keys, far more than 4096 bytes
  // of output.
  many.points.resize(2000);
  for (MeshPoint& point : many.points) point.flags = ElementSelected;
  const struct {
    const char* name;
    Mesh mesh;
    rlim_t room;
  } cases[] = {{"2000 keys", many, 4096}, {"3 keys", FivePoints(), 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    {
      // The limit holds only inside this block, so the checks below and the removal of the file
      // run without it.
      DiskFullAfter full(c.room);
      outcome = ToMotion({{true, {}}}, {{true, path}}, c.mesh);
    }
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.Errors(), (std::vector<std::string>{"Unable to write motion file"}));
    // The edit is still opened and ended even though the file could not be written.
    EXPECT_EQ(outcome.edits, 1);
    EXPECT_FALSE(Exists(path));
  }
}

// Windows writes motion files with CR LF line ends: they read as the same keys.
TEST_F(CurveKeys, ReadsAMotionFileIntoPointsAndACurve) {
  std::string path = TempPath("read.mot");
  const std::string text = Motion({Key("1.5 -2 0.25", 0), Key("1e3 .5 -7.", 5), Key("  4  5  6", 10)}, 3);
  for (const char* lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
    std::string written;
    // Each LF of the text is replaced by the chosen line end, so both passes carry the same keys.
    for (char c : text) written += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    WriteFile(path, written);
    Mesh existing;
    // The two existing points stay first; the read points are appended, and the curve joins them
    // by their OBJ indexes 3, 4, 5.
    existing.points.resize(2);
    Outcome outcome = ToPath(path, Script(), existing);
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_TRUE(outcome.messages.empty());
    std::ostringstream obj;
    FormatObj(outcome.mesh, obj);
    // "  4  5  6" gives 4 4 4: x is read from the start (leading blanks skipped), y from the first
    // blank at index 0, and z from the second blank at index 1, which still lands on "4".
    EXPECT_EQ(obj.str(), "v 0 0 0\nv 0 0 0\nv 1.5 -2 0.25\nv 1000 0.5 -7\nv 4 4 4\nusemtl Default\nl 3 4 5\n");
    ASSERT_EQ(outcome.fileRequests.size(), 1u);
    EXPECT_EQ(outcome.fileRequests[0].title, "Convert Motion File");
    EXPECT_EQ(outcome.fileRequests[0].fileName, "*.mot");
    EXPECT_EQ(outcome.fileRequests[0].bufferLength, 255);
    EXPECT_TRUE(outcome.panels.empty());
    EXPECT_EQ(outcome.edits, 1);
  }
  std::remove(path.c_str());
}

// What each key line yields: x from the start, y and z from the first two blanks.
TEST_F(CurveKeys, KeyPositionsComeFromTheBlanks) {
  std::string path = TempPath("blanks.mot");
  const struct {
    const char* line;
    double x, y, z;
  } cases[] = {
      {"1.0  2.0 3.0", 1, 2, 2},          {"1 2 3", 1, 2, 3},      {"a b c", 0, 0, 0}, {"0x10 0x1p3 inf", 0, 0, 0},
      {"-1.25e2 +3e-1 7e", -125, 0.3, 7}, {"2 3 4extra", 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(path, Motion({Key(c.line, 0)}, 1));
    Outcome outcome = ToPath(path);
    EXPECT_TRUE(outcome.messages.empty());
    ASSERT_EQ(outcome.mesh.points.size(), 1u);
    EXPECT_EQ(outcome.mesh.points[0].position[0], c.x);
    EXPECT_EQ(outcome.mesh.points[0].position[1], c.y);
    EXPECT_EQ(outcome.mesh.points[0].position[2], c.z);
  }
  std::remove(path.c_str());
}

// Every case reports the same two-line error. Points made before the failure stay in the mesh, and
// no curve is added.
TEST_F(CurveKeys, InvalidFilesAreReportedAndTheirPointsStay) {
  std::string path = TempPath("invalid.mot");
  const std::string good = Key("1 2 3", 0) + Key("4 5 6", 5);
  const struct {
    const char* name;
    std::string text;
    std::size_t points;
  } cases[] = {
      {"blank after LWMO", "LWMO \n1\n9\n2\n" + good, 0},
      {"CR before CR LF", "LWMO\r\r\n1\n9\n2\n" + good, 0},
      {"lower case", "lwmo\n1\n9\n2\n" + good, 0},
      {"no line end", "LWMO", 0},
      {"empty", "", 0},
      {"header cut short", "LWMO\n1\n9\n", 0},
      {"tabs", Motion({Key("1 2 3", 0), "4\t5\t6\t0\t0\t0\t1\t1\t1\n5 0 0 0 0\n"}, 2), 1},
      {"more keys counted than present", Motion({good}, 3), 2},
      {"last frame line missing", "LWMO\n1\n9\n2\n" + Key("1 2 3", 0) + "4 5 6 0 0 0 1 1 1\n", 2},
      {"negative count", Motion({good}, -2), 0},
      {"huge count", Motion({good}, 2147483647), 2},
      {"count past an int", "LWMO\n1\n9\n99999999999999999999\n" + good, 2},
      {"no keys", Motion({}, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.text);
    Outcome outcome = ToPath(path);
    EXPECT_EQ(outcome.result, ActivateDone);
    EXPECT_EQ(outcome.Errors(), (std::vector<std::string>{"Invalid Motion File, or", "Error Creating Curve"}));
    EXPECT_EQ(outcome.mesh.points.size(), c.points);
    EXPECT_TRUE(outcome.mesh.polygons.empty());
    EXPECT_EQ(outcome.edits, 1);
  }
  std::remove(path.c_str());
}

// Lines are read 254 characters at a time: a longer one goes on as the next line.
TEST_F(CurveKeys, ALongLineIsReadInPieces) {
  std::string path = TempPath("long.mot");
  // "1 2 3" plus 249 blanks is 254 characters, so the first read stops there. The remainder "9 8 7
  // ..." is then taken as the frame line, and "0 0 0 0 0" as the second key's position, which
  // gives x = 0. The missing frame line after it makes the file invalid, with 2 points made.
  std::string longLine = "1 2 3" + std::string(249, ' ') + "9 8 7 0 0 0 1 1 1\n";
  WriteFile(path, Motion({longLine + "0 0 0 0 0\n"}, 2));
  Outcome outcome = ToPath(path);
  EXPECT_EQ(outcome.Errors(), (std::vector<std::string>{"Invalid Motion File, or", "Error Creating Curve"}));
  ASSERT_EQ(outcome.mesh.points.size(), 2u);
  EXPECT_EQ(outcome.mesh.points[1].position[0], 0.0);
  std::remove(path.c_str());
}

// A failing second point keeps the first; a failing curve keeps all three points. An edit that
// cannot start adds nothing, a missing file still opens and ends an edit, and a cancelled request
// opens none.
TEST_F(CurveKeys, HostFailuresWhileReading) {
  std::string path = TempPath("host.mot");
  WriteFile(path, Motion({Key("1 2 3", 0), Key("4 5 6", 5), Key("7 8 9", 10)}, 3));
  struct Case {
    const char* name;
    Script script;
    std::vector<std::string> errors;
    std::size_t points;
    int edits;
  };
  Script point, curve, edit;
  point.failPoint = 2;
  curve.failCurve = true;
  edit.failStartMeshEdit = true;
  const Case cases[] = {
      {"point", point, {"Invalid Motion File, or", "Error Creating Curve"}, 1, 1},
      {"curve", curve, {"Invalid Motion File, or", "Error Creating Curve"}, 3, 1},
      {"edit", edit, {"Couldn't edit mesh"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = ToPath(path, c.script);
    EXPECT_EQ(outcome.Errors(), c.errors);
    EXPECT_EQ(outcome.mesh.points.size(), c.points);
    EXPECT_TRUE(outcome.mesh.polygons.empty());
    EXPECT_EQ(outcome.edits, c.edits);
  }
  Outcome missing = ToPath(TempPath("no-such.mot"));
  EXPECT_EQ(missing.Errors(), (std::vector<std::string>{"Unable to open motion file"}));
  EXPECT_EQ(missing.edits, 1);
  // Built in place because ToPath always accepts its file answer.
  Outcome cancelled = Run(kToPath, [] {
    Script script;
    script.files = {{false, ""}};
    return script;
  }());
  EXPECT_EQ(cancelled.edits, 0);
  EXPECT_TRUE(cancelled.messages.empty());
  std::remove(path.c_str());
}

// The requester's buffers are shared: "Convert Motion File" always offers
// "*.mot", and what it leaves there is what the next "Name for Motion File" offers.
TEST_F(CurveKeys, TheFileBuffersCarryOverBetweenServers) {
  std::string path = TempPath("curvekeys_shared.mot");
  WriteFile(path, Motion({Key("1 2 3", 0)}, 1));
  ToPath(path);
  Outcome toMotion = ToMotion({{true, {}}}, {{false, ""}});
  // The folder is everything before the last '/', which assumes TempPath gives a '/'-separated
  // path.
  std::string folder = path.substr(0, path.find_last_of('/'));
  EXPECT_EQ(toMotion.fileRequests[0].fileName, "curvekeys_shared.mot");
  EXPECT_EQ(toMotion.fileRequests[0].directory, folder);
  Outcome toPath = ToPath(path);
  EXPECT_EQ(toPath.fileRequests[0].fileName, "*.mot");
  EXPECT_EQ(toPath.fileRequests[0].directory, folder);
  std::remove(path.c_str());
}

// Out through path to motion and back through motion to path, from the command line.
TEST(CurveKeysFromTheCommandLine, PointsMakeARoundTrip) {
  std::string in = TempPath("cli_in.obj"), motion = TempPath("cli.mot"), out = TempPath("cli_out.obj");
  WriteFile(in, "v 0.1234567 2 3\nv 9 9 9\nv -4 5.5 6\n");
  std::vector<std::string> lwhost = {std::string(MODULE_DIR) + "/lwhost", "run", kModule};
  std::vector<std::string> toMotion = {
      "Quillons_PathToMotion", "--mesh", in, "--select-points", "3,1", "--panel", "7", "--file", motion};
  ASSERT_EQ(RunProcess(Concat(lwhost, toMotion)).exitCode, 0);
  EXPECT_EQ(Slurp(motion), Motion({Key("0.123457 2.000000 3.000000", 0), Key("-4.000000 5.500000 6.000000", 7)}, 2));
  std::vector<std::string> toPath = {"Quillons_MotionToPath", "--file", motion, "--out", out};
  ASSERT_EQ(RunProcess(Concat(lwhost, toPath)).exitCode, 0);
  // Only the six decimals written to the motion file survive, so 0.1234567 returns as 0.123457.
  EXPECT_EQ(Slurp(out), "v 0.123457 2 3\nv -4 5.5 6\nusemtl Default\nl 1 2\n");
  for (const std::string& path : {in, motion, out}) std::remove(path.c_str());
}

}  // namespace
}  // namespace lwhost
