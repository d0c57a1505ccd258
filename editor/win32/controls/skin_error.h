// The skinned controls' diagnostic hook: texts such as "---Read bitmap resource error---" go
// here and are never shown to the user.
#pragma once

using SkinErrorSink = void (*)(const char* text);

// Hands the text to the sink, if one is installed, and returns 0 for the failing call to return.
int ReportSkinError(const char* text);

// Installs a sink (null: none, the normal case) and returns the previous one. Diagnostic and test
// builds use it to see the texts.
SkinErrorSink SetSkinErrorSink(SkinErrorSink sink);
