// The current language's texts of the button modes (editor/session/mode_text.h).
#pragma once

#include "editor/session/mode_text.h"

ModeTexts LanguageModeTexts();
