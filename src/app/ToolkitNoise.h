// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Keeps off standard error the toolkit's warnings that tell the user nothing they could act
// on, and hands every other message, unchanged, to the handler that was installed before.
// Call once that handler (the one that prints the toolkit's messages) is in place.
void QuietToolkitNoise();

// Whether a warning of Category saying Message is one of those.
bool IsToolkitNoise(const char* Category, const QString& Message);
