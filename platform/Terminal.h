#pragma once
// Whether a standard stream goes to a terminal (a console on Windows), to decide whether
// progress may redraw its line.
#include <cstdio>

bool IsTerminal(std::FILE* stream);
