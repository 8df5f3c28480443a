// The frame of the image filter modules: the part of ImageFilter every filter
// fills alike (the capability value, the about box, the settings dialog
// behind one dialog procedure), with the configuration protocol (configblock.h), the region
// driver (region.h) and the dialog helpers (filterdialogs.h) beside it.
//
// A filter module links FRAMES filterframe pluginframe, uses entry variant 5
// (EntryExclusive) and carries the about dialog as template 101 and the
// settings dialog as template 102.
#pragma once

#include <windows.h>

#include "filters.h"
#include "pluginframe.h"

const int FilterAboutTemplate = 101;
const int FilterSettingsTemplate = 102;
// The string table entries of the class title and the category.
const int FilterClassTitleString = 1;
const int FilterCategoryString = 2;

class FilterFrame : public ImageFilter {
 public:
  // The value every filter gives; what it means is the host's.
  DWORD CapabilityFlags() override { return 6; }
  // The about box, template 101; its result is not used.
  void ShowAboutBox(HWND parent) override;
  // Initialises the host's custom controls for this module, then runs the
  // settings dialog (template 102) modally; 1 after OK, 0 after Cancel, -1
  // when the dialog cannot be made.
  int ShowControl(HWND parent) override;
  // The settings dialog's messages, for the filter whose dialog is open.
  virtual BOOL HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The class descriptor of a filter module: visible, of ImageFilterClass,
// a new filter for each NewInstance, title and category from the module's
// string table. The module adds its ClassID.
template <class Filter>
class FilterDescriptor : public NewInstanceDescriptor<Filter, ImageFilter> {
 public:
  int IsUserVisible() override { return 1; }
  const char* ClassTitle() override { return LoadPluginString(FilterClassTitleString); }
  SClass_ID SuperClassID() override { return ImageFilterClass; }
  const char* CategoryName() override { return LoadPluginString(FilterCategoryString); }
};

// The filter whose settings dialog is open; null otherwise.
extern FilterFrame* dialogFilter;

INT_PTR CALLBACK ControlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
