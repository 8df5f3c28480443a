/*
 * Tests the standard controls as children of a visible popup parent. The parent's procedure
 * appends each WM_COMMAND it receives to the fixture's heard vector as "ID CODE", through the
 * global notes pointer. SetUp registers the parent class, creates the parent and points notes at
 * heard; TearDown clears the pointer. Each test drives a control with messages and then checks its
 * text, selection or position and the exact list of notifications heard.
 */
#include <commctrl.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Notifications the parent hears: "ID CODE" for WM_COMMAND.
std::vector<std::string>* notes = nullptr;

// LOWORD of wParam is the control's id and HIWORD is the notification code. For example, EN_CHANGE
// (0x300) from id 10 is recorded as "10 768".
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && notes)
    notes->push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

class Controls : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    WNDCLASSA parentClass{};
    parentClass.lpfnWndProc = ParentProc;
    parentClass.lpszClassName = "ControlParent";
    RegisterClassA(&parentClass);
    parent = CreateWindowExA(0, "ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                             nullptr);
    // Recording starts only after the parent exists, and it writes into this fixture's own vector.
    notes = &heard;
  }
  void TearDown() override {
    DesktopTest::TearDown();
    // Clearing notes keeps ParentProc from writing into a vector that is destroyed along with the
    // fixture.
    notes = nullptr;
    UnregisterClassA("ControlParent", nullptr);
  }
  HWND Make(const char* className, DWORD style, const char* text = "", int id = 10) {
    // For a child window the HMENU argument carries the control id, and that id is what the notes
    // report. Every control is 100 by 20 at the parent's origin.
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  void Type(HWND edit, const std::string& text) {
    // Each character is sent as its own WM_CHAR with a repeat count of 1. The cast through BYTE
    // keeps characters above 127 from being sign-extended.
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(c), 1);
  }
  std::string Text(HWND window) {
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  HWND parent = nullptr;
  std::vector<std::string> heard;
};

TEST_F(Controls, EditLowersTypedLettersOnlyAndNotifiesChanges) {
  HWND edit = Make("EDIT", ES_LOWERCASE, "MiXed");
  EXPECT_EQ(Text(edit), "MiXed");
  // ES_LOWERCASE leaves text set by the program as it is. Only typed letters are lowered.
  SetWindowTextA(edit, "Set By Program");
  EXPECT_EQ(Text(edit), "Set By Program");
  EXPECT_EQ(heard, (std::vector<std::string>{"10 1024", "10 768"}));  // EN_UPDATE, EN_CHANGE
  SendMessageA(edit, EM_SETSEL, 0, -1);
  // With the whole text selected, the first typed character replaces it, and the style lowers
  // "AbC" to "abc".
  Type(edit, "AbC");
  EXPECT_EQ(Text(edit), "abc");
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  SendMessageA(edit, EM_SETSEL, 1, 2);
  // Backspace over the selection [1,2) deletes only "b". The next backspace, with an empty
  // selection at 1, deletes the character before the caret, leaving "c" with the caret at 0.
  Type(edit, "\b");
  EXPECT_EQ(Text(edit), "ac");
  Type(edit, "\b");
  EXPECT_EQ(Text(edit), "c");
  // Both outputs start at 9, so reading 0 proves that EM_GETSEL wrote them.
  DWORD start = 9, end = 9;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  SendMessageA(edit, EM_SETSEL, 5, 0);  // reversed and past the end
  // The range (5,0) is put in order and clamped to the one-character text, giving start 0 and end
  // 1 packed as MAKELRESULT(0, 1).
  EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 1));
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
  EXPECT_EQ(Text(edit), "XY");
}

TEST_F(Controls, EditTypingStopsAtTheLimit) {
  HWND edit = Make("Edit", 0);
  // The default limit is 30000, so the 30001st typed character is dropped.
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 30000);
  Type(edit, std::string(30001, 'x'));
  EXPECT_EQ(GetWindowTextLengthA(edit), 30000);
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  SetWindowTextA(edit, "12345");  // the limit binds typing only
  EXPECT_EQ(Text(edit), "12345");
  SetWindowTextA(edit, "");
  heard.clear();
  Type(edit, "abcd");
  // With a limit of 3, the fourth typed character, "d", is refused.
  EXPECT_EQ(Text(edit), "abc");
  EXPECT_EQ(heard.back(), "10 1281");  // EN_MAXTEXT

  HWND number = Make("Edit", ES_NUMBER | ES_UPPERCASE, "", 11);
  Type(number, "1a2");
  // ES_NUMBER drops the letter before ES_UPPERCASE could raise it, leaving only the digits.
  EXPECT_EQ(Text(number), "12");
  heard.clear();
  // Setting the text of a multiline edit produces no notification at all.
  SetWindowTextA(Make("Edit", ES_MULTILINE, "", 13), "quiet");
  EXPECT_TRUE(heard.empty());
  HWND readOnly = Make("Edit", ES_READONLY, "keep", 12);
  Type(readOnly, "x");
  EXPECT_EQ(Text(readOnly), "keep");
}

TEST_F(Controls, EditFocusNotifications) {
  HWND edit = Make("Edit", 0);
  HWND other = Make("Edit", 0, "", 11);
  SetFocus(edit);
  SetFocus(other);
  // The focus notifications arrive in order: EN_SETFOCUS (256) for id 10, then its EN_KILLFOCUS
  // (512) before id 11's EN_SETFOCUS.
  EXPECT_EQ(heard, (std::vector<std::string>{"10 256", "10 512", "11 256"}));
}

TEST_F(Controls, ListBoxSortsFindsAndSelects) {
  HWND list = Make("ListBox", LBS_SORT | LBS_NOTIFY);
  for (const char* item : {"pear", "Apple", "banana", "apricot"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // LBS_SORT compares without case, so "Apple" comes before "apricot".
  const char* sorted[] = {"Apple", "apricot", "banana", "pear"};
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  char text[32];
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text)),
              static_cast<LRESULT>(strlen(sorted[i])));
    EXPECT_STREQ(text, sorted[i]);
  }
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // LB_FINDSTRING matches a prefix without case. A start of -1 searches from the top. Any other
  // start is skipped and the search begins after it, so start 0 finds "apricot" at 1, and start 1
  // wraps round to "Apple" at 0.
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>("AP")), 0);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("ap")), 0);  // wraps round
  // An exact search needs the whole item to match, so the prefix "ap" finds nothing.
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("ap")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("ban")), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  // A failed LB_SELECTSTRING leaves the current selection unchanged.
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("kiwi")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(heard.empty());  // no notification for the program's own changes

  // LB_INSERTSTRING puts the item at the given index even in a sorted list. The selected "banana"
  // moves from 2 to 3.
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra")), 0);  // no sorting
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);  // the selection stays on its item
  // Index 9 lies past the five items, so the insert fails.
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 0, 0), 5);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 5, 0), LB_ERR);
  // Deleting the selected item returns the remaining count, 4, and leaves nothing selected.
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 3, 0), 4);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // With four items left, index 4 is out of range.
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 4, 0), LB_ERR);
  EXPECT_TRUE(SendMessageA(list, LB_SETITEMDATA, 1, 99));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 99);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 7, 0), LB_ERR);
  int stops[] = {20, 40};
  EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>("a")), LB_ERR);
}

TEST_F(Controls, ComboBoxShowsItsSelection) {
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST);
  for (const char* item : {"Low", "High"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  // A drop-down list shows its selected item as its text, and shows nothing while none is
  // selected.
  EXPECT_EQ(Text(combo), "");
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(Text(combo), "High");
  char text[16];
  // The returned length, 3, does not count the terminator.
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 3);
  EXPECT_STREQ(text, "Low");
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 1, 0), 4);
  // CB_SELECTSTRING matches "l" as a prefix without case, and the shown text follows the new
  // selection.
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("l")), 0);
  EXPECT_EQ(Text(combo), "Low");
  // The exact search also ignores case, so "HIGH" finds "High".
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("HIGH")), 1);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Text(combo), "");

  HWND sorted = Make("ComboBox", CBS_DROPDOWNLIST | CBS_SORT, "", 11);
  for (const char* item : {"b", "a"}) SendMessageA(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // With CBS_SORT, "a" sorts ahead of "b", which was added first.
  EXPECT_EQ(SendMessageA(sorted, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 1);
  EXPECT_STREQ(text, "a");
}

TEST_F(Controls, ButtonsCheckAndClick) {
  HWND check = Make("Button", BS_AUTOCHECKBOX | WS_TABSTOP, "c", 10);
  HWND first = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, "r1", 11);
  HWND second = Make("Button", BS_AUTORADIOBUTTON, "r2", 12);
  // WS_GROUP on the push button ends the radio group, so the group is just first and second.
  HWND push = Make("Button", BS_PUSHBUTTON | WS_GROUP, "p", 13);
  SendMessageA(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetFocus(), check);  // the click took the focus
  SendMessageA(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // No radio is checked yet, and clicking second checks it.
  SendMessageA(second, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(GetWindowLongA(second, GWL_STYLE) & WS_TABSTOP);  // a checked radio is the group's tab stop
  // Clicking first unchecks second through the shared group and takes WS_TABSTOP away from second.
  SendMessageA(first, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(GetWindowLongA(second, GWL_STYLE) & WS_TABSTOP);
  // A push button keeps no check, so BM_SETCHECK has no effect on it.
  SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageA(push, BM_CLICK, 0, 0);
  // Each click adds one BN_CLICKED (code 0) in click order: the check box twice, then ids 12, 11
  // and 13. BM_SETCHECK adds nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"10 0", "10 0", "12 0", "11 0", "13 0"}));
}

TEST_F(Controls, StaticsNotifyOnlyWhenAsked) {
  HWND quiet = Make("Static", SS_LEFT, "a", 10);
  HWND loud = Make("Static", SS_NOTIFY, "b", 11);
  for (HWND control : {quiet, loud}) {
    // Both statics get a full press and release. Only the SS_NOTIFY one, id 11, reports it, and
    // neither static takes the focus.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(control, WM_LBUTTONUP, 0, 0);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"11 0"}));
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Controls, ScrollBarsAndTrackbarsKeepTheirPositionsInRange) {
  HWND bar = Make("ScrollBar", SBS_VERT);
  EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 10, 20, FALSE));
  // 50 is clamped to the top of the range, 20. The call returns the previous position, 10, the low
  // end left by SetScrollRange.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 50, TRUE), 10);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
  int low = 0, high = 0;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 20);
  EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 20);
  // A window's own bars; SB_CTL on a window that is no scroll bar does nothing.
  SetScrollRange(parent, SB_HORZ, 0, 5, FALSE);
  SetScrollPos(parent, SB_HORZ, 3, FALSE);
  EXPECT_EQ(GetScrollPos(parent, SB_HORZ), 3);
  EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0);
  // SB_CTL aimed at a window that is not a scroll bar returns 0 and changes nothing.
  EXPECT_EQ(SetScrollPos(parent, SB_CTL, 3, FALSE), 0);

  HWND track = Make(TRACKBAR_CLASSA, TBS_HORZ, "", 11);
  ASSERT_NE(track, nullptr);
  // MAKELONG stores -5 in the low word, and it reads back as a signed minimum of -5.
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELONG(-5, 5));
  EXPECT_EQ(SendMessageA(track, TBM_GETRANGEMIN, 0, 0), -5);
  // 9 is clamped to the maximum, 5. Lowering the maximum to 2 then pulls the position down with
  // it.
  SendMessageA(track, TBM_SETPOS, TRUE, 9);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 5);
  SendMessageA(track, TBM_SETRANGEMAX, TRUE, 2);
  EXPECT_EQ(SendMessageA(track, TBM_GETPOS, 0, 0), 2);
  // TBM_SETPAGESIZE returns the previous page size, 20.
  EXPECT_EQ(SendMessageA(track, TBM_SETPAGESIZE, 0, 4), 20);
  EXPECT_EQ(SendMessageA(track, TBM_GETPAGESIZE, 0, 0), 4);
  // None of the program's own changes to scroll bars or trackbars produce a WM_COMMAND.
  EXPECT_TRUE(heard.empty());
}

}  // namespace
