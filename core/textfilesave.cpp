// Save As: how a document reaches its file without a text ever being lost and
// without the file losing what it is.
//
// A save first writes the new bytes to a file of its own, the copy: in the
// target's folder where a new file may be made there. Then, for
// - a new name, or an ordinary file (one link, an owner and a group the copy
//   can take): the copy takes the old file's owner, group and mode and is
//   renamed over it, so the name holds either the old file or the new one at
//   every moment;
// - a file with several links, an owner or group the copy cannot take, a
//   folder that allows no new file, or a rename that fails (a file mounted
//   over): the file itself is overwritten, so its inode, links, owner and group
//   stay. The copy (in the folder, else in the user's cache folder, else the
//   temporary folder) holds the whole new text until the overwrite is
//   complete; a failure part-way leaves it there and the message says where;
// - a pipe, a terminal or a device: it is written to, never replaced.
// Symbolic links are followed to the file they name. Extended attributes and
// access control lists are not carried over to a renamed copy.

#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


QString withCause(int errorNumber, const QString &cause)
{
    return systemErrorText(errorNumber) + QStringLiteral(" (") + cause + QLatin1Char(')');
}

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Closing reports what a network file system kept back until then.
bool closeChecked(int descriptor, int &errorNumber)
{
    if (close(descriptor) == 0 || errno == EINTR)
        return true;
    errorNumber = errno;
    return false;
}

// A new file named NAME.XXXXXX in `folder`, opened for writing; -1 with
// errno set where none can be made.
int createBeside(const QByteArray &folder, const QByteArray &name, mode_t mode, QByteArray &path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Short of the longest name a folder takes, 255 bytes, with room for the end.
    const QByteArray stem = name.left(200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = folder + '/' + stem + '.';
        for (int k = 0; k < 6; ++k)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        const int descriptor =
            open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (descriptor >= 0) {
            path = candidate;
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Writes the copy and closes it, complete and on disk. Given `modeTaken`, the
// copy also takes `mode`, after the bytes are in (a write by anyone but root
// clears the set-group-ID bit) and before they are synced, and `modeTaken`
// says whether it could. On failure the copy is gone again.
bool writeCopy(int descriptor, const QByteArray &path, const QByteArray &bytes, int &errorNumber,
               mode_t mode = 0, bool *modeTaken = nullptr)
{
    bool written = writeToDescriptor(descriptor, bytes, errorNumber);
    if (written && modeTaken)
        *modeTaken = fchmod(descriptor, mode) == 0;
    if (written && fsync(descriptor) != 0) {
        errorNumber = errno;
        written = false;
    }
    if (!written) {
        close(descriptor);
    } else if (!closeChecked(descriptor, errorNumber)) {
        written = false;
    }
    if (!written)
        unlink(path.constData());
    return written;
}

// A private copy where the target's folder allows none.
int createElsewhere(const QByteArray &name, QByteArray &path)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QStringList folders;
    if (!cache.isEmpty() && QDir().mkpath(cache + QStringLiteral("/pruner")))
        folders << cache + QStringLiteral("/pruner");
    folders << QDir::tempPath();
    for (const QString &folder : std::as_const(folders)) {
        const int descriptor = createBeside(QFile::encodeName(folder), name, 0600, path);
        if (descriptor >= 0)
            return descriptor;
    }
    return -1;
}

// A name that nothing holds yet: the copy is made in its folder with the mode
// a new file gets there (the umask, or the folder's default access list, cuts
// it down from 0666), then renamed to it.
bool saveNewFile(const QByteArray &target, const QByteArray &bytes, QString &error)
{
    const QByteArray folder = folderOf(target);
    QByteArray copy;
    const int descriptor = createBeside(folder, nameOf(target), 0666, copy);
    if (descriptor < 0) {
        const int failure = errno;
        if (failure == EACCES || failure == EPERM)
            error = withCause(failure, QCoreApplication::translate("TextFile", "no new file may be made in the folder %1")
                                           .arg(shown(folder)));
        else if (failure == ENOENT)
            error = withCause(failure, QCoreApplication::translate("TextFile", "the folder %1 does not exist").arg(shown(folder)));
        else
            error = systemErrorText(failure);
        return false;
    }
    int failure = 0;
    if (!writeCopy(descriptor, copy, bytes, failure)) {
        error = systemErrorText(failure);
        return false;
    }
    if (rename(copy.constData(), target.constData()) != 0) {
        error = systemErrorText(errno);
        unlink(copy.constData());
        return false;
    }
    return true;
}

// The copy takes the old file's owner and group where it may; false where it
// may not, so the old file must be overwritten in place to keep them.
bool takeOwnerAndGroup(int descriptor, const struct stat &old)
{
    struct stat copy;
    if (fstat(descriptor, &copy) != 0)
        return false;
    if (copy.st_uid == old.st_uid && copy.st_gid == old.st_gid)
        return true;
    return fchown(descriptor, copy.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
                  copy.st_gid == old.st_gid ? gid_t(-1) : old.st_gid)
        == 0;
}

bool saveOverRegularFile(const QByteArray &target, const struct stat &old, const QByteArray &bytes,
                         QString &error)
{
    // A file its owner made read-only stays unwritten, although its folder
    // would allow replacing it.
    if (faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        const int failure = errno;
        error = failure == EACCES ? withCause(failure, QCoreApplication::translate("TextFile", "the file may not be written"))
                                  : systemErrorText(failure);
        return false;
    }
    const QByteArray name = nameOf(target);
    QByteArray copy;
    int descriptor = createBeside(folderOf(target), name, 0600, copy);
    // Only a copy beside the file can be renamed over it, and only a file of
    // one name whose owner and group the copy can take may be replaced.
    const bool beside = descriptor >= 0;
    bool replace = beside && old.st_nlink == 1 && takeOwnerAndGroup(descriptor, old);
    if (!beside)
        descriptor = createElsewhere(name, copy);
    if (descriptor < 0) {
        error = withCause(errno, QCoreApplication::translate("TextFile", "no copy of the new text could be made to keep it "
                                                "safe while the file is overwritten"));
        return false;
    }
    int failure = 0;
    if (!writeCopy(descriptor, copy, bytes, failure, old.st_mode & 07777,
                   replace ? &replace : nullptr)) {
        error = beside ? systemErrorText(failure)
                       : withCause(failure, QCoreApplication::translate("TextFile", "while keeping a copy of the new text "
                                                           "in %1")
                                                .arg(shown(folderOf(copy))));
        return false;
    }
    if (replace && rename(copy.constData(), target.constData()) == 0)
        return true;

    const int file = open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        failure = errno;
        unlink(copy.constData());
        error = failure == EACCES ? withCause(failure, QCoreApplication::translate("TextFile", "the file may not be written"))
                                  : systemErrorText(failure);
        return false;
    }
    // Written over the old bytes first and cut to length after, so a shorter
    // text needs no new room on the disk.
    const bool written = writeToDescriptor(file, bytes, failure)
        && (ftruncate(file, off_t(bytes.size())) == 0 || (failure = errno, false))
        && (fsync(file) == 0 || (failure = errno, false));
    if (!written) {
        close(file);
        error = withCause(failure, QCoreApplication::translate("TextFile", "the file is incomplete now; the whole new text "
                                                  "is in %1")
                                       .arg(shown(copy)));
        return false;
    }
    if (!closeChecked(file, failure)) {
        error = withCause(failure, QCoreApplication::translate("TextFile", "the file may be incomplete; the whole new text "
                                                  "is in %1")
                                       .arg(shown(copy)));
        return false;
    }
    unlink(copy.constData());
    return true;
}

// A pipe, a terminal or a device is written to as it is. A pipe with no
// reader is refused at once rather than waited on, and a reader that goes
// away ends the save with a message, not the program.
bool writeToStream(const QByteArray &target, const struct stat &info, const QByteArray &bytes,
                   QString &error)
{
    const int descriptor = open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int failure = errno;
        error = failure == ENXIO && S_ISFIFO(info.st_mode)
            ? withCause(failure, QCoreApplication::translate("TextFile", "no program is reading from the pipe"))
            : systemErrorText(failure);
        return false;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);

    sigset_t brokenPipe, previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    int failure = 0;
    const bool written = writeToDescriptor(descriptor, bytes, failure);
    if (!written && failure == EPIPE) {
        const timespec now{0, 0};
        sigtimedwait(&brokenPipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    if (!written) {
        close(descriptor);
        error = failure == EPIPE
            ? withCause(failure, QCoreApplication::translate("TextFile", "the program reading from the pipe stopped"))
            : systemErrorText(failure);
        return false;
    }
    if (!closeChecked(descriptor, failure)) {
        error = systemErrorText(failure);
        return false;
    }
    return true;
}

} // namespace

bool writeToDescriptor(int descriptor, const QByteArray &bytes, int &errorNumber)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A write that stops without an error is followed by one that
            // says why; none at all is an I/O error.
            errorNumber = count < 0 ? errno : EIO;
            return false;
        }
        done += count;
    }
    return true;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   QString &error)
{
    const QByteArray bytes = encodeTextFile(text, format).bytes;
    QByteArray target = QFile::encodeName(path);
    struct stat info;
    if (lstat(target.constData(), &info) != 0) {
        if (errno != ENOENT) {
            error = systemErrorText(errno);
            return false;
        }
        return saveNewFile(target, bytes, error);
    }
    if (S_ISLNK(info.st_mode)) {
        if (stat(target.constData(), &info) != 0) {
            const int failure = errno;
            if (failure == ELOOP) {
                error = withCause(failure, QCoreApplication::translate("TextFile", "%1 is a loop of symbolic links")
                                               .arg(shown(nameOf(target))));
            } else if (failure == ENOENT) {
                QByteArray link(4096, '\0');
                const ssize_t length = readlink(target.constData(), link.data(), size_t(link.size()));
                link.truncate(std::max<ssize_t>(length, 0));
                error = withCause(failure,
                                  QCoreApplication::translate("TextFile", "%1 is a symbolic link to %2, which does not exist")
                                      .arg(shown(nameOf(target)), shown(link)));
            } else {
                error = systemErrorText(failure);
            }
            return false;
        }
        if (char *real = realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (S_ISDIR(info.st_mode)) {
        error = systemErrorText(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return writeToStream(target, info, bytes, error);
    return saveOverRegularFile(target, info, bytes, error);
}
