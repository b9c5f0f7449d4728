#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// "Yedekten Geri Yükle": the copies of the database, newest first, with the date and time each was
// taken and its size. "Geri Yükle" (or a double click) accepts the selected copy.
class RestoreBackupDialog final : public QDialog
{
    Q_OBJECT

public:
    RestoreBackupDialog(const QString &databaseFile, QWidget *parent = nullptr);

    bool isEmpty() const;
    // The selected copy's file; empty when none is selected.
    QString selectedBackup() const;
    // "15.12.2026 07:30:00", as the list shows the selected copy.
    QString selectedDescription() const;

private:
    QTreeWidget *m_backupList;
    QPushButton *m_restoreButton;
    QPushButton *m_cancelButton;
};
