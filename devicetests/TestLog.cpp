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

}  // namespace

TestLogFile::~TestLogFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool TestLogFile::open(const std::string& path, std::string& error) {
    shown_ = path;
    const std::optional<SaveTarget> target = FollowLinks(path, error);
    if (!target) return false;
    target_ = target->path;
    if (target->status && S_ISDIR(target->status->st_mode)) {
        error = Reason(path, "открытие " + target_, EISDIR);
        return false;
    }
    if (target->status && !S_ISREG(target->status->st_mode)) return openThrough(error);
    return openTemporary(*target, error);
}

// A device or a FIFO is written as it stands: replacing it would put a plain file in its place.
// The FIFO is opened without waiting, so one that nobody reads is reported instead of hanging.
bool TestLogFile::openThrough(std::string& error) {
    descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        error = Reason(shown_, "открытие " + target_, errno);
        return false;
    }
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

// A regular file (or a new name) is written to a temporary file in the same folder and renamed
// over it when kept, so a failed save leaves the old file as it was. An existing file keeps its
// permissions.
bool TestLogFile::openTemporary(const SaveTarget& target, std::string& error) {
    std::string temporary = target.path + ".XXXXXX";
    descriptor_ = mkstemp(temporary.data());
    if (descriptor_ < 0) {
        error = Reason(shown_, "создание временного файла в папке " + FolderOf(target.path), errno);
        return false;
    }
    temporary_ = temporary;
    mode_t mode = 0;
    if (target.status) {
        mode = target.status->st_mode & 07777;
    } else {
        mode = umask(0);  // as a file created in the usual way would have
        umask(mode);
        mode = 0666 & ~mode;
    }
    fchmod(descriptor_, mode);
    return true;
}

bool TestLogFile::append(const std::string& line) {
    if (descriptor_ < 0 || writeError_ != 0) return false;
    if (WriteAll(descriptor_, Utf8ToWindows1251(line) + "\r\n")) return true;
    writeError_ = errno;
    return false;
}

bool TestLogFile::keep(std::string& error) {
    if (descriptor_ < 0) {
        error = Reason(shown_, "открытие " + target_, EBADF);
        return false;
    }
    const bool written = writeError_ == 0 && (temporary_.empty() || fsync(descriptor_) == 0);
    const int failure = writeError_ != 0 ? writeError_ : errno;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    const std::string writtenTo = temporary_.empty() ? target_ : temporary_;
    if (!written || !closed) {
        error = Reason(shown_,
                       (temporary_.empty() ? "запись в " : "запись временного файла ") + writtenTo,
                       written ? errno : failure);
        return false;
    }
    if (temporary_.empty()) return true;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = Reason(shown_, "замена файла " + target_, errno);
        return false;
    }
    temporary_.clear();
    return true;
}

bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error) {
    TestLogFile file;
    if (!file.open(path, error)) return false;
    for (const std::string& line : lines) file.append(line);
    return file.keep(error);
}
