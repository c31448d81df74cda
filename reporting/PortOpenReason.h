#pragma once

#include <string>

#include "OpenFailure.h"
#include "SerialDevices.h"

// Why a port cannot be opened, in words an engineer can act on: the device is missing (and which
// serial devices there are), the user lacks the right (the device's group and how to join it),
// another program holds it (named when the system tells which), it is no serial device.
// One UTF-8 line.
std::string PortOpenReason(const OpenFailure& failure, const SystemFolders& folders = {});

// The message for a port that cannot be opened: "Невозможно подключить порт", then on its own
// line the reason for the last failed opening.
std::string PortCannotBeOpenedMessage(const SystemFolders& folders = {});
