/*
 * Ranks outcomes by seriousness so the steps of one operation fold into a single end, and names
 * each outcome for logs.
 */
#include "Outcome.h"

namespace {

// Done ranks 0 and Stopped ranks 6, the most serious.
int Rank(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return 0;
        case Outcome::Refused:
            return 1;
        case Outcome::PrinterError:
            return 2;
        case Outcome::PrinterNotReady:
            return 3;
        case Outcome::NoAnswer:
            return 4;
        case Outcome::AnotherRunning:
            return 5;
        case Outcome::Stopped:
            return 6;
    }
    // Reached only for a value outside the listed enumerators, which then ranks as Done.
    return 0;
}

}  // namespace

Outcome Worse(Outcome first, Outcome second) {
    // On equal ranks the first argument wins. Worse(NoAnswer, Done) gives NoAnswer because 4 >= 0.
    return Rank(first) >= Rank(second) ? first : second;
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return "done";
        case Outcome::PrinterError:
            return "printer-error";
        case Outcome::NoAnswer:
            return "no-answer";
        case Outcome::Refused:
            return "refused";
        case Outcome::PrinterNotReady:
            return "printer-not-ready";
        case Outcome::Stopped:
            return "stopped";
        case Outcome::AnotherRunning:
            return "another-running";
    }
    return "done";
}
