/*
 * Registers the cartoon filter with the host, answers its fixed identity queries, and runs its
 * options and about dialogs. The options dialog attaches three spinners to the shared settings
 * when it opens. Only OK copies the spinner values back, and the spinners are released when the
 * dialog is destroyed. ShowControl prepares the custom controls and runs the options dialog
 * modally between opening and closing the trace file.
 */
#include "cartoon.h"

#include <cstdio>

#include "assert1.h"
#include "filterdialogs.h"
#include "pluginframe.h"
#include "filterframe.h"
#include "resources/resource.h"

// Initial settings. Complexity 4 gives a posterise step of 65535 / 4 = 16383.
int colorComplexity = 4;
float normalThreshold = 0.6f;
float depthThreshold = 50.0f;

namespace {

class CelShadeDescriptor : public FilterDescriptor<CelShadeFilter> {
 public:
  Class_ID ClassID() override { return Class_ID(0x02106005, 0x3DF9604E); }
};

CelShadeDescriptor celShadeDescriptor;

ISpinnerControl* complexitySpinner = nullptr;
ISpinnerControl* normalSpinner = nullptr;
ISpinnerControl* depthSpinner = nullptr;

// The trace of the open ShowControl; null when it could not be opened.
FILE* traceFile = nullptr;

// Only the normal spinner is given a drag rate; the depth spinner passes none.
const float normalDragScale = 0.1f;

// The trace file lies in the root of the current drive; where that is on
// this machine is the platform's to say (GetFullPathNameA).
FILE* OpenTraceFile() {
  char path[MAX_PATH];
  DWORD length = GetFullPathNameA("\\debug.txt", MAX_PATH, path, nullptr);
  // A return of 0 is failure, and MAX_PATH or more means the full path did not fit. In both cases
  // the dialog runs with no trace.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return std::fopen(path, "w");
}

// A spinner the dialog lacks is reported to the host and left out.
ISpinnerControl* Checked(ISpinnerControl* spinner) {
  if (!spinner) assert1(__LINE__, __FILE__);
  return spinner;
}

void InitOptions(HWND dialog) {
  CenterWithArrow(dialog);
  // Complexity is held between 1 and 256, so the posterise step 65535 / complexity is never a
  // division by zero.
  complexitySpinner =
      Checked(AttachIntSpinner(dialog, IDC_COMPLEXITY_SPIN, IDC_COMPLEXITY_EDIT, 1, 256, colorComplexity));
  normalSpinner = Checked(
      AttachFloatSpinner(dialog, IDC_NORMAL_SPIN, IDC_NORMAL_EDIT, -1.0f, 0.99f, normalThreshold, normalDragScale));
  depthSpinner = Checked(AttachFloatSpinner(dialog, IDC_DEPTH_SPIN, IDC_DEPTH_EDIT, 1.0f, 100000.0f, depthThreshold));
}

void ReadOptions() {
  // A spinner the dialog lacked leaves its setting as it was.
  if (complexitySpinner) colorComplexity = complexitySpinner->IntValue();
  if (normalSpinner) normalThreshold = normalSpinner->FloatValue();
  if (depthSpinner) depthThreshold = depthSpinner->FloatValue();
}

INT_PTR CALLBACK CelShadeOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitOptions(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // The values are read before EndDialog, while the spinners still exist. Cancel skips this,
        // so the settings stay unchanged.
        ReadOptions();
        EndDialog(dialog, 1);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    case WM_DESTROY:
      // Runs however the dialog ended, so each attached spinner is released.
      ReleaseSpinner(depthSpinner);
      ReleaseSpinner(complexitySpinner);
      ReleaseSpinner(normalSpinner);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK CelShadeAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWithArrow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

const PluginModuleInfo thePluginModule = {&celShadeDescriptor, "Cartoon Image Filter", 100, EntryExclusive};

const char* CelShadeFilter::FilterDescription() { return LoadPluginString(IDS_CLASS_NAME); }
const char* CelShadeFilter::AuthorText() { return "The Cartoon authors"; }
const char* CelShadeFilter::CopyrightText() { return "Copyright 1996 the Cartoon authors"; }
DWORD CelShadeFilter::VersionNumber() { return 100; }
DWORD CelShadeFilter::CapabilityFlags() { return 6; }
// ProcessImage returns FALSE when either channel is absent.
DWORD CelShadeFilter::ChannelsRequired() { return NormalChannel | DepthChannel; }

void CelShadeFilter::ShowAboutBox(HWND parent) {
  DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_ABOUT), parent, CelShadeAboutDialogProc,
                  reinterpret_cast<LPARAM>(this));
}

// The trace is replaced at every use, so it holds the lines of the last one.
int CelShadeFilter::ShowControl(HWND parent) {
  // Done before the dialog is created, so its spinners can attach in WM_INITDIALOG.
  InitCustomControls(hInstance);
  traceFile = OpenTraceFile();
  if (traceFile) std::fprintf(traceFile, "ShowControl Loaded\n");
  int result =
      static_cast<int>(DialogBoxParamA(hInstance, MAKEINTRESOURCEA(IDD_OPTIONS), parent, CelShadeOptionsDialogProc, 0));
  if (traceFile) {
    std::fprintf(traceFile, "ShowControl Exited with code %i\n", result);
    std::fclose(traceFile);
    traceFile = nullptr;
  }
  return result;
}
