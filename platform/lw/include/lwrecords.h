// The records that LW and its modules exchange, word by word. Every function
// here, in both directions, is a plain C function with the default calling
// convention (the caller removes the arguments). On a 32-bit build every word
// is 32 bits and the offsets are checked at the end of this file; natively the
// same records simply follow the host's pointer size.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The module record is the one thing a module exports: by the .def file on
// Windows, by visibility natively.
#ifdef _WIN32
#define LWMODULE_EXPORT extern "C"
#else
#define LWMODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

extern "C" {

// The identification words the host checks before it trusts a module.
enum { ModuleSyncCode = 0x04121994, ModuleSystemVersion = 2, ModuleMachineCode = 0x300 };

// What an activate function returns.
enum { ActivateDone = 0, ActivateWrongVersion = 1, ActivateMissingService = 2 };

// Finds a host service by name; null when the host does not offer it.
typedef void *(*GlobalLookup)(const char *serviceName, int mode);
typedef int (*ServerActivate)(int version, GlobalLookup lookup, void *local);

// A slot of a host record that the modules never call.
typedef void (*UnusedSlot)(void);

typedef struct ServerEntry {
  const char *serverClass;
  const char *serverName;
  ServerActivate activateFunction;
} ServerEntry;

typedef struct ModuleDescription {
  uint32_t syncCode;
  int systemVersion;
  uint32_t machineCode;
  int (*startupFunction)(void);
  void (*shutdownFunction)(void);
  const ServerEntry *serverTable;  // ends with a record of three zero words
} ModuleDescription;

// "Info Messages". line2 is null for a one-line message.
typedef struct MessageTable {
  void (*ShowInfo)(const char *line1, const char *line2);
  void (*ShowError)(const char *line1, const char *line2);
} MessageTable;

// "LWM: Dynamic Request": parameter panels.
typedef void *ParamPanel;

enum ControlKind { TextField = 1, IntegerField = 2, NumberField = 3, ChoiceField = 9 };

typedef struct ControlSpec {
  int kind;  // a ControlKind
  union {
    int width;                 // TextField, IntegerField, NumberField: characters
    const char *const *items;  // ChoiceField: item texts, ended by a null pointer
  };
  int option;  // ChoiceField only, where 0 is the only value used
} ControlSpec;

// A control's value in the layout of its kind: TextField kind 1 with the
// module's buffer and the length of its text; IntegerField and ChoiceField
// kind 2 with the value (a choice's 0-based item index); NumberField kind 3
// with the double. Modules reserve 40 bytes wherever they pass one. Reading a
// text control writes at most textLength characters and a terminating zero
// into the buffer: the host knows no more of the buffer's size than that.
typedef struct ControlValue {
  int kind;
  union {
    char *text;
    int intValue;
  };
  union {
    int textLength;
    double numberValue;
  };
  unsigned char reserved[24];
} ControlValue;

typedef struct PanelTable {
  ParamPanel (*CreatePanel)(const char *title);
  int (*AddControl)(ParamPanel panel, const char *label, const ControlSpec *spec);
  UnusedSlot unused8;
  void (*SetControlValue)(ParamPanel panel, int index, const ControlValue *value);
  void (*GetControlValue)(ParamPanel panel, int index, ControlValue *value);
  int (*PostPanel)(ParamPanel panel);  // non-zero when the user confirmed
  void (*DestroyPanel)(ParamPanel panel);
} PanelTable;

// "File Request" is this function itself: 1 when the user chose a file, 0
// when cancelled. bufferLength is the size of each of the three buffers.
typedef int (*RequestFileName)(const char *title, char *fileName, char *directory, char *fullPath, int bufferLength);

// "Host Display Info", read directly.
typedef struct DisplayInfoRecord {
  void *reserved0;
  void *mainWindow;  // the HWND of the host's main window
} DisplayInfoRecord;

typedef void *ItemId;

// "LW Item Info".
typedef struct ItemInfoTable {
  ItemId (*FirstItemOfType)(int itemType, ItemId parent);
} ItemInfoTable;

enum { CameraItem = 2 };

// "LW Camera Info": each (camera, time in seconds from the scene start).
typedef struct CameraInfoTable {
  double (*GetZoom)(ItemId camera, double time);
  double (*GetLensLength)(ItemId camera, double time);     // millimetres
  double (*GetFocusDistance)(ItemId camera, double time);  // metres
  double (*GetFocalRatio)(ItemId camera, double time);     // f-stop
} CameraInfoTable;

// "LW Scene Info", read directly.
typedef struct SceneInfoRecord {
  int reserved0[6];
  int firstFrame;
  int lastFrame;
  int reserved32[2];
  double frameRate;  // frames per second
} SceneInfoRecord;

// Mesh editing. Point and polygon ids are the host's; 0 means none.
typedef void *PointId;
typedef void *PolygonId;

typedef struct PointRecord {
  int reserved0[3];
  uint32_t flags;  // bit 0: selected
  double position[3];
} PointRecord;

enum { ElementSelected = 0x1 };  // flag bit of a point or polygon record

typedef struct PolygonRecord {
  PolygonId id;
  int reserved4[2];
  uint32_t flags;  // bit 0: selected; 0x10 and 0x20 mark polygons the measurement skips
  int pointCount;
  const PointId *points;
} PolygonRecord;

// Called with each point or polygon record; 0 lets the scan go on.
typedef int (*ElementVisitor)(void *data, const void *record);

typedef struct MeshEditRecord {
  void *editState;  // the first argument of every function below
  UnusedSlot unused4;
  void (*EndMeshEdit)(void *editState, int, int);
  UnusedSlot unused12;
  int (*CountPolygons)(void *editState, int, int);
  int (*VisitPoints)(void *editState, ElementVisitor visitor, void *data, int);
  int (*VisitPolygons)(void *editState, ElementVisitor visitor, void *data, int);
  const PointRecord *(*GetPointRecord)(void *editState, PointId point);
  UnusedSlot unused32;
  void (*GetPolygonNormal)(void *editState, PolygonId polygon, double normal[3]);
  PointId (*CreatePoint)(void *editState, const double xyz[3]);
  UnusedSlot unused44;
  PolygonId (*CreateCurve)(void *editState, const char *surface, int count, const PointId *points, int flags);
} MeshEditRecord;

// Null when the mesh cannot be edited.
typedef MeshEditRecord *(*StartMeshEditFunction)(int, int, int mode);

// The local argument of a "CommandSequence" activate.
typedef struct CommandSequenceLocal {
  void *reserved0[4];
  StartMeshEditFunction StartMeshEdit;
} CommandSequenceLocal;

// The local argument of a "MeshDataEdit" activate is the function itself.
typedef StartMeshEditFunction MeshDataEditLocal;

// Images go line by line through a sink: the host gives a loader one of its
// own, a saver gives the host one. RgbImage lines are width red, green, blue
// triples; PaletteImage lines are width palette indices.
enum ImageKind { RgbImage = 0, PaletteImage = 2 };

// What a loader or saver writes into its request.
enum ImageResult { ImageOk = 0, ImageNotRecognized = 1, ImageCannotOpen = 2, ImageFailed = 99 };

typedef void (*SetImageSizeSlot)(void *context, int width, int height, int flags);
// Non-zero asks the sender to stop.
typedef int (*PutLineSlot)(void *context, int y, const unsigned char *line, int flags);
// error is non-zero when the sender failed; the result when the receiver did.
typedef int (*FinishImageSlot)(void *context, int error);

typedef struct RgbSinkSlots {
  SetImageSizeSlot SetImageSize;
  PutLineSlot PutLine;
  FinishImageSlot FinishImage;
} RgbSinkSlots;

typedef struct PaletteSinkSlots {
  SetImageSizeSlot SetImageSize;
  void (*SetColorCount)(void *context, int count);
  void (*SetPaletteEntry)(void *context, int index, const unsigned char rgb[3]);
  PutLineSlot PutLine;
  FinishImageSlot FinishImage;
} PaletteSinkSlots;

// The slots called in this order: SetImageSize; for a palette image
// SetColorCount and the SetPaletteEntry calls; PutLine for y = 0 (top) to
// height - 1; FinishImage. Every flags argument is 0.
typedef struct PixelSink {
  int kind;       // the ImageKind, which says which slots follow
  void *context;  // the first argument of every slot
  union {
    RgbSinkSlots rgb;
    PaletteSinkSlots palette;
  };
} PixelSink;

// The local argument of an "ImageLoader" activate.
typedef struct LoadRequest {
  void *hostContext;     // passed back to BeginImage and EndImage
  int result;            // an ImageResult, written by the loader
  const char *fileName;  // the file to read
  void *reserved12;
  // A sink for an image of this kind, or null; every sink goes back through EndImage.
  PixelSink *(*BeginImage)(void *hostContext, int kind);
  void (*EndImage)(void *hostContext, PixelSink *sink);
} LoadRequest;

// The local argument of an "ImageSaver" activate.
typedef struct SaveRequest {
  void *hostContext;     // passed back to SendImage
  int result;            // an ImageResult, written by the saver
  int imageKind;         // the ImageKind of the image to save
  const char *fileName;  // the file to write
  void *reserved16;
  // The host calls the sink's slots with the whole image, then returns.
  void (*SendImage)(void *hostContext, PixelSink *sink, int);
} SaveRequest;

// The local argument of a "FrameBufferHandler" activate: the module fills
// the ten slots, and the host then drives one frame at a time through them.
// An instance is the module's; the host only hands it back. The slots whose
// arguments the modules do not read take the host's own data.
typedef void *FrameInstance;

typedef struct ViewerHandlerTable {
  FrameInstance (*SpawnInstance)(void *hostData);
  void (*DestroyInstance)(FrameInstance instance);
  int (*CopyInstance)(FrameInstance to, FrameInstance from);
  int (*LoadInstance)(FrameInstance instance, void *loadState);
  int (*SaveInstance)(FrameInstance instance, void *saveState);
  // Null when ready for a frame of this size, else a message for the host.
  const char *(*OpenFrame)(FrameInstance instance, int width, int height);
  void (*CloseFrame)(FrameInstance instance);
  int (*BeginFrame)(FrameInstance instance);
  // One row, top row first: width bytes of each channel.
  int (*WriteRow)(FrameInstance instance, const unsigned char *red, const unsigned char *green,
                  const unsigned char *blue);
  // Shows the finished frame and returns when the user is done with it.
  int (*PauseDisplay)(FrameInstance instance);
} ViewerHandlerTable;

}  // extern "C"

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ModuleDescription) == 24, "six words");
static_assert(offsetof(ModuleDescription, systemVersion) == 4, "host-fixed");
static_assert(offsetof(ModuleDescription, machineCode) == 8, "host-fixed");
static_assert(offsetof(ModuleDescription, startupFunction) == 12, "host-fixed");
static_assert(offsetof(ModuleDescription, shutdownFunction) == 16, "host-fixed");
static_assert(offsetof(ModuleDescription, serverTable) == 20, "host-fixed");
static_assert(sizeof(ServerEntry) == 12, "three words");
static_assert(offsetof(MessageTable, ShowError) == 4, "host-fixed");
static_assert(offsetof(PanelTable, AddControl) == 4, "host-fixed");
static_assert(offsetof(PanelTable, SetControlValue) == 12, "host-fixed");
static_assert(offsetof(PanelTable, GetControlValue) == 16, "host-fixed");
static_assert(offsetof(PanelTable, PostPanel) == 20, "host-fixed");
static_assert(offsetof(PanelTable, DestroyPanel) == 24, "host-fixed");
static_assert(offsetof(ControlSpec, width) == 4 && offsetof(ControlSpec, items) == 4, "word 1");
static_assert(offsetof(ControlSpec, option) == 8, "word 2");
static_assert(offsetof(ControlValue, text) == 4 && offsetof(ControlValue, intValue) == 4, "host-fixed");
static_assert(offsetof(ControlValue, textLength) == 8 && offsetof(ControlValue, numberValue) == 8, "host-fixed");
static_assert(sizeof(ControlValue) == 40, "the 40 bytes modules reserve");
static_assert(offsetof(DisplayInfoRecord, mainWindow) == 4, "word 1");
static_assert(offsetof(CameraInfoTable, GetLensLength) == 4, "host-fixed");
static_assert(offsetof(CameraInfoTable, GetFocusDistance) == 8, "host-fixed");
static_assert(offsetof(CameraInfoTable, GetFocalRatio) == 12, "host-fixed");
static_assert(offsetof(SceneInfoRecord, firstFrame) == 24, "host-fixed");
static_assert(offsetof(SceneInfoRecord, lastFrame) == 28, "host-fixed");
static_assert(offsetof(SceneInfoRecord, frameRate) == 40, "host-fixed");
static_assert(offsetof(PointRecord, flags) == 12, "host-fixed");
static_assert(offsetof(PointRecord, position) == 16, "host-fixed");
static_assert(offsetof(PolygonRecord, flags) == 12, "host-fixed");
static_assert(offsetof(PolygonRecord, pointCount) == 16, "host-fixed");
static_assert(offsetof(PolygonRecord, points) == 20, "host-fixed");
static_assert(offsetof(MeshEditRecord, EndMeshEdit) == 8, "host-fixed");
static_assert(offsetof(MeshEditRecord, CountPolygons) == 16, "host-fixed");
static_assert(offsetof(MeshEditRecord, VisitPoints) == 20, "host-fixed");
static_assert(offsetof(MeshEditRecord, VisitPolygons) == 24, "host-fixed");
static_assert(offsetof(MeshEditRecord, GetPointRecord) == 28, "host-fixed");
static_assert(offsetof(MeshEditRecord, GetPolygonNormal) == 36, "host-fixed");
static_assert(offsetof(MeshEditRecord, CreatePoint) == 40, "host-fixed");
static_assert(offsetof(MeshEditRecord, CreateCurve) == 48, "host-fixed");
static_assert(offsetof(CommandSequenceLocal, StartMeshEdit) == 16, "host-fixed");
static_assert(offsetof(PixelSink, context) == 4, "host-fixed");
static_assert(offsetof(PixelSink, rgb.SetImageSize) == 8, "host-fixed");
static_assert(offsetof(PixelSink, rgb.PutLine) == 12, "host-fixed");
static_assert(offsetof(PixelSink, rgb.FinishImage) == 16, "host-fixed");
static_assert(offsetof(PixelSink, palette.SetImageSize) == 8, "host-fixed");
static_assert(offsetof(PixelSink, palette.SetColorCount) == 12, "host-fixed");
static_assert(offsetof(PixelSink, palette.SetPaletteEntry) == 16, "host-fixed");
static_assert(offsetof(PixelSink, palette.PutLine) == 20, "host-fixed");
static_assert(offsetof(PixelSink, palette.FinishImage) == 24, "host-fixed");
static_assert(offsetof(LoadRequest, result) == 4, "host-fixed");
static_assert(offsetof(LoadRequest, fileName) == 8, "host-fixed");
static_assert(offsetof(LoadRequest, BeginImage) == 16, "host-fixed");
static_assert(offsetof(LoadRequest, EndImage) == 20, "host-fixed");
static_assert(offsetof(SaveRequest, result) == 4, "host-fixed");
static_assert(offsetof(SaveRequest, imageKind) == 8, "host-fixed");
static_assert(offsetof(SaveRequest, fileName) == 12, "host-fixed");
static_assert(offsetof(SaveRequest, SendImage) == 20, "host-fixed");
static_assert(sizeof(ViewerHandlerTable) == 40, "ten slots");
static_assert(offsetof(ViewerHandlerTable, OpenFrame) == 20, "host-fixed");
static_assert(offsetof(ViewerHandlerTable, PauseDisplay) == 36, "host-fixed");
#endif
