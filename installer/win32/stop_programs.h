// The helper's stop: the editor, the agent and the driver host of every signed-in user end as
// their own close ends them, before the installation's files are replaced or removed.
#pragma once

#include <string>

// Sets the stop signal (common/stop_signal.h), which the programs of every session watch; posts
// WM_CLOSE to their windows on the helper's own desktop too, for programs of an earlier version
// that do not watch it; then waits, in kStopOrder's order and times, until no process in any
// session runs one of the programs from `installFolder`. Programs that do not end in time, or
// every session's when the signal could not be had (a user made its name first), are asked to
// end by the Restart Manager, then ended by it, then ended by the helper itself
// (installer/program_stop.h). 0 when none runs any more, 1 when one still runs even so.
int StopPrograms(const std::wstring& installFolder);
