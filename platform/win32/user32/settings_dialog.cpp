/*
 * A settings dialog's procedure with a list box, combo box, radio buttons, check box, trackbar,
 * scroll bar and edits; it logs what it receives. WM_INITDIALOG stores the Settings passed as the
 * dialog's parameter in DWLP_USER and fills the controls. Later, WM_COMMAND and WM_HSCROLL read
 * that pointer back through Of and append to its events, which Saw searches. OK copies the
 * controls' values into Settings before it ends the dialog; Cancel ends it without copying. Of
 * gives null until WM_INITDIALOG has run, so the Settings must come through DialogBoxParamA's
 * parameter.
 */
#include "settings_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "resources/resource.h"

namespace {

Settings* Of(HWND dialog) { return reinterpret_cast<Settings*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// With no selection the text stays empty; items must be shorter than 256 bytes.
std::string ItemText(HWND dialog, int id, UINT getCurrent, UINT getText) {
  char text[256] = "";
  LRESULT index = SendDlgItemMessageA(dialog, id, getCurrent, 0, 0);
  if (index >= 0) SendDlgItemMessageA(dialog, id, getText, index, reinterpret_cast<LPARAM>(text));
  return text;
}

void Init(HWND dialog, Settings* settings) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(settings));
  // The template's LBS_SORT style decides the order these items take in the list.
  for (const char* item : {"Gamma", "alpha", "Beta"})
    SendDlgItemMessageA(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  for (const char* item : {"Low", "Medium", "High"})
    SendDlgItemMessageA(dialog, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Index 1 is the second item in the combo box's order, which CBS_SORT may change.
  SendDlgItemMessageA(dialog, IDC_COMBO, CB_SETCURSEL, 1, 0);
  // The three radio ids must form a range with IDC_BOX and IDC_CONE at its ends; IDC_SPHERE starts
  // checked.
  CheckRadioButton(dialog, IDC_BOX, IDC_CONE, IDC_SPHERE);
  // The trackbar gets a range of 0 to 10 and a position of 3.
  SendDlgItemMessageA(dialog, IDC_SLIDER, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  SendDlgItemMessageA(dialog, IDC_SLIDER, TBM_SETPOS, TRUE, 3);
  SetScrollRange(GetDlgItem(dialog, IDC_SCROLL), SB_CTL, 0, 50, FALSE);
  SetDlgItemInt(dialog, IDC_COUNT, 4, FALSE);
  SetDlgItemTextA(dialog, IDC_NAME, "Knot");
  // Each time the dialog opens, the log starts fresh with "init".
  settings->events.clear();
  settings->events.push_back("init");
}

void Save(HWND dialog, Settings* settings) {
  char text[256];
  GetDlgItemTextA(dialog, IDC_NAME, text, sizeof text);
  settings->name = text;
  settings->count = GetDlgItemInt(dialog, IDC_COUNT, nullptr, FALSE);
  // The last checked of the three wins; if none is checked, shape keeps its old value.
  for (int id : {IDC_BOX, IDC_SPHERE, IDC_CONE})
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) settings->shape = id;
  settings->smooth = IsDlgButtonChecked(dialog, IDC_SMOOTH) == BST_CHECKED;
  settings->listItem = ItemText(dialog, IDC_LIST, LB_GETCURSEL, LB_GETTEXT);
  settings->comboItem = ItemText(dialog, IDC_COMBO, CB_GETCURSEL, CB_GETLBTEXT);
  settings->slider = static_cast<int>(SendDlgItemMessageA(dialog, IDC_SLIDER, TBM_GETPOS, 0, 0));
  settings->scroll = GetScrollPos(GetDlgItem(dialog, IDC_SCROLL), SB_CTL);
  GetDlgItemTextA(dialog, IDC_STATUS, text, sizeof text);
  settings->status = text;
}

void Command(HWND dialog, Settings* settings, int id, int code) {
  // Every notification except EN_UPDATE is logged as "command ID CODE", so one change to an edit
  // logs only its EN_CHANGE.
  if (code != EN_UPDATE) settings->events.push_back("command " + std::to_string(id) + " " + std::to_string(code));
  // Count is checked when its edit loses the focus; the answer to this message box is not logged.
  if (code == EN_KILLFOCUS && id == IDC_COUNT) {
    BOOL translated = FALSE;
    GetDlgItemInt(dialog, IDC_COUNT, &translated, FALSE);
    if (!translated) MessageBoxA(dialog, "Count must be a number", "Settings", MB_OK | MB_ICONEXCLAMATION);
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDOK:
      Save(dialog, settings);
      EndDialog(dialog, IDOK);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    case IDC_SMOOTH:
      // Apply is enabled only while Smooth is checked.
      EnableWindow(GetDlgItem(dialog, IDC_APPLY), IsDlgButtonChecked(dialog, IDC_SMOOTH) == BST_CHECKED);
      break;
    case IDC_APPLY:
      SetDlgItemTextA(dialog, IDC_STATUS, "Applied");
      break;
    case IDC_ASK: {
      int answer = MessageBoxA(dialog, "Apply to all?", "Settings", MB_YESNO | MB_ICONQUESTION);
      settings->events.push_back("message " + std::to_string(answer));
      SetDlgItemTextA(dialog, IDC_STATUS, answer == IDYES ? "All" : "One");
      break;
    }
    case IDC_NESTED:
      // This runs a nested modal dialog and keeps its result. Example: PlainProc ends with 13 when
      // the note holds "abc".
      settings->nested = DialogBoxParamA(settings->module, MAKEINTRESOURCEA(IDD_PLAIN), dialog, PlainProc, 0);
      break;
  }
}

void Scroll(HWND dialog, Settings* settings, WPARAM wParam, HWND control) {
  int code = LOWORD(wParam);
  settings->events.push_back("hscroll " + std::to_string(GetDlgCtrlID(control)) + " " + std::to_string(code) + " " +
                             std::to_string(HIWORD(wParam)));
  // Only the scroll bar is moved, and only on SB_THUMBPOSITION: a scroll bar waits for its owner,
  // while the trackbar has already moved itself.
  if (control == GetDlgItem(dialog, IDC_SCROLL) && code == SB_THUMBPOSITION)
    SetScrollPos(control, SB_CTL, HIWORD(wParam), TRUE);
}

}  // namespace

bool Settings::Saw(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog, reinterpret_cast<Settings*>(lParam));
      return TRUE;
    case WM_COMMAND:
      Command(dialog, Of(dialog), LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
      Scroll(dialog, Of(dialog), wParam, reinterpret_cast<HWND>(lParam));
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  // OK ends the dialog with 10 plus the note's length, so the result tells how much was typed.
  if (LOWORD(wParam) == IDOK) EndDialog(dialog, 10 + GetWindowTextLengthA(GetDlgItem(dialog, IDC_NOTE)));
  if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  return TRUE;
}
