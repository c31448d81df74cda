/*
 * Turns a failed port opening into one readable reason. ShownName labels the port, and an empty
 * device means the name could not be taken for a port. Otherwise the errno value picks the
 * sentence, and the system-specific helpers fill in the device list, the permissions, the holders
 * or the system's own text. Any errno this switch does not word plainly falls to SystemRefusal.
 */
#include "PortOpenReason.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Link.h"
#include "PortOpenDetails.h"

namespace {

// EINVAL at one of these speeds is not blamed on the speed; it falls through to the system's own
// text.
constexpr int kOfferedSpeeds[] = {9600, 19200, 57600, 115200};

bool OfferedSpeed(int baud) {
    return std::find(std::begin(kOfferedSpeeds), std::end(kOfferedSpeeds), baud) !=
           std::end(kOfferedSpeeds);
}

}  // namespace

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // The separator goes only between items: {"a", "b"} gives "a, b", and an empty list gives an
    // empty string.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string ShownName(const OpenFailure& failure) {
    // For example, portName COM3 with device /dev/ttyS2 gives "COM3 (/dev/ttyS2)"; an empty
    // device, or one equal to the name, shows the name alone.
    if (failure.device.empty() || failure.device == failure.portName) return failure.portName;
    return failure.portName + " (" + failure.device + ")";
}

std::string PortOpenReason(const OpenFailure& failure, const SystemFolders& folders) {
    const std::string name = ShownName(failure);
    if (failure.device.empty())
        return "«" + failure.portName + "» — не имя порта: выберите COM1…COM50 или введите путь " +
               "к устройству. " + SerialDevicesThere(folders);
    switch (failure.error) {
        case ENOENT:
            return "Устройства " + name + " нет в системе. " + SerialDevicesThere(folders);
        case ENXIO:
        case ENODEV:
        case EIO:
            return "Устройство " + name + " есть, но порта за ним нет (адаптер отключён или " +
                   "порт не установлен). " + SerialDevicesThere(folders);
        case EACCES:
        case EPERM:
            return NoPermission(failure);
        case EBUSY:
            return HeldByAnotherProgram(failure, folders);
        case ENOTTY:
        case EISDIR:
            return name + " — не последовательный порт. " + SerialDevicesThere(folders);
        case EINVAL:
            if (!OfferedSpeed(failure.baud))
                return "Скорость " + std::to_string(failure.baud) +
                       " бод не поддерживается: " + "выберите 9600, 19200, 57600 или 115200 бод.";
            break;
        default:
            break;
    }
    return SystemRefusal(failure);
}

std::string PortCannotBeOpenedMessage(const SystemFolders& folders) {
    // Words whatever LastOpenFailure recorded last, so it describes the most recent failed
    // opening.
    return "Невозможно подключить порт\n" + PortOpenReason(LastOpenFailure(), folders);
}
