#include "StandardDescriptors.h"

#ifdef _WIN32

// A Windows program opens its serial port as a handle, never as a C descriptor, so a closed
// standard stream cannot become the printer's line there.
void TakeClosedStandardDescriptors() {}

#else

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool Closed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Something that holds a descriptor number and takes no writes: /dev/null, or the root folder
// where a confined system has no /dev/null.
int Placeholder() {
    const int null = open("/dev/null", O_RDONLY | O_NOCTTY);
    return null >= 0 ? null : open("/", O_RDONLY | O_DIRECTORY);
}

}  // namespace

void TakeClosedStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (!Closed(descriptor)) continue;
        // The lowest free number is taken, and every lower standard one is open by now.
        const int placeholder = Placeholder();
        if (placeholder > descriptor) {
            dup2(placeholder, descriptor);
            close(placeholder);
        }
    }
}

#endif
