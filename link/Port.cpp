#include <cerrno>
#include <cstring>

#include "Link.h"
#include "LinkState.h"
#include "PortName.h"
#include "TermiosPort.h"

namespace {

std::string& openError() {
    static std::string text;
    return text;
}

// Outside the link state, which tests reset: a loss once counted is never counted again.
unsigned g_portLosses = 0;

}  // namespace

bool PortLost() {
    return Link().portLost;
}

unsigned PortLossCount() {
    return g_portLosses;
}

void NotePortLost() {
    LinkState& link = Link();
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

void AttachPort(std::unique_ptr<SerialPort> port) {
    Link().port = std::move(port);
    Link().portLost = false;
    Link().linkIdle = 1;
    openError().clear();
}

int OpenPortByPath(const std::string& path, int baud) {
    LinkState& link = Link();
    link.linkIdle = 1;
    link.port.reset();
    link.portLost = false;
    std::unique_ptr<TermiosPort> port = TermiosPort::open(path, baud);
    if (!port) {
        openError() = path + ": " + std::strerror(errno);
        return -1;
    }
    openError().clear();
    const int descriptor = port->descriptor();
    link.port = std::move(port);
    return descriptor;
}

int OpenPort(int portNumber, int baud) {
    return OpenPortByPath(DeviceForPortNumber(portNumber), baud);
}

int OpenPortByName(const std::string& name, int baud) {
    const std::optional<std::string> device = DeviceForPortName(name);
    if (!device) {
        Link().linkIdle = 1;
        Link().port.reset();
        Link().portLost = false;
        openError() = name + ": not a port name (COM1 ... or a device path)";
        return -1;
    }
    return OpenPortByPath(*device, baud);
}

int ClosePort() {
    LinkState& link = Link();
    if (!link.port) return 1;
    link.port->flush();
    link.port->purge();
    if (!link.port->close()) return 0;
    link.port.reset();
    return 1;
}
