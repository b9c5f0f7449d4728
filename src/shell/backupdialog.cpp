/*
 * Fills a flat list with one row per database copy, in the order Backups::list returns them, and
 * stores each copy's file path in the date cell's user data. The caller runs the dialog and, on
 * acceptance, reads the path and a date-and-time text back from whichever row is current. The
 * restore button is enabled only while a row is current, and the first row is preselected.
 */
#include "shell/backupdialog.h"

#include "store/backup.h"
#include "widgets/commands.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the list. The date column also carries the copy's path under Qt::UserRole.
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

    m_backupList = new QTreeWidget(this);
    m_backupList->setObjectName(QStringLiteral("BackupList"));
    m_backupList->setRootIsDecorated(false);
    m_backupList->setUniformRowHeights(true);
    m_backupList->setHeaderLabels({tr("Tarih"), tr("Saat"), tr("Boyut")});
    m_backupList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QLocale locale;
    for (const Backups::Entry &entry : Backups::list(databaseFile)) {
        auto *item = new QTreeWidgetItem(m_backupList);
        // The date uses a fixed day.month.year pattern and the time a 24-hour one, so
        // selectedDescription reads the same whatever the locale.
        item->setText(DateColumn, locale.toString(entry.taken.date(), QStringLiteral("dd.MM.yyyy")));
        item->setText(TimeColumn, entry.taken.time().toString(QStringLiteral("HH:mm:ss")));
        // Shows one decimal in 1024-based units: 1,536,000 bytes shows as 1.5 MB (1,536,000 /
        // 1,048,576 ≈ 1.46), with the locale's decimal sign.
        item->setText(SizeColumn, locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat));
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(DateColumn, Qt::UserRole, entry.path);
    }
    // Preselecting the first row lets Enter on the default button restore at once. An empty list
    // leaves no row current and the button disabled.
    if (m_backupList->topLevelItemCount() > 0)
        m_backupList->setCurrentItem(m_backupList->topLevelItem(0));
    layout->addWidget(m_backupList);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_restoreButton = new QPushButton(tr("Geri Yükle"), this);
    m_restoreButton->setObjectName(QStringLiteral("RestoreButton"));
    m_restoreButton->setDefault(true);
    m_restoreButton->setEnabled(m_backupList->currentItem() != nullptr);
    m_cancelButton = new QPushButton(tr("Vazgeç"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_restoreButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    connectCommand(m_restoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connectCommand(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(m_backupList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connectCommand(m_backupList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { m_restoreButton->setEnabled(current != nullptr); });
    resize(420, 320);
}

bool RestoreBackupDialog::isEmpty() const
{
    return m_backupList->topLevelItemCount() == 0;
}

QString RestoreBackupDialog::selectedBackup() const
{
    const QTreeWidgetItem *item = m_backupList->currentItem();
    // Returns null when nothing is current, which gives an empty path that the caller must treat
    // as no choice.
    return item ? item->data(DateColumn, Qt::UserRole).toString() : QString();
}

QString RestoreBackupDialog::selectedDescription() const
{
    const QTreeWidgetItem *item = m_backupList->currentItem();
    return item ? item->text(DateColumn) + u' ' + item->text(TimeColumn) : QString();
}
