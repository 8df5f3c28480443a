// Private profile files: the Windows ini format, "[section]" lines and
// "key=value" lines, names compared without regard to case. The file is
// read whole on every call and rewritten whole by every write, as small ini
// files are; lines that are neither are kept as they stand.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "windows.h"

namespace {

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// Windows keeps a profile named without a folder in its own folder; the
// stand-in's Windows folder is the current folder, so such a file lands
// beside the program's other files. Other names go through the stand-in's
// path rules (backslashes are separators).
std::string ProfilePath(LPCSTR fileName) {
  char path[4096];
  DWORD length = GetFullPathNameA(fileName, sizeof path, path, nullptr);
  return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The section name of a "[name]" line, or false.
bool SectionLine(const std::string& line, std::string* name) {
  std::string text = Trim(line);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  *name = Trim(text.substr(1, text.size() - 2));
  return true;
}

// The key of a "key=value" line (and its value), or false.
bool KeyLine(const std::string& line, std::string* key, std::string* value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  *key = Trim(line.substr(0, equals));
  if (value) *value = Trim(line.substr(equals + 1));
  return true;
}

// Where the section's lines are: [begin, end) after its header; begin is
// npos when the file has no such section.
void FindSection(const std::vector<std::string>& lines, const std::string& section, size_t* begin, size_t* end) {
  *begin = *end = std::string::npos;
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionLine(lines[i], &name)) continue;
    if (*begin != std::string::npos) {
      *end = i;
      return;
    }
    if (SameName(name, section)) *begin = i + 1;
  }
  if (*begin != std::string::npos) *end = lines.size();
}

bool LookUp(LPCSTR section, LPCSTR key, LPCSTR fileName, std::string* value) {
  if (!section || !key || !fileName) return false;
  std::vector<std::string> lines = ReadLines(ProfilePath(fileName));
  size_t begin, end;
  FindSection(lines, section, &begin, &end);
  std::string name;
  for (size_t i = begin; begin != std::string::npos && i < end; ++i)
    if (KeyLine(lines[i], &name, value) && SameName(name, key)) return true;
  return false;
}

// A value in double or single quotes is handed back without them.
std::string Unquoted(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.close();
  return static_cast<bool>(out);
}

void SetKey(std::vector<std::string>& lines, const std::string& section, const std::string& key, LPCSTR value) {
  size_t begin, end;
  FindSection(lines, section, &begin, &end);
  if (begin == std::string::npos) {
    if (!value) return;
    lines.push_back("[" + section + "]");
    begin = end = lines.size();
  }
  std::string name;
  for (size_t i = begin; i < end; ++i) {
    if (!KeyLine(lines[i], &name, nullptr) || !SameName(name, key)) continue;
    if (value)
      lines[i] = name + "=" + value;
    else
      lines.erase(lines.begin() + static_cast<long>(i));
    return;
  }
  if (value) lines.insert(lines.begin() + static_cast<long>(end), key + "=" + value);
}

void RemoveSection(std::vector<std::string>& lines, const std::string& section) {
  size_t begin, end;
  FindSection(lines, section, &begin, &end);
  if (begin != std::string::npos)
    lines.erase(lines.begin() + static_cast<long>(begin - 1), lines.begin() + static_cast<long>(end));
}

}  // namespace

// The value cut to the buffer (at most size - 1 characters and a zero);
// the number of characters copied.
extern "C" DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                                 DWORD size, LPCSTR fileName) {
  if (!buffer || size == 0) return 0;
  std::string value;
  if (!LookUp(section, key, fileName, &value)) value = defaultValue ? Trim(defaultValue) : std::string();
  value = Unquoted(value);
  size_t length = value.size() < size - 1 ? value.size() : size - 1;
  value.copy(buffer, length);
  buffer[length] = 0;
  return static_cast<DWORD>(length);
}

// The leading decimal number of the value (a sign allowed), 0 when it has
// none; the default when the key is missing.
extern "C" UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  std::string value;
  if (!LookUp(section, key, fileName, &value)) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
}

// A null value removes the key, a null key the whole section.
extern "C" BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section || !fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = ProfilePath(fileName);
  std::vector<std::string> lines = ReadLines(path);
  if (key)
    SetKey(lines, section, key, value);
  else
    RemoveSection(lines, section);
  if (WriteLines(path, lines)) return TRUE;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}
