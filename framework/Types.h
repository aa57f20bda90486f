#pragma once
// The string types of the framework. An AnsiString is 8-bit text in code page 1251, one byte per
// character (the game's texts and data files); a WideString is UTF-16 (skin texts, captions).
// File names handed to the system are UTF-8 and travel in plain std::string.
#include <cstdint>
#include <string>

using AnsiString = std::string;
using WideString = std::u16string;
