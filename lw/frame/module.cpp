// The module record, the one export of every LW module.
#include "lwframe.h"

// No state is kept: startup only tells the host the module is willing.
extern "C" int ModuleStartup(void) { return 4; }

extern "C" void ModuleShutdown(void) {}

LWMODULE_EXPORT const ModuleDescription _mod_descrip = {ModuleSyncCode, ModuleSystemVersion, ModuleMachineCode,
                                                        &ModuleStartup, &ModuleShutdown,     moduleServers};
