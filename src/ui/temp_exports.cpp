// Documents exported only to be shown go to a folder of the user's own, emptied of old files.
#include "ui/temp_exports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace fidu::ui {

namespace {

// A name other users do not share: the user id where there is one.
QString UserTag() {
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QString("korisnik") : user;
#endif
}

}  // namespace

QString TemporaryExportFolder() {
    const QString path = QDir(QDir::tempPath()).filePath("fidu-" + UserTag());
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!QDir().mkpath(path)) return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QFileInfo made(path);
    // Another user's folder, or a link planted under this name, is not written into.
    if (made.isSymLink() || !made.isDir()) return {};
#ifdef Q_OS_UNIX
    if (made.ownerId() != getuid()) return {};
#endif
    return path;
}

int RemoveOldTemporaryExports(const QString& folder, const QDateTime& now) {
    if (folder.isEmpty()) return 0;
    const QDateTime limit = now.addDays(-1);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files)
        if (!f.isSymLink() && f.lastModified() < limit && QFile::remove(f.filePath())) ++removed;
    return removed;
}

}  // namespace fidu::ui
