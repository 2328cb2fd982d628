#include "core/RecordFileStamp.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace fdx {

namespace {

// FAT keeps modification times in steps of two seconds; every file system of ours is finer.
constexpr std::int64_t kCoarsestTimeStepNs = 2'000'000'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

} // namespace

bool RecordFileStamp::sameFileAs(const RecordFileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
        && changedNs == other.changedNs;
}

namespace {

void StampFrom(const struct stat& info, RecordFileStamp& stamp)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs = Nanoseconds(info.st_mtim);
    stamp.changedNs = Nanoseconds(info.st_ctim);
    // A time stamp is rounded down to the file system's step, so a change up to one step
    // later can still carry it; the margin covers a clock that steps in between.
    const std::int64_t latest = std::max(stamp.modifiedNs, stamp.changedNs);
    stamp.recent = Nanoseconds(now) - latest <= kCoarsestTimeStepNs + kNsPerSecond;
}

} // namespace

HRESULT StampRecordFile(const QString& path, RecordFileStamp& stamp)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return HResultFromErrno(errno);
    StampFrom(info, stamp);
    return S_OK;
}

HRESULT StampOpenRecordFile(int fd, RecordFileStamp& stamp)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return HResultFromErrno(errno);
    StampFrom(info, stamp);
    return S_OK;
}

} // namespace fdx
