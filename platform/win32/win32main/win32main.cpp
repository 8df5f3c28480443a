// The entry of a Windows program in the native build: main calls the
// program's WinMain (no previous instance, the arguments as one command
// line) and exits with its result. The program's dialogs are answered by the
// UI script of the file named by UI_SCRIPT; when the script reports an
// error (a malformed line, a window it did not expect, an action left over)
// the error goes to standard error and the exit code is 1 at least. So does
// an AVI file that the AVI services could not finish at its last release,
// whose failure the program had no way to hear of.
#include <windows.h>

#include <cstdio>
#include <string>

#include "standin/avifil32.h"
#include "standin/uiscript.h"

namespace {

// Arguments with blanks are quoted, as a Windows command line would hold them.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (!line.empty()) line += ' ';
    line += argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
  }
  return line;
}

int Failed(const std::string& error, int result) {
  fprintf(stderr, "%s\n", error.c_str());
  return result ? result : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error = standin::StartScriptFromEnvironment();
  if (!error.empty()) return Failed(error, 1);
  std::string commandLine = CommandLine(argc, argv);
  int result = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  error = standin::FinishScript();
  if (error.empty()) error = standin::avi::ReleaseError();
  return error.empty() ? result : Failed(error, result);
}
