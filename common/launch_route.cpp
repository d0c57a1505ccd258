/*
 * Picks the launch route; the account and session checks come first because they rule out both
 * other routes.
 */
#include "common/launch_route.h"

LaunchRoute ChooseLaunchRoute(const LaunchContext& context) {
  if (context.system || context.sessionZero) {
    return LaunchRoute::kNone;
  }
  if (!context.elevated) {
    return LaunchRoute::kDirect;
  }
  return context.shellPresent ? LaunchRoute::kThroughShell : LaunchRoute::kNone;
}
