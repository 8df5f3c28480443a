/*
 * Tests the scene's node tree through IObjParam: new nodes under the root, linking that keeps
 * world transforms, removal that hands children on, unique naming, single selection and stored
 * properties. Each test starts from a fresh IObjParam, and each node made by Node carries a new
 * SplineShape.
 */
#include "inode.h"

#include <gtest/gtest.h>

#include "interface.h"
#include "splshape.h"

namespace {

// An identity transform moved to (x, y, z).
Matrix3 Translation(float x, float y, float z) {
  Matrix3 tm;
  tm.SetTrans(Point3(x, y, z));
  return tm;
}

class Scene : public ::testing::Test {
 protected:
  INode* Node(const char* name) {
    // Each node starts as a child of the root.
    INode* node = ip_.NewNodeForObject(new SplineShape);
    node->AssignName(name);
    return node;
  }
  IObjParam ip_;
};

TEST_F(Scene, NewNodesAreTopLevelAndOwnTheirObject) {
  INode* a = Node("a");
  EXPECT_EQ(ip_.GetRootNode(), a->GetParentNode());
  EXPECT_EQ(1, ip_.GetRootNode()->ChildCount());
  ASSERT_NE(nullptr, a->GetObjectRef());
  EXPECT_EQ(ShapeClass, a->WorldStateAt(0).obj->SuperClassID());
  EXPECT_EQ(a, ip_.GetINodeByName("a"));
  EXPECT_EQ(nullptr, ip_.GetINodeByName("b"));
}

TEST_F(Scene, LinkChildKeepsTheWorldTransformAndChildrenFollowTheirParent) {
  INode* parent = Node("parent");
  INode* child = Node("child");
  // With the parent at x = 10, the child keeps its world position (3,4,5) when linked. Moving the
  // parent to x = 20 then carries the child 10 along, to (13,4,5).
  parent->SetTransform(0, Translation(10, 0, 0));
  child->SetTransform(0, Translation(3, 4, 5));
  parent->LinkChild(child, 1);
  EXPECT_EQ(Point3(3, 4, 5), child->NodeTransform(0).GetTrans());
  parent->SetTransform(0, Translation(20, 0, 0));
  EXPECT_EQ(Point3(13, 4, 5), child->NodeTransform(0).GetTrans());
  EXPECT_EQ(child->NodeTransform(0), child->ObjectTransform(0));
  // A node cannot go below its own descendant.
  child->LinkChild(parent, 1);
  EXPECT_EQ(ip_.GetRootNode(), parent->GetParentNode());
}

TEST_F(Scene, LinkChildAppendsInOrder) {
  INode* parent = Node("parent");
  INode* b = Node("b");
  INode* c = Node("c");
  parent->LinkChild(b);
  parent->LinkChild(c);
  ASSERT_EQ(2, parent->ChildCount());
  EXPECT_EQ(b, parent->ChildAt(0));
  EXPECT_EQ(c, parent->ChildAt(1));
  EXPECT_EQ(nullptr, parent->ChildAt(2));
  // b and c left the root when linked, so only parent stays there.
  EXPECT_EQ(1, ip_.GetRootNode()->ChildCount());
}

TEST_F(Scene, RemoveNodeHandsItsChildrenToItsParent) {
  INode* top = Node("top");
  INode* middle = Node("middle");
  INode* leaf = Node("leaf");
  top->LinkChild(middle);
  middle->SetTransform(0, Translation(1, 0, 0));
  middle->LinkChild(leaf);
  leaf->SetTransform(0, Translation(5, 5, 5));
  // Leaf was under middle at x = 1; it passes to top yet keeps its world position (5,5,5).
  ip_.RemoveNode(middle);
  EXPECT_EQ(nullptr, ip_.GetINodeByName("middle"));
  EXPECT_EQ(top, leaf->GetParentNode());
  EXPECT_EQ(Point3(5, 5, 5), leaf->NodeTransform(0).GetTrans());
}

TEST_F(Scene, EnsureUniqueNameNumbersOnlyNamesInUse) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Fresh", "Fresh"}, {"Tree", "Tree02"}, {"Tree01", "Tree02"}, {"Tree07", "Tree07"}, {"Box", "Box01"}};
  // With Tree, Tree01 and Box in use, free names stay as given. A taken name gets the next free
  // two-digit number, so Tree and Tree01 both become Tree02, and Box becomes Box01.
  Node("Tree");
  Node("Tree01");
  Node("Box");
  for (const Case& c : cases) {
    CStr name(c.in);
    ip_.EnsureUniqueName(name);
    EXPECT_STREQ(c.out, name.data()) << c.in;
  }
}

TEST_F(Scene, SelectSingleNodeLeavesOneSelected) {
  INode* a = Node("a");
  INode* b = Node("b");
  ip_.SelectSingleNode(a, 1);
  ip_.SelectSingleNode(b, 1);
  EXPECT_EQ(1, ip_.GetSelNodeCount());
  // Selecting b with the second call drops a from the selection.
  EXPECT_EQ(b, ip_.GetSelNode(0));
  EXPECT_FALSE(a->Selected());
}

TEST_F(Scene, NodePropertiesAsTheHostHoldsThem) {
  INode* a = Node("a");
  EXPECT_EQ(DWORD(0x00FFFFFF), a->GetWireColor());
  a->SetWireframeColor(0x007F0000);
  a->SetRenderObjectID(49);
  EXPECT_EQ(DWORD(0x007F0000), a->GetWireColor());
  EXPECT_EQ(49, a->GetRenderID());
}

}  // namespace
