#include "sync/SyncServiceLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <pthread.h>

namespace fdx {
namespace {

QStringList g_folders;
std::atomic<bool> g_available { false };

void* OpenLibrary(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kSyncServiceFileName));
        // The first copy found is the one meant: a broken one there does not send the search
        // on to some other library of that name.
        if (!QFileInfo::exists(path))
            continue;
        void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            std::fprintf(stderr, "fendrix-expense: %s\n", dlerror());
        return library;
    }
    return dlopen(kSyncServiceFileName, RTLD_NOW | RTLD_LOCAL);
}

} // namespace

QStringList SyncServiceFolders()
{
    if (!g_folders.isEmpty())
        return g_folders;
    const QString executable = QCoreApplication::applicationDirPath();
    return { QDir::cleanPath(executable + QStringLiteral("/../lib/fendrix-expense")), executable };
}

void SetSyncServiceFolders(const QStringList& folders)
{
    g_folders = folders;
}

FdxSyncLoop LoadSyncService(const ProgramVersion& version, const QStringList& folders)
{
    void* library = OpenLibrary(folders);
    if (library == nullptr)
        return nullptr;
    // A library that is not used stays loaded: its code may already run (a constructor of its
    // own), and unloading it under that code would be worse than the memory it keeps.
    if (!ServiceVersionMatches(library, version)) {
        std::fprintf(stderr, "fendrix-expense: %s is not of version %u.%u.%u.%u and is not used\n", kSyncServiceFileName,
            version.major, version.minor, version.build, version.revision);
        return nullptr;
    }
    auto loop = reinterpret_cast<FdxSyncLoop>(dlsym(library, "SyncLoop"));
    if (loop == nullptr) {
        std::fprintf(stderr, "fendrix-expense: %s has no SyncLoop and is not used\n", kSyncServiceFileName);
        return nullptr;
    }
    g_available = true;
    return loop;
}

bool SyncServiceAvailable()
{
    return g_available;
}

HRESULT StartSyncLoop(FdxSyncLoop loop, FdxSyncContext* context)
{
    pthread_t thread;
    const int started = pthread_create(&thread, nullptr, loop, context);
    if (started != 0)
        return HResultFromErrno(started);
    // Never waited for: the process may end while the service runs.
    pthread_detach(thread);
    return S_OK;
}

} // namespace fdx
