// The cartoon options and about dialogs, answered by UI scripts on the
// module's own templates, with the trace file each use of the options
// leaves in the root of the current drive (the current directory here).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assert1.h"
#include "filtertesting.h"
#include "negative_testframe.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NegativeDialogs : public FilterModuleTest {
 protected:
  NegativeDialogs() : FilterModuleTest("negative.flt") {}

  void SetUp() override {
    // Each test runs in a folder of its own, where its trace file lands.
    char current[4096];
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    previous_ = current;
    folder_ = ::testing::TempDir() + "negative_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(folder_.c_str(), 0755);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    std::remove("debug.txt");

    FilterModuleTest::SetUp();
    ClearControlInterfaceJournal();
  }
  void TearDown() override {
    FilterModuleTest::TearDown();
    ASSERT_EQ(chdir(previous_.c_str()), 0);
  }
  std::string Trace() { return ReadText(folder_ + "/debug.txt"); }
  // The middle pixel of a 3 x 3 frame of colour 40000 whose lower
  // neighbour's normal makes the given dot product with the camera's and
  // whose upper neighbour lies `step` deeper.
  BMM_Color_64 Shade(ImageFilter* filter, float dot, float step) {
    CartoonFrame frame(3, 3);
    frame.FillColour({40000, 40000, 40000, 40000});
    frame.Normal(1, 2, Point3(std::sqrt(1.0f - dot * dot), 0.0f, dot));
    frame.Depth(1, 0, step);
    filter->SetSource(&frame.map);
    EXPECT_TRUE(filter->ProcessImage(nullptr));
    return frame.At(1, 1);
  }

  std::string previous_, folder_;
};

TEST_F(NegativeDialogs, EachUseLeavesItsTwoTraceLines) {
  struct Case {
    const char* name;
    standin::Script script;
    int result;
  } cases[] = {
      {"OK", standin::Script().Click(1), 1},
      {"Escape", standin::Script().Key("esc"), 0},
      {"close box", standin::Script().Close(), 0},
  };
  for (const auto& c : cases) {
    int result = -2;
    EXPECT_EQ(ShowControl(c.script, &result), "") << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Trace(), "ShowControl Loaded\nShowControl Exited with code " + std::to_string(c.result) + "\n") << c.name;
    EXPECT_EQ(HeldControlInterfaces(), 0) << c.name;
  }

  // A dialog that cannot run: DialogBoxParamA's -1, traced as well.
  standin::FinishScript();
  EXPECT_EQ(filter_->ShowControl(nullptr), -1);
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(Trace(), "ShowControl Loaded\nShowControl Exited with code -1\n");
}

TEST_F(NegativeDialogs, WithoutATraceFileTheDialogRunsAllTheSame) {
  ASSERT_EQ(mkdir((folder_ + "/debug.txt").c_str(), 0755), 0);
  int result = -2;
  EXPECT_EQ(ShowControl(standin::Script().Type(1012, "2").Click(1), &result), "");
  EXPECT_EQ(result, 1);
  BMM_Color_64 p = Shade(filter_, 1.0f, 0.0f);
  EXPECT_EQ(p.r, 32767) << "complexity 2 took effect";
  rmdir((folder_ + "/debug.txt").c_str());
}

TEST_F(NegativeDialogs, SettingsReachEveryFilterOfTheProcess) {
  ImageFilter* earlier = NewFilter();
  // Initially: complexity 4 (40000 becomes 32766), normal threshold 0.6,
  // depth threshold 50.
  EXPECT_EQ(Shade(earlier, 0.5f, 0.0f).r, 32766 / 4);
  EXPECT_EQ(Shade(earlier, 0.7f, 60.0f).r, 32766 / 4);

  int result = -2;
  standin::Script script;
  script.Type(1008, "0.4").Type(1010, "100").Type(1012, "256").Click(1);
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 1);
  // Complexity 256: step 255, 40000 becomes 39780.
  EXPECT_EQ(Shade(earlier, 0.5f, 60.0f).r, 39780);
  EXPECT_EQ(Shade(earlier, 0.3f, 0.0f).r, 39780 / 4);
  EXPECT_EQ(Shade(earlier, 0.5f, 101.0f).r, 39780 / 4);

  // Escape leaves the settings as they were.
  script = standin::Script().Type(1012, "1").Key("esc");
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Shade(earlier, 0.5f, 60.0f).r, 39780);

  // The typed values are held to the spinners' ranges.
  script = standin::Script().Type(1008, "-3").Type(1010, "0").Type(1012, "1000").Click(1);
  EXPECT_EQ(ShowControl(script, &result), "");
  EXPECT_EQ(Shade(earlier, -0.99f, 0.0f).r, 40000 / 255 * 255) << "no dot product lies below -1";
  EXPECT_EQ(Shade(earlier, 1.0f, 1.5f).r, 40000 / 255 * 255 / 4) << "a step beyond 1 is an edge";
  delete earlier;
}

TEST_F(NegativeDialogs, SpinnersAreGotAndReleasedInTheirOrder) {
  int result = -2;
  EXPECT_EQ(ShowControl(standin::Script().Click(1), &result), "");
  std::vector<int> got, released;
  for (const auto& use : ControlInterfaceJournal()) {
    EXPECT_TRUE(use.valid);
    (use.release ? released : got).push_back(use.controlId);
  }
  EXPECT_EQ(got, (std::vector<int>{1013, 1009, 1011}));
  EXPECT_EQ(released, (std::vector<int>{1011, 1013, 1009}));
  EXPECT_TRUE(AssertReports().empty());
}

TEST_F(NegativeDialogs, AboutBoxEndsOnOkOrClose) { ExpectAboutBoxEndsOnOkOrClose(); }

}  // namespace
