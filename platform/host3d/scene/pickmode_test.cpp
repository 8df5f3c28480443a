/*
 * Tests the host's pick mode and utility panel protocols, using RecordingMode to log every
 * callback the host makes while straight lines in the top view are clicked. A click hit tests,
 * then calls AcceptPick for a node the filter accepts, and ends the mode when AcceptPick returns
 * nonzero; a right click ends it as well. FindNodeAt takes the nearest line within the hit radius,
 * and ClickNode refuses a node that other nodes cover. Entering a pick mode while another runs
 * ends the running one, and the panel ends its open utility exactly once.
 */
#include "pickmode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inode.h"
#include "interface.h"
#include "splshape.h"
#include "utilapi.h"
#include "viewexp.h"

namespace {

// A mode that records what the host asks of it.
class RecordingMode : public NodePickMode, public NodePickFilter {
 public:
  // The mode passes itself as the filter, so Accepts decides which nodes can be hit.
  int HitTest(IObjParam* ip, HWND window, ViewExp*, IPoint2 point, int) override {
    calls.push_back("HitTest");
    return ip->FindNodeAt(window, point, this) ? 1 : 0;
  }
  int AcceptPick(IObjParam*, ViewExp* vpt) override {
    // Logs the node the host stored as the closest hit, so each test can see which node was
    // accepted.
    calls.push_back(std::string("AcceptPick ") + vpt->ClosestHitNode()->GetName());
    // A result of 1 ends the mode after the pick; 0 keeps it running for further picks.
    return acceptResult;
  }
  int RightButtonPressed(IObjParam*, ViewExp*) override {
    calls.push_back("RightButtonPressed");
    return 1;
  }
  void ModeStarted(IObjParam* ip) override { calls.push_back(ip ? "ModeStarted" : "ModeStarted without host"); }
  void ModeEnded(IObjParam*) override { calls.push_back("ModeEnded"); }
  NodePickFilter* NodeFilter() override { return this; }
  int Accepts(INode* node) override { return std::string(node->GetName()) != rejected; }

  std::vector<std::string> calls;
  int acceptResult = 1;
  std::string rejected;
};

// Each test starts with a new host and mode, so logs and nodes from one test never reach another.
class Picking : public ::testing::Test {
 protected:
  // A straight line from a to b in the top view.
  INode* Line(const char* name, Point3 a, Point3 b) {
    auto* shape = new SplineShape;
    Spline3D* spline = shape->shapeData.NewSpline();
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, a, Point3(), Point3()));
    spline->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, b, Point3(), Point3()));
    INode* node = ip_.NewNodeForObject(shape);
    node->AssignName(name);
    return node;
  }
  IObjParam ip_;
  RecordingMode mode_;
  std::string error_;
};

TEST_F(Picking, AClickOnANodeHitTestsAcceptsAndEndsTheMode) {
  INode* a = Line("a", Point3(0, 0, 0), Point3(50, 0, 0));
  Line("b", Point3(0, 100, 0), Point3(50, 100, 0));
  ip_.EnterPickMode(&mode_);
  ASSERT_TRUE(ip_.ClickNode(a, &error_)) << error_;
  // The mode ends straight after AcceptPick returns 1, so the second click has nothing to deliver
  // to.
  EXPECT_EQ((std::vector<std::string>{"ModeStarted", "HitTest", "AcceptPick a", "ModeEnded"}), mode_.calls);
  EXPECT_EQ(nullptr, ip_.CurrentPickMode());
  EXPECT_FALSE(ip_.ClickNode(a, &error_));
  EXPECT_EQ("no pick mode is running", error_);
}

TEST_F(Picking, AModeThatKeepsPickingStaysOn) {
  INode* a = Line("a", Point3(0, 0, 0), Point3(50, 0, 0));
  mode_.acceptResult = 0;
  ip_.EnterPickMode(&mode_);
  ASSERT_TRUE(ip_.ClickNode(a, &error_));
  ASSERT_TRUE(ip_.ClickNode(a, &error_));
  EXPECT_EQ(&mode_, ip_.CurrentPickMode());
  // A right click is the only way out here, because AcceptPick keeps returning 0.
  ASSERT_TRUE(ip_.RightClickViewport(&error_));
  EXPECT_EQ((std::vector<std::string>{"ModeStarted", "HitTest", "AcceptPick a", "HitTest", "AcceptPick a",
                                      "RightButtonPressed", "ModeEnded"}),
            mode_.calls);
}

TEST_F(Picking, ANodeTheFilterRejectsIsNotPicked) {
  INode* a = Line("a", Point3(0, 0, 0), Point3(50, 0, 0));
  mode_.rejected = "a";
  ip_.EnterPickMode(&mode_);
  ASSERT_TRUE(ip_.ClickNode(a, &error_));
  // The filter rejects a, so the host hit tests but never calls AcceptPick.
  EXPECT_EQ((std::vector<std::string>{"ModeStarted", "HitTest"}), mode_.calls);
  EXPECT_EQ(nullptr, ip_.GetActiveViewport()->ClosestHitNode());
}

TEST_F(Picking, FindNodeAtTakesTheNearestWithinTheHitRadius) {
  INode* low = Line("low", Point3(-100, 0, 0), Point3(100, 0, 0));
  INode* high = Line("high", Point3(-100, 3, 0), Point3(100, 3, 0));
  ViewExp* vpt = ip_.GetActiveViewport();
  struct Case {
    Point3 world;
    INode* expected;
  } cases[] = {{Point3(0, 0, 0), low},  {Point3(0, 3, 0), high},    {Point3(0, -4, 0), low},
               {Point3(0, 7, 0), high}, {Point3(0, 8, 0), nullptr}, {Point3(150, 0, 0), nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ip_.FindNodeAt(vpt->GetHWnd(), vpt->WorldToScreen(c.world), nullptr)) << c.world.y;
    EXPECT_EQ(c.expected, vpt->ClosestHitNode());
  }
}

TEST_F(Picking, ClickNodeFindsAPlaceNoOtherNodeCovers) {
  INode* longer = Line("longer", Point3(0, 0, 0), Point3(100, 0, 0));
  INode* covered = Line("covered", Point3(10, 0, 0), Point3(20, 0, 0));
  ip_.EnterPickMode(&mode_);
  ASSERT_TRUE(ip_.ClickNode(longer, &error_)) << error_;
  EXPECT_EQ("AcceptPick longer", mode_.calls[2]);
  ip_.EnterPickMode(&mode_);
  // covered lies entirely over the middle of longer, so no point of it is free of the other line.
  EXPECT_FALSE(ip_.ClickNode(covered, &error_));
  EXPECT_EQ("node covered is covered by other nodes in the viewport", error_);
}

TEST_F(Picking, EnteringAnotherModeEndsTheRunningOne) {
  RecordingMode other;
  ip_.EnterPickMode(&mode_);
  // Entering the same mode again neither restarts nor ends it, so mode_ logs only one ModeStarted.
  ip_.EnterPickMode(&mode_);
  ip_.EnterPickMode(&other);
  ip_.LeavePickMode();
  // With no mode running, a second leave does nothing and logs nothing.
  ip_.LeavePickMode();
  EXPECT_EQ((std::vector<std::string>{"ModeStarted", "ModeEnded"}), mode_.calls);
  EXPECT_EQ((std::vector<std::string>{"ModeStarted", "ModeEnded"}), other.calls);
  EXPECT_FALSE(ip_.RightClickViewport(&error_));
}

class RecordingUtility : public UtilityPlugin {
 public:
  void BeginEditParams(Interface*, IUtilityPanel*) override { calls.push_back("Begin"); }
  void EndEditParams(Interface*, IUtilityPanel* panel) override {
    calls.push_back("End");
    // The utility closes the panel from inside its own EndEditParams, so the panel must not end it
    // a second time.
    panel->ClosePanel();
  }
  void DeleteThis() override {}
  std::vector<std::string> calls;
};

TEST(UtilityPanel, ClosePanelEndsTheOpenUtilityOnce) {
  IObjParam ip;
  RecordingUtility first, second;
  {
    UtilityPanel panel(&ip);
    panel.Open(&first);
    // Opening a second utility ends the first one.
    panel.Open(&second);
    panel.ClosePanel();
    panel.ClosePanel();
    // This utility is still open when the panel goes out of scope, and the panel's destruction
    // ends it, which gives first its second End.
    panel.Open(&first);
  }
  EXPECT_EQ((std::vector<std::string>{"Begin", "End", "Begin", "End"}), first.calls);
  EXPECT_EQ((std::vector<std::string>{"Begin", "End"}), second.calls);
}

}  // namespace
