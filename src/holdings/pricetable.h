#pragma once

#include <QString>
#include <QStringList>

class Books;
class QWidget;

// What the windows say about the price table and price files.

// Whether the database holds the price table, adding it when the user agrees. False: there is
// none and the user would rather not add it.
bool offerPriceTable(Books &books, QWidget *parent);
// The same question, the table left to be added with the first prices stored (an import whose
// file is refused adds none).
bool askForPriceTable(Books &books, QWidget *parent);

// The message for a price file with lines that cannot be read: each line's message, at most
// `shown` of them, how many more of the refusedLines there are, and that nothing was stored.
QString priceFileErrorText(const QStringList &errors, int refusedLines, int shown = 20);

// Reads a price file and, when every line can be read, stores its prices (adding the price table
// with them where it is missing and addTable); tells the user what became of it. True when prices
// were stored.
bool importPriceFileTelling(Books &books, const QString &path, QWidget *parent, bool addTable = false);
