// SPDX-License-Identifier: MIT
#pragma once

#include <cctype>
#include <string>

// A test's name from its case's description in a table: letters and digits kept, the rest
// made underscores, as GoogleTest's names must be.
inline std::string CaseName(std::string Description) {
    for (char& c : Description)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return Description;
}
