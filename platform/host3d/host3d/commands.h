// What host3d's commands share.
#pragma once

// Exit codes: 0 success, kExitFailure when a module or an operation fails,
// kExitUsage for a command line the command does not understand.
const int kExitFailure = 1;
const int kExitUsage = 2;

#include <memory>
#include <string>
#include <vector>

#include "plugapi.h"

// Loads the module into *module and gives its class 0 when that class is of
// superClass; otherwise says so on standard error ("... is no <kind>") and
// gives null.
PluginClassDescriptor* LoadModuleClass(const std::string& path, SClass_ID superClass, const char* kind,
                                       std::unique_ptr<PluginModule>* module);

class SimpleObject;
// Loads the module and makes an instance of its class 0, a procedural
// object (with a parameter block when needsBlock); otherwise says why and
// gives null. The caller frees the object (DeleteThis) before the module.
SimpleObject* NewModuleObject(const std::string& path, std::unique_ptr<PluginModule>* module, bool needsBlock = true);

// A whole decimal number from low to high, taking the entire text; for the
// numbers of command options.
bool ParseNumber(const std::string& text, int low, int high, int* value);

class IParamBlock;
// Sets a parameter at time 0 from "Name=value" (the name the object gives
// it, or #INDEX) as the block stores it; false, said on standard error, for
// an unknown parameter or a value of the wrong kind.
bool AssignParameter(IParamBlock* block, const std::string& assignment);

// Writes the bytes as the whole file, which appears only once complete;
// false with "PATH: why" in *error when that fails.
bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes, std::string* error);
// Writes the text as the whole file, byte for byte, as WriteFileBytes does.
bool WriteFileText(const std::string& path, const std::string& text, std::string* error);

// Says "host3d: TEXT" on standard error, after what the command has printed
// on standard output, and gives kExitFailure.
int Fail(const std::string& text);

// Starts the UI script of the file (replacing any script running); the
// error (unreadable file, malformed line), or an empty text.
std::string StartScriptFile(const std::string& path);
