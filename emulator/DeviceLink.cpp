/*
 * Places a symbolic link at a fixed name that points at a device, and removes it again. It refuses
 * to touch anything at that name that is not a symbolic link, or a link that still reaches a
 * character or block device. place() records the target in device_, so remove(), which the
 * destructor also runs, unlinks the name only while it still points there.
 */
#include "DeviceLink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

namespace emulator {

namespace {

// Where the symbolic link `name` points, or nothing when `name` is not a symbolic link.
std::optional<std::string> LinkTarget(const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

bool LeadsToADevice(const std::string& name) {
    // stat follows the link, so a dangling link fails here and counts as not leading to a device.
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 &&
           (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode));
}

}  // namespace

bool DeviceLink::place(const std::string& device) {
    struct stat status {};
    if (::lstat(name_.c_str(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            error_ = name_ + " exists and is not a symbolic link; it is left as it is";
            return false;
        }
        if (LeadsToADevice(name_)) {
            error_ = name_ + " points at the live device " + LinkTarget(name_).value_or("?") +
                     "; it is left as it is";
            return false;
        }
        // ENOENT is tolerated because the link may vanish between lstat and unlink.
        if (::unlink(name_.c_str()) != 0 && errno != ENOENT) {
            error_ = "cannot replace the stale link " + name_ + ": " + std::strerror(errno);
            return false;
        }
    }
    if (::symlink(device.c_str(), name_.c_str()) != 0) {
        error_ = "cannot make the link " + name_ + ": " + std::strerror(errno);
        return false;
    }
    device_ = device;
    return true;
}

void DeviceLink::remove() {
    if (device_.empty()) return;
    // A link that someone repointed after place() is left alone; device_ is cleared either way.
    if (LinkTarget(name_) == device_) ::unlink(name_.c_str());
    device_.clear();
}

}  // namespace emulator
