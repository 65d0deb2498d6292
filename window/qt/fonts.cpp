/*
 * Runs fontconfig's initialisation on one background thread, which is joined when the fonts are
 * first needed or, failing that, at program exit.
 */
#include "window/qt/fonts.h"

#include <thread>

#ifdef VANTREL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace vantrel::qtview {

namespace {

struct Reading {
  std::thread thread;
  ~Reading() { Join(); }  // at the latest as the program ends
  void Join() {
    if (thread.joinable()) thread.join();
  }
};

Reading &TheReading() {
  static Reading reading;
  return reading;
}

}  // namespace

void StartReadingFonts() {
#ifdef VANTREL_FONTCONFIG
  Reading &reading = TheReading();
  // Assigning to a thread that is still joinable would end the program, so a second call leaves it
  // alone.
  if (!reading.thread.joinable()) reading.thread = std::thread([] { FcInit(); });
#endif
}

void AwaitFonts() { TheReading().Join(); }

}  // namespace vantrel::qtview
