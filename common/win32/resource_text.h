// The language's texts from a module's string table, through the one localized-text loader.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/language_text.h"

class ResourceTextSource final : public TextSource {
 public:
  explicit ResourceTextSource(HINSTANCE module) : module_(module) {}
  int Load(std::uint32_t id, char* buffer, int capacity) override;

 private:
  HINSTANCE module_;
};

// Text `base` of `language` from `module`'s string table, English's where the language has none.
int LoadResourceText(HINSTANCE module, std::uint32_t language, std::uint32_t base, char* buffer,
                     int capacity);
