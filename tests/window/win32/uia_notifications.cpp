// A stand-in for UI Automation's core (uiautomationcore.dll), put into the
// test prefix's system folder, where Wine's own has no notification event
// (Wine 8). It records each UiaRaiseNotificationEvent as a line of UTF-8 in
// the file that VANTREL_UIA_LOG names: the class of the window whose host
// provider raised it, the notification kind and processing, the activity
// id and the text. Without VANTREL_UIA_LOG it records nothing.
// Two more variables make it fail as a system can: VANTREL_UIA_LISTENING=0
// says that no UI Automation client listens (UiaClientsAreListening), and
// VANTREL_UIA_RAISE=fail has each notification fail (E_FAIL), recorded
// with "failed " before its line.
#include <string>
#include <windows.h>

namespace {

// A host provider: the window it stands for, nothing else.
class HostProvider final : public IUnknown {
 public:
  explicit HostProvider(HWND window) : window_(window) {}
  HostProvider(const HostProvider &) = delete;
  HostProvider &operator=(const HostProvider &) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(id, IID_IUnknown)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
  }
  HWND window() const { return window_; }

 private:
  ~HostProvider() = default;
  LONG refs_ = 1;
  HWND window_;
};

std::string Utf8(const wchar_t *text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string Utf8(BSTR text) {
  return text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string();
}

// Whether the variable `name` is set to `value`.
bool Set(const wchar_t *name, const wchar_t *value) {
  wchar_t seen[16];
  const DWORD n = GetEnvironmentVariableW(name, seen, 16);
  return n > 0 && n < 16 && lstrcmpW(seen, value) == 0;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND window, IUnknown **provider) {
  if (!provider) return E_INVALIDARG;
  *provider = IsWindow(window) ? new HostProvider(window) : nullptr;
  return *provider ? S_OK : E_INVALIDARG;
}

extern "C" __declspec(dllexport) BOOL WINAPI UiaClientsAreListening() {
  return !Set(L"VANTREL_UIA_LISTENING", L"0");
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown *provider, int kind, int processing, BSTR display,
                              BSTR activity) {
  if (!provider) return E_INVALIDARG;
  wchar_t path[MAX_PATH];
  if (!GetEnvironmentVariableW(L"VANTREL_UIA_LOG", path, MAX_PATH)) return S_OK;
  wchar_t window_class[64] = L"";
  GetClassNameW(static_cast<HostProvider *>(provider)->window(), window_class, 64);
  const bool fail = Set(L"VANTREL_UIA_RAISE", L"fail");
  const std::string line = std::string(fail ? "failed " : "") + Utf8(window_class, -1).c_str() +
                           " " + std::to_string(kind) + " " + std::to_string(processing) + " " +
                           Utf8(activity) + ": " + Utf8(display) + "\n";
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return fail ? E_FAIL : S_OK;
}
