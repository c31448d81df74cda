#pragma once

// The symbolic link kestrel-emu offers in place of its /dev/pts/N, so tools can be pointed at
// one name that survives a replug. The link is the only thing it ever creates or removes: a
// file or a live device found at the name is left alone.

#include <string>

namespace emulator {

class DeviceLink {
  public:
    explicit DeviceLink(std::string name) : name_(std::move(name)) {}
    ~DeviceLink() { remove(); }
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Points the name at `device`. Refuses (false, with error() set) when something other than
    // a symbolic link is there, or a link that still leads to a live device (another
    // emulator's, or a terminal that took over a freed number). A link to nothing live is
    // replaced.
    bool place(const std::string& device);
    // Removes the link while it still points at the device it was placed for.
    void remove();

    const std::string& error() const { return error_; }

  private:
    std::string name_;
    std::string device_;  // what the link was placed for; empty while none is placed
    std::string error_;
};

}  // namespace emulator
