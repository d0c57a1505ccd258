/*
 * Passes diagnostic texts to one sink shared by the whole program, and drops them while none is
 * installed.
 */
#include "editor/win32/controls/skin_error.h"

namespace {

SkinErrorSink g_sink = nullptr;

}  // namespace

int ReportSkinError(const char* text) {
  if (g_sink != nullptr) {
    g_sink(text);
  }
  return 0;
}

SkinErrorSink SetSkinErrorSink(SkinErrorSink sink) {
  const SkinErrorSink previous = g_sink;
  g_sink = sink;
  return previous;
}
