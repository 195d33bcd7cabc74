/*
 * Picks the folder a file dialog starts in, falling back from the remembered folder to Pictures to
 * home.
 */
#include "widgets/upload_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel {

QString UploadFolder::start_folder() const
{
    // The folder may have vanished since it was remembered, so each call checks again.
    if (!last_.isEmpty() && QFileInfo(last_).isDir())
        return last_;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::PicturesLocation)) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

void UploadFolder::remember(const QString& chosen_file)
{
    if (!chosen_file.isEmpty())
        last_ = QFileInfo(chosen_file).absolutePath();
}

}  // namespace vantrel
