/*
 * Tests the scene's node tree through the host: creation under the root, linking that keeps world
 * transforms, removal that hands children up, selection, node properties, and the names
 * EnsureUniqueName gives. The main test runs a seeded random mix of naming, linking, removal and
 * deletion, moving subtrees in and out of the scene. After every step it compares the host's names
 * with a slow walk over the whole scene.
 */
#include "inode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "interface.h"
#include "splshape.h"

namespace {

Matrix3 Translation(float x, float y, float z) {
  Matrix3 tm;
  tm.SetTrans(Point3(x, y, z));
  return tm;
}

class Scene : public ::testing::Test {
 protected:
  // Each call makes a node under the root, with a fresh spline shape as its object.
  INode* Node(const char* name) {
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
  Node("Tree");
  Node("Tree01");
  Node("Box");
  for (const Case& c : cases) {
    CStr name(c.in);
    ip_.EnsureUniqueName(name);
    EXPECT_STREQ(c.out, name.data()) << c.in;
  }
}

// The names the host gives, worked out the slow way as a reference: one
// walk over the scene for whether the name is taken and which numbers with
// its base are.
std::string WalkedUniqueName(INode* root, const std::string& wanted) {
  // The base drops every trailing digit: Tree01 gives Tree, and 07 gives an empty base.
  std::string base = wanted;
  while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
  bool taken = false;
  std::set<int> used;
  std::function<void(INode*)> walk = [&](INode* parent) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      std::string existing = parent->ChildAt(i)->GetName();
      taken = taken || existing == wanted;
      std::string digits = existing.substr(std::min(base.size(), existing.size()));
      // A name counts only as the base plus at most nine digits, written the way %02d prints them.
      // Tree01 counts as 1 and Tree100 as 100, while Tree1 and Tree001 count for nothing. Nine
      // digits keep atoi within int.
      if (existing.compare(0, base.size(), base) == 0 && !digits.empty() && digits.size() <= 9 &&
          digits.find_first_not_of("0123456789") == std::string::npos) {
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "%02d", std::atoi(digits.c_str()));
        if (digits == numbered) used.insert(std::atoi(digits.c_str()));
      }
      walk(parent->ChildAt(i));
    }
  };
  walk(root);
  if (!taken) return wanted;
  // The lowest free number from 1, so Tree01 and Tree03 in use give Tree02.
  int n = 1;
  while (used.count(n)) ++n;
  char numbered[32];
  std::snprintf(numbered, sizeof numbered, "%02d", n);
  return base + numbered;
}

// Depth-first list of every node below parent, each parent before its children.
std::vector<INode*> NodesBelow(INode* parent) {
  std::vector<INode*> nodes;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    nodes.push_back(parent->ChildAt(i));
    std::vector<INode*> below = NodesBelow(parent->ChildAt(i));
    nodes.insert(nodes.end(), below.begin(), below.end());
  }
  return nodes;
}

// The host keeps the scene's names as nodes are named, linked in and out
// and removed; whatever the user did, it gives the names a walk over the
// scene gives.
TEST_F(Scene, UniqueNamesFollowEveryChangeOfTheScene) {
  // Names that probe the numbering: short and padded digits, all digits, empty, and a nine-digit
  // number.
  const char* const pool[] = {"Tree",  "Tree01", "Tree02", "Tree1",         "Tree001",  "Tree100", "Tree00",
                              "Box07", "07",     "",       "Tree999999999", "Tree0999", "Box",     "Box08"};
  const int poolSize = sizeof pool / sizeof pool[0];
  // A fixed-seed linear congruential generator, so a failing step repeats. The low eight bits are
  // dropped before the modulus.
  uint32_t state = 12345;
  auto next = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return int((state >> 8) % uint32_t(n));
  };
  // On the stack, so its destructor deletes whatever is still linked under it when the test ends.
  INode outside;  // a tree of nodes that are in no scene
  for (int step = 0; step < 1000; ++step) {
    // The lists are rebuilt each step, since the last step may have moved or deleted nodes.
    std::vector<INode*> inScene = NodesBelow(ip_.GetRootNode());
    std::vector<INode*> out = NodesBelow(&outside);
    INode* some = inScene.empty() ? nullptr : inScene[next(int(inScene.size()))];
    INode* other = inScene.empty() ? nullptr : inScene[next(int(inScene.size()))];
    INode* away = out.empty() ? nullptr : out[next(int(out.size()))];
    // Two of the eight cases add a node, so the scene tends to grow.
    switch (next(8)) {
      case 0:
      case 1:
        Node(pool[next(poolSize)]);
        break;
      case 2:
        if (some) some->AssignName(pool[next(poolSize)]);
        break;
      case 3:
        if (some) ip_.RemoveNode(some);
        break;
      case 4:
        // LinkChild refuses when other is some or lies below it, so the tree stays acyclic.
        if (some && other) other->LinkChild(some);
        break;
      case 5: {
        // Grows the outside tree under a random outside node, or under its top.
        auto* node = new INode;
        node->AssignName(pool[next(poolSize)]);
        (away ? away : &outside)->LinkChild(node);
        break;
      }
      case 6:
        // Brings an outside subtree into the scene, under a scene node or the root.
        if (away) (some ? some : ip_.GetRootNode())->LinkChild(away);
        break;
      case 7:  // out of the scene: under the outside tree, or gone
        if (!some) break;
        // Either moves the node with its subtree out under the outside tree, or deletes it with
        // all its children.
        if (next(2))
          (away ? away : &outside)->LinkChild(some);
        else
          delete some;
        break;
    }
    // Every pool name is checked after every step, including names no node carries.
    for (const char* wanted : pool) {
      CStr name(wanted);
      ip_.EnsureUniqueName(name);
      ASSERT_EQ(WalkedUniqueName(ip_.GetRootNode(), wanted), name.data()) << "step " << step << " " << wanted;
    }
  }
}

TEST_F(Scene, SelectSingleNodeLeavesOneSelected) {
  INode* a = Node("a");
  INode* b = Node("b");
  // The second call must clear the first node's selection.
  ip_.SelectSingleNode(a, 1);
  ip_.SelectSingleNode(b, 1);
  EXPECT_EQ(1, ip_.GetSelNodeCount());
  EXPECT_EQ(b, ip_.GetSelNode(0));
  EXPECT_FALSE(a->Selected());
}

TEST_F(Scene, NodePropertiesAsTheHostHoldsThem) {
  INode* a = Node("a");
  // A new node's wire colour as the host sets it; then both properties read back as written.
  EXPECT_EQ(DWORD(0x00FFFFFF), a->GetWireColor());
  a->SetWireframeColor(0x007F0000);
  a->SetRenderObjectID(49);
  EXPECT_EQ(DWORD(0x007F0000), a->GetWireColor());
  EXPECT_EQ(49, a->GetRenderID());
}

}  // namespace
