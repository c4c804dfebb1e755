// SPDX-License-Identifier: MIT
#pragma once

class TForm1;

// Builds the main window's controls at their designed places and binds their events.
void ReadDescription(TForm1& Form);
