// The small services: messages, the file requester, and the records whose
// slots no module may call.
#include <cstring>
#include <string>
#include <utility>

#include "lwhost.h"

namespace lwhost {

namespace {

void Show(bool error, const char* line1, const char* line2) {
  Host& host = Host::Current();
  if (!line1) {
    host.Flag("a message without a first line");
    return;
  }
  Message message{error, line1, std::nullopt};
  if (line2) message.line2 = line2;
  host.messages.push_back(std::move(message));
}

void ShowInfo(const char* line1, const char* line2) { Show(false, line1, line2); }
void ShowError(const char* line1, const char* line2) { Show(true, line1, line2); }

const char* const kRecordNames[] = {"\"LWM: State Query\"", "\"LWM: Dynamic Monitor\""};

template <int Record, int Slot>
void FlagServiceCall() {
  Host::Current().Flag(std::string("the module called slot ") + std::to_string(Slot) + " of " + kRecordNames[Record]);
}

const char* const kUnusedSlotNames[] = {
    "the unused slot at offset 8 of \"LWM: Dynamic Request\"", "the unused slot at offset 4 of the mesh edit record",
    "the unused slot at offset 12 of the mesh edit record",    "the unused slot at offset 32 of the mesh edit record",
    "the unused slot at offset 44 of the mesh edit record",
};

template <int Id>
void FlagUnusedSlot() {
  Host::Current().Flag(std::string("the module called ") + kUnusedSlotNames[Id]);
}

// Splits a chosen path into the directory and the file name, as the
// requester hands them back.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

bool FitsIn(const std::string& text, int bufferLength) { return text.size() < static_cast<std::size_t>(bufferLength); }

}  // namespace

const MessageTable messageTable = {&ShowInfo, &ShowError};

// Each record has more slots than any module could reach by mistake.
const UnusedSlot stateQueryRecord[] = {&FlagServiceCall<0, 0>, &FlagServiceCall<0, 1>, &FlagServiceCall<0, 2>,
                                       &FlagServiceCall<0, 3>, &FlagServiceCall<0, 4>, &FlagServiceCall<0, 5>,
                                       &FlagServiceCall<0, 6>, &FlagServiceCall<0, 7>};
const UnusedSlot dynamicMonitorRecord[] = {&FlagServiceCall<1, 0>, &FlagServiceCall<1, 1>, &FlagServiceCall<1, 2>,
                                           &FlagServiceCall<1, 3>, &FlagServiceCall<1, 4>, &FlagServiceCall<1, 5>,
                                           &FlagServiceCall<1, 6>, &FlagServiceCall<1, 7>};

UnusedSlot UnusedSlotFunction(UnusedSlotId id) {
  static const UnusedSlot slots[] = {&FlagUnusedSlot<0>, &FlagUnusedSlot<1>, &FlagUnusedSlot<2>, &FlagUnusedSlot<3>,
                                     &FlagUnusedSlot<4>};
  return slots[id];
}

// The requester answers from the script. The three buffers are the module's,
// each bufferLength bytes; a choice that does not fit is refused rather than
// cut, since a shortened path names another file.
int RequestFile(const char* title, char* fileName, char* directory, char* fullPath, int bufferLength) {
  Host& host = Host::Current();
  if (!title || !fileName || !directory || !fullPath || bufferLength <= 0) {
    host.Flag("a file request with a null buffer or no buffer length");
    return 0;
  }
  host.fileRequests.push_back({title, fileName, directory, bufferLength});
  if (host.script.files.empty()) {
    host.Flag(std::string("the file request \"") + title + "\" was not answered");
    return 0;
  }
  FileAnswer answer = host.script.files.front();
  host.script.files.pop_front();
  if (!answer.chosen) return 0;
  auto [folder, name] = SplitPath(answer.path);
  if (!FitsIn(answer.path, bufferLength)) {
    host.Flag("the file answer \"" + answer.path + "\" does not fit the module's " + std::to_string(bufferLength) +
              "-byte buffers");
    return 0;
  }
  std::memcpy(fileName, name.c_str(), name.size() + 1);
  std::memcpy(directory, folder.c_str(), folder.size() + 1);
  std::memcpy(fullPath, answer.path.c_str(), answer.path.size() + 1);
  return 1;
}

}  // namespace lwhost
