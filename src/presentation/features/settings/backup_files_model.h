/*
 * Declares a flat list model with two text roles per row, whose content changes only as a whole
 * through show().
 */
#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "domain/backup/backup_file_info.h"

namespace lumarest {

// The rows of "Backups guardados", in the order the cloud lists them.
class BackupFilesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by BackupSettingsViewModel")

public:
    // Counts up from Qt::UserRole, clear of Qt's built-in roles; a role added here also needs a
    // name in roleNames() and a case in data().
    enum Role { FilenameRole = Qt::UserRole + 1, DetailsRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(std::vector<BackupFileInfo> files);

private:
    std::vector<BackupFileInfo> files_;
};

}  // namespace lumarest
