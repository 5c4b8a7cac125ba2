#pragma once

namespace Utility
{
// Puts /dev/null in place of each standard stream that the program was started without, as a launcher may start it.
// Otherwise the next file or socket that the program opens takes the stream's number, and whatever is written to the
// console goes into it: into a data file, or into the display's connection, which then stops answering.
void OpenMissingStandardStreams();
}
