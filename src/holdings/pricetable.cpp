/*
 * Asks the user, through message boxes, whether to add a closing-price table to the books, and
 * tells them what became of a price file's import. askForPriceTable only asks. offerPriceTable
 * also adds the table when the answer is yes. importPriceFileTelling hands the file to
 * importPriceFile and picks one of three messages from its result: refused lines, then an empty
 * file, then the counts stored.
 */
#include "holdings/pricetable.h"

#include "books/prices.h"
#include "widgets/messages.h"

#include <QCoreApplication>

#include <algorithm>

bool askForPriceTable(Books &books, QWidget *parent)
{
    // Short-circuits: when the table already exists, no question is asked and the answer is true.
    return hasPriceTable(books)
           || Messages::ask(QCoreApplication::translate("ClosingPrices", "Kapanış Fiyatları"),
                            QCoreApplication::translate("ClosingPrices",
                                                        "Bu veritabanında kapanış fiyatları için bir tablo yok.\n\n"
                                                        "Eklensin mi? Alış, satış ve öteki tablolar değişmez."),
                            parent);
}

bool offerPriceTable(Books &books, QWidget *parent)
{
    if (!askForPriceTable(books, parent))
        return false;
    addPriceTable(books);
    return true;
}

QString priceFileErrorText(const QStringList &errors, int refusedLines, int shown)
{
    QString text = QCoreApplication::translate("ClosingPrices", "Dosyanın bazı satırları okunamadı; hiçbir fiyat kaydedilmedi.")
                   + QStringLiteral("\n\n") + errors.mid(0, shown).join(u'\n');
    // The number of messages actually listed: with 25 errors and shown 20 it is 20, so 30 refused
    // lines add "... and 10 more".
    const int told = int(std::min<qsizetype>(errors.size(), shown));
    if (refusedLines > told)
        text += u'\n' + QCoreApplication::translate("ClosingPrices", "... ve %1 satır daha").arg(refusedLines - told);
    return text + QStringLiteral("\n\n") + priceLineForm();
}

bool importPriceFileTelling(Books &books, const QString &path, QWidget *parent, bool addTable)
{
    const PriceImport result = importPriceFile(books, path, addTable);
    // Refused lines are checked first, so a file with both readable and unreadable lines shows
    // only the error and returns false.
    if (result.refusedLines > 0) {
        Messages::error(priceFileErrorText(result.errors, result.refusedLines), parent);
        return false;
    }
    if (result.lines == 0) {
        Messages::notice(QCoreApplication::translate("ClosingPrices", "Dosyada fiyat yok; hiçbir şey kaydedilmedi."), parent);
        return false;
    }
    Messages::notice(QCoreApplication::translate("ClosingPrices", "Fiyatlar kaydedildi.\n\nOkunan: %1, eklenen: %2, değiştirilen: %3, zaten kayıtlı: %4")
                         .arg(result.lines)
                         .arg(result.stored.added)
                         .arg(result.stored.replaced)
                         .arg(result.stored.unchanged),
                     parent);
    return true;
}
