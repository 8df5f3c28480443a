// The spiral generator: asks for eight settings, then adds a chain of points
// winding around one axis, with a radius that grows by a step or a factor and
// an axis offset that grows by a scaled step, joined into one curve.
#include <cmath>

#include "lwframe.h"

namespace {

enum { AxisX = 0, AxisY = 1, AxisZ = 2 };
enum { RadiusAdditive = 0 };

// The settings of the last confirmed panel, offered again next time.
struct SpiralSettings {
  int axis = AxisY;
  int segmentCount = 10;
  int rotationDegrees = 360;
  double axisDelta = 0.0;
  double axisDeltaScale = 1.0;
  double startRadius = 1.0;
  int radiusMode = RadiusAdditive;
  double radiusDelta = 1.5;
};

SpiralSettings settings;

const char* const axisItems[] = {"X", "Y", "Z", nullptr};
const char* const radiusModeItems[] = {"Additive", "Multiplicative", nullptr};

ControlSpec Choice(const char* const* items) {
  ControlSpec spec{ChoiceField, {}, 0};
  spec.items = items;
  return spec;
}

const ParamControl spiralControls[] = {
    {"Axis", Choice(axisItems), &settings.axis},
    {"Number of Segments", {IntegerField, {3}, 0}, &settings.segmentCount},
    {"Degrees to rotate", {IntegerField, {3}, 0}, &settings.rotationDegrees},
    {"Length Delta Along Axis", {NumberField, {10}, 0}, &settings.axisDelta},
    {"Axis Delta Scaling Factor", {NumberField, {10}, 0}, &settings.axisDeltaScale},
    {"Starting Radius", {NumberField, {10}, 0}, &settings.startRadius},
    {"Radius Delta Scaling Type", Choice(radiusModeItems), &settings.radiusMode},
    {"Radius Delta per Segment", {NumberField, {10}, 0}, &settings.radiusDelta},
};
const int spiralControlCount = sizeof spiralControls / sizeof spiralControls[0];

// Runs the panel; true when the user confirmed (the settings are then stored).
bool AskSettings(const ModelerServices& services) {
  int indices[spiralControlCount];
  ParamPanel panel =
      BuildParamPanel(services, "Quillon's Nifty Spiral Generator", spiralControls, indices, spiralControlCount);
  if (!panel) return false;
  bool confirmed = PostParamPanel(services, panel, spiralControls, indices, spiralControlCount);
  services.panels->DestroyPanel(panel);
  return confirmed;
}

// The point at this angle, distance from the axis and offset along it.
void PlacePoint(int axis, double angle, double radius, double offset, double point[3]) {
  double s = std::sin(angle) * radius;
  double c = std::cos(angle) * radius;
  const double byAxis[3][3] = {{offset, s, c}, {s, offset, c}, {s, c, offset}};
  // An axis the panel cannot give falls to Z rather than leaving the point unset.
  const double* chosen = byAxis[axis == AxisX ? AxisX : axis == AxisY ? AxisY : AxisZ];
  for (int k = 0; k < 3; ++k) point[k] = chosen[k];
}

// Adds the points in order; false (after ending the edit and saying so) when
// the host refuses one.
bool AddSpiralPoints(const ModelerServices& services, MeshEditRecord* edit, PointId* ids) {
  double radius = settings.startRadius;
  double offset = 0.0;
  double axisStep = settings.axisDelta;
  double turn = 0.0;
  // The ten-digit constant is the one the turns have always been made with.
  double turnStep = (static_cast<double>(settings.rotationDegrees) / (settings.segmentCount - 1)) * 6.283185307;
  for (int i = 0; i < settings.segmentCount; ++i) {
    double point[3];
    PlacePoint(settings.axis, turn * (1.0 / 360.0), radius, offset, point);
    PointId id = edit->CreatePoint(edit->editState, point);
    ids[i] = id;
    radius = settings.radiusMode == RadiusAdditive ? settings.radiusDelta + radius : settings.radiusDelta * radius;
    axisStep = settings.axisDeltaScale * axisStep;
    offset = offset + axisStep;
    turn = turn + turnStep;
    if (!id) {
      EndMeshEdit(edit);
      ReportError(services.messages, "Couldn't add point or invalid number of steps");
      return false;
    }
  }
  return true;
}

void BuildSpiral(const ModelerServices& services, void* local) {
  PointIdArray ids;
  // A negative or unaddressable count is refused here, before any edit.
  if (!ids.Allocate(settings.segmentCount)) {
    ReportError(services.messages, "Unable to allocate memory to create points");
    return;
  }
  MeshEditRecord* edit = StartCommandMeshEdit(local, 0);
  if (!edit) {
    ReportError(services.messages, "Couldn't edit mesh");
    return;
  }
  if (settings.segmentCount < 2) {
    EndMeshEdit(edit);
    ReportError(services.messages, "Couldn't add point or invalid number of steps");
    return;
  }
  if (!AddSpiralPoints(services, edit, ids.ids())) return;
  PolygonId curve = edit->CreateCurve(edit->editState, "Default", settings.segmentCount, ids.ids(), 0);
  EndMeshEdit(edit);
  if (!curve) ReportError(services.messages, "Couldn't add polygon");
}

int ActivateSpiralPath(int version, GlobalLookup lookup, void* local) {
  if (version != 0 && version != 1) return ActivateWrongVersion;
  ModelerServices services;
  if (!LookUpModelerServices(lookup, false, &services)) return ActivateMissingService;
  if (AskSettings(services)) BuildSpiral(services, local);
  return ActivateDone;
}

}  // namespace

const ServerEntry moduleServers[] = {
    {"CommandSequence", "SpiralPath", &ActivateSpiralPath},
    {nullptr, nullptr, nullptr},
};
