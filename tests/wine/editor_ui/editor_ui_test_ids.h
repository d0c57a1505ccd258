// Resource numbers of the test-only resources, clear of the editor's own.
#pragma once

#define IDB_TEST_TRUE_COLOUR 900
#define IDD_TEST_PROBE 901
#define IDC_TEST_DRAWN 1001
#define IDC_TEST_GATED 2001  // disabled as a menu command, yet a click of its button goes through
#define IDC_TEST_OPEN 2002
