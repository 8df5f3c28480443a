// The calculator's arithmetic against the numbers worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "optics.h"

namespace {

class Optics : public ::testing::Test {
 protected:
  void SetUp() override {
    focusSettings = FocusSettings();
    filmFormats[CustomFilmFormat].constant = 1.0;
  }
};

TEST_F(Optics, InitialValuesGiveTheLimitsAroundOneMetre) {
  // H = 0.024^2 / (4 * 0.00005) = 2.88 m.
  EXPECT_EQ(SolveDepthOfField(FocusDistanceField), 5u);
  EXPECT_NEAR(focusSettings.nearLimit, 2.88 / (2.88 + 1.0 - 0.024), 1e-12);
  EXPECT_NEAR(focusSettings.nearLimit, 0.746888, 5e-7);
  EXPECT_NEAR(focusSettings.farLimit, 1.512605, 5e-7);
  EXPECT_EQ(focusSettings.fStop, 4.0);
  EXPECT_EQ(focusSettings.zoom, 3.2);
}

TEST_F(Optics, RelationsMatchTheirFormulas) {
  EXPECT_DOUBLE_EQ(OtherLimitFromFocus(1.0, 0.75), 0.75 / 0.5);
  EXPECT_TRUE(std::isinf(OtherLimitFromFocus(2.0, 1.0)));  // focus at twice the near limit
  EXPECT_LT(OtherLimitFromFocus(3.0, 1.0), 0);             // beyond: negative, infinity
  EXPECT_DOUBLE_EQ(FocusFromLimits(1.0, 3.0), 1.5);
  // Each inverse gives back what the forward relation started from.
  double nearLimit = NearLimitFromFocus(0.05, 2.8, 0.00003, 4.0);
  EXPECT_NEAR(FocusFromNearLimit(0.05, 2.8, 0.00003, nearLimit), 4.0, 1e-9);
  EXPECT_NEAR(FStopFromNearLimit(0.05, 4.0, nearLimit, 0.00003), 2.8, 1e-9);
  EXPECT_NEAR(FocalLengthFromNearLimit(2.8, 0.00003, nearLimit, 4.0), 0.05, 1e-9);
  double farLimit = OtherLimitFromFocus(4.0, nearLimit);
  EXPECT_NEAR(FocusFromFarLimit(0.05, 2.8, 0.00003, farLimit), 4.0, 1e-9);
  EXPECT_TRUE(std::isnan(FocalLengthFromNearLimit(4.0, 0.00005, 3.0, 1.0)));  // negative root argument
}

TEST_F(Optics, FilmFormatsTieZoomToFocalLength) {
  EXPECT_DOUBLE_EQ(FocalLengthFromZoom(3.2), 0.024);
  EXPECT_DOUBLE_EQ(ZoomFromFocalLength(0.015), 2.0);
  EXPECT_EQ(MatchFilmFormat(0.024, 3.2), 2);
  EXPECT_EQ(filmFormats[CustomFilmFormat].constant, 1.0);
  EXPECT_EQ(MatchFilmFormat(0.050, 3.2), CustomFilmFormat);
  EXPECT_DOUBLE_EQ(filmFormats[CustomFilmFormat].constant, 15.625);
  EXPECT_EQ(MatchFilmFormat(0.032767, 1.0), 8);  // the rollfilm constant is exact
  // A focal length so short that every row's zoom is within 0.0001: the first row wins.
  EXPECT_EQ(MatchFilmFormat(1e-7, 0.00004), 0);
  EXPECT_STREQ(filmFormats[9].name, "1/3\" CCD video camera");
}

struct MaskCase {
  int changed, distanceLock, lensLock;
  RedisplayMask mask;
};

TEST_F(Optics, SolverRedrawsExactlyWhatItChanged) {
  const MaskCase cases[] = {
      // A distance moved: the distance table, plus the unlocked lens value when the
      // moved distance is not the locked one.
      {0, 0, 4, 0x06},
      {0, 1, 4, 0x0C},
      {0, 2, 4, 0x0A},
      {1, 0, 4, 0x0C},
      {1, 1, 4, 0x05},
      {1, 2, 4, 0x09},
      {2, 0, 4, 0x0A},
      {2, 1, 4, 0x09},
      {2, 2, 4, 0x03},
      {0, 1, 3, 0x54},
      {1, 0, 3, 0x54},
      {2, 2, 3, 0x03},
      // The locked lens value.
      {3, 1, 3, 0x50},
      {4, 1, 4, 0x48},
      // Any other value: the distances follow, holding the locked one.
      {3, 0, 4, 0x06},
      {3, 1, 4, 0x05},
      {3, 2, 4, 0x03},
      {4, 1, 3, 0x45},
      {5, 2, 4, 0x03},
      {6, 0, 3, 0x06},
  };
  for (const MaskCase& c : cases) {
    focusSettings = FocusSettings();
    focusSettings.nearLimit = 0.75;
    focusSettings.farLimit = 1.5;
    focusSettings.distanceLock = c.distanceLock;
    focusSettings.lensLock = c.lensLock;
    EXPECT_EQ(SolveDepthOfField(c.changed), c.mask)
        << "changed " << c.changed << ", locks " << c.distanceLock << " and " << c.lensLock;
  }
}

TEST_F(Optics, NearLockedFocusChangeMovesFarThenTheLens) {
  focusSettings.nearLimit = 0.75;
  focusSettings.distanceLock = NearLimitField;
  focusSettings.focusDistance = 1.2;
  EXPECT_EQ(SolveDepthOfField(FocusDistanceField), 0x0Cu);  // zoom held: the f-stop follows
  EXPECT_DOUBLE_EQ(focusSettings.farLimit, 1.2 * 0.75 / (1.5 - 1.2));
  EXPECT_DOUBLE_EQ(focusSettings.fStop, 0.024 * 0.024 * (1.2 - 0.75) / (0.00005 * 0.75 * (1.2 - 0.024)));
  EXPECT_EQ(focusSettings.zoom, 3.2);

  focusSettings.lensLock = FStopField;
  double fStop = focusSettings.fStop;
  focusSettings.focusDistance = 1.1;
  EXPECT_EQ(SolveDepthOfField(FocusDistanceField), 0x54u);  // f-stop held: focal length and zoom follow
  EXPECT_EQ(focusSettings.fStop, fStop);
  EXPECT_DOUBLE_EQ(focusSettings.focalLength, FocalLengthFromNearLimit(fStop, 0.00005, 0.75, 1.1));
  EXPECT_DOUBLE_EQ(focusSettings.zoom, focusSettings.focalLength * 1000 / 7.5);
}

TEST_F(Optics, ZoomChangeFollowsWithFocalLengthFirst) {
  focusSettings.lensLock = FStopField;
  focusSettings.zoom = 6.4;
  EXPECT_EQ(SolveDepthOfField(ZoomField), 0x45u);
  EXPECT_DOUBLE_EQ(focusSettings.focalLength, 0.048);
  EXPECT_DOUBLE_EQ(focusSettings.nearLimit, NearLimitFromFocus(0.048, 4.0, 0.00005, 1.0));
}

TEST_F(Optics, CircleChangeWithFarLockedMovesFocusAndNear) {
  focusSettings.farLimit = 2.0;
  focusSettings.distanceLock = FarLimitField;
  focusSettings.circleOfConfusion = 0.00003;
  EXPECT_EQ(SolveDepthOfField(CircleOfConfusionField), 3u);
  EXPECT_DOUBLE_EQ(focusSettings.focusDistance, FocusFromFarLimit(0.024, 4.0, 0.00003, 2.0));
  EXPECT_DOUBLE_EQ(focusSettings.nearLimit, OtherLimitFromFocus(focusSettings.focusDistance, 2.0));
  EXPECT_EQ(focusSettings.farLimit, 2.0);
}

}  // namespace
