// The calculator dialog: five values with logarithmic sliders, the circle
// of confusion, the film format, the equivalent lens and the two locks.
// Every change runs the solver and redraws what it changed.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "focusaid.h"
#include "lwframe.h"
#include "optics.h"
#include "resource.h"

namespace {

// The slider range is 0..kSliderMax. Any position therefore fits the 16-bit thumb value that
// WM_HSCROLL hands to OnSliderScroll.
const int kSliderMax = 32767;
// When passed as a row to ShowFieldValue and ReadFieldEdit, this addresses the edit one id below
// row 0's edit. ShowFields never loops over it and it has no slider.
const int kCircleRow = -1;  // the circle-of-confusion edit, where a row's edit is 121 + row

// Each slider spans 10^min to 10^max.
struct SliderScale {
  // These are the decimal exponents of the slider's two ends. The mapping is logarithmic, so equal
  // slider steps multiply the value by equal factors.
  double minExponent, maxExponent;
};
// There is one entry per slider row, in field order. Row 3 spans 1 to 100, row 4 spans 0.1 to 100,
// and the distances span 0.01 to 100.
const SliderScale kSliderScales[] = {{-2, 2}, {-2, 2}, {-2, 2}, {0, 2}, {-1, 2}};

HWND Slider(HWND dialog, int row) { return GetDlgItem(dialog, IDC_FIELD_SLIDER + row); }

void ShowFieldValue(HWND dialog, int row, double value) {
  char text[40];
  // Only positive values are printed. Zero, negatives and NaN all fail this test and show as the
  // bad-value mark " *".
  if (value > 0)
    std::snprintf(text, sizeof text, " %.4f", value);
  else
    std::strcpy(text, " *");
  SetDlgItemTextA(dialog, IDC_FIELD_EDIT + row, text);
}

// The blanks overwrite the end of a longer earlier text.
void ShowEquivalentLens(HWND dialog, double focalLength) {
  char text[64];
  // Adding 0.5 before truncating rounds the focal length, held in metres, to whole millimetres:
  // 0.0504 becomes 50.9 and shows as 50 mm.
  std::snprintf(text, sizeof text, "Equivalent lens:  %d mm          ", TruncateToInt(focalLength * 1000 + 0.5));
  // This caps the text at 31 characters, so the trailing blanks pad to a fixed width. For example,
  // "Equivalent lens:  50 mm" plus ten blanks is 33 characters and loses two.
  text[31] = '\0';
  SetDlgItemTextA(dialog, IDC_EQUIVALENT_LENS, text);
}

// A value that is not greater than 0 (also infinity's stand-in and a value
// that is not a number) puts the far slider at its right end, the others at
// their left.
void ValueToSlider(HWND dialog, int row, double value) {
  int position = row == FarLimitField ? kSliderMax : 0;
  if (value > 0) {
    const SliderScale& scale = kSliderScales[row];
    // The exponent maps linearly onto 0..kSliderMax. On a -2..2 scale, value 1 gives (0 + 2) *
    // 32767 / 4 = 16383.5, stored as 16383.
    double exact = (std::log10(value) - scale.minExponent) * kSliderMax / (scale.maxExponent - scale.minExponent);
    // Values beyond the scale pin the thumb to the nearer end instead of leaving the range.
    position = exact < 0 ? 0 : exact > kSliderMax ? kSliderMax : static_cast<int>(exact);
  }
  SetScrollPos(Slider(dialog, row), SB_CTL, position, TRUE);
}

double SliderToValue(HWND dialog, int row) {
  const SliderScale& scale = kSliderScales[row];
  int position = GetScrollPos(Slider(dialog, row), SB_CTL);
  // This is the inverse of ValueToSlider. Because that function truncates, a round trip drifts
  // slightly: position 16383 reads back as about 0.9997 rather than 1.
  return std::pow(10.0, scale.minExponent + (scale.maxExponent - scale.minExponent) * position / kSliderMax);
}

void ShowFields(HWND dialog, RedisplayMask mask) {
  for (int row = NearLimitField; row <= ZoomField; ++row) {
    // Bits 0 to 4 of the mask are the rows themselves, the same 1u << field bits that the solver
    // returns.
    if (!(mask & (1u << row))) continue;
    ShowFieldValue(dialog, row, FieldValue(row));
    ValueToSlider(dialog, row, FieldValue(row));
  }
  // The circle of confusion is stored at a thousandth of what the edit shows.
  if (mask & ShowCircleOfConfusion) ShowFieldValue(dialog, kCircleRow, focusSettings.circleOfConfusion * 1000);
  if (mask & ShowEquivalentLensBit) ShowEquivalentLens(dialog, focusSettings.focalLength);
  if (mask & ShowFilmFormat) SendDlgItemMessageA(dialog, IDC_FILM_FORMAT, CB_SETCURSEL, focusSettings.filmIndex, 0);
}

// Near and far from the focus, whatever distance is locked.
void ShowLimitsFromFocus(HWND dialog) {
  // Locking the focus distance for the moment makes the solver treat it as both changed and
  // locked. Only the near and far limits are then recomputed, the lens values stay, and the real
  // lock is put back afterwards.
  int lock = focusSettings.distanceLock;
  focusSettings.distanceLock = FocusDistanceField;
  ShowFields(dialog, SolveDepthOfField(FocusDistanceField));
  focusSettings.distanceLock = lock;
}

// A rejected entry stays shown as " *" while the previous value holds.
double ReadFieldEdit(HWND dialog, int row) {
  char text[40];
  GetDlgItemTextA(dialog, IDC_FIELD_EDIT + row, text, sizeof text);
  double value = ParseLeadingDecimal(text);
  ShowFieldValue(dialog, row, value);
  // A parse that is not positive keeps the stored value. For the circle row that value is rescaled
  // to display units, because OnCircleEdited divides by 1000 again.
  if (value > 0) return value;
  return row == kCircleRow ? focusSettings.circleOfConfusion * 1000 : FieldValue(row);
}

void InitFocusDialog(HWND dialog) {
  for (int row = NearLimitField; row <= ZoomField; ++row)
    SetScrollRange(Slider(dialog, row), SB_CTL, 0, kSliderMax, TRUE);
  for (const FilmFormat& format : filmFormats)
    SendDlgItemMessageA(dialog, IDC_FILM_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format.name));
  SendDlgItemMessageA(dialog, IDC_FILM_FORMAT, CB_SETCURSEL, focusSettings.filmIndex, 0);
  // Distance and lens locks share one radio-id range, so both the held distance and the held lens
  // value start checked.
  CheckDlgButton(dialog, IDC_LOCK_RADIO + focusSettings.distanceLock, BST_CHECKED);
  CheckDlgButton(dialog, IDC_LOCK_RADIO + focusSettings.lensLock, BST_CHECKED);
  SetFocus(GetDlgItem(dialog, IDC_CIRCLE_EDIT));
  // Only the directly set fields are drawn here. The limits come from ShowLimitsFromFocus next,
  // and the film format was already selected above.
  ShowFields(dialog, (1u << FocusDistanceField) | (1u << FStopField) | (1u << ZoomField) | ShowCircleOfConfusion |
                         ShowEquivalentLensBit);
  ShowLimitsFromFocus(dialog);
}

void OnFieldEdited(HWND dialog, int id) {
  int row = id - IDC_FIELD_EDIT;
  FieldValue(row) = ReadFieldEdit(dialog, row);
  // The solver's mask holds only the fields it derived, never the row just entered, so that row's
  // slider is moved here.
  ValueToSlider(dialog, row, FieldValue(row));
  ShowFields(dialog, SolveDepthOfField(row));
}

void OnCircleEdited(HWND dialog) {
  // Dividing by 1000 undoes the display scaling used in ShowFields.
  focusSettings.circleOfConfusion = ReadFieldEdit(dialog, kCircleRow) / 1000;
  ShowFields(dialog, SolveDepthOfField(CircleOfConfusionField));
}

// Dragging the thumb re-solves at every step.
void OnSliderScroll(HWND dialog, HWND slider, int code, int thumb) {
  int row = GetDlgCtrlID(slider) - IDC_FIELD_SLIDER;
  // The current position is the starting point because the line, page, top and bottom codes carry
  // no position of their own.
  int position = GetScrollPos(slider, SB_CTL);
  switch (code) {
    case SB_LINEUP:
      --position;
      break;
    case SB_LINEDOWN:
      ++position;
      break;
    case SB_PAGEUP:
      // A page is 256 of 32767 steps. On a four-decade scale that is 0.03125 decades, multiplying
      // the value by about 1.075.
      position -= 256;
      break;
    case SB_PAGEDOWN:
      position += 256;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumb;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = kSliderMax;
      break;
  }
  SetScrollPos(slider, SB_CTL, position, TRUE);
  // The value is read back from the control rather than taken from the local position.
  FieldValue(row) = SliderToValue(dialog, row);
  // As in OnFieldEdited, the moved row is drawn here, since the solver's mask leaves it out.
  ShowFieldValue(dialog, row, FieldValue(row));
  ShowFields(dialog, SolveDepthOfField(row));
}

// Changing a lock recomputes nothing.
void OnLockRadio(HWND dialog, int id) {
  int k = id - IDC_LOCK_RADIO;
  // Ids from the f-stop onward select the lens lock; the three distance ids select the distance
  // lock.
  int& lock = k >= FStopField ? focusSettings.lensLock : focusSettings.distanceLock;
  // Clicking the button that is already checked changes nothing.
  if (lock == k) return;
  CheckDlgButton(dialog, id, BST_CHECKED);
  // The old button is unchecked by hand, which makes the two locks behave as two separate groups
  // inside one id range.
  CheckDlgButton(dialog, IDC_LOCK_RADIO + lock, BST_UNCHECKED);
  lock = k;
}

void OnFilmFormatChanged(HWND dialog) {
  int selection = static_cast<int>(SendDlgItemMessageA(dialog, IDC_FILM_FORMAT, CB_GETCURSEL, 0, 0));
  // Nothing happens when no item is selected or when the same format is picked again.
  if (selection == CB_ERR || selection == focusSettings.filmIndex) return;
  focusSettings.filmIndex = selection;
  // With zoom locked, the zoom stays and the focal length changes with the new format, solved as a
  // focal-length change so the locked distance holds. Otherwise the focal length stays and the
  // zoom is recomputed and solved as a zoom change.
  if (focusSettings.lensLock == ZoomField) {
    focusSettings.focalLength = FocalLengthFromZoom(focusSettings.zoom);
    ShowEquivalentLens(dialog, focusSettings.focalLength);
    ShowFields(dialog, SolveDepthOfField(FocalLengthField));
  } else {
    focusSettings.zoom = ZoomFromFocalLength(focusSettings.focalLength);
    ShowFieldValue(dialog, ZoomField, focusSettings.zoom);
    ValueToSlider(dialog, ZoomField, focusSettings.zoom);
    ShowFields(dialog, SolveDepthOfField(ZoomField));
  }
}

void OnGrab(HWND dialog) {
  double time = RunFrameDialog(dialog);
  // A negative time means there is no scene or the frame dialog was cancelled.
  if (time < 0) return;
  GrabCamera(time);
  // Unlike at start-up, the film format is redrawn as well; the limits are then derived from
  // focus.
  ShowFields(dialog, (1u << FocusDistanceField) | (1u << FStopField) | (1u << ZoomField) | ShowCircleOfConfusion |
                         ShowEquivalentLensBit | ShowFilmFormat);
  ShowLimitsFromFocus(dialog);
}

// The cancel command (Esc) is not handled: only "Done" closes the dialog.
void OnFocusCommand(HWND dialog, int id, int code) {
  // Edits act only on EN_KILLFOCUS, so typing re-solves nothing until the field loses focus. Lock
  // radios react to any notification code.
  if (id == IDOK)
    EndDialog(dialog, 1);
  else if (id == IDC_GRAB)
    OnGrab(dialog);
  else if (id == IDC_FILM_FORMAT && code == CBN_SELCHANGE)
    OnFilmFormatChanged(dialog);
  else if (id == IDC_CIRCLE_EDIT && code == EN_KILLFOCUS)
    OnCircleEdited(dialog);
  else if (id >= IDC_FIELD_EDIT && id <= IDC_FIELD_EDIT + ZoomField && code == EN_KILLFOCUS)
    OnFieldEdited(dialog, id);
  else if (id >= IDC_LOCK_RADIO && id <= IDC_LOCK_RADIO + ZoomField)
    OnLockRadio(dialog, id);
}

}  // namespace

INT_PTR CALLBACK FocusDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitFocusDialog(dialog);
      CenterOverHost(dialog);
      return TRUE;
    case WM_COMMAND:
      OnFocusCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
      OnSliderScroll(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  // Messages not handled above go to DialogColours, and its result becomes the dialog procedure's
  // answer.
  return DialogColours(message, wParam, true);
}
