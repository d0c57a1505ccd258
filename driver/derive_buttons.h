// The rules that turn axes 2 and 3 into extra buttons. Unsigned 32-bit arithmetic throughout,
// divisions truncating, comparisons strict.
#pragma once

#include <cstdint>

// Poll type 1: 0x10 below half the centre of axis 3, else 0x20 above one and a half times it.
std::uint32_t DeriveButtonsHalf(std::uint32_t count3, std::uint32_t centre3);

// Port imitation: from axis 2, 0x10 below a quarter of its centre, else 0x80 above one and a
// quarter times it; from axis 3, 0x20 below a quarter, else 0x40 above one and a quarter.
std::uint32_t DeriveButtonsQuarter(std::uint32_t count2, std::uint32_t centre2,
                                   std::uint32_t count3, std::uint32_t centre3);
