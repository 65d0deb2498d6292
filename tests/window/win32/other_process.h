#pragma once
// Another process's main window found by its class, and the clipboard
// filled for a paste into it: for the Win32 driver and the Win32 benches.
#include <string_view>
#include <windows.h>

namespace vantrel::win32test {

// The visible top-level window of `window_class` (in any case) that
// belongs to `process`, or null.
inline HWND WindowOf(DWORD process, const wchar_t *window_class) {
  struct Search {
    DWORD process;
    const wchar_t *window_class;
    HWND found;
  } search{process, window_class, nullptr};
  EnumWindows(
      [](HWND window, LPARAM arg) -> BOOL {
        auto &s = *reinterpret_cast<Search *>(arg);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner != s.process || !IsWindowVisible(window) || lstrcmpiW(name, s.window_class))
          return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Puts text on the clipboard as CF_UNICODETEXT.
inline bool SetClipboard(std::wstring_view text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!memory) return false;
  auto *chars = static_cast<wchar_t *>(GlobalLock(memory));
  text.copy(chars, text.size());
  chars[text.size()] = L'\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) return GlobalFree(memory), false;
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!set) GlobalFree(memory);
  return set;
}

}  // namespace vantrel::win32test
