/*
 * Finds serial devices and the programs holding them by reading the folders named in
 * SystemFolders, so tests can point it at a scratch tree. EntryNames lists a folder without
 * throwing, and NumberedEntries keeps the names of the form prefix-plus-digit, sorted by
 * NaturalLess. Resolved turns links into real paths, so a by-id link and the node it points at
 * compare equal; PluggedSerialDevices and ProgramsHolding both rely on that.
 */
#include "SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// "ttyUSB2" before "ttyUSB10": digits compare as numbers.
bool NaturalLess(const std::string& left, const std::string& right) {
    std::size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        const bool leftDigit = std::isdigit(static_cast<unsigned char>(left[i]));
        const bool rightDigit = std::isdigit(static_cast<unsigned char>(right[j]));
        if (leftDigit && rightDigit) {
            std::size_t leftEnd = i, rightEnd = j;
            while (leftEnd < left.size() && std::isdigit(static_cast<unsigned char>(left[leftEnd])))
                ++leftEnd;
            while (rightEnd < right.size() &&
                   std::isdigit(static_cast<unsigned char>(right[rightEnd])))
                ++rightEnd;
            const std::string leftNumber = left.substr(i, leftEnd - i);
            const std::string rightNumber = right.substr(j, rightEnd - j);
            // A longer run of digits is the larger number, so "10" sorts after "2"; runs of equal
            // length compare as text, and "02" still sorts after "3".
            if (leftNumber.size() != rightNumber.size())
                return leftNumber.size() < rightNumber.size();
            if (leftNumber != rightNumber) return leftNumber < rightNumber;
            i = leftEnd;
            j = rightEnd;
            continue;
        }
        if (left[i] != right[j]) return left[i] < right[j];
        ++i;
        ++j;
    }
    // After a common prefix, the name with less left over sorts first, so "ttyS" comes before
    // "ttyS1"; equal names give false.
    return left.size() - i < right.size() - j;
}

// The names in `folder`; none when it cannot be read. Never throws: entries of /proc come and
// go while they are read.
std::vector<std::string> EntryNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    // The error_code overloads stop at the first failure and keep the names read so far instead of
    // throwing.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
}

// Entries of `folder` whose name starts with `prefix` and goes on with a digit, sorted.
std::vector<std::string> NumberedEntries(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const std::string& name : EntryNames(folder)) {
        // At least one character must follow the prefix and it must be a digit, so a bare "ttyUSB"
        // or "ttyUSBx" is left out.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    // canonical fails on a missing or dangling path; the lexical form still lets such paths
    // compare.
    return error ? path.lexically_normal() : real;
}

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::vector<std::string> PluggedSerialDevices(const SystemFolders& folders) {
    std::vector<std::string> devices;
    std::set<fs::path> named;
    const fs::path byId = fs::path(folders.dev) / "serial" / "by-id";
    std::vector<std::string> stableNames = EntryNames(byId);
    std::sort(stableNames.begin(), stableNames.end(), NaturalLess);
    for (const std::string& name : stableNames) {
        devices.push_back((byId / name).string());
        // Each link's target is recorded so that the raw node it points at is not listed a second
        // time.
        named.insert(Resolved(byId / name));
    }
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (const std::string& name : NumberedEntries(folders.dev, prefix)) {
            const fs::path device = fs::path(folders.dev) / name;
            if (!named.count(Resolved(device))) devices.push_back(device.string());
        }
    return devices;
}

std::vector<std::string> BuiltInSerialPorts(const SystemFolders& folders) {
    std::vector<std::string> ports;
    const fs::path classTty = fs::path(folders.sys) / "class" / "tty";
    for (const std::string& name : NumberedEntries(classTty, "ttyS")) {
        const std::string type = FirstLine(classTty / name / "type");
        std::error_code error;
        const fs::path device = fs::path(folders.dev) / name;
        // An unreadable type file gives an empty line and, like "0", drops the port; the node must
        // also exist under dev.
        if (!type.empty() && type != "0" && fs::exists(device, error))
            ports.push_back(device.string());
    }
    return ports;
}

std::vector<std::string> ProgramsHolding(const std::string& device, const SystemFolders& folders) {
    std::vector<std::string> holders;
    const fs::path target = Resolved(device);
    for (const std::string& pid : EntryNames(folders.proc)) {
        // Only all-digit entries of proc are processes.
        if (!std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        // Another user's process shows no descriptors: the system does not tell.
        const fs::path process = fs::path(folders.proc) / pid;
        for (const std::string& descriptor : EntryNames(process / "fd")) {
            std::error_code gone;
            // A descriptor closed during the scan fails to read and is skipped.
            if (fs::read_symlink(process / "fd" / descriptor, gone) != target || gone) continue;
            holders.push_back(FirstLine(process / "comm") + " (pid " + pid + ")");
            // One line per process, even when it holds the device on several descriptors.
            break;
        }
    }
    return holders;
}
