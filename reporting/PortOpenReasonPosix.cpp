// What Linux tells about a port that would not open: the serial devices there are, the owner,
// group and mode of the device, the programs that hold it.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PortOpenDetails.h"

namespace {

// Builds the mode as ls prints it: "c" for a character device, "-" otherwise, then three rwx
// triples, with "rwx"[i % 3] picking the letter for each bit's place in its triple. For example, a
// character device with mode 0660 reads crw-rw----.
std::string ModeText(mode_t mode) {
    std::string text = S_ISCHR(mode) ? "c" : "-";
    const mode_t bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                           S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    for (int i = 0; i < 9; ++i) text += (mode & bits[i]) ? "rwx"[i % 3] : '-';
    return text;
}

std::string UserName(uid_t id) {
    const passwd* user = getpwuid(id);
    // Falls back to the number when the user database has no entry, so the message still names
    // someone; GroupName does the same for groups.
    return user ? user->pw_name : std::to_string(id);
}

std::string GroupName(gid_t group) {
    const struct group* entry = getgrgid(group);
    return entry ? entry->gr_name : std::to_string(group);
}

// Whether this process runs with `group` now.
bool RunsWithGroup(gid_t group) {
    if (getegid() == group) return true;
    // getgroups(0, nullptr) only asks for the count. A failure there (-1) is clamped to an empty
    // list, and a failed second call counts as no supplementary groups.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    const int count = getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), group) !=
           groups.begin() + std::max(count, 0);
}

// Whether the user is listed in `group`: true also when the membership was given after this
// session began and does not hold yet.
bool ListedInGroup(gid_t group) {
    const passwd* user = getpwuid(geteuid());
    if (!user) return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // With only 64 slots getgrouplist fails when the user has more groups, and then sets count to
    // the number needed. One retry with that size follows, and a second failure counts as not
    // listed.
    if (getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

}  // namespace

std::string NoPermission(const OpenFailure& failure) {
    const std::string start = "Нет прав на " + ShownName(failure) + ": ";
    struct stat info {};
    // When stat fails, no owner, group or mode can be read, so only the opening's own errno text
    // is given.
    if (stat(failure.device.c_str(), &info) != 0)
        return start + std::strerror(failure.error) + " (нет доступа к папке устройства).";
    const std::string user = UserName(geteuid());
    const std::string group = GroupName(info.st_gid);
    // The group advice needs both the read and the write bit for the group. Lacking either, the
    // device is described as open to its owner alone and a udev rule is suggested.
    const bool groupMayUse = (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
    if (!groupMayUse)
        return start + "права " + ModeText(info.st_mode) + " открывают устройство только " +
               "владельцу " + UserName(info.st_uid) + ". Откройте доступ группе dialout " +
               "правилом udev (GROUP=\"dialout\", MODE=\"0660\") и войдите в эту группу.";
    // The three group cases are checked in order. If the process already runs with the group,
    // something other than membership blocks it. If the user is listed but the process lacks the
    // group, a new login is needed. Otherwise the user must be added to the group.
    if (RunsWithGroup(info.st_gid))
        return start + "пользователь " + user + " в группе " + group + ", но права " +
               ModeText(info.st_mode) + " или политика безопасности системы не пускают к " +
               "устройству.";
    if (ListedInGroup(info.st_gid))
        return start + "пользователь " + user + " уже в группе " + group + ", но этот сеанс " +
               "начат до того. Выйдите из системы и войдите заново.";
    return start + "устройство принадлежит группе " + group + ", а пользователь " + user +
           " в неё не входит. Добавьте его: sudo usermod -aG " + group + " " + user +
           " — и войдите в систему заново.";
}

std::string HeldByAnotherProgram(const OpenFailure& failure, const SystemFolders& folders) {
    const std::vector<std::string> holders = ProgramsHolding(failure.device, folders);
    const std::string start = "Порт " + ShownName(failure) + " занят другой программой";
    // An empty holder list means the system named no program, and the message then says so instead
    // of listing one.
    if (holders.empty())
        return start + " (какой — система не сообщает). Закройте её и подключитесь снова.";
    return start + ": " + Joined(holders) + ". Закройте её и подключитесь снова.";
}

std::string SerialDevicesThere(const SystemFolders& folders) {
    std::vector<std::string> devices = PluggedSerialDevices(folders);
    for (const std::string& port : BuiltInSerialPorts(folders)) {
        // Built-in ports get COM numbers counted from one: the digits after the last "ttyS" go
        // through stoi, so /dev/ttyS4 reads "COM5 (/dev/ttyS4)".
        const std::string number = port.substr(port.rfind("ttyS") + 4);
        devices.push_back("COM" + std::to_string(std::stoi(number) + 1) + " (" + port + ")");
    }
    if (devices.empty()) return "Последовательных портов в системе не найдено.";
    return "Последовательные порты в системе: " + Joined(devices) + ".";
}

std::string SystemRefusal(const OpenFailure& failure) {
    // The errno number follows the system's text, so the code itself stays visible to the reader.
    return "Система не открыла " + ShownName(failure) + ": " + std::strerror(failure.error) +
           " (код " + std::to_string(failure.error) + ").";
}
