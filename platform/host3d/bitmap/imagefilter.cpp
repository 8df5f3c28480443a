#include "filters.h"

ImageFilter::ImageFilter() : sourceMap(nullptr), foregroundMap(nullptr), maskMap(nullptr), filterInfo(nullptr) {}

ImageFilter::~ImageFilter() = default;

void ImageFilter::ShowAboutBox(HWND) {}

// A filter without settings has no dialog to show: "cancelled".
int ImageFilter::ShowControl(HWND) { return 0; }

void ImageFilter::SetSource(Bitmap* map) { sourceMap = map; }
void ImageFilter::SetForeground(Bitmap* map) { foregroundMap = map; }
void ImageFilter::SetMask(Bitmap* map) { maskMap = map; }
void ImageFilter::SetFilterInfo(ImageFilterInfo* info) { filterInfo = info; }

// The stand-in host runs filters outside any scene, so it hands out no
// interface to them.
Interface* ImageFilter::Max() { return nullptr; }

int ImageFilter::Lerp(int a, int b, float t) { return a + static_cast<int>((b - a) * t); }

// The integer form takes t as a fraction of 65535, the range of a channel.
int ImageFilter::Lerp(int a, int b, int t) { return a + static_cast<int>(static_cast<long long>(b - a) * t / 65535); }

// A filter that keeps no block stores nothing and accepts what it is given.
DWORD ImageFilter::EvaluateConfigure() { return 0; }
BOOL ImageFilter::LoadConfigure(void*) { return TRUE; }
BOOL ImageFilter::SaveConfigure(void*) { return TRUE; }

int ImageFilter::CreatePreview(HWND, Bitmap**, int, int, int, float, Bitmap**, DWORD) { return 0; }

DWORD ImageFilter::ChannelsRequired() { return 0; }

BOOL RestoreFilterConfiguration(ImageFilter* filter, const void* block, size_t size) {
  if (!filter || size != filter->EvaluateConfigure()) return FALSE;
  return filter->LoadConfigure(const_cast<void*>(block));
}
