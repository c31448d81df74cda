#include "LinkState.h"

// One per thread: a runner that burns in several printers at once gives each its own thread and
// so its own port, sequence counter and record; a program of one thread sees one link as ever.
LinkState& Link() {
    static thread_local LinkState state;
    return state;
}
