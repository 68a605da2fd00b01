#include "platform/ConsoleText.h"

// A terminal takes the bytes; what it shows is its own affair.
void WriteStandardStreamsAsText() {}
