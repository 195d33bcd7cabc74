#pragma once

#include <QString>

namespace vantrel {

// Where the upload dialog opens: the user's Pictures folder (or the home
// folder where there is none) the first time, then the folder of the last
// file chosen. Kept in memory only; the program writes no settings.
class UploadFolder {
public:
    QString start_folder() const;
    void remember(const QString& chosen_file);

private:
    QString last_;
};

}  // namespace vantrel
