#pragma once

#include <functional>
#include <memory>

#include "SerialPort.h"

// For tests: every serial device opened from now on is handed to `wrap`, and the link takes the
// port it returns. An empty function (the default) leaves opened ports as they are.
using PortWrapper = std::function<std::unique_ptr<SerialPort>(std::unique_ptr<SerialPort>)>;
void SetPortWrapper(PortWrapper wrap);
