/*
 * Drives ProcessRegion with a Recorder operation that marks each visited pixel in the bitmap
 * itself. The tests check which pixels each region selects and the order of the progress messages.
 * They also check where an abort or a failed read stops the pass, and what empty or missing images
 * return.
 */
#include "region.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "progress.h"

namespace {

// Records the pixels handed over and writes each back with its alpha set to
// 65535, so the test sees which lines were changed.
class Recorder : public RegionPixelOperation {
 public:
  explicit Recorder(Bitmap* map) : map_(map) {}
  void operator()(int x, int y, BMM_Color_64* pixel) override {
    visited.emplace_back(x, y);
    // The bitmaps start with alpha 0, so 65535 marks exactly the pixels this operation wrote.
    pixel->a = 65535;
    map_->PutPixels(x, y, 1, pixel);
  }
  std::vector<std::pair<int, int>> visited;

 private:
  Bitmap* map_;
};

WORD AlphaAt(Bitmap& map, int x, int y) {
  BMM_Color_64 p{};
  map.pixelStore->ReadPixels(x, y, 1, &p);
  return p.a;
}

TEST(RegionDriver, SelectsByChannelValue) {
  Bitmap map(3, 2);
  map.pixelStore->CreateChannels(MaterialEffectsChannel | ObjectIdChannel);
  auto* effects = static_cast<BYTE*>(map.pixelStore->ChannelData(MaterialEffectsChannel, nullptr));
  auto* ids = static_cast<WORD*>(map.pixelStore->ChannelData(ObjectIdChannel, nullptr));
  // On the 3 by 2 frame, index = y * 3 + x. Material 3 sits at indexes 1, 2 and 5, which gives
  // (1,0), (2,0) and (2,1) in the first case.
  const BYTE effectValues[6] = {0, 3, 3, 1, 0, 3};
  const WORD idValues[6] = {7, 7, 0, 65535, 7, 1};
  std::copy(effectValues, effectValues + 6, effects);
  std::copy(idValues, idValues + 6, ids);

  struct Case {
    RegionSelection selection;
    std::vector<std::pair<int, int>> visited;
  } cases[] = {
      {{RegionMaterialEffects, 7, 3}, {{1, 0}, {2, 0}, {2, 1}}},
      {{RegionMaterialEffects, 7, 0}, {{0, 0}, {1, 1}}},
      {{RegionObject, 7, 3}, {{0, 0}, {1, 0}, {1, 1}}},
      {{RegionObject, 65535, 3}, {{0, 1}}},
      {{RegionObject, -1, 3}, {}},
      {{RegionAllImage, 7, 3}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {{0, 7, 3}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
  };
  for (const auto& c : cases) {
    Recorder recorder(&map);
    // Without a progress window the abort flag is never set, so every line is walked.
    EXPECT_TRUE(ProcessRegion(&map, c.selection, nullptr, recorder));
    EXPECT_EQ(recorder.visited, c.visited)
        << c.selection.region << " " << c.selection.objectChannel << " " << c.selection.materialChannel;
  }
}

TEST(RegionDriver, AnnouncesEachLineBeforeReadingIt) {
  Bitmap map(2, 3);
  ProgressWindow progress;
  Recorder recorder(&map);
  EXPECT_TRUE(ProcessRegion(&map, {RegionAllImage, 0, 0}, progress.Handle(), recorder));
  const auto& reports = progress.Reports();
  ASSERT_EQ(reports.size(), 6u);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(reports[2 * y].message, ProgressLineMsg);
    EXPECT_EQ(reports[2 * y].wParam, WPARAM(y));
    // The value 2 is the last line's index for 3 lines.
    EXPECT_EQ(reports[2 * y].lParam, 2);
    EXPECT_EQ(reports[2 * y + 1].message, ProgressAbortQueryMsg);
    EXPECT_EQ(reports[2 * y + 1].wParam, 0u);
    // The abort query carries the flag's address, never null.
    EXPECT_NE(reports[2 * y + 1].lParam, 0);
  }
}

TEST(RegionDriver, StopsKeepingWhatWasWritten) {
  // What stops the pass, and how many lines were changed before it stopped.
  struct Case {
    const char* name;
    int abortLine, failedRead, changedLines, announcedLines;
    bool dropChannel;
  } cases[] = {
      {"never", -1, -1, 4, 4, false},          {"abort at line 0", 0, -1, 0, 1, false},
      {"abort at line 2", 2, -1, 2, 3, false}, {"failed read at line 1", -1, 1, 1, 2, false},
      {"missing channel", -1, -1, 0, 0, true},
  };
  for (const auto& c : cases) {
    Bitmap map(3, 4);
    map.pixelStore->CreateChannels(ObjectIdChannel);
    // Dropping the channel makes Fetch fail before any line is announced.
    if (c.dropChannel) map.pixelStore->RemoveChannels(ObjectIdChannel);
    map.pixelStore->FailReadsAtLine(c.failedRead);
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    Recorder recorder(&map);
    // Object id 0 matches every pixel of the new channel, as the "never" case expects all 12
    // pixels changed.
    EXPECT_TRUE(ProcessRegion(&map, {RegionObject, 0, 0}, progress.Handle(), recorder)) << c.name;
    // Reads are restored so that AlphaAt can inspect every line.
    map.pixelStore->FailReadsAtLine(-1);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(AlphaAt(map, x, y), y < c.changedLines ? 65535 : 0) << c.name;
    EXPECT_EQ(progress.AnnouncedLines().size(), size_t(c.announcedLines)) << c.name;
  }
}

TEST(RegionDriver, EmptyOrMissingImages) {
  ProgressWindow progress;
  // Five columns but no lines: the loop never runs and nothing is announced.
  Bitmap noLines(5, 0);
  Recorder recorder(&noLines);
  EXPECT_TRUE(ProcessRegion(&noLines, {RegionAllImage, 0, 0}, progress.Handle(), recorder));
  Bitmap noStorage;
  EXPECT_TRUE(ProcessRegion(&noStorage, {RegionAllImage, 0, 0}, progress.Handle(), recorder));
  EXPECT_TRUE(ProcessRegion(&noStorage, {RegionMaterialEffects, 0, 0}, progress.Handle(), recorder));
  EXPECT_TRUE(progress.Reports().empty());
  // Only a missing source bitmap yields FALSE.
  EXPECT_FALSE(ProcessRegion(nullptr, {RegionAllImage, 0, 0}, progress.Handle(), recorder));
  EXPECT_TRUE(recorder.visited.empty());
}

TEST(RegionDriver, ChannelsFollowTheRegion) {
  EXPECT_EQ(RegionChannels(RegionMaterialEffects), MaterialEffectsChannel);
  EXPECT_EQ(RegionChannels(RegionObject), ObjectIdChannel);
  // The whole image still asks for the object id channel.
  EXPECT_EQ(RegionChannels(RegionAllImage), ObjectIdChannel);
}

}  // namespace
