// A push button bound to an object; owner-drawn buttons draw in DrawItem.
#pragma once

#include "editor/win32/framework/window.h"

class CButton : public CWnd {};
