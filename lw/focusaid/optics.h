// The depth-of-field calculator's arithmetic: its settings, the film formats
// that tie the camera's zoom factor to a focal length, the thin-lens
// relations and the solver that keeps the locked values while the others
// follow a change.
#pragma once

// Lengths in metres. The first seven fields are also addressed by number
// (the solver, the redisplay mask and the dialog's control ids use them).
struct FocusSettings {
  double nearLimit = 0.0;
  double focusDistance = 1.0;
  double farLimit = 0.0;  // not greater than 0: infinity
  double fStop = 4.0;
  double zoom = 3.2;
  double circleOfConfusion = 0.00005;
  double focalLength = 0.024;
  int filmIndex = 2;
  int distanceLock = 1;  // 0 near, 1 focus, 2 far
  int lensLock = 4;      // 3 f-stop, 4 zoom
};

enum FieldNumber {
  NearLimitField = 0,
  FocusDistanceField = 1,
  FarLimitField = 2,
  FStopField = 3,
  ZoomField = 4,
  CircleOfConfusionField = 5,
  FocalLengthField = 6
};

// Kept for as long as the module stays loaded.
extern FocusSettings focusSettings;

double& FieldValue(int number);

// Focal length in millimetres per unit of zoom.
struct FilmFormat {
  const char* name;
  double constant;
};

enum { FilmFormatCount = 12, CustomFilmFormat = 11 };

// Row 11 ("Custom") takes the constant of the last camera no fixed row fits.
extern FilmFormat filmFormats[FilmFormatCount];

// Bits of the display elements a solve changed: rows 0 to 4 (value and
// slider), the circle of confusion, the equivalent lens text, the film format.
enum RedisplayBits { ShowCircleOfConfusion = 0x20, ShowEquivalentLensBit = 0x40, ShowFilmFormat = 0x80 };
typedef unsigned RedisplayMask;

double ZoomFromFocalLength(double f);
double FocalLengthFromZoom(double zoom);
int MatchFilmFormat(double f, double zoom);

double OtherLimitFromFocus(double s, double x);
double FocusFromLimits(double nearLimit, double farLimit);
double FocusFromNearLimit(double f, double n, double c, double nearLimit);
double FocusFromFarLimit(double f, double n, double c, double farLimit);
double FStopFromNearLimit(double f, double s, double nearLimit, double c);
double FocalLengthFromNearLimit(double n, double c, double nearLimit, double s);
double NearLimitFromFocus(double f, double n, double c, double s);

// Recomputes what depends on the changed field and says what to redraw.
RedisplayMask SolveDepthOfField(int changed);
