// A module for the host's tests: its servers use the services the way a
// module would, some of them wrongly, and its startup and shutdown can be
// seen from outside. Built three times: sound, with a wrong sync code, and
// with a startup that refuses.
#include <lwrecords.h>

#include <cstdio>
#include <cstdlib>

namespace {

int Startup() {
#ifdef PROBE_REFUSE_STARTUP
  return 0;
#else
  return 7;
#endif
}

// The process environment outlives the module, so a test can see the call.
void Shutdown() { setenv("LWPROBE_SHUTDOWN", "called", 1); }

// Shows the version it was given and the local argument's StartMeshEdit.
int ActivateProbe(int version, GlobalLookup lookup, void* local) {
  auto messages = static_cast<MessageTable*>(lookup("Info Messages", 0));
  if (!messages) return ActivateMissingService;
  char text[32];
  std::snprintf(text, sizeof text, "version %d", version);
  messages->ShowInfo(text, local ? "local" : nullptr);
  return ActivateDone;
}

// Starts an edit through a MeshDataEditLocal and adds a point, then forgets
// to end the edit.
int ActivateForgetfulEdit(int, GlobalLookup, void* local) {
  MeshEditRecord* edit = reinterpret_cast<MeshDataEditLocal>(local)(0, 0, 1);
  const double xyz[3] = {1, 2, 3};
  if (edit) edit->CreatePoint(edit->editState, xyz);
  return ActivateDone;
}

// Leaves a panel behind and calls the state query it must not call.
int ActivateCareless(int, GlobalLookup lookup, void*) {
  auto panels = static_cast<PanelTable*>(lookup("LWM: Dynamic Request", 0));
  panels->CreatePanel("Left open");
  static_cast<UnusedSlot*>(lookup("LWM: State Query", 0))[2]();
  return ActivateDone;
}

const ServerEntry servers[] = {
    {"CommandSequence", "Probe", &ActivateProbe},       {"MeshDataEdit", "ForgetfulEdit", &ActivateForgetfulEdit},
    {"CommandSequence", "Careless", &ActivateCareless}, {"MeshDataEdit", "Probe", &ActivateProbe},
    {"ObjectLoader", "Unhosted", &ActivateProbe},       {nullptr, nullptr, nullptr},
};

}  // namespace

LWMODULE_EXPORT const ModuleDescription _mod_descrip = {
#ifdef PROBE_BAD_SYNC
    0x19940412,
#else
    ModuleSyncCode,
#endif
    ModuleSystemVersion, ModuleMachineCode, &Startup, &Shutdown, servers};
