#pragma once
// Fontconfig reads the desktop's whole font configuration the first time
// anything asks it for a font: a third of the program's start-up, and the
// window can make no control that shows text before it is done. Begun on a
// thread of its own as the program starts, the reading runs while Qt
// connects to the display, and the window waits for what is left of it
// before it asks for its first font.

namespace vantrel::qtview {

// Starts reading the font configuration on a thread of its own, where the
// program is built with fontconfig; does nothing elsewhere or when it has
// started already. Call it first thing in main, before the QApplication.
void StartReadingFonts();

// Returns once the reading StartReadingFonts began is done; at once if it
// began none.
void AwaitFonts();

}  // namespace vantrel::qtview
