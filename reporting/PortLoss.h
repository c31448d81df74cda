#pragma once

// A port that goes away (an adapter pulled out, a line hung up) is told to the user once, by the
// first result routine that sees an exchange end on it, not once per command. From then until
// the next open every message is held back: the commands still count as failures.

#include <functional>
#include <string>

// Told once per lost port; the handler holds for the calling thread, whose link lost it. The main window turns to its disconnected state; the command-line
// tools print the loss and stop. Without one, the loss is shown as a plain warning.
using PortLossHandler = std::function<void()>;
void SetPortLossHandler(PortLossHandler handler);

// Called by the result routines with every record: when the link has lost its port and this
// loss has not been told yet, tells it. Returns true while the port is lost.
bool CheckPortLoss();

// True from the moment a lost port was told until the next open: messages are held back.
bool PortLossTold();

// One line: "Потеряна связь с регистратором: порт ... недоступен", the port as the user named it.
std::string PortLostText(const std::string& port);
