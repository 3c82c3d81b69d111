// Standard input, output and error as a program finds them at start.
#pragma once

namespace nubiro {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: standard input for writing,
// standard output and error for reading, so that the descriptor is never taken by a file or an
// event descriptor the program opens later, and using the stream still fails (EBADF) as it
// would have. Call first thing, before any thread or descriptor exists.
void OpenClosedStandardStreams();

}  // namespace nubiro
