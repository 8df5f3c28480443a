// The cartoon filter driven as the host drives it: loaded, asked for its
// descriptor, given a frame with its normal and depth channels and a
// progress window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtertesting.h"
#include "gbuffer.h"
#include "negative_testframe.h"
#include "progress.h"

namespace {

class Negative : public FilterModuleTest {
 protected:
  Negative() : FilterModuleTest("negative.flt") {}
};

TEST_F(Negative, Identity) {
  EXPECT_STREQ(module_->Description(), "Cartoon Image Filter");
  EXPECT_EQ(module_->Version(), 100u);
  EXPECT_EQ(module_->NumberClasses(), 1);
  EXPECT_EQ(module_->ClassDesc(1), nullptr);
  EXPECT_EQ(descriptor_->IsUserVisible(), 1);
  EXPECT_STREQ(descriptor_->ClassTitle(), "Cartoon");
  EXPECT_STREQ(descriptor_->CategoryName(), "Image Filter");
  EXPECT_EQ(descriptor_->SuperClassID(), ImageFilterClass);
  EXPECT_EQ(descriptor_->ClassID(), Class_ID(0x02106005, 0x3DF9604E));

  EXPECT_STREQ(filter_->FilterDescription(), "Cartoon");
  EXPECT_EQ(filter_->VersionNumber(), 100u);
  EXPECT_EQ(filter_->CapabilityFlags(), 6u);
  EXPECT_EQ(filter_->ChannelsRequired(), 17u);

  // No block of its own: the host's defaults store nothing.
  EXPECT_EQ(filter_->EvaluateConfigure(), 0u);
  BYTE block[4] = {1, 2, 3, 4};
  EXPECT_TRUE(filter_->SaveConfigure(block));
  EXPECT_TRUE(filter_->LoadConfigure(block));

  using EntryProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
  auto entry = reinterpret_cast<EntryProc>(reinterpret_cast<void (*)()>(GetProcAddress(module_->Handle(), "DllMain")));
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry(module_->Handle(), DLL_PROCESS_ATTACH, nullptr)) << "a second process attach is refused";
}

TEST_F(Negative, PosterisesWithTheInitialComplexity) {
  CartoonFrame frame(3, 1);
  frame.Paint(0, 0, {65535, 40000, 10000, 12345});
  frame.Paint(1, 0, {16382, 16383, 49149, 0});
  frame.Paint(2, 0, {65534, 32766, 1, 65535});
  EXPECT_TRUE(Run(frame.map));
  EXPECT_EQ(frame.At(0, 0), (BMM_Color_64{65532, 32766, 0, 12345}));
  EXPECT_EQ(frame.At(1, 0), (BMM_Color_64{0, 16383, 49149, 0}));
  EXPECT_EQ(frame.At(2, 0), (BMM_Color_64{65532, 32766, 0, 65535}));
}

// The middle pixel of a flat 3 x 3 frame (normals facing the camera, depth
// 0, colour 65532 which posterises to itself) with one neighbour changed.
TEST_F(Negative, EdgesDarkenTheMiddlePixel) {
  const Point3 side(1.0f, 0.0f, 0.0f);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> turned;  // pixels whose normal faces sideways
    std::vector<std::pair<std::pair<int, int>, float>> depths;
    WORD value;
  } cases[] = {
      {"flat", {}, {}, 65532},
      {"normal below turns", {{1, 2}}, {}, 16383},
      {"normal left turns", {{0, 1}}, {}, 16383},
      {"both compared normals turn: one darkening", {{1, 2}, {0, 1}}, {}, 16383},
      {"normals above and right are not compared", {{1, 0}, {2, 1}}, {}, 65532},
      {"depth step of exactly the threshold", {}, {{{1, 0}, 50.0f}}, 65532},
      {"depth step beyond the threshold above", {}, {{{1, 0}, 50.01f}}, 16383},
      {"depth step beyond the threshold right", {}, {{{2, 1}, 51.0f}}, 16383},
      {"nearer neighbours are no edge", {}, {{{0, 1}, -1000.0f}}, 65532},
      {"depth and normal edge", {{1, 2}}, {{{2, 1}, 51.0f}}, 4095},
  };
  for (const auto& c : cases) {
    CartoonFrame frame(3, 3);
    frame.FillColour({65532, 65532, 65532, 777});
    for (auto [x, y] : c.turned) frame.Normal(x, y, side);
    for (auto [at, depth] : c.depths) frame.Depth(at.first, at.second, depth);
    EXPECT_TRUE(Run(frame.map)) << c.name;
    EXPECT_EQ(frame.At(1, 1), (BMM_Color_64{c.value, c.value, c.value, 777})) << c.name;
  }
}

// Outside the frame the normal word is 0 (facing the camera) and the depth
// 0.0. Normals facing sideways therefore turn at the last line and the
// first column; depths of -100 step up to the border everywhere in a 2 x 2
// frame.
TEST_F(Negative, BordersCompareWithWordZeroAndDepthZero) {
  struct Case {
    float depth;
    WORD values[4];
  } cases[] = {
      {0.0f, {16383, 65532, 16383, 16383}},
      {-100.0f, {4095, 16383, 4095, 4095}},
  };
  for (const auto& c : cases) {
    CartoonFrame frame(2, 2);
    frame.FillColour({65532, 65532, 65532, 65535});
    for (int i = 0; i < 4; ++i) {
      frame.Normal(i % 2, i / 2, Point3(1.0f, 0.0f, 0.0f));
      frame.Depth(i % 2, i / 2, c.depth);
    }
    EXPECT_TRUE(Run(frame.map));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.At(i % 2, i / 2).r, c.values[i]) << c.depth << " pixel " << i;
  }
}

TEST_F(Negative, StopsAsTheFrameSays) {
  struct Case {
    const char* name;
    int abortLine, failedRead, failedWrite;
    DWORD channels;
    BOOL result;
    int changedLines;
    size_t announced;
  } cases[] = {
      {"never", -1, -1, -1, NormalChannel | DepthChannel, TRUE, 4, 4},
      {"abort at line 0", 0, -1, -1, NormalChannel | DepthChannel, FALSE, 0, 1},
      {"abort at line 2", 2, -1, -1, NormalChannel | DepthChannel, FALSE, 2, 3},
      {"failed read at line 1", -1, 1, -1, NormalChannel | DepthChannel, FALSE, 1, 2},
      {"failed write at line 3", -1, -1, 3, NormalChannel | DepthChannel, FALSE, 3, 4},
      {"no normals", -1, -1, -1, DepthChannel, FALSE, 0, 0},
      {"no depths", -1, -1, -1, NormalChannel, FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    CartoonFrame frame(3, 4);
    frame.FillColour({65535, 65535, 65535, 65535});
    frame.map.pixelStore->RemoveChannels(AllGBufferChannels & ~c.channels);
    frame.map.pixelStore->FailReadsAtLine(c.failedRead);
    frame.map.pixelStore->FailWritesAtLine(c.failedWrite);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    EXPECT_EQ(Run(frame.map, progress.Handle()), c.result) << c.name;
    frame.map.pixelStore->FailReadsAtLine(-1);
    for (int y = 0; y < 4; ++y)
      EXPECT_EQ(frame.At(1, y).r, y < c.changedLines ? 65532 : 65535) << c.name << " line " << y;
    EXPECT_EQ(progress.AnnouncedLines().size(), c.announced) << c.name;
  }

  ProgressWindow progress;
  // A frame without pixels has no channels either: nothing to shade.
  CartoonFrame empty(3, 0);
  EXPECT_FALSE(Run(empty.map, progress.Handle()));
  Bitmap noStorage;
  EXPECT_FALSE(Run(noStorage, progress.Handle()));
  EXPECT_TRUE(progress.Reports().empty());
  filter_->SetSource(nullptr);
  EXPECT_FALSE(filter_->ProcessImage(progress.Handle()));
}

}  // namespace
