// The LISTBOX and COMBOBOX classes. Both keep a list of texts with item
// data and one selection; a combo box here is a drop-down list whose text is
// its selected item. Sorted lists insert in order without case.
#include <strings.h>

#include <cstring>

#include "window_table.h"

namespace standin {

namespace {

struct Item {
  std::string text;
  LPARAM data = 0;
};

// selection is an index into items, or -1 for none; Add, Insert and Delete shift it so it keeps
// naming the same item. top is only stored for LB_GETTOPINDEX, and tabStops are stored but not
// read here.
struct ListState : ControlState {
  std::vector<Item> items;
  int selection = -1;
  int top = 0;
  std::vector<int> tabStops;
};

constexpr LRESULT kError = -1;  // LB_ERR and CB_ERR

int Count(const ListState* list) { return static_cast<int>(list->items.size()); }

// The cast to int turns a WPARAM of -1 negative, so it is out of range.
bool InRange(const ListState* list, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(list);
}

LRESULT Add(ListState* list, const char* text, bool sorted) {
  std::string value = text ? text : "";
  size_t at = list->items.size();
  // A sorted add goes after every item that compares equal or less without case. Example: items
  // "alpha", "Beta", "Gamma" and a new "beta" give index 2, after "Beta".
  if (sorted) {
    at = 0;
    while (at < list->items.size() && strcasecmp(list->items[at].text.c_str(), value.c_str()) <= 0) ++at;
  }
  list->items.insert(list->items.begin() + static_cast<long>(at), Item{value, 0});
  // Items at or after the insertion point move down one, so the selection follows its item.
  if (list->selection >= static_cast<int>(at)) ++list->selection;
  return static_cast<LRESULT>(at);
}

LRESULT Insert(ListState* list, WPARAM index, const char* text) {
  int at = static_cast<int>(index);
  // -1 appends, and so does an index equal to the count.
  if (at == -1) at = Count(list);
  if (at < 0 || at > Count(list)) return kError;
  list->items.insert(list->items.begin() + at, Item{text ? text : "", 0});
  if (list->selection >= at) ++list->selection;
  return at;
}

LRESULT Delete(ListState* list, WPARAM index) {
  if (!InRange(list, index)) return kError;
  int at = static_cast<int>(index);
  list->items.erase(list->items.begin() + at);
  // Deleting the selected item leaves nothing selected.
  if (list->selection == at)
    list->selection = -1;
  else if (list->selection > at)
    --list->selection;
  // On success the result is the number of items left.
  return Count(list);
}

// Searches after start, wrapping round, for an item that begins with (or,
// exactly, is) text, without case; start -1 searches from the top.
LRESULT Find(const ListState* list, WPARAM start, const char* text, bool exact) {
  int count = Count(list);
  if (count == 0 || !text) return kError;
  int from = static_cast<int>(start);
  // A start outside the list is treated as -1, which makes step 1 land on index 0.
  if (from < -1 || from >= count) from = -1;
  size_t length = std::strlen(text);
  for (int step = 1; step <= count; ++step) {
    // Example: with three items and start 1, the loop checks indexes 2, 0, then 1. An empty text,
    // as a prefix, matches the first item checked.
    const std::string& item = list->items[(from + step) % count].text;
    bool matches = exact ? strcasecmp(item.c_str(), text) == 0 : strncasecmp(item.c_str(), text, length) == 0;
    if (matches) return (from + step) % count;
  }
  return kError;
}

LRESULT Select(ListState* list, WPARAM index) {
  // -1 clears the selection yet returns the error value, as LB_SETCURSEL does.
  if (static_cast<int>(index) == -1) {
    list->selection = -1;
    return kError;
  }
  if (!InRange(list, index)) return kError;
  list->selection = static_cast<int>(index);
  return list->selection;
}

LRESULT CopyItem(const ListState* list, WPARAM index, LPARAM buffer) {
  if (!InRange(list, index) || !buffer) return kError;
  const std::string& text = list->items[index].text;
  // The buffer must hold the text and its terminator, which is LB_GETTEXTLEN plus one; nothing
  // here checks its size.
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

// The combo box's text is its selected item's.
void ShowSelection(HWND window, const ListState* list) {
  // The text becomes empty when nothing is selected.
  FindWindowRecord(window)->text = list->selection >= 0 ? list->items[list->selection].text : std::string();
}

// The list messages both classes answer, in their LB_ form; sorted: whether
// LB_ADDSTRING keeps the items in order. Returns false for other messages.
bool ListMessage(ListState* list, UINT message, WPARAM wParam, LPARAM lParam, bool sorted, LRESULT* result) {
  // For the string messages lParam is the text; a null text adds or inserts an empty item.
  auto text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING:
      *result = Add(list, text, sorted);
      return true;
    case LB_INSERTSTRING:
      *result = Insert(list, wParam, text);
      return true;
    case LB_DELETESTRING:
      *result = Delete(list, wParam);
      return true;
    // Resetting also clears the selection and the top index.
    case LB_RESETCONTENT:
      list->items.clear();
      list->selection = -1;
      list->top = 0;
      *result = 0;
      return true;
    case LB_GETCOUNT:
      *result = Count(list);
      return true;
    case LB_SETCURSEL:
      *result = Select(list, wParam);
      return true;
    case LB_GETCURSEL:
      *result = list->selection;
      return true;
    case LB_GETTEXT:
      *result = CopyItem(list, wParam, lParam);
      return true;
    case LB_GETTEXTLEN:
      *result = InRange(list, wParam) ? static_cast<LRESULT>(list->items[wParam].text.size()) : kError;
      return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      *result = Find(list, wParam, text, message == LB_FINDSTRINGEXACT);
      return true;
    // The prefix match runs from after wParam, and the item found becomes the selection; no
    // notification is sent.
    case LB_SELECTSTRING: {
      LRESULT found = Find(list, wParam, text, false);
      *result = found == kError ? kError : Select(list, static_cast<WPARAM>(found));
      return true;
    }
    case LB_GETITEMDATA:
      *result = InRange(list, wParam) ? list->items[wParam].data : kError;
      return true;
    case LB_SETITEMDATA:
      if (InRange(list, wParam)) list->items[wParam].data = lParam;
      *result = InRange(list, wParam) ? TRUE : kError;
      return true;
  }
  return false;
}

// The combo box's messages that are list messages, with their LB_ forms.
constexpr UINT kComboToList[][2] = {
    {CB_ADDSTRING, LB_ADDSTRING},
    {CB_INSERTSTRING, LB_INSERTSTRING},
    {CB_DELETESTRING, LB_DELETESTRING},
    {CB_RESETCONTENT, LB_RESETCONTENT},
    {CB_GETCOUNT, LB_GETCOUNT},
    {CB_SETCURSEL, LB_SETCURSEL},
    {CB_GETCURSEL, LB_GETCURSEL},
    {CB_GETLBTEXT, LB_GETTEXT},
    {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_FINDSTRING, LB_FINDSTRING},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT},
    {CB_SELECTSTRING, LB_SELECTSTRING},
    {CB_GETITEMDATA, LB_GETITEMDATA},
    {CB_SETITEMDATA, LB_SETITEMDATA},
};

// Any message without an entry gives 0, which matches no case in ListMessage, so such messages
// fall through to the combo box's own handling.
UINT AsListMessage(UINT message) {
  for (const auto& pair : kComboToList)
    if (pair[0] == message) return pair[1];
  return 0;
}

// Input both classes take alike: the keys they want, a click that focuses
// them, and focus changes reported (when notify) with the given codes.
bool ListInput(HWND window, UINT message, bool notify, WORD setFocus, WORD killFocus, LRESULT* result) {
  *result = 0;
  // *result starts at 0, so the handled input messages answer 0 unless they set a code.
  switch (message) {
    case WM_GETDLGCODE:
      *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return true;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (notify) NotifyParent(window, message == WM_SETFOCUS ? setFocus : killFocus);
      return true;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState* list = ControlStateOf<ListState>(window);
  if (!list) return 0;
  LRESULT result = 0;
  // LBS_SORT decides whether LB_ADDSTRING keeps the items in order.
  if (ListMessage(list, message, wParam, lParam, (StyleOf(window) & LBS_SORT) != 0, &result)) return result;
  switch (message) {
    case LB_SETTABSTOPS: {
      auto stops = reinterpret_cast<const int*>(lParam);
      // A null lParam clears the tab stops whatever wParam says; otherwise wParam ints are copied.
      list->tabStops.assign(stops, stops + (stops ? wParam : 0));
      return TRUE;
    }
    case LB_GETTOPINDEX:
      return list->top;
    case LB_SETTOPINDEX:
      // An out-of-range index leaves top unchanged.
      if (!InRange(list, wParam)) return kError;
      list->top = static_cast<int>(wParam);
      return 0;
  }
  // The list box reports focus changes only with LBS_NOTIFY; the combo box below always does.
  bool notify = (StyleOf(window) & LBS_NOTIFY) != 0;
  if (ListInput(window, message, notify, LBN_SETFOCUS, LBN_KILLFOCUS, &result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState* list = ControlStateOf<ListState>(window);
  if (!list) return 0;
  LRESULT result = 0;
  // Combo messages are first turned into their LB_ forms. After any list message, even a read, the
  // window text is reset to the selected item's.
  if (ListMessage(list, AsListMessage(message), wParam, lParam, (StyleOf(window) & CBS_SORT) != 0, &result)) {
    ShowSelection(window, list);
    return result;
  }
  switch (message) {
    // These are accepted with no effect; the list never drops down, so CB_GETDROPPEDSTATE always
    // answers FALSE.
    case CB_SHOWDROPDOWN:
    case CB_LIMITTEXT:
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return FALSE;
  }
  if (ListInput(window, message, true, CBN_SETFOCUS, CBN_KILLFOCUS, &result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace standin
