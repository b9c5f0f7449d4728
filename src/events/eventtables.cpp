/*
 * Gatekeeps the capital event dialog: with the tables present it returns true at once, otherwise
 * it asks and adds them only on yes, returning false with nothing changed on no.
 */
#include "events/eventtables.h"

#include "books/events.h"
#include "widgets/messages.h"

#include <QCoreApplication>

bool offerCapitalEventTables(Books &books, QWidget *parent)
{
    if (hasCapitalEventTables(books))
        return true;
    if (!Messages::ask(QCoreApplication::translate("CapitalEventsWindow", "Sermaye Hareketleri"),
                       QCoreApplication::translate("CapitalEventsWindow",
                                                   "Bu veritabanında bedelsiz, bölünme ve temettü kayıtları için bir tablo yok.\n\n"
                                                   "Eklensin mi? Alış, satış ve öteki tablolar değişmez."),
                       parent))
        return false;
    // Reached only after a yes.
    addCapitalEventTables(books);
    return true;
}
