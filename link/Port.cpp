/*
 * Opens, attaches and closes the link's port, and keeps the last open failure per thread in
 * openFailure and openError. Every open first marks the link idle and drops any old port, so a
 * failed open leaves no port. openDevice then installs the system port, passed through the wrapper
 * first when one is set. NotePortLost and ClosePort are the two ways a port is let go.
 */
#include <cstring>

#include "Link.h"
#include "LinkState.h"
#include "PortName.h"
#include "PortWrapper.h"
#include "SystemPort.h"

namespace {

std::string& openError() {
    static thread_local std::string text;
    return text;
}

// Outside the link state, which tests reset: a loss once counted is never counted again. Like
// the link, one per thread.
thread_local unsigned g_portLosses = 0;

OpenFailure& openFailure() {
    static thread_local OpenFailure failure;
    return failure;
}

void noteFailure(const std::string& portName, const std::string& device, int error, int baud,
                 unsigned long systemError = 0) {
    openFailure() = OpenFailure{portName, device, error, baud, systemError};
    // A name with no device gets the fixed text instead of strerror, e.g. "LPT1: not a port name
    // (COM1 ... or a device path)".
    openError() =
        (device.empty() ? portName : device) + ": " +
        (device.empty() ? "not a port name (COM1 ... or a device path)" : std::strerror(error));
}

void noteSuccess() {
    openFailure() = OpenFailure{};
    openError().clear();
}

PortWrapper& portWrapper() {
    // Static, not thread_local: one wrapper serves the links of all threads.
    static PortWrapper wrap;
    return wrap;
}

int openDevice(const std::string& portName, const std::string& device, int baud) {
    LinkState& link = Link();
    // Any attempt, even a failed one, leaves linkIdle at 1 (it is 0 only before the first open)
    // and releases the old port.
    link.linkIdle = 1;
    link.port.reset();
    link.portLost = false;
    SystemPortOpening opening = OpenSystemPort(device, baud);
    if (!opening.port) {
        noteFailure(portName, device, opening.error, baud, opening.systemError);
        return -1;
    }
    noteSuccess();
    // The handle is read before opening.port is moved away into the wrapper.
    const int handle = opening.handle;
    link.port = portWrapper() ? portWrapper()(std::move(opening.port)) : std::move(opening.port);
    return handle;
}

}  // namespace

void SetPortWrapper(PortWrapper wrap) {
    portWrapper() = std::move(wrap);
}

bool PortLost() {
    return Link().portLost;
}

unsigned PortLossCount() {
    return g_portLosses;
}

void NotePortLost() {
    LinkState& link = Link();
    // One loss is counted once. Later reports do nothing until an open or AttachPort clears
    // portLost.
    if (link.portLost) return;
    link.portLost = true;
    ++g_portLosses;
    // Let go of the device at once: a re-plugged adapter then gets its old name back.
    if (link.port) link.port->close();
    link.port.reset();
}

const std::string& LastOpenError() {
    return openError();
}

const OpenFailure& LastOpenFailure() {
    return openFailure();
}

void AttachPort(std::unique_ptr<SerialPort> port) {
    Link().port = std::move(port);
    Link().portLost = false;
    Link().linkIdle = 1;
    noteSuccess();
}

int OpenPortByPath(const std::string& path, int baud) {
    return openDevice(path, path, baud);
}

int OpenPort(int portNumber, int baud) {
    return openDevice("COM" + std::to_string(portNumber), DeviceForPortNumber(portNumber), baud);
}

int OpenPortByName(const std::string& name, int baud) {
    const std::optional<std::string> device = DeviceForPortName(name);
    if (!device) {
        Link().linkIdle = 1;
        Link().port.reset();
        Link().portLost = false;
        noteFailure(name, "", 0, baud);
        return -1;
    }
    return openDevice(name, *device, baud);
}

int ClosePort() {
    LinkState& link = Link();
    // No port counts as closed.
    if (!link.port) return 1;
    link.port->flush();
    link.port->purge();
    // When closing fails the port stays attached and 0 is returned, so the call can be repeated.
    if (!link.port->close()) return 0;
    link.port.reset();
    return 1;
}
