#include "window/win32/accessibility.h"

#include <algorithm>
#include <initguid.h>  // the oleacc GUIDs are defined here
#include <objbase.h>
#include <oleacc.h>
#include <string>
#include <utility>

#include "window/win32/desktop.h"

namespace vantrel::win32 {

namespace {

// The properties annotated on a control window's own (client) object.
constexpr DWORD kObject = static_cast<DWORD>(OBJID_CLIENT);
constexpr DWORD kSelf = CHILDID_SELF;

// True for the window itself; any other child id is left to Windows' own object by the methods
// that test this.
bool Self(const VARIANT &child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The entries of oleacc, ole32 and oleaut32, looked up when a screen
// reader first asks: the program starts without those libraries.
struct Oleacc {
  // Any of these may be null where the library or the entry is missing, so callers test an entry
  // before they use it.
  decltype(&CreateStdAccessibleObject) create_std =
      Entry<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
  decltype(&LresultFromObject) lresult =
      Entry<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  decltype(&SysAllocStringLen) alloc_string =
      Entry<decltype(&SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
  decltype(&SysFreeString) free_string =
      Entry<decltype(&SysFreeString)>(L"oleaut32.dll", "SysFreeString");
  decltype(&CoInitializeEx) initialize =
      Entry<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  decltype(&CoUninitialize) uninitialize =
      Entry<decltype(&CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  decltype(&CoCreateInstance) create =
      Entry<decltype(&CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
};

// The lookup runs at the first call and its result, nulls included, is kept for the rest of the
// run.
const Oleacc &OleaccEntries() {
  static const Oleacc entries;
  return entries;
}

// UI Automation's core, from the system folder only. The provider is used
// only as the COM object it is, so IUnknown stands for
// IRawElementProviderSimple.
struct Uia {
  using HostProvider = HRESULT(WINAPI *)(HWND, IUnknown **);
  using Listening = BOOL(WINAPI *)();
  // (provider, NotificationKind, NotificationProcessing, display string,
  // activity id)
  using RaiseNotification = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);
  HMODULE module = shell::SystemLibrary(L"uiautomationcore.dll");
  HostProvider host = Find<HostProvider>("UiaHostProviderFromHwnd");
  Listening listening = Find<Listening>("UiaClientsAreListening");
  RaiseNotification raise = Find<RaiseNotification>("UiaRaiseNotificationEvent");

  // Null when the library did not load or lacks the entry; Announce then falls back or goes
  // without.
  template <typename Fn>
  Fn Find(const char *name) const {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(module, name)))
                  : nullptr;
  }
};

const Uia &UiaEntries() {
  static const Uia entries;
  return entries;
}

// NotificationKind_ActionCompleted, NotificationProcessing_ImportantMostRecent.
constexpr int kActionCompleted = 2;
constexpr int kImportantMostRecent = 1;
// UI Automation's LiveSetting property, as an oleacc annotation, and its
// value Polite.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// A control as a screen reader sees it: Windows' own object for its window,
// with the role, name, default action and states of the description.
class Described final : public IAccessible {
 public:
  Described(IAccessible *standard, HWND window, const Description &what)
      : standard_(standard), window_(window), what_(what), name_(what.name), action_(what.action) {}
  Described(const Described &) = delete;
  Described &operator=(const Described &) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override {
    if (!out) return E_POINTER;
    // One pointer serves all three, as IAccessible derives from IDispatch and that from IUnknown.
    // The reference added here is the caller's to release.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
      *out = static_cast<IAccessible *>(this);
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(id, out);  // IOleWindow, IEnumVARIANT
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is returned from this local copy, since `refs_` is gone once the object has
    // deleted itself.
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0) {
      standard_->Release();
      delete this;
    }
    return static_cast<ULONG>(refs);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID locale, ITypeInfo **info) override {
    return standard_->GetTypeInfo(n, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR *names, UINT count, LCID locale,
                                          DISPID *ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                   UINT *arg_error) override {
    return standard_->Invoke(member, id, locale, flags, params, result, exception, arg_error);
  }

  // IAccessible: what the description says...
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override {
    if (!Self(child)) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = what_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override {
    if (!Self(child) || name_.empty()) return standard_->get_accName(child, name);
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override {
    if (!Self(child) || action_.empty()) return standard_->get_accDefaultAction(child, action);
    return Text(action_, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Self(child) || action_.empty()) return standard_->accDoDefaultAction(child);
    // The click runs later from the message loop, as a mouse click does.
    PostMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), STN_CLICKED),
                 reinterpret_cast<LPARAM>(window_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override {
    const HRESULT result = standard_->get_accState(child, state);
    if (SUCCEEDED(result) && Self(child) && state && state->vt == VT_I4)
      state->lVal &= ~what_.states_off;
    return result;
  }

  // ... the rest is the window's own.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **out) override {
    return standard_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that only Release can end the object and none can be made on the stack.
  ~Described() = default;

  // Allocates a new string that the caller must free. A missing allocator is reported as a failed
  // allocation is, with E_OUTOFMEMORY.
  static HRESULT Text(std::wstring_view text, BSTR *out) {
    if (!out) return E_POINTER;
    const auto alloc = OleaccEntries().alloc_string;
    *out = alloc ? alloc(text.data(), static_cast<UINT>(text.size())) : nullptr;
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG refs_ = 1;
  IAccessible *standard_;
  HWND window_;
  const Description what_;
  // Its own copies: a reader may keep the object longer than the window.
  const std::wstring name_, action_;
};

// The STATIC class's own procedure, under the button labels'.
WNDPROC static_proc = nullptr;

// A button label: a push button pressed by its default action, named as its
// Accessibility (in its user data) says.
LRESULT CALLBACK ButtonLabelProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_GETOBJECT)
    if (auto *owner = reinterpret_cast<Accessibility *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      if (const LRESULT object = AccessibleObject(window, w, l, owner->ButtonLabel()))
        return object;
  return CallWindowProcW(static_proc, window, message, w, l);
}

// The EDIT class's own procedure, under the value boxes', and the STATIC
// class's under the live region's.
WNDPROC edit_proc = nullptr;
WNDPROC live_proc = nullptr;

// A value box, or the live region, is annotated (through its Accessibility,
// in its user data) before Windows' proxy for it is made.
template <WNDPROC *own>
LRESULT CALLBACK AnnotatedProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // The user data is null until Describe or AddLiveRegion has stored the owner, which they do just
  // after putting this procedure in place. The message still goes on to the class's procedure,
  // which gives the answer.
  if (message == WM_GETOBJECT)
    if (auto *owner = reinterpret_cast<Accessibility *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
      owner->Annotate();
  return CallWindowProcW(*own, window, message, w, l);
}

// Puts `proc` under `window`; returns the class's own procedure.
WNDPROC Subclass(HWND window, WNDPROC proc, WNDPROC own) {
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  // On a window that already has `proc`, the previous procedure is `proc` itself. Keeping that as
  // the class's own would make `proc` call itself without end, so the one stored earlier is
  // returned instead.
  return previous != proc ? previous : own;
}

}  // namespace

LRESULT AccessibleObject(HWND window, WPARAM w, LPARAM l, const Description &what) {
  // Only the low 32 bits count: OBJID_CLIENT is -4, which may arrive in the 64-bit parameter as
  // 0xFFFFFFFC or, sign-extended, as 0xFFFFFFFFFFFFFFFC. Both match after the casts.
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  const Oleacc &oleacc = OleaccEntries();
  void *standard = nullptr;
  if (!oleacc.create_std || !oleacc.lresult ||
      FAILED(oleacc.create_std(window, OBJID_CLIENT, IID_IAccessible, &standard)))
    return 0;
  auto *object = new Described(static_cast<IAccessible *>(standard), window, what);
  // This call takes a reference of its own for the screen reader, so the Release after it drops
  // only the creator's. If it fails, that Release frees the object and the standard one with it.
  const LRESULT result = oleacc.lresult(IID_IAccessible, w, object);
  object->Release();
  return result;
}

Accessibility::Accessibility(std::wstring press) : press_(std::move(press)) {}

Description Accessibility::ButtonLabel() const {
  return {ROLE_SYSTEM_PUSHBUTTON, {}, press_, STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE};
}

// The order matters: the annotations are cleared through `services_`, and `services_` must be
// released before COM is shut down on this thread.
Accessibility::~Accessibility() {
  Forget();
  if (services_) services_->Release();
  if (com_) OleaccEntries().uninitialize();
}

void Accessibility::Describe(HWND window, const layout::Control &c) {
  if (!window) return;
  if (c.kind == layout::Kind::kButton) {
    static_proc = Subclass(window, ButtonLabelProc, static_proc);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  } else if (c.kind == layout::Kind::kValue || c.kind == layout::Kind::kVerdict) {
    edit_proc = Subclass(window, AnnotatedProc<&edit_proc>, edit_proc);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    to_name_.push_back({window, c.accessible});
  }
}

// Tries once and remembers the outcome, so a failure is not tried again. Both Annotate and
// Announce come through here, whichever is first.
bool Accessibility::StartCom() {
  if (com_tried_) return com_;
  com_tried_ = true;
  const Oleacc &com = OleaccEntries();
  if (!com.initialize || !com.uninitialize || !com.create) return false;
  // Fails if the thread is already in an apartment of the other kind; `com_` then stays false and
  // the destructor makes no unbalanced CoUninitialize.
  const HRESULT init = com.initialize(nullptr, COINIT_APARTMENTTHREADED);
  com_ = SUCCEEDED(init);  // S_FALSE too: balanced all the same
  return com_;
}

// Runs for the first question to any annotated window and treats all of them at once. `asked_` is
// set before the work, so neither a question arriving meanwhile nor one after a failure starts it
// again.
void Accessibility::Annotate() {
  if (asked_) return;
  asked_ = true;
  const Oleacc &com = OleaccEntries();
  if (!StartCom()) return;
  void *services = nullptr;
  if (FAILED(com.create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                        &services)))
    return;
  services_ = static_cast<IAccPropServices *>(services);
  // Windows' proxy for an edit would name it after the label before it.
  for (const auto &[window, accessible] : to_name_) {
    const std::wstring name = Wide(accessible);
    // Only windows that took the annotation are listed, for Forget to clear.
    if (SUCCEEDED(services_->SetHwndPropStr(window, kObject, kSelf, PROPID_ACC_NAME, name.c_str())))
      annotated_.push_back(window);
  }
  if (live_) {
    VARIANT polite;
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    if (SUCCEEDED(services_->SetHwndProp(live_, kObject, kSelf, kLiveSetting, polite)))
      annotated_.push_back(live_);
  }
}

// To be called while the windows still exist, as the annotations are cleared by window handle. A
// second call, such as the destructor's, finds the list empty and clears nothing.
void Accessibility::Forget() {
  asked_ = true;  // the windows are going: not named any more
  if (!services_) return;
  static const MSAAPROPID kProps[] = {PROPID_ACC_NAME, kLiveSetting};
  // One list of properties serves both sorts of window, though a box was given only the name and
  // the live region only its setting.
  for (HWND window : annotated_)
    services_->ClearHwndProps(window, kObject, kSelf, kProps, ARRAYSIZE(kProps));
  annotated_.clear();
}

void Accessibility::AddLiveRegion(HWND main, int id) {
  // Shown, so that a screen reader keeps it, but without size: nothing
  // for the eye.
  live_ = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, main,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  // Without the region Announce still works where UI Automation's notifications exist.
  if (!live_) return;
  live_proc = Subclass(live_, AnnotatedProc<&live_proc>, live_proc);
  SetWindowLongPtrW(live_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

bool Accessibility::Notify(HWND main, const std::wstring &text) {
  const Uia &uia = UiaEntries();
  if (!uia.raise || !uia.host) return false;  // before Windows 10 1709
  // Without a UI Automation client the notification reaches no one; a
  // reader may still listen to WinEvents.
  if ((uia.listening && !uia.listening()) || !StartCom()) return false;
  const Oleacc &ole = OleaccEntries();
  if (!ole.alloc_string || !ole.free_string) return false;
  IUnknown *provider = nullptr;
  if (FAILED(uia.host(main, &provider)) || !provider) return false;
  BSTR display = ole.alloc_string(text.data(), static_cast<UINT>(text.size()));
  BSTR activity = ole.alloc_string(L"Vantrel", 7);
  const bool raised =
      display && activity &&
      SUCCEEDED(uia.raise(provider, kActionCompleted, kImportantMostRecent, display, activity));
  ole.free_string(activity);  // null is no string: freeing it does nothing
  ole.free_string(display);
  provider->Release();
  return raised;
}

bool Accessibility::Announce(HWND main, std::string_view message) {
  const std::wstring text = Wide(message);
  if (Notify(main, text)) return true;
  // The live region takes over, and tells of each change to every reader,
  // with UI Automation's clients or without (WinEvents). It changes only
  // here, so a reader never hears one announcement twice.
  if (!live_ || !SetWindowTextW(live_, text.c_str())) return false;
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, live_, OBJID_CLIENT, CHILDID_SELF);
  return true;
}

}  // namespace vantrel::win32
