#pragma once
// VELDO_TRACE=FILE: the window's trace of the serial line (link/LinkTrace.h), for a bug
// report, from the start of the program to its end.
#include <string>

// Starts the process's trace into the file VELDO_TRACE names, when it names one. False
// when that file cannot be created, which is said on stderr; the window then runs untraced.
// `program` heads the trace ("Dravolen_Setup 2.4.0").
bool StartTraceFromEnvironment(const std::string& program);

// Stops the trace, writing out what is left; says on stderr when the file could not be
// written to the end. Nothing when no trace runs.
void FinishTrace();
