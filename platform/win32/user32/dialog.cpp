// Dialogs: building them from templates, the dialog class's default
// procedure, modal loops, and the dialog manager's focus and keyboard rules.
#include <algorithm>
#include <stdexcept>

#include "dialog_template.h"
#include "script_engine.h"
#include "standin/resources.h"
#include "standin/windows_state.h"
#include "window_table.h"

namespace standin {

namespace {

// Holds the modal dialogs whose RunModalLoop is running, innermost last. ModalDialog reports the
// last one.
std::vector<HWND>& ModalStack() {
  static std::vector<HWND> stack;
  return stack;
}

// Multiplies in 64 bits, then divides rounding half away from zero. Scale(5, 3, 2) is (15+1)/2 =
// 8, and Scale(-5, 3, 2) is -8. The denominator is taken to be positive.
int Scale(int value, int numerator, int denominator) {
  long long scaled = static_cast<long long>(value) * numerator;
  return static_cast<int>(scaled >= 0 ? (scaled + denominator / 2) / denominator
                                      : -((-scaled + denominator / 2) / denominator));
}

DialogState* DialogStateOf(HWND window) {
  Window* record = FindWindowRecord(window);
  return record ? record->dialog.get() : nullptr;
}

// Dialog units are a quarter of the base width across and an eighth of the base height down. With
// base {8,16}, x = 10 becomes 20 pixels and cy = 8 becomes 16 pixels.
RECT ToPixels(SIZE base, const UnitRect& units) {
  RECT rect{units.x, units.y, units.x + units.cx, units.y + units.cy};
  rect.left = Scale(rect.left, base.cx, 4);
  rect.right = Scale(rect.right, base.cx, 4);
  rect.top = Scale(rect.top, base.cy, 8);
  rect.bottom = Scale(rect.bottom, base.cy, 8);
  return rect;
}

// The window rectangle around a client area of the template's size, placed
// as the template says: inside the parent for a child dialog, centred on the
// desktop with DS_CENTER, else from the owner's client origin.
RECT DialogWindowRect(const DialogTemplate& dialog, SIZE base, HWND parent) {
  RECT client = ToPixels(base, dialog.rect);
  RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
  // The probe carries only the template's styles, so FrameInsets can size the border and caption
  // before any window exists.
  Window probe;
  probe.style = dialog.style;
  probe.exStyle = dialog.exStyle;
  RECT insets = FrameInsets(probe);
  LONG width = frame.right + insets.left + insets.right;
  LONG height = frame.bottom + insets.top + insets.bottom;
  POINT origin{client.left, client.top};
  if (!(dialog.style & WS_CHILD)) {
    if (dialog.style & DS_CENTER) {
      RECT desktop;
      GetWindowRect(GetDesktopWindow(), &desktop);
      // Centres the whole window on the desktop. For example, a 1024-wide desktop and a 200-wide
      // window give left = 412.
      origin = POINT{(desktop.right - width) / 2, (desktop.bottom - height) / 2};
    } else if (parent && !(dialog.style & DS_ABSALIGN)) {
      // Without DS_ABSALIGN, template coordinates count from the owner's client origin. With it,
      // or with no owner, they are screen coordinates. A child dialog keeps them in its parent's
      // client space.
      ClientToScreen(parent, &origin);
    }
  }
  return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

HFONT CreateDialogFont(const DialogTemplate& dialog) {
  // Converts points to pixels at 96 per inch: 8 points gives -Scale(8, 96, 72) = -11. The negative
  // height asks CreateFontA for a character height rather than a cell height.
  int height = -Scale(dialog.pointSize, 96, 72);
  return CreateFontA(height, 0, 0, 0, dialog.weight, dialog.italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, dialog.faceName.c_str());
}

bool CreateItems(HWND dialog, const DialogTemplate& description, HINSTANCE instance) {
  DialogState* state = DialogStateOf(dialog);
  SIZE base = state->baseUnits;
  HFONT font = state->font;
  for (const DialogItem& item : description.items) {
    RECT rect = ToPixels(base, item.rect);
    // The id passes through WORD before widening, so an id of -1 becomes 0xFFFF. Every control is
    // forced to be a child and gets WS_EX_NOPARENTNOTIFY.
    HWND control =
        CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                        item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        dialog, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(static_cast<WORD>(item.id))), instance,
                        const_cast<BYTE*>(item.creationData));
    if (!control) {
      // With DS_NOFAILCREATE, a control that fails to be created is skipped. Otherwise the whole
      // dialog fails.
      if (description.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (description.hasFont) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return true;
}

HWND BuildDialog(HINSTANCE instance, const DialogTemplate& description, HWND parent, DLGPROC proc, LPARAM param,
                 bool modal) {
  // A template without a font uses the default base units {8,16}.
  SIZE base = DialogBaseUnits(description.hasFont ? description.pointSize : 0);
  RECT rect = DialogWindowRect(description, base, parent);
  const char* className = description.className.empty() ? "#32770" : description.className.c_str();
  // The dialog is created hidden, and the template's WS_VISIBLE is applied only after
  // WM_INITDIALOG. Controls and focus are therefore ready before it first shows.
  HWND dialog = CreateWindowExA(description.exStyle, className, description.caption.c_str(),
                                description.style & ~WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, nullptr, instance, nullptr);
  if (!dialog) return nullptr;
  Window* record = FindWindowRecord(dialog);
  // The dialog state is attached only after CreateWindowExA returns. Messages sent during creation
  // find no state, which DefaultDialogMessage allows for.
  record->dialog = std::make_unique<DialogState>();
  record->dialog->baseUnits = base;
  record->dialog->modal = modal;
  record->dialog->font = description.hasFont ? CreateDialogFont(description) : GetStockObject(SYSTEM_FONT);
  // The procedure is stored before any further message, so DefDlgProcA can hand WM_SETFONT and the
  // control creation messages to it.
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (description.hasFont) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(record->dialog->font), FALSE);
  // A handler may already have destroyed the dialog, and a failed item destroys it.
  if (!IsWindow(dialog) || !CreateItems(dialog, description, instance)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // WM_INITDIALOG receives the first tab item. A nonzero answer asks for the default focus. A zero
  // answer means the procedure set the focus itself.
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(first))
    MoveDialogFocus(first);
  if (!IsWindow(dialog)) return nullptr;
  // A dialog that called EndDialog inside WM_INITDIALOG is never shown.
  if ((description.style & WS_VISIBLE) && !DialogStateOf(dialog)->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

HWND BuildDialogFromBytes(HINSTANCE instance, const BYTE* bytes, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                          bool modal) {
  try {
    // ParseDialogTemplate reports malformed bytes by throwing runtime_error. That becomes
    // ERROR_INVALID_PARAMETER and a null handle.
    return BuildDialog(instance, ParseDialogTemplate(bytes, size), parent, proc, param, modal);
  } catch (const std::runtime_error&) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
}

const Resource* FindDialogResource(HINSTANCE instance, LPCSTR name) {
  const Resource* resource = FindModuleResource(instance, name, RT_DIALOG);
  if (!resource) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return resource;
}

// The size of a template given only by its address: the stand-in reads at
// most this much, and the reader stops at the template's end.
constexpr size_t kIndirectTemplateLimit = 1 << 20;

// Whether a control takes part in tab and group moves: by its own styles,
// so that a dialog not shown yet (at WM_INITDIALOG) has its tab order.
bool CanTakeFocus(HWND control) {
  // Reads only the control's own style bits, not its ancestors' visibility.
  LONG style = GetWindowLongA(control, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// A window counts as a control parent if it has WS_EX_CONTROLPARENT, or if it is a dialog with
// DS_CONTROL.
bool IsControlParent(HWND window) {
  Window* record = FindWindowRecord(window);
  return record && ((record->exStyle & WS_EX_CONTROLPARENT) || (record->dialog && (record->style & DS_CONTROL)));
}

// The dialog's controls in tab order, with the controls of embedded control
// parents (child dialogs) in their place.
void CollectControls(HWND parent, std::vector<HWND>& controls) {
  // Children are kept in tab order. A hidden or disabled control parent is skipped together with
  // its controls, and a control parent never appears in the list itself.
  Window* record = FindWindowRecord(parent);
  if (!record) return;
  for (HWND child : record->children) {
    if (IsControlParent(child)) {
      if (CanTakeFocus(child)) CollectControls(child, controls);
    } else {
      controls.push_back(child);
    }
  }
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

}  // namespace

// The members of the group that holds control: from the nearest sibling at
// or before it with WS_GROUP up to the next sibling with WS_GROUP.
std::vector<HWND> GroupOf(HWND control) {
  // In the button test, the children are check, first (WS_GROUP), second, and push (WS_GROUP). For
  // second, the backward scan stops at first and the forward scan stops before push, giving
  // {first, second}. The backward scan tests the control itself first, so a control with WS_GROUP
  // starts its own group.
  Window* record = FindWindowRecord(control);
  Window* parent = record ? FindWindowRecord(record->parent) : nullptr;
  if (!parent) return {};
  const auto& siblings = parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), control);
  auto first = at;
  while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != siblings.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return std::vector<HWND>(first, last);
}

namespace {

// Entering a radio group moves the focus to the group's checked button.
HWND CheckedRadioOf(HWND control) {
  // Returns a non-radio or an already checked radio as it is. Otherwise it returns the first
  // checked, focusable radio in the group, or the control itself when there is none.
  if (!IsRadioButton(control) || SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) return control;
  for (HWND member : GroupOf(control))
    if (IsRadioButton(member) && CanTakeFocus(member) && SendMessageA(member, BM_GETCHECK, 0, 0) == BST_CHECKED)
      return member;
  return control;
}

UINT DialogCode(HWND control, UINT key) {
  // The key goes to the control inside a WM_KEYDOWN MSG in lParam, so the control can answer per
  // key.
  MSG msg{control, WM_KEYDOWN, key, 0, 0, POINT{0, 0}};
  return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg)));
}

void SendKey(HWND control, UINT key, char character) {
  SendMessageA(control, WM_KEYDOWN, key, 1);
  // Sends key down, character and key up, in the order typing produces them. A character of 0
  // skips WM_CHAR.
  if (character) SendMessageA(control, WM_CHAR, static_cast<BYTE>(character), 1);
  SendMessageA(control, WM_KEYUP, key, 1);
}

WORD DefaultButtonId(HWND dialog) {
  LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  // DM_GETDEFID packs the id in the low word and DC_HASDEFID in the high word. Without a default,
  // IDOK is used.
  return HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : static_cast<WORD>(IDOK);
}

// Enter and Esc: a command from the default button (or the focused push
// button) or from Cancel; a disabled one does nothing.
void PressButtonKey(HWND dialog, HWND focus, UINT key) {
  // Esc always means IDCANCEL. Enter on a focused push button inside this dialog uses that
  // button's id, otherwise the default id. When no control has the id, the command is still sent,
  // with a null lParam.
  WORD id = static_cast<WORD>(IDCANCEL);
  HWND button = nullptr;
  if (key == VK_RETURN && focus && IsPushButton(focus) && IsChild(dialog, focus)) {
    button = focus;
    id = static_cast<WORD>(GetDlgCtrlID(focus));
  } else {
    if (key == VK_RETURN) id = DefaultButtonId(dialog);
    button = FindControl(dialog, id);
  }
  // A disabled target beeps and sends no command.
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

LRESULT DefaultDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = DialogStateOf(dialog);
  switch (message) {
    case WM_CLOSE: {
      // Closing is turned into an IDCANCEL click, unless a Cancel control exists and is disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_SETFOCUS: {
      // Restores the saved focus if that window is still a focusable child. Otherwise the focus
      // goes to the first tab item.
      HWND saved = state ? state->savedFocus : nullptr;
      HWND target =
          saved && IsChild(dialog, saved) && CanTakeFocus(saved) ? saved : GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (target) MoveDialogFocus(target);
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control to focus. Otherwise a nonzero wParam means
      // move to the previous tab item.
      HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) MoveDialogFocus(target);
      return 0;
    }
    case DM_GETDEFID: {
      WORD id = state ? state->defaultId : 0;
      // With no id set through DM_SETDEFID, the children are scanned for a BS_DEFPUSHBUTTON. The
      // scan does not stop, so the last match wins.
      if (!id)
        for (HWND child : FindWindowRecord(dialog)->children)
          if (WindowClassName(child) == "Button" && (StyleOf(child) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            id = static_cast<WORD>(GetDlgCtrlID(child));
      return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      // The old default button is restyled as a plain push button and the new one as the default.
      // The id is stored even when no button has it.
      WORD old = DefaultButtonId(dialog);
      if (HWND button = GetDlgItem(dialog, old); button && IsPushButton(button))
        SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (HWND button = GetDlgItem(dialog, static_cast<int>(wParam)); button && IsPushButton(button))
        SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      if (state) state->defaultId = static_cast<WORD>(wParam);
      return TRUE;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case WM_ERASEBKGND:
      // Returns TRUE without painting anything.
      return TRUE;
  }
  return DefWindowProcA(dialog, message, wParam, lParam);
}

// Messages whose answer is the procedure's own return value, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  // Covers WM_INITDIALOG and the WM_CTLCOLOR range from WM_CTLCOLORMSGBOX through
  // WM_CTLCOLORSTATIC.
  return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

INT_PTR RunModalLoop(HWND dialog) {
  ModalStack().push_back(dialog);
  // Delivering posted messages can call EndDialog or destroy the dialog, so both are checked again
  // before ApplyModalAction. When ApplyModalAction returns false, the dialog ends with -1.
  while (IsWindow(dialog) && !DialogStateOf(dialog)->ended) {
    DeliverPostedMessages();
    if (!IsWindow(dialog) || DialogStateOf(dialog)->ended) break;
    if (!ApplyModalAction(dialog)) {
      EndDialog(dialog, -1);
      break;
    }
  }
  // The stack is popped before the result is read. A destroyed dialog has no state, and then the
  // result is -1.
  ModalStack().pop_back();
  DialogState* state = DialogStateOf(dialog);
  return state ? state->result : -1;
}

std::vector<ClosedDialog>& ClosedDialogs() {
  static std::vector<ClosedDialog> closed;
  return closed;
}

bool IsField(HWND control) {
  std::string name = WindowClassName(control);
  return lstrcmpiA(name.c_str(), "Edit") == 0 || lstrcmpiA(name.c_str(), "Static") == 0;
}

// Before destruction, takes a snapshot of the caption and of the text of each Edit or Static
// child, keyed by control id. TakeClosedDialogs hands these out.
void RecordClosedDialog(HWND dialog) {
  ClosedDialog closed{WindowText(dialog), {}};
  for (HWND control : FindWindowRecord(dialog)->children)
    if (IsField(control)) closed.fields.push_back({GetDlgCtrlID(control), WindowText(control)});
  ClosedDialogs().push_back(closed);
}

INT_PTR DialogBoxFromBytes(HINSTANCE instance, const BYTE* bytes, size_t size, HWND owner, DLGPROC proc, LPARAM param) {
  // When ScriptStopped is true, returns -1 without building anything.
  if (ScriptStopped()) return -1;
  // A dialog's owner is a top-level window: the one that holds the parent.
  while (owner && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  // Only an owner that was enabled gets disabled, so an owner that was already disabled stays that
  // way afterwards.
  bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  HWND dialog = BuildDialogFromBytes(instance, bytes, size, owner, proc, param, true);
  if (!dialog) {
    if (disabledOwner) EnableWindow(owner, TRUE);
    return -1;
  }
  if (!DialogStateOf(dialog)->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  INT_PTR result = RunModalLoop(dialog);
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  // EndDialog only hides the dialog. The fields are recorded first, then it is destroyed here.
  if (IsWindow(dialog)) {
    RecordClosedDialog(dialog);
    DestroyWindow(dialog);
  }
  return result;
}

}  // namespace

SIZE DialogBaseUnits(int pointSize) {
  // Zero or negative means the default font. A 10-point font gives {Scale(6, 10, 8), Scale(13, 10,
  // 8)} = {8, 16}.
  if (pointSize <= 0) return SIZE{8, 16};
  return SIZE{Scale(6, pointSize, 8), Scale(13, pointSize, 8)};
}

std::vector<ClosedDialog> TakeClosedDialogs() {
  std::vector<ClosedDialog> closed;
  // Swapping empties the shared list, so each closed dialog is handed out once.
  closed.swap(ClosedDialogs());
  return closed;
}

HWND ModalDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

HWND DialogOf(HWND window) {
  for (Window* record = FindWindowRecord(window); record; record = FindWindowRecord(record->parent))
    if (record->dialog && !(record->style & DS_CONTROL && record->parent)) return record->handle;
  return nullptr;
}

void MoveDialogFocus(HWND control) {
  control = CheckedRadioOf(control);
  SetFocus(control);
  // Selects all text, only in controls that report DLGC_HASSETSEL, and only if the focus actually
  // arrived.
  if (GetFocus() == control && (DialogCode(control, 0) & DLGC_HASSETSEL)) SendMessageA(control, EM_SETSEL, 0, -1);
}

void PressDialogKey(HWND dialog, UINT key, bool shift) {
  HWND focus = GetFocus();
  // A focus outside the dialog counts as no focus.
  if (focus && !IsChild(dialog, focus)) focus = nullptr;
  if (focus) {
    UINT code = DialogCode(focus, key);
    // A control that wants the key gets it as typed, with '\t', '\r' or '\x1b' as the character.
    bool wants = (code & DLGC_WANTALLKEYS) || (key == VK_TAB && (code & DLGC_WANTTAB));
    if (wants) {
      SendKey(focus, key, key == VK_TAB ? '\t' : key == VK_RETURN ? '\r' : '\x1b');
      return;
    }
  }
  if (key == VK_TAB) {
    HWND next = GetNextDlgTabItem(dialog, focus, shift);
    if (next) MoveDialogFocus(next);
    return;
  }
  PressButtonKey(dialog, focus, key);
}

}  // namespace standin

using standin::FindWindowRecord;

extern "C" HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                          LPARAM param) {
  const standin::Resource* resource = standin::FindDialogResource(instance, templateName);
  if (!resource) return nullptr;
  // Builds a modeless dialog, so EndDialog leaves its owner's enabled state alone.
  return standin::BuildDialogFromBytes(instance, resource->data, resource->size, parent, proc, param, false);
}

extern "C" HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                                  DLGPROC proc, LPARAM param) {
  if (!dialogTemplate) return nullptr;
  // No size comes with an indirect template, so the parser is bounded by kIndirectTemplateLimit
  // instead.
  return standin::BuildDialogFromBytes(instance, reinterpret_cast<const BYTE*>(dialogTemplate),
                                       standin::kIndirectTemplateLimit, parent, proc, param, false);
}

extern "C" INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                                          LPARAM param) {
  const standin::Resource* resource = standin::FindDialogResource(instance, templateName);
  if (!resource) return -1;
  return standin::DialogBoxFromBytes(instance, resource->data, resource->size, parent, proc, param);
}

// Ends a modal dialog's loop: the owner is enabled again and takes the
// focus back while the dialog still exists, so a control that loses the
// focus can still report it (EN_KILLFOCUS) to the dialog.
extern "C" BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  standin::DialogState* state = standin::DialogStateOf(dialog);
  if (!state) return FALSE;
  // A second EndDialog returns TRUE and keeps the first result.
  if (state->ended) return TRUE;
  state->ended = true;
  state->result = result;
  HWND owner = GetWindow(dialog, GW_OWNER);
  // The owner is enabled before the dialog hides, so it can take the focus back while the dialog
  // still exists.
  if (state->modal && owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  if (state->modal && owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) SetFocus(owner);
  return TRUE;
}

extern "C" LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(dialog)) return 0;
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (proc) {
    // A nonzero answer from the procedure means it handled the message. Zero falls through to the
    // default handling.
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    // If the procedure destroyed the dialog, its answer is returned as it is.
    if (!IsWindow(dialog)) return handled;
    // A handled message answers with DWLP_MSGRESULT, except for the messages whose result is the
    // procedure's own value.
    if (handled) return standin::ReturnsDirectly(message) ? handled : GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
  }
  return standin::DefaultDialogMessage(dialog, message, wParam, lParam);
}

extern "C" HWND WINAPI GetDlgItem(HWND dialog, int id) {
  standin::Window* record = FindWindowRecord(dialog);
  if (!record) return nullptr;
  for (HWND child : record->children)
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

extern "C" int WINAPI GetDlgCtrlID(HWND control) {
  standin::Window* record = FindWindowRecord(control);
  // Top-level windows have no control id and report 0.
  return record && (record->style & WS_CHILD) ? static_cast<int>(record->id) : 0;
}

extern "C" BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  return SetWindowTextA(GetDlgItem(dialog, id), text);
}

extern "C" UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // For a missing control, the buffer is emptied whenever it has room.
    if (text && maxCount > 0) text[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(control, text, maxCount));
}

extern "C" BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // A signed value is read back as an int, so 0xFFFFFFFF is written as "-1".
  std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemTextA(dialog, id, text.c_str());
}

// As Windows reads numbers typed into a dialog: blanks before, an optional
// minus sign when signed, digits, blanks after; anything else, or a value
// out of range, is not translated.
extern "C" UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = isSigned && *p == '-';
  if (negative) ++p;
  // At least one digit must follow the optional sign, so "" and "-" are not translated.
  if (*p < '0' || *p > '9') return 0;
  unsigned long long value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + static_cast<unsigned>(*p++ - '0');
    // Stopping once the value passes 32 bits keeps the 64-bit total from overflowing on long digit
    // strings.
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  // Signed values may reach 2147483648 only when negative, so "-2147483648" gives 0x80000000.
  if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // Negates in unsigned arithmetic: "-5" gives 0xFFFFFFFB.
  return negative ? static_cast<UINT>(0 - value) : static_cast<UINT>(value);
}

extern "C" LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

extern "C" BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessageA(control, BM_SETCHECK, check, 0);
  return TRUE;
}

extern "C" UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

extern "C" BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  standin::Window* record = FindWindowRecord(dialog);
  if (!record) return FALSE;
  // Iterates over a copy, so handlers run by BM_SETCHECK cannot disturb the loop.
  for (HWND child : std::vector<HWND>(record->children)) {
    int id = GetDlgCtrlID(child);
    // Ids outside the range are left alone. A checkId outside the range leaves every button in the
    // range unchecked.
    if (id >= firstId && id <= lastId) SendMessageA(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

extern "C" HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  standin::CollectControls(dialog, controls);
  if (controls.empty()) return nullptr;
  auto at = std::find(controls.begin(), controls.end(), control);
  size_t count = controls.size();
  // When the control is not in the list, forward search starts at count-1, so the first step lands
  // on index 0. Backward search starts at 0, so the first step lands on count-1.
  size_t start = at == controls.end() ? (previous ? 0 : count - 1) : static_cast<size_t>(at - controls.begin());
  for (size_t step = 1; step <= count; ++step) {
    // With count 4 and start 1, going backward visits 0, 3, 2 and then 1. At step == count, step %
    // count is 0, so the search returns to the start itself.
    size_t index = previous ? (start + count - step % count) % count : (start + step) % count;
    HWND candidate = controls[index];
    if ((standin::StyleOf(candidate) & WS_TABSTOP) && standin::CanTakeFocus(candidate)) return candidate;
  }
  // If no control has WS_TABSTOP and can take the focus, the given control comes back, which may
  // be null.
  return control;
}

extern "C" HWND WINAPI GetNextDlgGroupItem(HWND, HWND control, BOOL previous) {
  std::vector<HWND> group = standin::GroupOf(control);
  auto at = std::find(group.begin(), group.end(), control);
  if (at == group.end()) return control;
  size_t count = group.size();
  size_t start = static_cast<size_t>(at - group.begin());
  // Steps through the other members only, wrapping round within the group. A group of one returns
  // the control itself.
  for (size_t step = 1; step < count; ++step) {
    HWND candidate = group[previous ? (start + count - step) % count : (start + step) % count];
    if (standin::CanTakeFocus(candidate)) return candidate;
  }
  return control;
}

extern "C" BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  standin::DialogState* state = standin::DialogStateOf(dialog);
  if (!state || !rect) return FALSE;
  standin::UnitRect units;
  // The rectangle arrives in dialog units, narrowed to short, as an origin plus a width and
  // height.
  units.x = static_cast<short>(rect->left);
  units.y = static_cast<short>(rect->top);
  units.cx = static_cast<short>(rect->right - rect->left);
  units.cy = static_cast<short>(rect->bottom - rect->top);
  *rect = standin::ToPixels(state->baseUnits, units);
  return TRUE;
}

extern "C" LONG WINAPI GetDialogBaseUnits() {
  SIZE base = standin::DialogBaseUnits(0);
  // The default base units {8,16} are packed as MAKELONG(8, 16).
  return MAKELONG(base.cx, base.cy);
}

// Takes every message for the dialog or its controls: Tab, Enter and Esc
// by the dialog manager's rules, the rest by dispatching it.
extern "C" BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
  // Messages for windows outside the dialog return FALSE, so the caller's own loop handles them.
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  bool dialogKey = msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE;
  // Only the key-down of Tab, Enter or Esc goes to the dialog manager. Their WM_CHAR and WM_KEYUP
  // are dispatched like any other message.
  if (msg->message == WM_KEYDOWN && dialogKey)
    standin::PressDialogKey(dialog, static_cast<UINT>(msg->wParam), false);
  else
    DispatchMessageA(msg);
  return TRUE;
}
