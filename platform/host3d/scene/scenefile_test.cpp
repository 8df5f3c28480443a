/*
 * Tests SceneFile, which turns statement text into nodes of an IObjParam host, saves a host's
 * scene back to text and reports errors with the source name and line. The checks cover statements
 * that build shapes, transforms, colours and links; save–reload round trips that must give the
 * same text; names with any characters; error messages; OBJ output through SceneObj; and object
 * nodes built from a module with named parameters. The fixture keeps one host, one SceneFile and
 * the last error text.
 */
#include "scenefile.h"

#include <gtest/gtest.h>

#include "inode.h"
#include "splshape.h"

namespace {

class SceneFiles : public ::testing::Test {
 protected:
  // Loads into the fixture's host under the source name "scene", which is why expected errors
  // begin "scene:LINE:".
  bool Load(const std::string& text) { return file_.LoadText(ip_, text, "scene", &error_); }
  IObjParam ip_;
  SceneFile file_;
  std::string error_;
};

// A quoted name may hold blanks, and "closed" before the points closes the shape's spline. Lines
// starting with # are skipped.
TEST_F(SceneFiles, StatementsBuildNodesTransformsAndLinks) {
  ASSERT_TRUE(
      Load("# a small tree\n"
           "shape trunk 0,0,0 0,0,10\n"
           "shape \"left branch\" closed 0,0,0 1,0,0 1,1,0\n"
           "move trunk 5,0,0\n"
           "move \"left branch\" 5,0,10\n"
           "colour trunk 0x0000FF\n"
           "link \"left branch\" trunk\n"))
      << error_;
  INode* trunk = ip_.GetINodeByName("trunk");
  INode* branch = ip_.GetINodeByName("left branch");
  ASSERT_TRUE(trunk && branch);
  EXPECT_EQ(trunk, branch->GetParentNode());
  // The branch is linked to the trunk after its move, and its transform still holds the moved
  // point.
  EXPECT_EQ(Point3(5, 0, 10), branch->NodeTransform(0).GetTrans());
  // The colour word becomes the wire colour's DWORD as written: 0x0000FF reads back as 0xFF.
  EXPECT_EQ(DWORD(0xFF), trunk->GetWireColor());
  auto* shape = static_cast<SplineShape*>(branch->ReferencedObject());
  EXPECT_EQ(1, shape->CurveClosed(0, 0));
  // The three points of the statement become three knots of the shape's first spline.
  EXPECT_EQ(3, shape->shapeData.GetSpline(0)->KnotCount());
  // A node without a colour statement lists as 0xFFFFFF, and a node without a parent lists its
  // parent as "-".
  EXPECT_EQ(
      "node trunk parent=- colour=0x0000FF children=1\n"
      "node left branch parent=trunk colour=0xFFFFFF children=0\n",
      NodeListing(ip_));
}

// Comparing a second save with the first shows that Save writes a loaded scene in one stable form.
// The transform statement gives all four rows of a matrix, which must survive the round trip
// exactly.
TEST_F(SceneFiles, SavedScenesLoadBackTheSame) {
  ASSERT_TRUE(
      Load("shape a 0,0,0 1.5,2,3\n"
           "shape b 0,0,0 0,1,0 0,2,0\n"
           "transform b 0,1,0 -1,0,0 0,0,1 7,8,9\n"
           "colour b 0x7F0000\n"
           "link b a\n"))
      << error_;
  std::string saved = file_.Save(ip_);
  IObjParam other;
  SceneFile reloaded;
  // On failure the saved text is printed too, so the statement that did not load back can be seen.
  ASSERT_TRUE(reloaded.LoadText(other, saved, "saved", &error_)) << error_ << "\n" << saved;
  EXPECT_EQ(saved, reloaded.Save(other));
  EXPECT_EQ(NodeListing(ip_), NodeListing(other));
  EXPECT_EQ(ip_.GetINodeByName("b")->NodeTransform(0), other.GetINodeByName("b")->NodeTransform(0));
}

// Whatever a node is called, the saved scene names it so again.
TEST_F(SceneFiles, EveryNameLoadsBackAsWritten) {
  // These names hold blanks, carriage returns, quotes, a lone quote, a newline, backslashes (one
  // at the end), a tab, a leading # like the comment lines, and the empty name.
  const std::string names[] = {"plain",       "two words", "cr\rin",    "quote\"in",    "\"",    "line\nbreak",
                               "back\\slash", "end\\",     "tab\there", "\\\"both\\\"", "#hash", ""};
  std::vector<INode*> nodes;
  for (const std::string& name : names) {
    // Each load adds one more node named x to the same host. The previous x has already been
    // renamed, so the lookup finds the new one.
    ASSERT_TRUE(Load("shape x 0,0,0 1,2,3\n")) << error_;
    nodes.push_back(ip_.GetINodeByName("x"));
    nodes.back()->AssignName(name.c_str());
    // Colours 1 to 12 tag the nodes, so each reloaded node can be matched to its original.
    nodes.back()->SetWireframeColor(DWORD(nodes.size()));
  }
  // Links join nodes whose names need quoting or escaping, so parent names are checked through the
  // save as well.
  nodes[0]->LinkChild(nodes[2], 1);
  nodes[3]->LinkChild(nodes[4], 1);
  std::string saved = file_.Save(ip_);
  IObjParam other;
  SceneFile reloaded;
  ASSERT_TRUE(reloaded.LoadText(other, saved, "saved", &error_)) << error_ << "\n" << saved;
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(names[i]);
    INode* node = other.GetINodeByName(names[i].c_str());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetWireColor(), DWORD(i + 1));
    // The parent is dereferenced unchecked, so top-level nodes must report a parent node with a
    // name too.
    EXPECT_EQ(std::string(node->GetParentNode()->GetName()), std::string(nodes[i]->GetParentNode()->GetName()));
  }
  EXPECT_EQ(saved, reloaded.Save(other));
}

TEST_F(SceneFiles, ErrorsNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"shape a 0,0\n", "scene:1: \"0,0\" is not a point x,y,z"},
      {"shape a 0,0,0\nmove b 1,1,1\n", "scene:2: no node named b"},
      {"shape a 0,0,0\n\nlink a\n", "scene:3: link needs a child and a parent"},
      {"spline a\n", "scene:1: unknown statement \"spline\""},
      {"shape a 0,0,0\ncolour a red\n", "scene:2: \"red\" is not a colour 0xBBGGRR"},
      {"shape a 0,0,0\nshape b 0,0,0\nlink b a\nlink a b\n", "scene:4: a cannot become a child of its descendant"},
      {"object a missing.dlo\n", nullptr},
      {"shape a nan,0,0\n", "scene:1: \"nan,0,0\" is not a point x,y,z"},
  };
  for (const Case& c : cases) {
    IObjParam ip;
    SceneFile file;
    std::string error;
    EXPECT_FALSE(file.LoadText(ip, c.text, "scene", &error)) << c.text;
    if (c.error) {
      EXPECT_EQ(c.error, error);
    } else {
      // find returns 0 only when the message starts with the prefix.
      EXPECT_EQ(0u, error.find("scene:1: ")) << error;
    }
  }
}

// Each node becomes "o NAME", its knots become vertices in world space (the move lifts a to z=2),
// and an "l" polyline follows. Vertex indices count from 1 across the whole file, so b's knots are
// 3 to 5, and the closed spline repeats 3.
TEST_F(SceneFiles, ObjHasWorldPolylines) {
  ASSERT_TRUE(Load("shape a 0,0,0 1,0,0\nmove a 0,0,2\nshape b closed 0,0,0 1,0,0 0,1,0\n")) << error_;
  EXPECT_EQ(
      "o a\nv 0 0 2\nv 1 0 2\nl 1 2\n"
      "o b\nv 0 0 0\nv 1 0 0\nv 0 1 0\nl 3 4 5 3\n",
      SceneObj(ip_, 0));
}

TEST_F(SceneFiles, ObjectNodesComeFromTheirModuleWithTheirParameters) {
  // SceneWord writes the path as a single statement word.
  std::string knot = SceneWord(MODULE_DIR "/knot.dlo");
  // A parameter can be named plainly (P), by a quoted name with a blank, or by number (#9). The
  // save shows the numbered one under its name, Q.
  ASSERT_TRUE(Load("object k " + knot + " P=3 \"Lump Height=0.5\" #9=4\nmove k 1,2,3\n")) << error_;
  INode* node = ip_.GetINodeByName("k");
  IParamBlock* block = ObjectParamBlock(node->ReferencedObject());
  ASSERT_NE(nullptr, block);
  Interval valid = AlwaysValid;
  float lumpHeight = 0.0f;
  block->ReadValue(block->IndexOfID(12), 0, lumpHeight, valid);
  EXPECT_EQ(0.5f, lumpHeight);
  std::string saved = file_.Save(ip_);
  EXPECT_NE(std::string::npos, saved.find(" P=3 ")) << saved;
  EXPECT_NE(std::string::npos, saved.find(" Q=4 ")) << saved;
  EXPECT_NE(std::string::npos, saved.find(" \"Lump Height=0.5\"")) << saved;
  IObjParam other;
  SceneFile reloaded;
  ASSERT_TRUE(reloaded.LoadText(other, saved, "saved", &error_)) << error_;
  EXPECT_EQ(saved, reloaded.Save(other));
  std::string obj = SceneObj(ip_, 0);
  // An object node's OBJ output holds faces, unlike the polylines of shapes.
  EXPECT_NE(std::string::npos, obj.find("\nf 1 ")) << obj.substr(0, 200);

  IObjParam third;
  SceneFile failing;
  // An unknown parameter name and a value that does not parse are both errors on the object's
  // line.
  EXPECT_FALSE(failing.LoadText(third, "object k " + knot + " Nothing=1\n", "scene", &error_));
  EXPECT_EQ("scene:1: no parameter named Nothing", error_);
  EXPECT_FALSE(failing.LoadText(third, "object k " + knot + " P=x\n", "scene", &error_));
  EXPECT_EQ("scene:1: \"x\" does not fit parameter P", error_);
}

}  // namespace
