#pragma once
// Standard input, output and error kept where they belong. A program started with one of
// descriptors 0, 1 and 2 closed (a service, a udev rule, "prog 2>&-") would hand that
// number to the next file it opens, the serial port included, and its own messages would
// then go into the device. Called first thing in main, before anything opens a file.
namespace StandardStreams {

// Which of the three were closed at the start (and are now open on /dev/null), and
// whether all three are now open.
struct Reopened {
    bool input = false;
    bool output = false;
    bool error = false;
    // The first of 0, 1 and 2 that is still closed (no /dev/null could be opened or moved
    // there: none on the system, no descriptor left), with the system's errno; -1 when all
    // three are open. The program must then open nothing, a port least of all, and end:
    // the next file it opened would take that number.
    int unusable = -1;
    int systemError = 0;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, in order, stopping at
// the first that cannot be made valid. POSIX only; on Windows the serial port is a HANDLE
// that cannot take a C runtime's descriptor, and nothing is done.
Reopened EnsureOpen();

// "standard input", "standard output" or "standard error", for a message.
const char* NameOf(int fd);

}  // namespace StandardStreams
