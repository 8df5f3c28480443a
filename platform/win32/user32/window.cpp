// Windows: the class registry, creation and destruction, messages, window
// words, focus, visibility, text and geometry.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "standin/windows_state.h"
#include "window_table.h"

namespace standin {

namespace {

// The desktop's size until SetDesktopSize changes it. It sizes the desktop window and gives
// CW_USEDEFAULT windows half of each side, 512 by 384.
constexpr int kDefaultDesktopWidth = 1024;
constexpr int kDefaultDesktopHeight = 768;

// A message queued by PostMessageA until DeliverPostedMessages sends it or PeekMessageA with
// PM_REMOVE takes it. Entries for a window are dropped when Free removes that window.
struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// All window manager state, shared by every function here. The window map owns each record, and
// since it is ordered by handle and handles only grow, iterating it visits windows oldest first.
struct WindowManager {
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::deque<PostedMessage> posted;
  // Handles come from this counter, which grows by 4 for each window and never goes back, so a
  // freed handle is not given to a new window.
  uintptr_t nextHandle = 0x10010;
  // Each registered class takes the next atom; an atom is not handed out again after
  // UnregisterClassA.
  ATOM nextAtom = 0xC000;
  // focus and active may still name a window that is gone, which is why GetFocus and
  // GetActiveWindow check IsWindow; Free clears capture itself.
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  // Made on first use by GetDesktopWindow. It is left out of TopLevelWindows, and DestroyWindow
  // refuses it.
  HWND desktop = nullptr;
  SIZE desktopSize{kDefaultDesktopWidth, kDefaultDesktopHeight};
  bool standardClasses = false;
};

// Never destroyed: windows left open at exit must not outlive the GDI
// objects their destruction would release.
WindowManager& Manager() {
  static WindowManager* manager = new WindowManager;
  return *manager;
}

void RegisterStandardClasses();

// Class names match without regard to case, and the first match wins.
WindowClass* FindClassByName(const std::string& name) {
  for (auto& windowClass : Manager().classes)
    if (strcasecmp(windowClass->name.c_str(), name.c_str()) == 0) return windowClass.get();
  return nullptr;
}

WindowClass* FindClassByAtom(ATOM atom) {
  for (auto& windowClass : Manager().classes)
    if (windowClass->atom == atom) return windowClass.get();
  return nullptr;
}

// Every lookup registers the standard classes first, so they exist before any create or register
// call. An integer resource name is taken as a class atom; a null name finds nothing.
WindowClass* LookUpClass(LPCSTR name) {
  RegisterStandardClasses();
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) return FindClassByAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)));
  return FindClassByName(name);
}

// Registers a class and returns its atom, or 0 with the last error set. A name already taken, in
// any case, is refused; since LookUpClass registers the standard classes first, that includes
// names such as "Button".
ATOM AddClass(const WNDCLASSEXA& description) {
  if (!description.lpszClassName || !description.lpfnWndProc || description.cbWndExtra < 0 ||
      description.cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (LookUpClass(description.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto windowClass = std::make_unique<WindowClass>();
  windowClass->name = description.lpszClassName;
  windowClass->style = description.style;
  windowClass->proc = description.lpfnWndProc;
  windowClass->classExtra = description.cbClsExtra;
  windowClass->windowExtra = description.cbWndExtra;
  windowClass->instance = description.hInstance;
  windowClass->icon = description.hIcon;
  windowClass->cursor = description.hCursor;
  windowClass->background = description.hbrBackground;
  windowClass->atom = Manager().nextAtom++;
  Manager().classes.push_back(std::move(windowClass));
  return Manager().classes.back()->atom;
}

LRESULT CALLBACK DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The frame around a window's client area: a caption bar, and a border as
// thick as its style asks (decided here: 19-pixel captions, 3-pixel dialog
// and sizing frames, 1-pixel plain borders, 2-pixel client edges).
RECT FrameInsets(const Window& window) {
  RECT insets{0, 0, 0, 0};
  int border = 0;
  if (window.style & (WS_DLGFRAME | WS_THICKFRAME))
    border = 3;
  else if (window.style & WS_BORDER)
    border = 1;
  if (window.exStyle & WS_EX_CLIENTEDGE) border += 2;
  insets.left = insets.right = insets.bottom = insets.top = border;
  // WS_CAPTION contains WS_DLGFRAME, so a captioned window always has the 3-pixel border too. With
  // WS_EX_CLIENTEDGE as well, its insets are 5 on the left, right and bottom, and 5 + 19 = 24 on
  // top.
  if ((window.style & WS_CAPTION) == WS_CAPTION) insets.top += 19;
  return insets;
}

namespace {

// Adds up each window's position and frame insets while climbing through parents, stopping after
// the first window without WS_CHILD. A child's rect is kept in its parent's client coordinates and
// a top-level rect in screen coordinates. Example: a borderless control at (10, 10) in a captioned
// dialog framed at (100, 50) has its client origin at (10 + 100 + 3, 10 + 50 + 22) = (113, 82).
POINT ClientOrigin(HWND handle) {
  POINT origin{0, 0};
  for (Window* window = FindWindowRecord(handle); window; window = FindWindowRecord(window->parent)) {
    RECT insets = FrameInsets(*window);
    origin.x += window->rect.left + insets.left;
    origin.y += window->rect.top + insets.top;
    if (!(window->style & WS_CHILD)) break;
  }
  return origin;
}

// Moves a point by the window's client origin, forwards (+1) or back (-1).
BOOL MoveByClientOrigin(HWND window, LPPOINT point, int direction) {
  if (!IsWindow(window) || !point) return FALSE;
  POINT origin = ClientOrigin(window);
  point->x += direction * origin.x;
  point->y += direction * origin.y;
  return TRUE;
}

// True when window is ancestor itself or lies below it through parent links; owners are not
// followed. An unknown or null window gives false.
bool IsInside(HWND window, HWND ancestor) {
  for (Window* record = FindWindowRecord(window); record; record = FindWindowRecord(record->parent))
    if (record->handle == ancestor) return true;
  return false;
}

// WM_MOVE carries the stored top-left, which for a child is in its parent's client coordinates;
// WM_SIZE carries the client size from GetClientRect.
void SendSizeAndMove(HWND handle) {
  RECT client;
  GetClientRect(handle, &client);
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(window->rect.left, window->rect.top));
  SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
}

// Sends WM_DESTROY to the window and then to its children, as Windows does,
// so that a dialog can still reach its controls while it is destroyed.
void SendDestroy(HWND handle) {
  // The destroying flag is set before the message, so a DestroyWindow call made from any
  // WM_DESTROY handler returns TRUE at once instead of starting over. The record is fetched again
  // after the message, and the children are copied, in case the handler changed them.
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  window->destroying = true;
  SendMessageA(handle, WM_DESTROY, 0, 0);
  window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroy(child);
}

// WM_NCDESTROY goes to the children first; then the records go.
void Free(HWND handle) {
  // Runs after SendDestroy. The children list is copied because each child's Free removes that
  // child from this list.
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) Free(child);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  WindowManager& manager = Manager();
  window = FindWindowRecord(handle);
  if (!window) return;
  if (Window* parent = FindWindowRecord(window->parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
  }
  // Lowering the class's window count lets UnregisterClassA succeed once the last window of the
  // class is gone. Posted messages for the handle are discarded below so none is delivered to it
  // later.
  --window->windowClass->windows;
  if (window->dialog) DeleteObject(window->dialog->font);  // the stock system font stays
  if (manager.capture == handle) manager.capture = nullptr;
  manager.posted.erase(std::remove_if(manager.posted.begin(), manager.posted.end(),
                                      [handle](const PostedMessage& m) { return m.window == handle; }),
                       manager.posted.end());
  manager.windows.erase(handle);
}

// The window that becomes active when the active one goes: its owner, else
// the newest visible top-level window left.
void ActivateAfter(HWND gone) {
  // TopLevelWindows is in creation order, so the loop keeps the last visible match, the newest.
  // With no candidate, no window is active.
  WindowManager& manager = Manager();
  Window* window = FindWindowRecord(gone);
  HWND next = window ? window->owner : nullptr;
  if (!next || !IsWindow(next)) {
    next = nullptr;
    for (HWND candidate : TopLevelWindows())
      if (candidate != gone && IsWindowVisible(candidate)) next = candidate;
  }
  manager.active = next;
}

// A window that appears needs paint, with all its children.
void InvalidateTree(HWND handle) {
  // Marks the window and all its descendants. Hidden ones are painted only once they and their
  // ancestors are visible.
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  window->invalid = true;
  for (HWND child : window->children) InvalidateTree(child);
}

// index is a byte offset into the window's extra bytes, and the whole LONG_PTR must fit: with 16
// extra bytes and an 8-byte LONG_PTR, offset 8 is accepted and 9 is not. Negative offsets are
// refused.
LONG_PTR* ExtraSlot(Window& window, int index) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > window.extra.size()) return nullptr;
  return reinterpret_cast<LONG_PTR*>(window.extra.data() + index);
}

}  // namespace

// Null or unknown handles give nullptr. The record stays valid until Free erases it from the map.
Window* FindWindowRecord(HWND window) {
  auto& windows = Manager().windows;
  auto found = windows.find(window);
  return found == windows.end() ? nullptr : found->second.get();
}

// Adds CS_GLOBALCLASS to the given style, and does nothing when the name is already registered.
void RegisterStandardClass(const char* name, WNDPROC proc, UINT style, int windowExtra) {
  if (FindClassByName(name)) return;
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  description.style = style | CS_GLOBALCLASS;
  description.lpfnWndProc = proc;
  description.cbWndExtra = windowExtra;
  description.lpszClassName = name;
  AddClass(description);
}

namespace {

void RegisterStandardClasses() {
  WindowManager& manager = Manager();
  // The flag is set before registering because AddClass calls LookUpClass, which calls this
  // function again; with the flag already set, that inner call returns at once instead of
  // recursing.
  if (manager.standardClasses) return;
  manager.standardClasses = true;
  RegisterStandardClass("#32769", DesktopProc);
  RegisterStandardClass("#32770", DefDlgProcA, CS_SAVEBITS, DLGWINDOWEXTRA);
  RegisterStandardClass("Button", ButtonProc);
  RegisterStandardClass("Edit", EditProc);
  RegisterStandardClass("Static", StaticProc);
  RegisterStandardClass("ListBox", ListBoxProc);
  RegisterStandardClass("ScrollBar", ScrollBarProc);
  RegisterStandardClass("ComboBox", ComboBoxProc);
}

}  // namespace

// wParam carries the control id's low 16 bits and the code, and lParam the control. A window with
// no parent sends nothing.
void NotifyParent(HWND control, WORD code) {
  Window* window = FindWindowRecord(control);
  if (!window || !window->parent) return;
  SendMessageA(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
               reinterpret_cast<LPARAM>(control));
}

// Copies at most max - 1 characters and always ends the buffer with a null; the count returned
// leaves the null out. For example, "Settings" with max 5 gives "Sett" and 4.
int CopyText(const std::string& text, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  int copied = std::min(static_cast<int>(text.size()), max - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return copied;
}

// DefWindowProcA's WM_NCCREATE and WM_SETTEXT both come here, so the history starts with the
// creation text and grows with every later text.
void StoreWindowText(HWND handle, const std::string& text) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  window->text = text;
  window->textHistory.push_back(text);
}

// Posted messages first; when none is left, the windows that need paint
// get WM_PAINT, oldest first, as Windows does when a loop goes idle.
void DeliverPostedMessages() {
  WindowManager& manager = Manager();
  // Messages posted while these are being sent join the queue and go out in the same loop, which
  // ends only when the queue is empty.
  while (!manager.posted.empty()) {
    PostedMessage message = manager.posted.front();
    manager.posted.pop_front();
    SendMessageA(message.window, message.message, message.wParam, message.lParam);
  }
  // The invalid windows are gathered first because painting can create or destroy windows and
  // change the map. The map's handle order makes the oldest paint first.
  std::vector<HWND> invalid;
  for (auto& entry : manager.windows)
    if (entry.second->invalid && IsWindowVisible(entry.first)) invalid.push_back(entry.first);
  for (HWND window : invalid) UpdateWindow(window);
}

// Later CW_USEDEFAULT sizes, and the desktop window if it exists, follow the new size.
void SetDesktopSize(int width, int height) {
  Manager().desktopSize = SIZE{width, height};
  if (Window* desktop = FindWindowRecord(Manager().desktop)) desktop->rect = RECT{0, 0, width, height};
}

std::string WindowClassName(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window ? window->windowClass->name : std::string();
}

std::string WindowText(HWND window) {
  // One character more than the length leaves room for the null that GetWindowTextA writes; the
  // string is then cut to the count copied.
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
  return text;
}

std::vector<std::string> TextHistory(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window ? window->textHistory : std::vector<std::string>();
}

// Direct children are checked first, then each child's subtree in order, so a direct child wins
// over a deeper control with the same id.
HWND FindControl(HWND root, int id) {
  Window* window = FindWindowRecord(root);
  if (!window) return nullptr;
  for (HWND child : window->children) {
    Window* record = FindWindowRecord(child);
    if (record && record->id == id) return child;
  }
  for (HWND child : window->children)
    if (HWND found = FindControl(child, id)) return found;
  return nullptr;
}

// Hidden and owned top-level windows are included; the desktop and all children are not.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  for (auto& entry : Manager().windows)
    if (!(entry.second->style & WS_CHILD) && entry.first != Manager().desktop) windows.push_back(entry.first);
  return windows;  // handles grow with age, and the map keeps them in order
}

// An owned window may already be gone when its turn comes, since DestroyWindow removes it with its
// owner; DestroyWindow then just returns FALSE. The desktop is kept.
void DestroyAllWindows() {
  for (HWND window : TopLevelWindows()) DestroyWindow(window);
  Manager().posted.clear();
  Manager().focus = nullptr;
}

}  // namespace standin

using standin::FindWindowRecord;
using standin::Manager;
using standin::Window;

extern "C" ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wndClass) {
  // Only the exact WNDCLASSEXA size is accepted.
  if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return standin::AddClass(*wndClass);
}

extern "C" ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The small icon, which WNDCLASSA lacks, is left null.
  WNDCLASSEXA description{sizeof(WNDCLASSEXA),    wndClass->style,         wndClass->lpfnWndProc,
                          wndClass->cbClsExtra,   wndClass->cbWndExtra,    wndClass->hInstance,
                          wndClass->hIcon,        wndClass->hCursor,       wndClass->hbrBackground,
                          wndClass->lpszMenuName, wndClass->lpszClassName, nullptr};
  return standin::AddClass(description);
}

extern "C" BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
  // The instance argument is ignored; classes are found by name or atom alone.
  standin::WindowClass* windowClass = standin::LookUpClass(className);
  if (!windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // windows counts the live windows of the class: CreateWindowExA raises it and Free lowers it.
  if (windowClass->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& classes = Manager().classes;
  classes.erase(
      std::remove_if(classes.begin(), classes.end(), [windowClass](const auto& c) { return c.get() == windowClass; }),
      classes.end());
  return TRUE;
}

extern "C" BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA wndClass) {
  // The class name handed back is the caller's own pointer, and the menu name is always null.
  standin::WindowClass* windowClass = standin::LookUpClass(className);
  if (!windowClass || !wndClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wndClass = WNDCLASSA{windowClass->style,
                        windowClass->proc,
                        windowClass->classExtra,
                        windowClass->windowExtra,
                        windowClass->instance,
                        windowClass->icon,
                        windowClass->cursor,
                        windowClass->background,
                        nullptr,
                        className};
  return TRUE;
}

extern "C" int WINAPI GetClassNameA(HWND window, LPSTR name, int maxCount) {
  Window* record = FindWindowRecord(window);
  return record ? standin::CopyText(record->windowClass->name, name, maxCount) : 0;
}

// Cursors are not drawn: a stock one is its id made a handle, a module's one
// the stand-in does not load.
extern "C" HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return !instance && IS_INTRESOURCE(name) ? reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name)) : nullptr;
}

extern "C" HCURSOR WINAPI SetCursor(HCURSOR cursor) { return cursor; }

extern "C" HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                       int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                       LPVOID param) {
  // Creation order: the record is added and linked to its parent before WM_NCCREATE, so the
  // procedure can already use window longs and text. WM_CREATE, WM_MOVE and WM_SIZE follow, and
  // the window is shown last if WS_VISIBLE was asked for.
  standin::WindowClass* windowClass = standin::LookUpClass(className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A child needs a live parent. For a top-level window, parent names the owner and is not
  // checked.
  if ((style & WS_CHILD) && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  standin::WindowManager& manager = Manager();
  auto window = std::make_unique<Window>();
  HWND handle = reinterpret_cast<HWND>(manager.nextHandle);
  manager.nextHandle += 4;
  window->handle = handle;
  window->windowClass = windowClass;
  window->proc = windowClass->proc;
  // WS_VISIBLE is held back until the end because ShowWindow does nothing for an already visible
  // window; this way it sends WM_SHOWWINDOW and marks the window for painting.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  window->instance = instance;
  // The window's extra bytes start zeroed.
  window->extra.assign(windowClass->windowExtra, 0);
  // A default x puts the window at (0, 0), ignoring y. A default width gives half the desktop each
  // way, 512 by 384 with the default desktop, and the height passed is ignored.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = manager.desktopSize.cx / 2;
    height = manager.desktopSize.cy / 2;
  }
  window->rect = RECT{x, y, x + width, y + height};
  if (style & WS_CHILD) {
    window->parent = parent;
    // For a child, the menu argument is its control id.
    window->id = reinterpret_cast<LONG_PTR>(menu);
  } else {
    window->owner = parent;
  }
  ++windowClass->windows;
  manager.windows[handle] = std::move(window);
  if (Window* parentRecord = FindWindowRecord(parent); parentRecord && (style & WS_CHILD))
    parentRecord->children.push_back(handle);

  // The fields are in CREATESTRUCTA order, from lpCreateParams to dwExStyle, with the size and
  // position as changed for CW_USEDEFAULT.
  CREATESTRUCTA create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // A zero from WM_NCCREATE, or -1 from WM_CREATE, refuses the window: it is destroyed and nullptr
  // is returned. WM_CREATE is not sent when WM_NCCREATE refuses.
  if (!SendMessageA(handle, WM_NCCREATE, 0, createParam) || SendMessageA(handle, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(handle);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The procedure may destroy its window while handling these messages, so each step checks that
  // it still exists.
  if (IsWindow(handle)) standin::SendSizeAndMove(handle);
  if ((style & WS_VISIBLE) && IsWindow(handle)) ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

extern "C" BOOL WINAPI DestroyWindow(HWND handle) {
  Window* window = FindWindowRecord(handle);
  // The desktop is refused like an unknown handle.
  if (!window || handle == Manager().desktop) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A window already being destroyed, for instance one whose WM_DESTROY handler calls
  // DestroyWindow, is not torn down twice.
  if (window->destroying) return TRUE;
  standin::WindowManager& manager = Manager();
  // Owned windows go first, as on Windows.
  for (HWND owned : standin::TopLevelWindows())
    if (Window* record = FindWindowRecord(owned); record && record->owner == handle) DestroyWindow(owned);
  // focus is cleared before WM_KILLFOCUS, and the message names no new window, so no window gets
  // WM_SETFOCUS.
  if (manager.focus && standin::IsInside(manager.focus, handle)) {
    HWND losing = manager.focus;
    manager.focus = nullptr;
    SendMessageA(losing, WM_KILLFOCUS, 0, 0);
  }
  // Hiding sends WM_SHOWWINDOW while the window is still whole, and if the window was active it
  // hands activation on already, so the next check then finds it no longer active.
  if (IsWindowVisible(handle)) ShowWindow(handle, SW_HIDE);
  if (manager.active == handle) standin::ActivateAfter(handle);
  // WM_DESTROY goes parent first; then WM_NCDESTROY goes children first as the records are freed.
  standin::SendDestroy(handle);
  standin::Free(handle);
  return TRUE;
}

extern "C" BOOL WINAPI IsWindow(HWND window) { return FindWindowRecord(window) != nullptr; }

extern "C" BOOL WINAPI IsChild(HWND parent, HWND window) {
  // A window is not its own child, and only parent links count, not owners.
  return window != parent && standin::IsInside(window, parent) && IsWindow(parent);
}

extern "C" HWND WINAPI GetParent(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  // A top-level window reports its owner as its parent.
  return (window->style & WS_CHILD) ? window->parent : window->owner;
}

extern "C" HWND WINAPI GetWindow(HWND handle, UINT command) {
  Window* window = FindWindowRecord(handle);
  if (!window) return nullptr;
  // The first entry of the children list is the top of the z-order, where SetWindowPos puts
  // HWND_TOP.
  if (command == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  if (command == GW_OWNER) return window->owner;
  std::vector<HWND> siblings;
  if (Window* parent = FindWindowRecord(window->parent)) {
    siblings = parent->children;
  } else if (!(window->style & WS_CHILD) && handle != Manager().desktop) {
    // Top-level windows are the desktop's children; the stand-in stacks
    // them by age, the newest on top.
    siblings = standin::TopLevelWindows();
    std::reverse(siblings.begin(), siblings.end());
  } else {
    // The desktop, and a child whose parent is gone, have no siblings.
    return nullptr;
  }
  auto at = std::find(siblings.begin(), siblings.end(), handle);
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV:
      return at == siblings.begin() ? nullptr : *(at - 1);
  }
  return nullptr;
}

extern "C" HWND WINAPI GetDesktopWindow() {
  standin::WindowManager& manager = Manager();
  // Created on the first call, at the current desktop size.
  if (!IsWindow(manager.desktop)) {
    manager.desktop = CreateWindowExA(0, "#32769", "", WS_POPUP | WS_VISIBLE, 0, 0, manager.desktopSize.cx,
                                      manager.desktopSize.cy, nullptr, nullptr, nullptr, nullptr);
  }
  return manager.desktop;
}

// Gives null when the active window has gone.
extern "C" HWND WINAPI GetActiveWindow() { return IsWindow(Manager().active) ? Manager().active : nullptr; }

// Sends no activation messages. An unknown window leaves the active one unchanged, and the
// previous active window is returned either way.
extern "C" HWND WINAPI SetActiveWindow(HWND window) {
  HWND previous = GetActiveWindow();
  if (IsWindow(window)) Manager().active = window;
  return previous;
}

extern "C" LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindowRecord(handle);
  if (!window) return 0;
  switch (message) {
    // The creation text becomes the window's first text and its first history entry.
    case WM_NCCREATE: {
      auto create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      standin::StoreWindowText(handle, create && create->lpszName ? create->lpszName : "");
      return TRUE;
    }
    case WM_SETTEXT:
      standin::StoreWindowText(handle, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return TRUE;
    case WM_GETTEXT:
      return standin::CopyText(window->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_SETFONT:
      window->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(window->font);
    // The default close destroys the window; a procedure that handles WM_CLOSE itself can keep it
    // open.
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the system command are masked off before it is compared with
      // SC_CLOSE; a close request becomes WM_CLOSE.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(handle, WM_CLOSE, 0, 0);
      return 0;
    // BeginPaint validates the window, so the default painting draws nothing but stops further
    // WM_PAINT.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Edits and list boxes get the window colour brush; every other control, and the dialog, get
      // the button-face brush.
      return reinterpret_cast<LRESULT>(
          GetSysColorBrush(message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
  }
  // Any other message gives 0.
  return 0;
}

extern "C" LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

extern "C" LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) {
  Window* window = FindWindowRecord(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Style and extended style are returned as 32-bit values. The named indexes come before the
  // extra bytes, and any other index is an offset into those bytes.
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(window->exStyle);
    case GWLP_ID:
      return window->id;
    case GWLP_USERDATA:
      return window->userData;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(GetParent(handle));
  }
  if (LONG_PTR* slot = standin::ExtraSlot(*window, index)) return *slot;
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

extern "C" LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
  Window* window = FindWindowRecord(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The old value is read first so it can be returned; for a bad index, that read also sets
  // ERROR_INVALID_INDEX.
  LONG_PTR previous = GetWindowLongPtrA(handle, index);
  switch (index) {
    case GWL_STYLE:
      window->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      window->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWLP_ID:
      window->id = value;
      return previous;
    case GWLP_USERDATA:
      window->userData = value;
      return previous;
    case GWLP_WNDPROC:
      // The new procedure takes effect with the next SendMessageA, which calls whatever proc is
      // stored.
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
  }
  if (LONG_PTR* slot = standin::ExtraSlot(*window, index)) {
    *slot = value;
    return previous;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Values wider than 32 bits are cut to their low half.
extern "C" LONG WINAPI GetWindowLongA(HWND window, int index) {
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

extern "C" LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

// Delivery is a direct, synchronous call of the window's current procedure. An unknown window, or
// one with no procedure, gives 0.
extern "C" LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindowRecord(handle);
  if (!window || !window->proc) return 0;
  return window->proc(handle, message, wParam, lParam);
}

extern "C" BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Queued at the back: posted messages are sent first in, first out.
  Manager().posted.push_back({window, message, wParam, lParam});
  return TRUE;
}

extern "C" BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  auto& posted = Manager().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    // A window filter also matches messages for the window's descendants, and a 0, 0 range matches
    // any message. The first match in queue order is returned, with its time and point zeroed.
    bool windowMatches = !window || it->window == window || IsChild(window, it->window);
    bool messageMatches = (filterMin == 0 && filterMax == 0) || (it->message >= filterMin && it->message <= filterMax);
    if (!windowMatches || !messageMatches) continue;
    if (msg) *msg = MSG{it->window, it->message, it->wParam, it->lParam, 0, POINT{0, 0}};
    // The iterator is erased only just before returning, so the loop never uses it again.
    if (remove & PM_REMOVE) posted.erase(it);
    return TRUE;
  }
  return FALSE;
}

extern "C" LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  return msg ? SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

// No WM_CHAR is made from key messages.
extern "C" BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

extern "C" BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  // Returns whether the window was disabled before. WM_ENABLE is sent only when the state changes:
  // enabling a disabled window sends it, while enabling an enabled one does not.
  BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    // A window that is disabled loses the keyboard focus.
    if (Manager().focus && standin::IsInside(Manager().focus, handle)) SetFocus(nullptr);
  }
  if (wasDisabled != !enable) SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

extern "C" BOOL WINAPI IsWindowEnabled(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window && !(window->style & WS_DISABLED);
}

extern "C" BOOL WINAPI ShowWindow(HWND handle, int command) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  BOOL wasVisible = (window->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  // No message is sent when the visibility would not change. Any command other than SW_HIDE shows.
  if (show == static_cast<bool>(wasVisible)) return wasVisible;
  // WM_SHOWWINDOW goes out before the style changes, and the record is looked up again afterwards
  // because the procedure may have destroyed the window.
  SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  window = FindWindowRecord(handle);
  if (!window) return wasVisible;
  if (show) {
    window->style |= WS_VISIBLE;
    // A window that appears is painted with its whole subtree. A top-level one also becomes active
    // unless a no-activate command was given.
    standin::InvalidateTree(handle);
    bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    if (!(window->style & WS_CHILD) && activates) Manager().active = handle;
  } else {
    window->style &= ~WS_VISIBLE;
    // Hiding takes the focus from anything inside the window and passes activation on.
    if (Manager().focus && standin::IsInside(Manager().focus, handle)) SetFocus(nullptr);
    if (Manager().active == handle) standin::ActivateAfter(handle);
  }
  return wasVisible;
}

// Visible when it and every ancestor has WS_VISIBLE.
extern "C" BOOL WINAPI IsWindowVisible(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  for (; window; window = FindWindowRecord(window->parent)) {
    if (!(window->style & WS_VISIBLE)) return FALSE;
    // The climb stops at the first top-level window, so an owner's visibility does not count.
    if (!(window->style & WS_CHILD)) break;
  }
  return TRUE;
}

extern "C" HWND WINAPI SetFocus(HWND window) {
  standin::WindowManager& manager = Manager();
  // SetFocus(nullptr) removes the focus, and an unknown window is refused with nothing changed.
  // Focusing the window that already has the focus sends nothing.
  HWND previous = IsWindow(manager.focus) ? manager.focus : nullptr;
  if (window && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (window == previous) return previous;
  // A dialog the focus leaves remembers where it was, to give it back when
  // the dialog is focused again (after a nested dialog, for instance).
  for (Window* record = FindWindowRecord(previous); record; record = FindWindowRecord(record->parent))
    if (record->dialog && !standin::IsInside(window, record->handle)) record->dialog->savedFocus = previous;
  // For example, when the focus moves from a control of one dialog into a nested dialog, which is
  // not inside the first, the first dialog saves that control. focus is set before WM_KILLFOCUS,
  // so the losing window already sees the new state.
  manager.focus = window;
  // WM_KILLFOCUS carries the window gaining the focus.
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The window may have moved the focus again, or gone, while it heard of it.
  if (window && manager.focus == window) {
    // The top-level window above the new focus becomes active, with no activation messages.
    Window* record = FindWindowRecord(window);
    while (record && (record->style & WS_CHILD)) record = FindWindowRecord(record->parent);
    if (record) manager.active = record->handle;
    // WM_SETFOCUS carries the window that lost the focus.
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

extern "C" HWND WINAPI GetFocus() { return IsWindow(Manager().focus) ? Manager().focus : nullptr; }

extern "C" BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return FALSE;
  // The text goes through WM_SETTEXT, so a control's own procedure sees the change; the default
  // handling stores a null text as empty.
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

extern "C" int WINAPI GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // The buffer starts empty, so a window that does not answer WM_GETTEXT yields an empty string.
  text[0] = '\0';
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, maxCount, reinterpret_cast<LPARAM>(text)));
}

extern "C" int WINAPI GetWindowTextLengthA(HWND window) {
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

extern "C" BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
  Window* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  POINT origin{0, 0};
  // A child's rect is relative to its parent's client area, so the parent's client origin turns it
  // into screen coordinates; a top-level rect already is in them.
  if (window->style & WS_CHILD) origin = standin::ClientOrigin(window->parent);
  *rect = RECT{window->rect.left + origin.x, window->rect.top + origin.y, window->rect.right + origin.x,
               window->rect.bottom + origin.y};
  return TRUE;
}

extern "C" BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
  Window* window = FindWindowRecord(handle);
  if (!window || !rect) return FALSE;
  // The frame insets come off each side, and a negative size is clamped to 0. Example: a 200 by
  // 100 captioned window with a dialog frame gives 200 - 6 = 194 by 100 - 22 - 3 = 75.
  RECT insets = standin::FrameInsets(*window);
  LONG width = window->rect.right - window->rect.left - insets.left - insets.right;
  LONG height = window->rect.bottom - window->rect.top - insets.top - insets.bottom;
  *rect = RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
  return TRUE;
}

extern "C" BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
  return standin::MoveByClientOrigin(window, point, -1);
}

extern "C" BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
  return standin::MoveByClientOrigin(window, point, 1);
}

extern "C" BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // Keeps the z-order and activation; repaint only marks the window to be painted later.
  if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) return FALSE;
  if (repaint) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

extern "C" BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  RECT& rect = window->rect;
  // Moving keeps the size, and sizing keeps the top-left.
  if (!(flags & SWP_NOMOVE)) rect = RECT{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
  if (!(flags & SWP_NOSIZE)) rect = RECT{rect.left, rect.top, rect.left + cx, rect.top + cy};
  // Only siblings under a parent are reordered; top-level windows keep their age order. HWND_TOP,
  // which is null, and the topmost flags put the window first; a handle not among the siblings,
  // HWND_BOTTOM included, puts it last; otherwise it goes right after insertAfter.
  if (!(flags & SWP_NOZORDER))
    if (Window* parent = FindWindowRecord(window->parent)) {
      auto& siblings = parent->children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
      auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
      if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
        siblings.insert(siblings.begin(), handle);
      else if (at == siblings.end())
        siblings.push_back(handle);
      else
        siblings.insert(at + 1, handle);
    }
  // When the window moves or changes size, both WM_MOVE and WM_SIZE are sent, even if only one of
  // them changed.
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) standin::SendSizeAndMove(handle);
  if (flags & SWP_SHOWWINDOW) ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(handle, SW_HIDE);
  return TRUE;
}

// Painting: a window that appears or is invalidated gets WM_PAINT from
// UpdateWindow or when a loop goes idle.
extern "C" BOOL WINAPI InvalidateRect(HWND handle, const RECT*, BOOL) {
  // The rectangle and erase flag are ignored, and the whole window is marked.
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  window->invalid = true;
  return TRUE;
}

extern "C" BOOL WINAPI UpdateWindow(HWND handle) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  // Cleared before the message goes, so a procedure that does not call
  // BeginPaint is not asked again and again.
  if (window->invalid && IsWindowVisible(handle)) {
    window->invalid = false;
    SendMessageA(handle, WM_PAINT, 0, 0);
  }
  return TRUE;
}

extern "C" HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
  Window* window = FindWindowRecord(handle);
  if (!window || !paint) return nullptr;
  // Beginning to paint validates the window. The paint rectangle is always the whole client area,
  // and fErase is always TRUE.
  window->invalid = false;
  *paint = PAINTSTRUCT{};
  paint->hdc = GetDC(handle);
  paint->fErase = TRUE;
  GetClientRect(handle, &paint->rcPaint);
  return paint->hdc;
}

extern "C" BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // Releases the device context that BeginPaint got.
  ReleaseDC(handle, paint->hdc);
  return TRUE;
}

extern "C" HWND WINAPI SetCapture(HWND window) {
  // An unknown window clears the capture; the previous capture is returned either way.
  HWND previous = Manager().capture;
  Manager().capture = IsWindow(window) ? window : nullptr;
  return previous;
}

extern "C" BOOL WINAPI ReleaseCapture() {
  Manager().capture = nullptr;
  return TRUE;
}

// No sound is made.
extern "C" BOOL WINAPI MessageBeep(UINT) { return TRUE; }
