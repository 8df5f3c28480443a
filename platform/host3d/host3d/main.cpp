// host3d: a command-line 3D host that loads modules the way the host does
// and runs one command on them.
//
// Adding a command: write <name>.cpp in this folder defining
//
//   int Run<Name>(const std::vector<std::string>& args);   // args after the command name
//
// that prints its results on standard output, its errors on standard error,
// and returns the exit code (0 for success); then add one line to
// HOST3D_COMMANDS below. CMake picks up every .cpp of this folder but the
// tests (*_test.cpp).
//
// In the native build the dialogs that a command opens are answered by the
// UI script in the file named by UI_SCRIPT; a malformed script, an action
// that does not match or one left over fails the run.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "commands.h"
#ifndef _WIN32
#include "standin/uiscript.h"
#endif

#define HOST3D_COMMANDS(X)                                                                                  \
  X(info, Info, "MODULE...", "what the host reads from each module: exports and class 0")                   \
  X(mesh, Mesh, "MODULE [Name=value ...] [--time T] [--obj FILE] [--dump FILE] [--ray \"X,Y,Z DX,DY,DZ\"]", \
    "builds the mesh of the module's object, writes it as OBJ or as a listing, casts a ray at the object")  \
  X(create, Create, "MODULE [--mouse \"x,y x,y ...\"] [--flags N] [--ui-script FILE]",                      \
    "creates the module's object with the mouse points and the UI script on its creation rollups; prints "  \
    "the result, parameters and transform")                                                                 \
  X(utility, Utility, "MODULE --scene FILE [--ui-script FILE] [--obj FILE] [--save FILE] [--report]",       \
    "opens the utility's page on a scene, runs the UI script, lists the nodes and writes the scene")        \
  X(modify, Modify, "MODULE --scene FILE [--node NAME ...] [--obj FILE] [--save FILE]",                     \
    "puts the module's modifier on the stack of shape nodes, prints their splines and writes the scene")    \
  HOST3D_FRAME_COMMANDS(X)

// Rendering, filtering and printing read and write PNG files, which only the
// native build links.
#ifdef _WIN32
#define HOST3D_FRAME_COMMANDS(X)
#else
#define HOST3D_FRAME_COMMANDS(X)                                                                           \
  X(render, Render,                                                                                        \
    "MODULE [Name=value ...] [--size WxH] [--time T] [--object-id N] [--material-id N] [--out PNG] "       \
    "[--gbuffer FILE]",                                                                                    \
    "renders the mesh of the module's object into a 16-bit RGBA PNG and its G-buffer side file")           \
  X(filter, Filter,                                                                                        \
    "MODULE [--config FILE] [--ui-script FILE] [--in PNG [--gbuffer FILE] [--out PNG] [--abort-at LINE]] " \
    "[--save-config FILE]",                                                                                \
    "runs the module's image filter over a PNG frame and its G-buffer channels")                           \
  X(print, Print,                                                                                          \
    "MODULE --in PNG [--in PNG ...] [--pages DIR] [--page WxH,WMMxHMM] [--printer NAME] "                  \
    "[--other-printer NAME ...] [--unopenable-printer NAME ...] [--ini-dir DIR] [--config FILE] "          \
    "[--ui-script FILE] [--save-config FILE] [--silent]",                                                  \
    "prints PNG frames through the module's bitmap output device; pages become BMP files")
#endif

#define HOST3D_DECLARE(name, Name, args, help) int Run##Name(const std::vector<std::string>&);
HOST3D_COMMANDS(HOST3D_DECLARE)

namespace {

struct Command {
  const char* name;
  const char* args;
  const char* help;
  int (*run)(const std::vector<std::string>& args);
};

#define HOST3D_ENTRY(name, Name, args, help) {#name, args, help, Run##Name},
const Command kCommands[] = {HOST3D_COMMANDS(HOST3D_ENTRY)};

int Usage() {
  std::fprintf(stderr, "usage: host3d COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const Command& command : kCommands)
    std::fprintf(stderr, "  %s %s\n      %s\n", command.name, command.args, command.help);
  return kExitUsage;
}

// What a command did not catch ends it with a message, not an abort.
int RunGuarded(const Command& command, const std::vector<std::string>& args) {
  try {
    return command.run(args);
  } catch (const std::bad_alloc&) {
    return Fail(std::string(command.name) + ": out of memory");
  } catch (const std::exception& error) {
    return Fail(std::string(command.name) + ": " + error.what());
  }
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
#ifdef _WIN32
  return RunGuarded(command, args);
#else
  std::string error = standin::StartScriptFromEnvironment();
  int exitCode = error.empty() ? RunGuarded(command, args) : kExitFailure;
  error = standin::FinishScript();
  return error.empty() ? exitCode : Fail(error);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& command : kCommands)
    if (std::strcmp(argv[1], command.name) == 0)
      return RunCommand(command, std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "host3d: unknown command \"%s\"\n", argv[1]);
  return Usage();
}
