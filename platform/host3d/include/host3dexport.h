// What the host library exports: natively everything has default visibility;
// in the win32 build the library is a DLL that exports its functions and the
// modules import them.
#pragma once

#ifdef _WIN32
#ifdef HOST3DCORE_BUILD
#define HOST3D_API __declspec(dllexport)
#else
#define HOST3D_API __declspec(dllimport)
#endif
#else
#define HOST3D_API __attribute__((visibility("default")))
#endif

// The four exports of a module (and the LW module record) by their plain C names.
#ifdef _WIN32
#define MODULE_EXPORT extern "C"
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
