// Books purchases and sales on a SQLite portfolio until it is killed. Prints "ready" once the
// portfolio is open, then "P id" or "S id" after each committed booking, unbuffered, so the
// test that kills it knows which bookings must have survived.
#include "reliabilitykit.h"

#include "books/books.h"

#include "store/portfolio.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    const QByteArray out = line + '\n';
    // One write per line: a kill never leaves half a line.
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) != out.size())
        std::_Exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: velmor_booking_loop DATABASE SEED [BOOKINGS]\n");
        return 2;
    }
    QRandomGenerator rng(args.at(2).toUInt());
    const qint64 limit = args.size() > 3 ? args.at(3).toLongLong() : -1;
    try {
        Books books(args.at(1));
        openBooks(books);
        say("ready");
        for (qint64 n = 0; limit < 0 || n < limit; ++n) {
            if (rng.bounded(5) < 2) {
                if (const qint64 id = bookRandomSale(books, rng))
                    say("S " + QByteArray::number(id));
                continue;
            }
            say("P " + QByteArray::number(bookRandomPurchase(books, rng)));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "booking failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
