// Loading modules by their module record, the service lookup and activation.
#include <windows.h>

#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

// The one running host. The Host constructor sets it and refuses a second; the destructor clears
// it. The static Lookup callback reaches the host only through this, because a module calls back
// without a host pointer.
Host* current = nullptr;

// A table ends with a record whose three fields are all null; a record with only some of them null
// is incomplete, not an end.
bool IsEndOfTable(const ServerEntry& entry) {
  return !entry.serverClass && !entry.serverName && !entry.activateFunction;
}

bool IsComplete(const ServerEntry& entry) { return entry.serverClass && entry.serverName && entry.activateFunction; }

void CheckIdentification(const ModuleDescription& description, const std::string& path) {
  if (description.syncCode != ModuleSyncCode)
    throw HostError(path + ": not an LW module (sync code " + HexWord(description.syncCode) + ")");
  if (description.systemVersion != ModuleSystemVersion)
    throw HostError(path + ": unsupported system version " + std::to_string(description.systemVersion));
  if (description.machineCode != ModuleMachineCode)
    throw HostError(path + ": unsupported machine code " + HexWord(description.machineCode));
  if (!description.startupFunction || !description.shutdownFunction || !description.serverTable)
    throw HostError(path + ": the module record lacks its startup, shutdown or server table");
}

// One shared record for every CommandSequence activation; LocalFor casts away const only to fit
// the void* out-parameter.
const CommandSequenceLocal commandSequenceLocal = {{nullptr, nullptr, nullptr, nullptr}, &StartMeshEdit};

// The local argument of each server class this host runs; the classes whose
// activate reads no local argument get null.
bool LocalFor(Host& host, const std::string& serverClass, void** local) {
  // The load and save requests are rebuilt before each activation, so they point at the current
  // imageFile and start over with a result of -1.
  if (serverClass == "ImageLoader") {
    PrepareLoadRequest(host);
    *local = &host.loadRequest;
    return true;
  }
  if (serverClass == "ImageSaver") {
    PrepareSaveRequest(host);
    *local = &host.saveRequest;
    return true;
  }
  if (serverClass == "CommandSequence") {
    *local = const_cast<CommandSequenceLocal*>(&commandSequenceLocal);
    return true;
  }
  if (serverClass == "MeshDataEdit") {
    *local = reinterpret_cast<void*>(&StartMeshEdit);
    return true;
  }
  if (serverClass == "FrameBufferHandler") {
    // The frame buffer table is emptied each time, so nothing from an earlier activation carries
    // over.
    host.frameBuffer = ViewerHandlerTable{};
    *local = &host.frameBuffer;
    return true;
  }
  if (serverClass == "LayoutGeneric" || serverClass == "FrameBufferInterface") {
    *local = nullptr;
    return true;
  }
  // Any other class is refused, and Activate turns this false into a HostError.
  return false;
}

}  // namespace

Module::Module(const std::string& path) {
  handle_ = LoadLibraryA(path.c_str());
  if (!handle_) throw HostError(path + ": cannot load the module");
  HMODULE module = static_cast<HMODULE>(handle_);
  description_ = reinterpret_cast<const ModuleDescription*>(GetProcAddress(module, "_mod_descrip"));
  // From here on the library is loaded. A constructor that throws runs no destructor, so each
  // failure frees the library itself before rethrowing.
  try {
    if (!description_) throw HostError(path + ": no _mod_descrip export");
    CheckIdentification(*description_, path);
    // The walk stops only at the all-null record, so the module's table must end with one.
    for (const ServerEntry* entry = description_->serverTable; !IsEndOfTable(*entry); ++entry) {
      if (!IsComplete(*entry)) throw HostError(path + ": a server table record is incomplete");
      servers_.push_back(entry);
    }
    // Startup runs only after the record and the table have passed their checks; its result is
    // kept, and 0 counts as a refusal.
    startupResult_ = description_->startupFunction();
    if (startupResult_ == 0) throw HostError(path + ": the module's startup refused (returned 0)");
  } catch (...) {
    FreeLibrary(module);
    throw;
  }
}

Module::~Module() {
  // Shutdown runs before unloading, since its code lives in the library; only a fully constructed
  // module gets here, so description_ is set.
  description_->shutdownFunction();
  FreeLibrary(static_cast<HMODULE>(handle_));
}

// An empty class matches any class. The whole list is scanned, so a name used under two classes
// throws instead of returning the first match; for example Server("", "Probe") throws in the
// tests.
const ServerEntry& Module::Server(const std::string& serverClass, const std::string& serverName) const {
  const ServerEntry* found = nullptr;
  for (const ServerEntry* entry : servers_) {
    if (serverName != entry->serverName) continue;
    if (!serverClass.empty() && serverClass != entry->serverClass) continue;
    if (found) throw HostError("more than one server is named \"" + serverName + "\"; give its class");
    found = entry;
  }
  if (!found)
    throw HostError("the module has no server \"" + serverName + "\"" +
                    (serverClass.empty() ? "" : " of class \"" + serverClass + "\""));
  return *found;
}

std::vector<std::string> ServerLines(const Module& module) {
  std::vector<std::string> lines;
  for (const ServerEntry* server : module.servers())
    lines.push_back(std::string("\"") + server->serverClass + "\" \"" + server->serverName + "\"");
  return lines;
}

Host::Host(Script script, Mesh mesh) : script(std::move(script)), mesh(std::move(mesh)) {
  // Refusing a second host while one lives means Current() in the static callbacks always names
  // this one.
  if (current) throw HostError("only one LW host can run at a time");
  current = this;
  // A new scene of the layout program: frames 1 to 60 at 30 frames a second.
  sceneInfo.firstFrame = 1;
  sceneInfo.lastFrame = 60;
  sceneInfo.frameRate = 30.0;
}

Host::~Host() {
  if (displayInfo.mainWindow) DestroyWindow(static_cast<HWND>(displayInfo.mainWindow));
  current = nullptr;
}

// Dereferences the global without a check, so it may be called only while a host exists.
Host& Host::Current() { return *current; }

void Host::Flag(const std::string& problem) { problems.push_back(problem); }

// The lookup function handed to modules. It journals each named lookup with its mode before
// answering, and it flags a null name and answers it with null.
void* Host::Lookup(const char* name, int mode) {
  Host& host = Current();
  if (!name) {
    host.Flag("a service lookup without a name");
    return nullptr;
  }
  host.lookups.push_back({name, mode});
  return host.Service(name);
}

void* Host::Service(const std::string& name) {
  // Names the script lists are answered with null first, so a test can make even a known service
  // appear missing.
  if (script.missingServices.count(name)) return nullptr;
  if (name == "Info Messages") return const_cast<MessageTable*>(&messageTable);
  if (name == "LWM: State Query") return const_cast<UnusedSlot*>(stateQueryRecord);
  if (name == "LWM: Dynamic Request") return const_cast<PanelTable*>(&panelTable);
  if (name == "LWM: Dynamic Monitor") return const_cast<UnusedSlot*>(dynamicMonitorRecord);
  if (name == "File Request") return reinterpret_cast<void*>(&RequestFile);
  if (name == "Host Display Info") return DisplayInfo(*this);
  if (name == "LW Item Info") return const_cast<ItemInfoTable*>(&itemInfoTable);
  if (name == "LW Camera Info") return const_cast<CameraInfoTable*>(&cameraInfoTable);
  if (name == "LW Scene Info") return &sceneInfo;
  // An unknown name also gets null, just as a missing service does.
  return nullptr;
}

int Host::Activate(const Module& module, const std::string& serverClass, const std::string& serverName, int version) {
  return Activate(module.Server(serverClass, serverName), version);
}

int Host::Activate(const ServerEntry& server, int version) {
  void* local = nullptr;
  if (!LocalFor(*this, server.serverClass, &local))
    throw HostError(std::string("this host does not run servers of class \"") + server.serverClass + "\"");
  // Records where each list ended, so the checks after the call look only at the panels, edits and
  // sinks this activation added.
  std::size_t firstPanel = panels.size();
  std::size_t firstEdit = edits.size();
  std::size_t firstSink = sinks.size();
  int result = server.activateFunction(version, &Host::Lookup, local);
  // The result is copied out because the next activation rebuilds the request.
  if (local == &loadRequest) imageResult = loadRequest.result;
  if (local == &saveRequest) imageResult = saveRequest.result;
  // A sink, panel or mesh edit left open is flagged, but this does not change the result returned.
  for (std::size_t i = firstSink; i < sinks.size(); ++i)
    if (sinks[i].timesEnded == 0) Flag("an image sink was not given back with EndImage");
  for (std::size_t i = firstPanel; i < panels.size(); ++i)
    if (!panels[i].destroyed) Flag("the panel \"" + panels[i].title + "\" was not destroyed");
  for (std::size_t i = firstEdit; i < edits.size(); ++i)
    if (edits[i].timesEnded == 0) Flag("a mesh edit was started and not ended");
  return result;
}

}  // namespace lwhost
