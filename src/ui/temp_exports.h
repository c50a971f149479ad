// The per-user folder of documents exported only to be shown, and its clean-up.
#pragma once

#include <QDateTime>
#include <QString>

namespace fidu::ui {

// The folder (created when missing, private to the user) in the system's temporary folder;
// empty when it cannot be made or is not the user's own.
QString TemporaryExportFolder();

// Removes the files of `folder` last changed before `now` minus one day; the number removed.
int RemoveOldTemporaryExports(const QString& folder, const QDateTime& now);

}  // namespace fidu::ui
