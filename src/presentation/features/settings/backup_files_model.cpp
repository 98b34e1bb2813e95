/*
 * Serves a vector of backup files to a view, one row per file, and replaces that vector whole in
 * show(), so the row count and the texts come from the same data.
 */
#include "presentation/features/settings/backup_files_model.h"

#include "presentation/features/settings/backup_texts.h"

namespace lumarest {

int BackupFilesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

QVariant BackupFilesModel::data(const QModelIndex& index, int role) const {
    // isValid() already rules out negative rows, leaving only the upper end: with 3 files, row 3
    // gives an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const BackupFileInfo& file = files_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case FilenameRole: return QString::fromStdString(file.filename);
    case DetailsRole: return formatBackupDetails(file);
    default: return {};
    }
}

QHash<int, QByteArray> BackupFilesModel::roleNames() const {
    return {{FilenameRole, "filename"}, {DetailsRole, "details"}};
}

void BackupFilesModel::show(std::vector<BackupFileInfo> files) {
    beginResetModel();
    files_ = std::move(files);
    endResetModel();
}

}  // namespace lumarest
