// Thin-lens depth of field. No relation checks its inputs: a zero
// denominator gives infinity and a negative root a value that is not a
// number, and the dialog shows both as bad values.
#include "optics.h"

#include <cmath>

FocusSettings focusSettings;

// A format's constant divides the focal length in millimetres to give the zoom figure: 50 mm on
// Size 135 gives 50 / 13.35, about 3.75. The Custom constant is rewritten by MatchFilmFormat.
FilmFormat filmFormats[FilmFormatCount] = {
    {"Super 8 mm motion picture", 2.05},
    {"16 mm motion picture", 3.5},
    {"35 mm motion picture", 7.5},
    {"65 mm Super Panavision", 18.05},
    {"65 mm Imax motion picture", 26.0},
    {"Size 110 (pocket camera)", 6.5},
    {"Size 135 (35 mm SLR)", 13.35},
    {"Size 120 (60 x 45 mm rollfilm)", 22.5},
    {"Size 120 (90 x 60 mm rollfilm)", 32.767},
    {"1/3\" CCD video camera", 1.9},
    {"1/2\" CCD video camera", 2.5},
    {"Custom", 1.0},
};

double& FieldValue(int number) {
  // The order of this array fixes the field numbers: 0 near, 1 focus, 2 far, 3 f-stop, 4 zoom, 5
  // circle of confusion, 6 focal length. The number must lie in 0..6.
  static double FocusSettings::*const fields[] = {
      &FocusSettings::nearLimit, &FocusSettings::focusDistance,     &FocusSettings::farLimit,   &FocusSettings::fStop,
      &FocusSettings::zoom,      &FocusSettings::circleOfConfusion, &FocusSettings::focalLength};
  return focusSettings.*fields[number];
}

double ZoomFromFocalLength(double f) { return f * 1000 / filmFormats[focusSettings.filmIndex].constant; }

double FocalLengthFromZoom(double zoom) { return filmFormats[focusSettings.filmIndex].constant * zoom / 1000; }

int MatchFilmFormat(double f, double zoom) {
  // The first fixed format whose constant turns f into the zoom within 0.0001 wins. If none does,
  // Custom gets the exact constant: f 0.05 with zoom 5 gives 10.
  for (int row = 0; row < CustomFilmFormat; ++row)
    if (std::fabs(f * 1000 / filmFormats[row].constant - zoom) < 0.0001) return row;
  filmFormats[CustomFilmFormat].constant = f * 1000 / zoom;
  return CustomFilmFormat;
}

// This follows from 2/s = 1/near + 1/far: focus 3 and near 2 give 6 / (4 - 3) = 6. A near limit at
// half the focus puts the far limit at infinity, and a nearer one makes it negative.
double OtherLimitFromFocus(double s, double x) { return s * x / (2 * x - s); }

// This is the harmonic mean of the limits, the inverse of OtherLimitFromFocus: 2 and 6 give 24 / 8
// = 3.
double FocusFromLimits(double nearLimit, double farLimit) { return 2 * nearLimit * farLimit / (nearLimit + farLimit); }

double FocusFromNearLimit(double f, double n, double c, double nearLimit) {
  // This solves NearLimitFromFocus for the focus distance, given the near limit.
  return f * nearLimit * (n * c - f) / (n * c * nearLimit - f * f);
}

double FocusFromFarLimit(double f, double n, double c, double farLimit) {
  // This is the same inversion for the far limit, with the signs of the hyperfocal terms turned.
  return f * farLimit * (n * c + f) / (n * c * farLimit + f * f);
}

double FStopFromNearLimit(double f, double s, double nearLimit, double c) {
  // This solves the near-limit relation for N through H = Dn (s - f) / (s - Dn).
  return f * f * (s - nearLimit) / (c * nearLimit * (s - f));
}

// The positive root of (s - Dn) f^2 + t f - t s = 0, t = N c Dn.
double FocalLengthFromNearLimit(double n, double c, double nearLimit, double s) {
  double t = n * c * nearLimit;
  return (std::sqrt(t * (t + 4 * s * (s - nearLimit))) - t) / (2 * (s - nearLimit));
}

double NearLimitFromFocus(double f, double n, double c, double s) {
  // The hyperfocal distance is f² / (N c). With f 0.05, N 8 and c 0.00003 it is about 10.42, and a
  // focus of 3 then gives a near limit of 31.25 / 13.37, about 2.34.
  double hyperfocal = f * f / (n * c);
  return hyperfocal * s / (hyperfocal + s - f);
}

namespace {

RedisplayMask Bit(int field) { return 1u << field; }

// The distances that follow a change elsewhere, holding the locked one.
RedisplayMask FollowLockedDistance() {
  FocusSettings& d = focusSettings;
  // Each branch keeps the locked distance and derives the focus first where it is unknown, since
  // each other limit comes from the focus and one limit. The default branch covers the far limit.
  switch (d.distanceLock) {
    case NearLimitField:
      d.focusDistance = FocusFromNearLimit(d.focalLength, d.fStop, d.circleOfConfusion, d.nearLimit);
      d.farLimit = OtherLimitFromFocus(d.focusDistance, d.nearLimit);
      return Bit(FocusDistanceField) | Bit(FarLimitField);
    case FocusDistanceField:
      d.nearLimit = NearLimitFromFocus(d.focalLength, d.fStop, d.circleOfConfusion, d.focusDistance);
      d.farLimit = OtherLimitFromFocus(d.focusDistance, d.nearLimit);
      return Bit(NearLimitField) | Bit(FarLimitField);
    default:
      d.focusDistance = FocusFromFarLimit(d.focalLength, d.fStop, d.circleOfConfusion, d.farLimit);
      d.nearLimit = OtherLimitFromFocus(d.focusDistance, d.farLimit);
      return Bit(NearLimitField) | Bit(FocusDistanceField);
  }
}

// The user moved a distance: the other two follow it and the lock.
RedisplayMask FollowChangedDistance(int changed) {
  FocusSettings& d = focusSettings;
  if (changed == d.distanceLock) return FollowLockedDistance();
  // The three distance numbers sum to 3, so if 0 is changed and 1 is locked, 2 is the one that
  // moves.
  int moving = 3 - changed - d.distanceLock;  // the distance that is neither changed nor locked
  if (moving == FocusDistanceField) {
    d.focusDistance = FocusFromLimits(d.nearLimit, d.farLimit);
  } else if (moving == FarLimitField) {
    d.farLimit = OtherLimitFromFocus(d.focusDistance, d.nearLimit);
  } else {
    d.nearLimit = OtherLimitFromFocus(d.focusDistance, d.farLimit);
  }
  return Bit(moving);
}

RedisplayMask FocalLengthFollowsNearLimit() {
  FocusSettings& d = focusSettings;
  d.focalLength = FocalLengthFromNearLimit(d.fStop, d.circleOfConfusion, d.nearLimit, d.focusDistance);
  d.zoom = ZoomFromFocalLength(d.focalLength);
  return Bit(ZoomField) | ShowEquivalentLensBit;
}

RedisplayMask FStopFollowsNearLimit() {
  FocusSettings& d = focusSettings;
  d.fStop = FStopFromNearLimit(d.focalLength, d.focusDistance, d.nearLimit, d.circleOfConfusion);
  return Bit(FStopField);
}

}  // namespace

RedisplayMask SolveDepthOfField(int changed) {
  FocusSettings& d = focusSettings;
  // When a distance is changed, the distances are settled first. If the locked one moved, nothing
  // else changes; otherwise the unlocked lens value follows the near limit.
  if (changed <= FarLimitField) {
    RedisplayMask mask = FollowChangedDistance(changed);
    if (changed == d.distanceLock) return mask;
    return mask | (d.lensLock == FStopField ? FocalLengthFollowsNearLimit() : FStopFollowsNearLimit());
  }
  // When the locked lens value is changed, the distances hold and the other lens value follows the
  // near limit; a zoom is first turned into a focal length.
  if (changed == d.lensLock) {
    if (changed == FStopField) return FocalLengthFollowsNearLimit();
    d.focalLength = FocalLengthFromZoom(d.zoom);
    return FStopFollowsNearLimit() | ShowEquivalentLensBit;
  }
  // An unlocked lens value, the circle of confusion or the focal length changed: the lens stands
  // and the distances follow, holding their lock.
  RedisplayMask mask = 0;
  if (changed == ZoomField) {
    d.focalLength = FocalLengthFromZoom(d.zoom);
    mask = ShowEquivalentLensBit;
  }
  return mask | FollowLockedDistance();
}
