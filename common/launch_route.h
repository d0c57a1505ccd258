// How one of our programs starts another: never with an administrator's rights, never into a
// session no user sees.
#pragma once

// What the starting process knows about itself and the desktop it runs on.
struct LaunchContext {
  bool system;        // runs as the local system account (a deployment tool's silent install)
  bool sessionZero;   // runs in session 0, where no user signs in
  bool elevated;      // holds an administrator's full rights
  bool shellPresent;  // the signed-in user's desktop shell has its window
};

enum class LaunchRoute {
  kDirect,        // start it ourselves: it inherits our ordinary rights
  kThroughShell,  // ask the user's desktop shell to start it: it gets the shell's rights
  kNone,          // start nothing: the Run entries start the programs at the next sign-in
};

// An unelevated program starts the other directly; an elevated one (the installer, or a program
// an administrator started by hand) only through the shell, which runs with the signed-in user's
// ordinary rights, and not at all when there is no shell. The system account and session 0 have
// no user to start anything for.
LaunchRoute ChooseLaunchRoute(const LaunchContext& context);
