#pragma once

// The parts of a port-opening reason that only the system can tell: one file per system
// (PortOpenReasonPosix.cpp, PortOpenReasonWin32.cpp). Each returns whole sentences.

#include <string>
#include <vector>

#include "OpenFailure.h"
#include "SerialDevices.h"

// "Последовательные порты в системе: ..." or that there are none.
std::string SerialDevicesThere(const SystemFolders& folders);
// Why the user may not open the port, and what to do about it.
std::string NoPermission(const OpenFailure& failure);
// Another program holds the port: which one, when the system tells.
std::string HeldByAnotherProgram(const OpenFailure& failure, const SystemFolders& folders);
// A refusal with no plainer words: the system's own text and code.
std::string SystemRefusal(const OpenFailure& failure);

// Shared by both: "a, b, c", and the port as the user named it with its device.
std::string Joined(const std::vector<std::string>& items);
std::string ShownName(const OpenFailure& failure);
