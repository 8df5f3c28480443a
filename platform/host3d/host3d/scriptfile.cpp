/*
 * Reads the UI script file and starts it with standin. Returns the read or parse error text, or ""
 * on success; the Windows build only reports that scripts are unsupported.
 */
#include <stdexcept>

#include "commands.h"
#include "hostfiles.h"
#ifndef _WIN32
#include "standin/uiscript.h"
#endif

std::string StartScriptFile(const std::string& path) {
  std::string text, error;
  if (!hostfiles::ReadInput(path, &text, &error)) return error;
#ifdef _WIN32
  return "UI scripts run in the native build only";
#else
  try {
    standin::StartScriptText(text);
  } catch (const std::exception& malformed) {
    return malformed.what();
  }
  return "";
#endif
}
