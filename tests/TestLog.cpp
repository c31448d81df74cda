#include "TestLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Windows1251.h"

namespace {

// How deep a chain of symbolic links may go before it is taken for a loop, as the kernel does.
constexpr int kMostLinksFollowed = 40;

// The failing step and the system's reason for it, after the name the user chose.
std::string Reason(const std::string& path, const std::string& step, int error) {
    return path + ": " + step + ": " + std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The file a save lands in: `path` itself, or, through symbolic links, the name the last link
// points at (which need not exist yet). Sets `status` when that file exists.
struct SaveTarget {
    std::string path;
    std::optional<struct stat> status;
};

std::optional<SaveTarget> FollowLinks(const std::string& shown, std::string& error) {
    SaveTarget target{shown, std::nullopt};
    for (int hops = 0; hops <= kMostLinksFollowed; ++hops) {
        struct stat status {};
        if (::lstat(target.path.c_str(), &status) != 0) {
            if (errno == ENOENT) return target;
            error = Reason(shown, "проверка файла " + target.path, errno);
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.status = status;
            return target;
        }
        std::string pointsAt(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), pointsAt.data(), pointsAt.size());
        if (length < 0) {
            error = Reason(shown, "чтение ссылки " + target.path, errno);
            return std::nullopt;
        }
        pointsAt.resize(static_cast<std::size_t>(length));
        target.path = pointsAt.front() == '/' ? pointsAt : FolderOf(target.path) + "/" + pointsAt;
    }
    error = Reason(shown, "переход по ссылкам", ELOOP);
    return std::nullopt;
}

// A device or a FIFO is written as it stands: replacing it would put a plain file in its place.
// The FIFO is opened without waiting, so one that nobody reads is reported instead of hanging.
bool WriteThrough(const std::string& bytes, const std::string& path, const std::string& shown,
                  std::string& error) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = Reason(shown, "открытие " + path, errno);
        return false;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteAll(descriptor, bytes);
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        error = Reason(shown, "запись в " + path, written ? errno : writeError);
        return false;
    }
    return true;
}

// A regular file (or a new name) is written whole to a temporary file in the same folder and
// renamed over it, so a failed save leaves the old file as it was. An existing file keeps its
// permissions.
bool ReplaceAtomically(const std::string& bytes, const SaveTarget& target, const std::string& shown,
                       std::string& error) {
    std::string temporary = target.path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = Reason(shown, "создание временного файла в папке " + FolderOf(target.path), errno);
        return false;
    }
    mode_t mode = 0;
    if (target.status) {
        mode = target.status->st_mode & 07777;
    } else {
        mode = umask(0);  // as a file created in the usual way would have
        umask(mode);
        mode = 0666 & ~mode;
    }
    fchmod(descriptor, mode);
    const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        error = Reason(shown, "запись временного файла " + temporary, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        error = Reason(shown, "замена файла " + target.path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Utf8ToWindows1251(line) + "\r\n";
    const std::optional<SaveTarget> target = FollowLinks(path, error);
    if (!target) return false;
    if (target->status && S_ISDIR(target->status->st_mode)) {
        error = Reason(path, "открытие " + target->path, EISDIR);
        return false;
    }
    if (target->status && !S_ISREG(target->status->st_mode))
        return WriteThrough(bytes, target->path, path, error);
    return ReplaceAtomically(bytes, *target, path, error);
}
