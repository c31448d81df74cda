/*
 * Turns how an operation ended into the window's last message: a failure or a refusal as a
 * warning, a success as a message. Each returns the matching ServiceOutcome.
 */
#include "ServiceOutcome.h"

ServiceOutcome ShowVerdict(ServiceSurroundings& surroundings, bool failed, const char* failure,
                           const char* success) {
    if (failed) {
        surroundings.showWarning(failure);
        return ServiceOutcome::Failed;
    }
    surroundings.showMessage(success);
    return ServiceOutcome::Succeeded;
}

ServiceOutcome RefuseInput(ServiceSurroundings& surroundings, const std::string& message) {
    surroundings.showWarning(message);
    return ServiceOutcome::Refused;
}
