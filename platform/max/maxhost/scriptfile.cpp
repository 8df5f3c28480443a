/*
 * Reads a UI script file and starts it in the native build. It returns an empty string on success
 * and otherwise the reason it could not start.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "commands.h"
#ifndef _WIN32
#include "standin/uiscript.h"
#endif

std::string StartScriptFile(const std::string& path) {
  std::ifstream in(path);
  // An unreadable path is reported first, on every platform.
  if (!in) return "cannot read \"" + path + "\"";
#ifdef _WIN32
  return "UI scripts run in the native build only";
#else
  try {
    standin::StartScriptText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  } catch (const std::exception& malformed) {
    // A script the starter rejects comes back as the exception's message.
    return malformed.what();
  }
  return "";
#endif
}
