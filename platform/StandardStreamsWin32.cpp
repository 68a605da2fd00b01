/*
 * Opens nothing and returns the defaults, so `unusable` stays -1.
 */
#include "platform/StandardStreams.h"

namespace StandardStreams {

Reopened EnsureOpen()
{
    return {};
}

}  // namespace StandardStreams
