// Security identifiers in their text form ("S-1-5-18"), as the access lists of ours are written.
#pragma once

#include <cstddef>

// The longest SID text: "S-1-" and 15 numbers of up to 10 digits with their dashes, and the end.
inline constexpr std::size_t kSidTextCapacity = 192;

inline constexpr const char kSystemSid[] = "S-1-5-18";
inline constexpr const char kAdministratorsSid[] = "S-1-5-32-544";

// Whether `text` is a SID's text: "S-1-" then numbers of decimal digits joined by dashes, shorter
// than kSidTextCapacity. Only such text may go into an access list's description.
bool IsSidText(const char* text);
