/*
 * Tests the window manager through the ANSI user32 calls: the class registry, the window tree and
 * its destruction, window words and subclassing, posted messages, focus, painting, window text and
 * geometry. Each test runs in the Windows fixture, which registers the "Probe" class before the
 * test and unregisters it after. ProbeProc, that class's window procedure, appends a line to the
 * fixture's log for each message the tests care about, through the file-level heard pointer that
 * SetUp points at the log and TearDown clears. Tests then compare the log with the order of
 * messages they expect.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Every message a "Probe" window hears, by name where the test cares.
std::vector<std::string>* heard = nullptr;

// Logs only while heard is set, so messages that arrive outside a test's SetUp and TearDown go
// unrecorded. Every message except WM_USER + 7 still goes on to DefWindowProcA, so default
// handling such as text and painting keeps working.
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Holds 63 characters and the terminator, so a longer title is cut short in the log.
  char text[64] = "";
  if (heard) {
    switch (message) {
      case WM_CREATE:
        // The name comes from the CREATESTRUCTA that lParam points to, not from GetWindowTextA.
        heard->push_back("create " + std::string(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpszName));
        break;
      case WM_DESTROY:
        // The window's own title names it in the log, so the order of destruction can be checked
        // by name.
        GetWindowTextA(window, text, sizeof text);
        heard->push_back(std::string("destroy ") + text);
        break;
      case WM_NCDESTROY:
        GetWindowTextA(window, text, sizeof text);
        heard->push_back(std::string("ncdestroy ") + text);
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        GetWindowTextA(window, text, sizeof text);
        heard->push_back(std::string(message == WM_SETFOCUS ? "setfocus " : "killfocus ") + text);
        break;
      case WM_PAINT:
        GetWindowTextA(window, text, sizeof text);
        heard->push_back(std::string("paint ") + text);
        break;
      // The tests' posted message: it is logged with its wParam and answered with 0 here, without
      // reaching DefWindowProcA.
      case WM_USER + 7:
        heard->push_back("posted " + std::to_string(wParam));
        return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class Windows : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    WNDCLASSA probe{};
    probe.lpfnWndProc = ProbeProc;
    // Two extra window words, so byte offsets 0 and sizeof(LONG_PTR) are valid and 2 *
    // sizeof(LONG_PTR) is past the end, as WindowWordsAndSubclassing checks.
    probe.cbWndExtra = 2 * sizeof(LONG_PTR);
    probe.lpszClassName = "Probe";
    RegisterClassA(&probe);
    heard = &log;
  }
  void TearDown() override {
    // The base teardown runs while heard still points at the log, which is still alive, so any
    // message it causes is still recorded.
    DesktopTest::TearDown();
    heard = nullptr;
    UnregisterClassA("Probe", nullptr);
  }
  // With no parent the window is a popup, otherwise a child whose id travels in the HMENU
  // argument. Its place, 10,20 with size 100 by 50, is what GeometryOfChildrenAndTheDesktop adds
  // into its expected screen coordinates.
  HWND Make(const char* text, HWND parent = nullptr, int id = 0, DWORD style = WS_VISIBLE) {
    return CreateWindowExA(0, "Probe", text, style | (parent ? WS_CHILD : WS_POPUP), 10, 20, 100, 50, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  std::vector<std::string> log;
};

// Class names compare without case: "PROBE" collides with the fixture's "Probe", "pRoBe" finds it,
// and the window reports the name as it was registered.
TEST_F(Windows, ClassesAreRegisteredOnceAndFoundWithoutCase) {
  WNDCLASSA again{};
  again.lpfnWndProc = ProbeProc;
  again.lpszClassName = "PROBE";
  EXPECT_EQ(RegisterClassA(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXA wrongSize{};
  // A cbSize other than sizeof(WNDCLASSEXA) makes RegisterClassExA refuse the record.
  wrongSize.cbSize = 4;
  EXPECT_EQ(RegisterClassExA(&wrongSize), 0);

  HWND window = CreateWindowExA(0, "pRoBe", "w", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(standin::WindowClassName(window), "Probe");
  // A class that still has a window cannot be unregistered; once the window is destroyed, TearDown
  // can unregister it.
  EXPECT_FALSE(UnregisterClassA("Probe", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);

  EXPECT_EQ(CreateWindowExA(0, "Nobody", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  WNDCLASSA info;
  // "button" is found with a null instance even though this test never registers it.
  EXPECT_TRUE(GetClassInfoA(nullptr, "button", &info));
  EXPECT_FALSE(GetClassInfoA(nullptr, "Nobody", &info));
}

// WM_DESTROY goes down the tree from the parent, and WM_NCDESTROY comes back up from the deepest
// child.
TEST_F(Windows, DestroyTellsParentThenChildrenAndInvalidatesHandles) {
  HWND parent = Make("parent");
  HWND child = Make("child", parent, 5);
  HWND grandchild = Make("grandchild", child, 6);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
  EXPECT_TRUE(IsChild(parent, grandchild));
  // Clearing drops the create messages, so only the destruction order is compared.
  log.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"destroy parent", "destroy child", "destroy grandchild",
                                           "ncdestroy grandchild", "ncdestroy child", "ncdestroy parent"}));
  for (HWND gone : {parent, child, grandchild}) {
    EXPECT_FALSE(IsWindow(gone));
    // A destroyed handle answers sent messages with 0 and refuses posts and a second destroy.
    EXPECT_EQ(SendMessageA(gone, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(gone));
  }
  // Handles are not reused.
  HWND next = Make("next");
  // Only the parent's and the child's old handles are compared with the new window's.
  EXPECT_NE(next, parent);
  EXPECT_NE(next, child);
}

TEST_F(Windows, OwnedWindowsGoWithTheirOwner) {
  HWND owner = Make("owner");
  // The popup's parent argument makes owner its owner; for a popup GetParent returns that owner.
  HWND owned = CreateWindowExA(0, "Probe", "owned", WS_POPUP, 0, 0, 1, 1, owner, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(GetParent(owned), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Windows, WindowWordsAndSubclassing) {
  HWND window = Make("w");
  // SetWindowLongPtrA returns the previous value, which is 0 in a new window.
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1234);
  // The second of the two extra words that the class's cbWndExtra reserves.
  EXPECT_EQ(SetWindowLongPtrA(window, sizeof(LONG_PTR), 77), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), 77);
  // The offset just past the extra words gives 0 and sets ERROR_INVALID_INDEX.
  EXPECT_EQ(GetWindowLongPtrA(window, 2 * sizeof(LONG_PTR)), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_POPUP);

  // Static because the lambda below must have no captures to convert to a WNDPROC, so it can reach
  // the old procedure only through a static.
  static WNDPROC original;
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  EXPECT_EQ(original, ProbeProc);
  WNDPROC subclass = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // The title "w" has length 1, so the subclass answers 99 + 1 = 100, the value checked below.
    if (m == WM_GETTEXTLENGTH) return 99 + CallWindowProcA(original, w, m, wp, lp);
    return CallWindowProcA(original, w, m, wp, lp);
  };
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass));
  EXPECT_EQ(GetWindowTextLengthA(window), 100);
}

TEST_F(Windows, PostedMessagesWaitForTheLoop) {
  HWND window = Make("w");
  EXPECT_TRUE(PostMessageA(window, WM_USER + 7, 1, 0));
  EXPECT_TRUE(PostMessageA(window, WM_USER + 7, 2, 0));
  // A post alone delivers nothing; the window hears the message only when the loop runs.
  EXPECT_EQ(std::count(log.begin(), log.end(), "posted 1"), 0);
  MSG msg;
  // PM_NOREMOVE looks at the first posted message (wParam 1) and leaves it queued.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  standin::DeliverPostedMessages();
  std::vector<std::string> posted;
  // Only the "posted" lines are kept, since the visible window also logs other messages such as
  // paints.
  std::copy_if(log.begin(), log.end(), std::back_inserter(posted),
               [](const std::string& s) { return s.rfind("posted", 0) == 0; });
  EXPECT_EQ(posted, (std::vector<std::string>{"posted 1", "posted 2"}));
  // Both messages were taken off the queue, so nothing is left to remove.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Windows, FocusMovesWithMessagesAndLeavesDisabledOrHiddenWindows) {
  HWND parent = Make("parent");
  HWND a = Make("a", parent, 1);
  HWND b = Make("b", parent, 2);
  log.clear();
  // SetFocus returns the window that had the focus before: none at first, then a.
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  // The old window's killfocus comes before the new window's setfocus.
  EXPECT_EQ(log, (std::vector<std::string>{"setfocus a", "killfocus a", "setfocus b"}));
  // Focusing a child activates its top-level window.
  EXPECT_EQ(GetActiveWindow(), parent);
  EnableWindow(b, FALSE);
  EXPECT_FALSE(IsWindowEnabled(b));
  // Disabling the focused window takes the focus away from it.
  EXPECT_EQ(GetFocus(), nullptr);
  SetFocus(a);
  // Hiding the focused window also takes the focus away.
  ShowWindow(a, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(a));
  EXPECT_EQ(GetFocus(), nullptr);
  ShowWindow(parent, SW_HIDE);
  // b keeps WS_VISIBLE in its own style, but it counts as hidden once its parent is hidden.
  EXPECT_FALSE(IsWindowVisible(b));
}

TEST_F(Windows, WindowsThatAppearOrAreInvalidatedArePaintedWhenTheLoopIsIdle) {
  // Style 0 creates the parent hidden; the child is WS_VISIBLE but hidden through its parent.
  HWND parent = Make("parent", nullptr, 0, 0);
  Make("child", parent, 1);
  log.clear();
  standin::DeliverPostedMessages();
  EXPECT_TRUE(log.empty());  // hidden windows need no paint
  ShowWindow(parent, SW_SHOW);
  standin::DeliverPostedMessages();
  // The parent is painted before its child.
  EXPECT_EQ(log, (std::vector<std::string>{"paint parent", "paint child"}));
  log.clear();
  // After painting nothing is invalid, so a second idle loop paints nothing.
  standin::DeliverPostedMessages();
  EXPECT_TRUE(log.empty());
  InvalidateRect(parent, nullptr, TRUE);
  UpdateWindow(parent);
  // The first UpdateWindow paints the invalidated parent; the second finds nothing left to paint,
  // so the log holds one paint.
  UpdateWindow(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"paint parent"}));
}

TEST_F(Windows, TextKeepsItsHistory) {
  HWND window = Make("first");
  SetWindowTextA(window, "second");
  char text[4];
  // A 4-byte buffer takes "sec" and the terminator, and the call returns the 3 characters copied.
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 3);
  EXPECT_STREQ(text, "sec");
  // The length is that of the whole text, "second", not of what the buffer could hold.
  EXPECT_EQ(GetWindowTextLengthA(window), 6);
  // TextHistory lists each text the window has held, oldest first.
  EXPECT_EQ(standin::TextHistory(window), (std::vector<std::string>{"first", "second"}));
}

TEST_F(Windows, GeometryOfChildrenAndTheDesktop) {
  HWND parent = CreateWindowExA(0, "Probe", "p", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
  HWND child = Make("c", parent, 1);
  RECT rect;
  GetClientRect(parent, &rect);
  // WS_CAPTION gives a frame of 3 on each side and a caption of 19: client width 200 - 6 = 194,
  // height 150 - 6 - 19 = 125.
  EXPECT_EQ(rect.right, 200 - 6);
  EXPECT_EQ(rect.bottom, 150 - 6 - 19);
  GetWindowRect(child, &rect);
  // Child x 10 plus the parent's left frame of 3 and its screen x of 100 gives 113; y is 50 + 3 +
  // 19 + 20 = 92.
  EXPECT_EQ(rect.left, 100 + 3 + 10);
  EXPECT_EQ(rect.top, 50 + 22 + 20);
  EXPECT_TRUE(MoveWindow(child, 1, 2, 30, 40, TRUE));
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.right - rect.left, 30);
  // After MoveWindow to 1,2 the top is 50 + 22 + 2 = 74.
  EXPECT_EQ(rect.top, 50 + 22 + 2);
  SetWindowPos(child, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetClientRect(child, &rect);
  // SWP_NOSIZE keeps the 30 by 40 size, and a child with no frame has a client width of 30.
  EXPECT_EQ(rect.right, 30);
  POINT point{0, 0};
  ClientToScreen(child, &point);
  // After the move to x 5 the client origin lies at 100 + 3 + 5 = 108 on screen.
  EXPECT_EQ(point.x, 100 + 3 + 5);

  standin::SetDesktopSize(800, 600);
  GetWindowRect(GetDesktopWindow(), &rect);
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(rect.bottom, 600);
  // Sets 1024 by 768 again, so later tests see that desktop size.
  standin::SetDesktopSize(1024, 768);
}

TEST_F(Windows, ZOrderIsTheTabOrder) {
  HWND parent = Make("parent");
  HWND a = Make("a", parent, 1);
  HWND b = Make("b", parent, 2);
  HWND c = Make("c", parent, 3);
  // Children start in creation order a, b, c; HWND_TOP moves c to the front, giving c, a, b.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
  // Placing c after b gives a, b, c: a has no previous sibling and c is last.
  SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
}

TEST_F(Windows, TopLevelWindowsStackNewestOnTop) {
  HWND older = Make("older");
  HWND newer = Make("newer");
  GetDesktopWindow();  // the desktop is their parent, not one of them
  // Top-level windows stack newest first: newer comes before older.
  EXPECT_EQ(GetWindow(older, GW_HWNDPREV), newer);
  EXPECT_EQ(GetWindow(newer, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(newer, GW_HWNDNEXT), older);
  EXPECT_EQ(GetWindow(older, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(older, GW_HWNDFIRST), newer);
  // The desktop has no siblings in the list of top-level windows.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_HWNDNEXT), nullptr);
}

}  // namespace
