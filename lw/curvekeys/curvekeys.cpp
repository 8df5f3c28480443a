// Path to motion and back: the selected points of the mesh become the keys of
// a motion file, a fixed number of frames apart; a motion file's key
// positions become points joined by one curve.
#include <climits>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "lwframe.h"

namespace {

// Shared by both servers while the module stays loaded: the tween count and
// the requester's buffers keep the user's last choices.
int tweenCount = 5;
char fileNameBuffer[256] = "blah.mot";
char directoryBuffer[256] = "\\lw\\motions";
char fullPathBuffer[256];
char tweenText[76];

// The run's file and the state of the point scans.
FILE* motionFile;
int selectedPointCount;
int writingKeys;
int nextKeyFrame;
double currentKey[3];

// The requester may fill each buffer up to its last byte but one.
const int fileBufferLength = 255;
// A read takes at most this many bytes, terminator included; longer lines
// arrive in pieces.
const int motionLineLimit = 255;

const char* const motionHeader[] = {"LWMO", "1", "9"};

// Leading blanks, an optional sign and the digits up to the first other
// character; 0 without digits. Counts beyond an int stop at its limits.
int ParseLeadingInt(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    if (value <= INT_MAX) value = value * 10 + (*text - '0');
  if (negative) value = -value;
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

void WriteMotionHeader() {
  for (const char* line : motionHeader) std::fprintf(motionFile, "%s\n", line);
}

void WriteMotionKey() {
  if (!motionFile) return;
  std::fprintf(motionFile, "%lf %lf %lf 0 0 0 1 1 1\n", currentKey[0], currentKey[1], currentKey[2]);
  std::fprintf(motionFile, "%d 0 0 0 0\n", nextKeyFrame);
  // Frames wrap rather than overflow when a huge tween count runs past an int.
  nextKeyFrame = static_cast<int>(static_cast<unsigned>(nextKeyFrame) + static_cast<unsigned>(tweenCount));
}

// Counts the selected points in the first scan and writes them as keys in the second.
int VisitSelectedPoint(void*, const void* record) {
  const PointRecord& point = *static_cast<const PointRecord*>(record);
  if (!(point.flags & ElementSelected)) return 0;
  if (!writingKeys) {
    ++selectedPointCount;
    return 0;
  }
  for (int k = 0; k < 3; ++k) currentKey[k] = point.position[k];
  WriteMotionKey();
  return 0;
}

int RequestMotionFile(const ModelerServices& services, const char* title) {
  return services.fileRequest(title, fileNameBuffer, directoryBuffer, fullPathBuffer, fileBufferLength);
}

// The tween panel, then the file name while the panel still exists; true
// when the user confirmed both.
bool AskTweensAndFile(const ModelerServices& services) {
  std::snprintf(tweenText, sizeof tweenText, "%d", tweenCount);
  ParamText text = {tweenText, sizeof tweenText};
  const ParamControl controls[] = {{"Number of Tweens Between Keyframes", {TextField, {10}, 0}, &text}};
  int index = 0;
  ParamPanel panel = BuildParamPanel(services, "Quillon's Path Blazer", controls, &index, 1);
  if (!panel) return false;
  bool chosen = false;
  if (PostParamPanel(services, panel, controls, &index, 1)) {
    tweenCount = ParseLeadingInt(tweenText);
    chosen = RequestMotionFile(services, "Name for Motion File") == 1;
  }
  services.panels->DestroyPanel(panel);
  return chosen;
}

// The user named the file, so a file that cannot be opened is said so
// rather than passed over in silence.
bool OpenMotionFile(const ModelerServices& services, const char* mode) {
  motionFile = std::fopen(fullPathBuffer, mode);
  if (!motionFile) ReportError(services.messages, "Unable to open motion file");
  return motionFile != nullptr;
}

// False when a write did not reach the file (a full disk).
bool CloseMotionFile() {
  bool written = !std::ferror(motionFile);
  written = std::fclose(motionFile) == 0 && written;
  motionFile = nullptr;
  return written;
}

void WriteSelectedPoints(const ModelerServices& services, MeshEditRecord* edit) {
  WriteMotionHeader();
  writingKeys = 0;
  selectedPointCount = 0;
  if (edit->VisitPoints(edit->editState, &VisitSelectedPoint, nullptr, 1)) {
    ReportError(services.messages, "Error Scanning Points");
    return;
  }
  writingKeys = 1;
  nextKeyFrame = 0;
  std::fprintf(motionFile, "%d\n", selectedPointCount);
  if (edit->VisitPoints(edit->editState, &VisitSelectedPoint, nullptr, 1))
    ReportError(services.messages, "Error Scanning Points");
}

// Starts the mesh edit and opens the motion file for writing or reading,
// runs the step, then closes the file and ends the edit: whatever the step
// met. A file that could not be written whole is removed: its key count
// would promise keys it does not hold.
void RunWithMotionFile(const ModelerServices& services, void* local, bool writing,
                       void (*step)(const ModelerServices&, MeshEditRecord*)) {
  MeshEditRecord* edit = StartDataMeshEdit(local, 1);
  if (!edit) {
    ReportError(services.messages, "Couldn't edit mesh");
    return;
  }
  if (OpenMotionFile(services, writing ? "wt" : "rt")) {
    step(services, edit);
    if (!CloseMotionFile() && writing) {
      std::remove(fullPathBuffer);
      ReportError(services.messages, "Unable to write motion file");
    }
  }
  EndMeshEdit(edit);
}

int ActivatePathToMotion(int version, GlobalLookup lookup, void* local) {
  if (version != 0 && version != 1) return ActivateWrongVersion;
  ModelerServices services;
  if (!LookUpModelerServices(lookup, true, &services)) return ActivateMissingService;
  if (AskTweensAndFile(services)) RunWithMotionFile(services, local, true, &WriteSelectedPoints);
  return ActivateDone;
}

// Reads a line as a Windows text-mode read does, whatever the platform: a
// CR just before an LF is not part of the line, so a file written on
// Windows (CR LF) reads as one written with LF alone. False when no
// character is left.
bool ReadMotionLine(char line[motionLineLimit]) {
  int length = 0;
  while (length < motionLineLimit - 1) {
    int c = std::getc(motionFile);
    if (c == EOF) break;
    if (c == '\r') {
      int next = std::getc(motionFile);
      if (next == '\n')
        c = next;
      else if (next != EOF)
        std::ungetc(next, motionFile);
    }
    line[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line[length] = '\0';
  return length > 0;
}

// x from the start of the line, y from its first blank, z from the next
// blank after that one.
bool ParseKeyPosition(const char* line, double xyz[3]) {
  const char* y = std::strchr(line, ' ');
  const char* z = y ? std::strchr(y + 1, ' ') : nullptr;
  if (!z) return false;
  xyz[0] = ParseLeadingDecimal(line);
  xyz[1] = ParseLeadingDecimal(y);
  xyz[2] = ParseLeadingDecimal(z);
  return true;
}

// The header: "LWMO", two lines passed over, then the key count.
bool ReadMotionHeader(int* keyCount) {
  char line[motionLineLimit];
  if (!ReadMotionLine(line) || std::strcmp(line, "LWMO\n") != 0) return false;
  if (!ReadMotionLine(line) || !ReadMotionLine(line) || !ReadMotionLine(line)) return false;
  *keyCount = ParseLeadingInt(line);
  return true;
}

enum KeysRead { KeysComplete, KeysInvalid, KeysOutOfMemory };

// Adds a point per key. The id array grows with the keys actually read, so a
// count that the file does not hold reserves no memory. A point the host
// refuses ends the reading: a curve through it could not be made.
KeysRead AddKeyPoints(MeshEditRecord* edit, int keyCount, std::vector<PointId>* ids) {
  char line[motionLineLimit];
  for (int i = 0; i < keyCount; ++i) {
    double xyz[3];
    if (!ReadMotionLine(line) || !ParseKeyPosition(line, xyz)) return KeysInvalid;
    PointId id = edit->CreatePoint(edit->editState, xyz);
    try {
      ids->push_back(id);
    } catch (const std::bad_alloc&) {
      return KeysOutOfMemory;
    }
    if (!id || !ReadMotionLine(line)) return KeysInvalid;
  }
  return KeysComplete;
}

void AddMotionPath(const ModelerServices& services, MeshEditRecord* edit) {
  int keyCount = 0;
  std::vector<PointId> ids;
  // A negative count is no count of keys: the file is invalid.
  KeysRead read = ReadMotionHeader(&keyCount) && keyCount >= 0 ? AddKeyPoints(edit, keyCount, &ids) : KeysInvalid;
  if (read == KeysOutOfMemory) {
    ReportError(services.messages, "Unable to Allocate Point Array");
    return;
  }
  if (read == KeysComplete && edit->CreateCurve(edit->editState, "Default", keyCount, ids.data(), 0)) return;
  ReportError(services.messages, "Invalid Motion File, or", "Error Creating Curve");
}

int ActivateMotionToPath(int version, GlobalLookup lookup, void* local) {
  if (version != 0 && version != 1) return ActivateWrongVersion;
  ModelerServices services;
  if (!LookUpModelerServices(lookup, true, &services)) return ActivateMissingService;
  std::strcpy(fileNameBuffer, "*.mot");
  if (RequestMotionFile(services, "Convert Motion File") == 1)
    RunWithMotionFile(services, local, false, &AddMotionPath);
  return ActivateDone;
}

}  // namespace

const ServerEntry moduleServers[] = {
    {"MeshDataEdit", "Quillons_PathToMotion", &ActivatePathToMotion},
    {"MeshDataEdit", "Quillons_MotionToPath", &ActivateMotionToPath},
    {nullptr, nullptr, nullptr},
};
