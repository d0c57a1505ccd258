// Each user's game index and "profile\" folder live in that user's own roaming application data, so
// that no file one user may change decides what another user's buttons type. The installation
// folder keeps the programs and "defaultprofile\", which users only read, and the index and
// "profile\" tree an earlier version shared among all users: a user whose folder holds no index
// yet gets a copy of those at the first start of the editor or the agent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The user's folder inside the roaming application data folder.
inline constexpr char kUserProfilesSubfolder[] = "Zolvan\\Brannoc 2";

// The user's folder from the application data folder (no trailing backslash); empty when that is.
std::string UserProfilesFolder(std::string_view appData);

// The file work of the first-start copy. Names are relative to either folder ("ProfileIndex.dat",
// "profile\\Doom\\Ann.vpr"; "" is the folder itself).
class FirstStartFiles {
 public:
  virtual ~FirstStartFiles() = default;

  enum class Side { kInstall, kUser };
  struct Entry {
    std::string name;  // one component, no backslash
    bool folder = false;
  };
  virtual bool Exists(Side side, const std::string& relative) = 0;
  // What a folder holds, links included (CopyOnFirstStart stops at one). False when it cannot be
  // listed.
  virtual bool List(Side side, const std::string& relative, std::vector<Entry>& entries) = 0;
  // Makes the folder in the user's folder ("" makes the user's folder with its parents); true when
  // it is there afterwards.
  virtual bool MakeFolder(const std::string& relative) = 0;
  // Whether the entry is a link: a junction, a symbolic link or any other reparse point (a
  // missing entry is none; one that cannot be looked at counts as one). "" is the folder itself,
  // and on the user's side also each folder between it and the application data folder.
  virtual bool IsLink(Side side, const std::string& relative) = 0;
  // Copies the installation's file to the same name in the user's folder, complete or not at all
  // (through a temporary file renamed into place), never over a file already there. True when
  // the user's file is there afterwards, copied now or found.
  virtual bool CopyNew(const std::string& relative) = 0;
};

enum class FirstStart {
  kHasIndex,  // the user's folder holds an index: nothing is touched, even if it differs
  kNoSource,  // neither folder holds an index: nothing to copy
  kCopied,    // the "profile\" tree, then the index, copied; files already there kept as they are
  kFailed,    // a part could not be copied: no index is written, so the next start finishes it
  kLinked,    // a link on either side, on the way to anything copied: the copy stops there, and
              // no index is written (an elevated program would write where another led it)
};

// Folders deeper than this under "profile\" are not copied (the programs read one level of game
// folders; a loop of folders ends here).
inline constexpr int kDeepestCopiedFolder = 4;

// The copy at a program's start. The index goes last: a tree copied in part (the program ended,
// the disk filled) has no index yet, and the next start copies only what is missing. Nothing is
// made, read or written through a link: each folder and file of either side is looked at on the
// way down, before it is used.
FirstStart CopyOnFirstStart(FirstStartFiles& files);
