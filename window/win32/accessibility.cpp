#include "window/win32/accessibility.h"

#include <algorithm>
#include <initguid.h>  // the oleacc GUIDs are defined here
#include <objbase.h>
#include <oleacc.h>
#include <string>

#include "window/win32/desktop.h"

namespace vantrel::win32 {

namespace {

// The properties annotated on a control window's own (client) object.
constexpr DWORD kObject = static_cast<DWORD>(OBJID_CLIENT);
constexpr DWORD kSelf = CHILDID_SELF;

bool Self(const VARIANT &child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// oleacc's entries, looked up when a screen reader first asks.
struct Oleacc {
  using CreateStdFn = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
  using LresultFn = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);
  CreateStdFn create_std = nullptr;
  LresultFn lresult = nullptr;
};

const Oleacc &OleaccEntries() {
  static const Oleacc entries = [] {
    Oleacc e;
    if (HMODULE dll = LoadLibraryW(L"oleacc.dll")) {
      e.create_std = reinterpret_cast<Oleacc::CreateStdFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "CreateStdAccessibleObject")));
      e.lresult = reinterpret_cast<Oleacc::LresultFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "LresultFromObject")));
    }
    return e;
  }();
  return entries;
}

// A control as a screen reader sees it: Windows' own object for its window,
// with the role, name, default action and states of the description.
class Described final : public IAccessible {
 public:
  Described(IAccessible *standard, HWND window, const Description &what)
      : standard_(standard), window_(window), what_(what), name_(what.name) {}
  Described(const Described &) = delete;
  Described &operator=(const Described &) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override {
    if (!out) return E_POINTER;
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
    if (!Self(child) || !what_.action) return standard_->get_accDefaultAction(child, action);
    return Text(what_.action, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Self(child) || !what_.action) return standard_->accDoDefaultAction(child);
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
  ~Described() = default;

  static HRESULT Text(std::wstring_view text, BSTR *out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG refs_ = 1;
  IAccessible *standard_;
  HWND window_;
  const Description what_;
  const std::wstring name_;
};

// The STATIC class's own procedure, under the button labels'.
WNDPROC static_proc = nullptr;

constexpr Description kButtonLabel{
    ROLE_SYSTEM_PUSHBUTTON, {}, L"Press", STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE};

LRESULT CALLBACK ButtonLabelProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_GETOBJECT)
    if (const LRESULT object = AccessibleObject(window, w, l, kButtonLabel)) return object;
  return CallWindowProcW(static_proc, window, message, w, l);
}

}  // namespace

LRESULT AccessibleObject(HWND window, WPARAM w, LPARAM l, const Description &what) {
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  const Oleacc &oleacc = OleaccEntries();
  void *standard = nullptr;
  if (!oleacc.create_std || !oleacc.lresult ||
      FAILED(oleacc.create_std(window, OBJID_CLIENT, IID_IAccessible, &standard)))
    return 0;
  auto *object = new Described(static_cast<IAccessible *>(standard), window, what);
  const LRESULT result = oleacc.lresult(IID_IAccessible, w, object);
  object->Release();
  return result;
}

Accessibility::Accessibility() {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  com_ = SUCCEEDED(init);  // S_FALSE too: balanced all the same
  void *services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, &services)))
    services_ = static_cast<IAccPropServices *>(services);
}

Accessibility::~Accessibility() {
  Forget();
  if (services_) services_->Release();
  if (com_) CoUninitialize();
}

void Accessibility::Describe(HWND window, const layout::Control &c) {
  if (!window) return;
  if (c.kind == layout::Kind::kButton) {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonLabelProc)));
    if (previous != ButtonLabelProc) static_proc = previous;
  } else if ((c.kind == layout::Kind::kValue || c.kind == layout::Kind::kVerdict) && services_) {
    // Windows' proxy for an edit would name it after the label before it.
    const std::wstring name = Wide(c.accessible);
    if (SUCCEEDED(services_->SetHwndPropStr(window, kObject, kSelf, PROPID_ACC_NAME, name.c_str())))
      annotated_.push_back(window);
  }
}

void Accessibility::Forget() {
  if (!services_) return;
  static const MSAAPROPID kProps[] = {PROPID_ACC_NAME};
  for (HWND window : annotated_)
    services_->ClearHwndProps(window, kObject, kSelf, kProps, ARRAYSIZE(kProps));
  annotated_.clear();
}

}  // namespace vantrel::win32
