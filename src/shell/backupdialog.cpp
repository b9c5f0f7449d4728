#include "shell/backupdialog.h"

#include "store/backup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { DateColumn, TimeColumn, SizeColumn };

} // namespace

RestoreBackupDialog::RestoreBackupDialog(const QString &databaseFile, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreBackup1"));
    setWindowTitle(tr("Yedekten Geri Yükle"));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(tr("Geri yüklenecek yedeği seçin. Şu anki kayıtlarınız önce ayrıca yedeklenir."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    BackupList = new QTreeWidget(this);
    BackupList->setObjectName(QStringLiteral("BackupList"));
    BackupList->setRootIsDecorated(false);
    BackupList->setUniformRowHeights(true);
    BackupList->setHeaderLabels({tr("Tarih"), tr("Saat"), tr("Boyut")});
    BackupList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QLocale locale;
    for (const Backups::Entry &entry : Backups::list(databaseFile)) {
        auto *item = new QTreeWidgetItem(BackupList);
        item->setText(DateColumn, locale.toString(entry.taken.date(), QStringLiteral("dd.MM.yyyy")));
        item->setText(TimeColumn, entry.taken.time().toString(QStringLiteral("HH:mm:ss")));
        item->setText(SizeColumn, locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat));
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(DateColumn, Qt::UserRole, entry.path);
    }
    if (BackupList->topLevelItemCount() > 0)
        BackupList->setCurrentItem(BackupList->topLevelItem(0));
    layout->addWidget(BackupList);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    RestoreButton = new QPushButton(tr("Geri Yükle"), this);
    RestoreButton->setObjectName(QStringLiteral("RestoreButton"));
    RestoreButton->setDefault(true);
    RestoreButton->setEnabled(BackupList->currentItem() != nullptr);
    CancelButton = new QPushButton(tr("Vazgeç"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(RestoreButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(RestoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(BackupList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(BackupList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { RestoreButton->setEnabled(current != nullptr); });
    resize(420, 320);
}

bool RestoreBackupDialog::isEmpty() const
{
    return BackupList->topLevelItemCount() == 0;
}

QString RestoreBackupDialog::selectedBackup() const
{
    const QTreeWidgetItem *item = BackupList->currentItem();
    return item ? item->data(DateColumn, Qt::UserRole).toString() : QString();
}

QString RestoreBackupDialog::selectedDescription() const
{
    const QTreeWidgetItem *item = BackupList->currentItem();
    return item ? item->text(DateColumn) + u' ' + item->text(TimeColumn) : QString();
}
