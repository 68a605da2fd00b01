#pragma once
// Standard input, output and error kept where they belong. A program started with one of
// descriptors 0, 1 and 2 closed (a service, a udev rule, "prog 2>&-") would hand that
// number to the next file it opens, the serial port included, and its own messages would
// then go into the device. Called first thing in main, before anything opens a file.
namespace StandardStreams {

// Which of the three were closed at the start (and are now open on /dev/null).
struct Reopened {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. POSIX only; on
// Windows the serial port is a HANDLE that cannot take a C runtime's descriptor, and
// nothing is done.
Reopened EnsureOpen();

}  // namespace StandardStreams
