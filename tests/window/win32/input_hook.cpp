// Loaded into the program under test by the driver's WH_GETMESSAGE hook.
// Counts the key and button releases the program's thread takes from its
// queue, in memory shared with the driver: the driver sends each input with
// a known number of releases and waits for the count to catch up.
#include <windows.h>

namespace {

volatile LONG *Count() {
  static volatile LONG *const count = [] {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"Local\\vantrel-win32-driver-input");
    void *view = mapping ? MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LONG)) : nullptr;
    return static_cast<volatile LONG *>(view);
  }();
  return count;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    TakenFromQueue(int code, WPARAM removed, LPARAM message) {
  if (code == HC_ACTION && removed == PM_REMOVE) {
    switch (reinterpret_cast<const MSG *>(message)->message) {
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP:
      case WM_RBUTTONUP:
        if (volatile LONG *count = Count()) InterlockedIncrement(count);
        break;
      default:
        break;
    }
  }
  return CallNextHookEx(nullptr, code, removed, message);
}
