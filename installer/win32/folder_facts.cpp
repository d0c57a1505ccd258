#include "installer/win32/folder_facts.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "common/win32/link_identity.h"
#include "common/win32/utf8_text.h"
#include "installer/users_access.h"

namespace {

// Under Wine no file keeps an owner or a list of its own: each reads as owned by the one Wine
// user, who holds every right, with Everyone as the unix mode says. That user then stands for the
// administrators, and what the mode lets others do is still judged. No Windows ntdll exports
// wine_get_version, and no user can change the system's ntdll, so on Windows this is never so.
const char* WineUser() {
  static char sid[kSidTextCapacity] = {};
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr &&
           ProcessUserSid(GetCurrentProcess(), sid);
  }();
  return wine ? sid : nullptr;
}

Principal PrincipalOfSid(PSID sid) {
  char* text = nullptr;
  if (sid == nullptr || !ConvertSidToStringSidA(sid, &text)) {
    return Principal::kOthers;
  }
  const Principal who = PrincipalOf(text, WineUser());
  LocalFree(text);
  return who;
}

// One entry; kinds the rule does not know (object and callback entries are for other objects)
// count as others' in full unless they deny.
AccessEntry EntryOf(const ACE_HEADER* header) {
  AccessEntry entry{Principal::kOthers, false, header->AceFlags, 0x001F01FF};
  switch (header->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_DENIED_ACE_TYPE: {
      const auto* ace = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
      entry.deny = header->AceType == ACCESS_DENIED_ACE_TYPE;
      entry.mask = ace->Mask;
      entry.who = PrincipalOfSid(const_cast<DWORD*>(&ace->SidStart));
      break;
    }
    case ACCESS_DENIED_OBJECT_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE:
      entry.deny = true;
      break;
    default:
      break;
  }
  return entry;
}

PlaceFacts ReadPlace(const std::wstring& path) {
  PlaceFacts place;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    place.readable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return place;
  }
  place.exists = true;
  place.link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    place.readable = false;  // a file where a folder is wanted
    return place;
  }
  // The descriptor of the entry itself: a link is not followed.
  HANDLE file = CreateFileW(
      path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    place.readable = false;
    return place;
  }
  PSID owner = nullptr;
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD read =
      GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                      &owner, nullptr, &list, nullptr, &descriptor);
  CloseHandle(file);
  if (read != ERROR_SUCCESS || owner == nullptr) {
    place.readable = false;
    LocalFree(descriptor);
    return place;
  }
  place.owner = PrincipalOfSid(owner);
  place.noList = list == nullptr;
  for (DWORD i = 0; list != nullptr && i < list->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(list, i, &ace)) {
      place.readable = false;
      break;
    }
    place.entries.push_back(EntryOf(static_cast<const ACE_HEADER*>(ace)));
  }
  LocalFree(descriptor);
  return place;
}

std::vector<std::string> NamesIn(const std::wstring& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") {
      names.push_back(WideToUtf8(name));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// "C:\A\B" of "C:\A\B\", the full path; empty when it is not on a drive letter.
std::wstring Normalised(const std::wstring& folder) {
  std::wstring path(32768, L'\0');
  const DWORD length =
      GetFullPathNameW(folder.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
  if (length == 0 || length >= path.size()) {
    return L"";
  }
  path.resize(length);
  while (path.size() > 3 && path.back() == L'\\') {
    path.pop_back();
  }
  const bool onDrive =
      path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  return onDrive ? path : L"";
}

// The folders above, parent first, the root ("C:\") last.
std::vector<std::wstring> FoldersAbove(const std::wstring& path) {
  std::vector<std::wstring> above;
  if (path.size() <= 3) {
    return above;  // the root itself is not taken as a folder to install into
  }
  for (std::size_t end = path.size();;) {
    end = path.rfind(L'\\', end - 1);
    if (end == std::wstring::npos || end < 2) {
      break;
    }
    above.push_back(path.substr(0, end == 2 ? 3 : end));
    if (end == 2) {
      break;
    }
  }
  return above;
}

class ProtectedList {
 public:
  ProtectedList() {
    ConvertStringSecurityDescriptorToSecurityDescriptorA(
        AccessDescriptor(GuardedPlace::kInstallFolder).c_str(), SDDL_REVISION_1, &descriptor_,
        nullptr);
    attributes_.lpSecurityDescriptor = descriptor_;
  }
  ~ProtectedList() { LocalFree(descriptor_); }
  ProtectedList(const ProtectedList&) = delete;
  ProtectedList& operator=(const ProtectedList&) = delete;
  bool valid() const { return descriptor_ != nullptr; }
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }
  PSECURITY_DESCRIPTOR descriptor() const { return descriptor_; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

// The list set on the folder that is there (judged the administrators' alone, so nobody else can
// change it in between), through a handle to the folder itself.
bool SetProtectedList(const std::wstring& folder, const ProtectedList& list) {
  HANDLE file =
      CreateFileW(folder.c_str(), WRITE_DAC | WRITE_OWNER | READ_CONTROL,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool set = SetKernelObjectSecurity(file,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                               PROTECTED_DACL_SECURITY_INFORMATION,
                                           list.descriptor()) != 0;
  CloseHandle(file);
  return set;
}

}  // namespace

InstallFolderFacts ReadInstallFolderFacts(const std::wstring& folder) {
  InstallFolderFacts facts;
  const std::wstring path = Normalised(folder);
  if (path.empty()) {
    facts.folder.readable = false;
    return facts;
  }
  facts.folder = ReadPlace(path);
  if (facts.folder.exists && facts.folder.readable) {
    facts.names = NamesIn(path);
  }
  for (const std::wstring& above : FoldersAbove(path)) {
    facts.above.push_back(ReadPlace(above));
  }
  return facts;
}

int MakeInstallFolder(const std::wstring& folder) {
  const std::wstring path = Normalised(folder);
  ProtectedList list;
  if (!list.valid()) {
    return kFolderNotMade;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    const InstallFolderFacts facts = ReadInstallFolderFacts(path);
    const FolderVerdict verdict = JudgeInstallFolder(facts);
    if (verdict == FolderVerdict::kTake) {
      return SetProtectedList(path, list) ? 0 : kFolderNotMade;
    }
    if (verdict != FolderVerdict::kMake) {
      return FolderVerdictCode(verdict);
    }
    // The missing ones, the farthest first, each made with the list: nothing above the folder
    // that we make inherits a grant that would let others rename it.
    std::vector<std::wstring> missing = {path};
    const std::vector<std::wstring> above = FoldersAbove(path);
    for (std::size_t i = 0; i < above.size() && !facts.above[i].exists; ++i) {
      missing.push_back(above[i]);
    }
    bool madeFirst = false;  // by someone else, between the look and the making
    for (auto it = missing.rbegin(); it != missing.rend() && !madeFirst; ++it) {
      if (!CreateDirectoryW(it->c_str(), list.attributes())) {
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
          return kFolderNotMade;
        }
        madeFirst = true;
      }
    }
    if (!madeFirst) {
      return 0;
    }
  }
  return kFolderNotMade;
}
