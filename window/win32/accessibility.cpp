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

}  // namespace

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
  if (!services_ || !window) return;
  switch (c.kind) {
    case layout::Kind::kValue:
    case layout::Kind::kVerdict:
      Name(window, c.accessible);
      break;
    case layout::Kind::kButton:
      Name(window, c.accessible);
      Role(window, ROLE_SYSTEM_PUSHBUTTON);
      DefaultAction(window, L"Press");
      break;
    case layout::Kind::kFrame:
      Name(window, c.caption);
      Role(window, ROLE_SYSTEM_GROUPING);
      break;
    case layout::Kind::kImage:
      Name(window, c.accessible);
      Role(window, ROLE_SYSTEM_GRAPHIC);
      break;
    case layout::Kind::kPicture:
      Name(window, c.accessible);
      Role(window, ROLE_SYSTEM_LINK);
      DefaultAction(window, L"Jump");
      break;
    case layout::Kind::kCaption:
    case layout::Kind::kHeader:
      break;  // static text, named by its text
  }
}

void Accessibility::Rename(HWND window, std::string_view name) {
  if (services_ && window) Name(window, name);
}

void Accessibility::Forget() {
  if (!services_) return;
  static const MSAAPROPID kProps[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DEFAULTACTION};
  for (HWND window : annotated_)
    services_->ClearHwndProps(window, kObject, kSelf, kProps, ARRAYSIZE(kProps));
  annotated_.clear();
}

void Accessibility::Name(HWND window, std::string_view name) {
  const std::wstring text = Wide(name);
  if (SUCCEEDED(services_->SetHwndPropStr(window, kObject, kSelf, PROPID_ACC_NAME, text.c_str())) &&
      std::find(annotated_.begin(), annotated_.end(), window) == annotated_.end())
    annotated_.push_back(window);
}

void Accessibility::Role(HWND window, long role) {
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = role;
  services_->SetHwndProp(window, kObject, kSelf, PROPID_ACC_ROLE, value);
}

void Accessibility::DefaultAction(HWND window, const wchar_t *action) {
  services_->SetHwndPropStr(window, kObject, kSelf, PROPID_ACC_DEFAULTACTION, action);
}

}  // namespace vantrel::win32
