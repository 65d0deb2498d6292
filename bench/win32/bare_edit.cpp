// The floor for a paste into Point A: a top-level window of Vantrel's
// style and client size with one plain EDIT made as Vantrel makes Point A
// (the control table's size and font, its styles, margins and no length
// limit), and nothing else: no change rule, no colours, no frames.
#include <cmath>
#include <string>

#include "window/layout.h"

#include "bench/win32/bare.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  namespace layout = vantrel::layout;
  const layout::Control &a = layout::kControls[layout::IndexOf("txtPA")];
  return vantrel::bench::RunBareWindow(instance, show_command, L"BareEdit", [&](HWND window) {
    HWND edit = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT,
        layout::Px(a.left), layout::Px(a.top), layout::Px(a.width), layout::Px(a.height), window,
        nullptr, instance, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(a.font.points * 96 / 72));
    font.lfWeight = a.font.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::string_view face = layout::Faces(a.font.face).front();
    for (std::size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i)
      font.lfFaceName[i] = static_cast<wchar_t>(face[i]);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&font)), FALSE);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(layout::kValueTextMarginX, layout::kValueTextMarginX));
    return edit;
  });
}
