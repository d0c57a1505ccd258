// The agent's texts: which string each language uses, and the tray tip's length limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "agent/agent_platform.h"

inline constexpr unsigned kTextTrayTip = 1;
inline constexpr unsigned kTextExitQuestion = 2;
inline constexpr unsigned kTextExitCaption = 3;
inline constexpr unsigned kTextProfileUnreadable = 4;  // in the tip, after the game and player
// The program in front runs at a higher integrity level: "%s" stands for its file name.
inline constexpr unsigned kTextElevatedBalloon = 5;
inline constexpr unsigned kTextElevatedTip = 6;  // shorter, for the 63 characters of the tip
inline constexpr int kTextBufferChars = 256;
inline constexpr int kTrayTipMaxChars = 63;

// The `Language` setting (32-bit value); 0 when the key or value cannot be read.
std::uint32_t ReadLanguage(AgentPlatform& platform);

// Loads text `base` of the language through the one localized-text loader: English's where the
// language has none; an empty text when English has none either.
void LoadAgentText(AgentPlatform& platform, std::uint32_t language, unsigned base,
                   char (&buffer)[kTextBufferChars]);

// The tray tip: the text cut to 63 characters.
void MakeTrayTip(const char* text, char (&tip)[kTrayTipMaxChars + 1]);

// `text` with its first "%s" replaced by `program`; nothing else in it is read as a format. The
// program's name is cut as far as needed for the whole to fit in `maxChars`; what still does not
// fit is cut at the end.
std::string WithProgramName(const char* text, const char* program, std::size_t maxChars);
