// Pieces of a security descriptor's text (SDDL), for the access lists the programs and the
// installer set: one allowing entry at a time.
#pragma once

#include <cstdint>
#include <string>

// A rights mask as SDDL writes a number: "0x120089".
std::string SddlMask(std::uint32_t mask);
// One allowing entry, "(A;<inheritance>;<mask>;;;<who>)": `inheritance` is SDDL's flags ("",
// "CI", "OICI", "OICIIO"), `mask` a number from SddlMask or a right's letters ("FA"), `who` a SID's
// text or its letters ("SY").
std::string AllowEntry(const char* inheritance, const std::string& mask, const char* who);
