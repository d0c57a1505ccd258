#include "common/win32/start_program.h"

// The shell's automation interfaces; the object pointers are released by hand, as COM asks.
#include <windows.h>
#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <optional>
#include <vector>

#include "common/launch_route.h"
#include "common/program_folder.h"

namespace {

bool TokenIs(WELL_KNOWN_SID_TYPE type, HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  return size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
         IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, type);
}

bool TokenElevated(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
         elevation.TokenIsElevated != 0;
}

template <class T>
void Release(T*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}

// COM for this thread while it lives.
class ComScope {
 public:
  ComScope()
      : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) {
      CoUninitialize();
    }
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// The signed-in user's desktop shell, looked up once through the shell's window list: it says
// whether a shell answers and starts programs through it. The look-up is a call into another
// process (the proxies load and unload with COM), so the decision and the start share one.
class DesktopShell {
 public:
  DesktopShell() {
    VARIANT none;
    VariantInit(&none);
    long window = 0;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                reinterpret_cast<void**>(&windows_))) ||
        windows_->FindWindowSW(&none, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &desktop_) !=
            S_OK) {
      Release(desktop_);
    }
  }
  ~DesktopShell() {
    Release(desktop_);
    Release(windows_);
  }
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  bool Found() const { return desktop_ != nullptr; }

  // The shell's own ShellExecute, reached from the desktop's window: what it starts runs as the
  // shell does, with the signed-in user's ordinary rights.
  bool Start(const std::wstring& program, const std::wstring& folder,
             const std::wstring& arguments) const;

 private:
  ComScope com_;  // first in, last out: the interfaces are released while COM still runs
  IShellWindows* windows_ = nullptr;
  IDispatch* desktop_ = nullptr;
};

bool DesktopShell::Start(const std::wstring& program, const std::wstring& folder,
                         const std::wstring& arguments) const {
  IServiceProvider* provider = nullptr;
  IShellBrowser* browser = nullptr;
  IShellView* view = nullptr;
  IDispatch* background = nullptr;
  IShellFolderViewDual* folderView = nullptr;
  IDispatch* application = nullptr;
  IShellDispatch2* shell = nullptr;
  bool started = false;
  VARIANT none;
  VariantInit(&none);
  if (Found() &&
      SUCCEEDED(
          desktop_->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&provider))) &&
      SUCCEEDED(provider->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                       reinterpret_cast<void**>(&browser))) &&
      SUCCEEDED(browser->QueryActiveShellView(&view)) &&
      SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch,
                                    reinterpret_cast<void**>(&background))) &&
      SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual,
                                           reinterpret_cast<void**>(&folderView))) &&
      SUCCEEDED(folderView->get_Application(&application)) &&
      SUCCEEDED(
          application->QueryInterface(IID_IShellDispatch2, reinterpret_cast<void**>(&shell)))) {
    BSTR file = SysAllocString(program.c_str());
    VARIANT directory;
    VariantInit(&directory);
    directory.vt = VT_BSTR;
    directory.bstrVal = SysAllocString(folder.c_str());
    VARIANT show;
    VariantInit(&show);
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    VARIANT line;
    VariantInit(&line);
    if (!arguments.empty()) {
      line.vt = VT_BSTR;
      line.bstrVal = SysAllocString(arguments.c_str());
    }
    started = file != nullptr && SUCCEEDED(shell->ShellExecute(file, line, directory, none, show));
    VariantClear(&line);
    VariantClear(&directory);
    SysFreeString(file);
  }
  Release(shell);
  Release(application);
  Release(folderView);
  Release(background);
  Release(view);
  Release(browser);
  Release(provider);
  return started;
}

bool StartDirectly(const std::wstring& program, const std::wstring& folder,
                   const std::wstring& arguments) {
  // The full name in quotes: a folder with blanks cannot make the system start another program.
  std::wstring line = L"\"" + program + L"\"";
  if (!arguments.empty()) {
    line += L" " + arguments;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// What this process is: the system account, session 0, elevated. Whether a shell is there is
// asked apart, and only where it decides anything.
LaunchContext CurrentLaunchContext() {
  LaunchContext context{};
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    context.system = TokenIs(WinLocalSystemSid, token);
    context.elevated = TokenElevated(token);
    CloseHandle(token);
  } else {
    context.elevated = true;  // unknown: as careful as for an administrator
  }
  DWORD session = 0;
  context.sessionZero = !ProcessIdToSessionId(GetCurrentProcessId(), &session) || session == 0;
  return context;
}

}  // namespace

bool StartThroughDesktopShell(const std::wstring& program, const std::wstring& arguments) {
  const DesktopShell shell;
  return shell.Start(program, FolderOfProgram(std::wstring_view(program)), arguments);
}

namespace {

// Starts or opens `file` by the route the launch context takes: `direct` for an unelevated
// process, the desktop shell's ShellExecute for an elevated one.
template <class Direct>
StartOutcome StartByRoute(const std::wstring& file, const std::wstring& arguments, Direct direct) {
  const std::wstring folder = FolderOfProgram(std::wstring_view(file));
  LaunchContext context = CurrentLaunchContext();
  // An elevated process of a user's session is the only one the shell decides for; the same
  // look-up then starts the program.
  std::optional<DesktopShell> shell;
  if (context.elevated && !context.system && !context.sessionZero) {
    shell.emplace();
    // The desktop's own shell window, or, where the desktop sets none (Wine's), one the shell's
    // window list answers for.
    context.shellPresent = GetShellWindow() != nullptr || shell->Found();
  }
  switch (ChooseLaunchRoute(context)) {
    case LaunchRoute::kDirect:
      return direct(folder) ? StartOutcome::kStarted : StartOutcome::kFailed;
    case LaunchRoute::kThroughShell:
      return shell.has_value() && shell->Start(file, folder, arguments)
                 ? StartOutcome::kStartedByShell
                 : StartOutcome::kFailed;
    case LaunchRoute::kNone:
      break;
  }
  return StartOutcome::kNotStarted;
}

}  // namespace

StartOutcome StartUserProgram(const std::wstring& program, const std::wstring& arguments) {
  return StartByRoute(program, arguments, [&](const std::wstring& folder) {
    return StartDirectly(program, folder, arguments);
  });
}

StartOutcome OpenUserDocument(const std::wstring& document) {
  return StartByRoute(document, std::wstring(), [&](const std::wstring& folder) {
    // Above 32: the shell found a program for the document and started it.
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", document.c_str(), nullptr,
                                                   folder.c_str(), SW_SHOWNORMAL)) > 32;
  });
}
