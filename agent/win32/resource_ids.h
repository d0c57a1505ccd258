// Resource numbers of pindle.exe (shared by the resource script and the code).
#pragma once

#define IDD_AGENT 101
#define IDI_AGENT 103
