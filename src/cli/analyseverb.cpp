#include "cli/verbs.h"

#include "cli/csvcells.h"

#include "analyses/core/analysisrun.h"
#include "store/errors.h"
#include "store/numberformat.h"
#include "store/portfolio.h"

#include <QLocale>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

struct Options
{
    AnalysisKind kind = AnalysisKind::All;
    AnalysisFilter filter;
    bool csv = false;
};

Options parse(const QStringList &args)
{
    auto usage = [](const QString &why) -> Options {
        throw ValueError(why + QCoreApplication::translate("Cli", "\nKullanım: Velmor analyse kar|zarar|tum [--owner METIN] [--stock METIN] "
                                              "[--from YYYY-AA-GG --to YYYY-AA-GG] [--database VERITABANI] [--csv]"));
    };
    if (args.isEmpty())
        return usage(QCoreApplication::translate("Cli", "Analiz türü eksik."));
    Options o;
    const QString kind = args.first();
    if (kind == QLatin1StringView("kar"))
        o.kind = AnalysisKind::Profit;
    else if (kind == QLatin1StringView("zarar"))
        o.kind = AnalysisKind::Loss;
    else if (kind == QLatin1StringView("tum"))
        o.kind = AnalysisKind::All;
    else
        return usage(QCoreApplication::translate("Cli", "Bilinmeyen analiz türü: %1").arg(kind));
    bool hasFrom = false, hasTo = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        auto value = [&]() {
            if (i + 1 >= args.size())
                usage(QCoreApplication::translate("Cli", "%1 için değer eksik.").arg(a));
            return args[++i];
        };
        auto date = [&](const QString &text) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            if (!d.isValid())
                usage(QCoreApplication::translate("Cli", "Tarih okunamadı: \"%1\" (beklenen biçim YYYY-AA-GG).").arg(text));
            return d;
        };
        if (a == QLatin1StringView("--owner"))
            o.filter.owner = value();
        else if (a == QLatin1StringView("--stock"))
            o.filter.stock = value();
        else if (a == QLatin1StringView("--from")) {
            o.filter.from = date(value());
            hasFrom = true;
        } else if (a == QLatin1StringView("--to")) {
            o.filter.to = date(value());
            hasTo = true;
        } else if (a == QLatin1StringView("--csv"))
            o.csv = true;
        else
            usage(QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a));
    }
    if (hasFrom != hasTo)
        usage(QCoreApplication::translate("Cli", "--from ve --to birlikte verilmelidir."));
    o.filter.dateRange = hasFrom;
    return o;
}

} // namespace

int analyseVerb(const QStringList &args, const QString &database)
{
    const Options o = parse(args);
    Portfolio p(database.isEmpty() ? QStringLiteral("Master.db") : database);
    p.open();

    QTextStream err(stderr);
    const bool terminal = isatty(fileno(stderr));
    int maximum = 0;
    int shownPercent = -1;
    AnalysisProgress progress;
    progress.setMaximum = [&](int m) { maximum = m; };
    progress.setPosition = [&](int pos) {
        if (!terminal || maximum < 10000)
            return;
        const int percent = int(qint64(pos) * 100 / maximum);
        if (percent != shownPercent) {
            shownPercent = percent;
            err << "\r\033[K" << QCoreApplication::translate("Cli", "Analiz: %1 / %2 satış (%%3)").arg(pos).arg(maximum).arg(percent);
            err.flush();
        }
    };
    const AnalysisResult r = runAnalysis(p, o.kind, o.filter, progress);
    if (shownPercent >= 0)
        err << "\r\033[K";
    err.flush();

    QTextStream out(stdout);
    TableCursor &a = p.AnalizDB1();
    const NumberSeparators seps = NumberSeparators::fromLocale(QLocale());
    const QStringList columns = {QStringLiteral("id"), QStringLiteral("hisse_sahibi"), QStringLiteral("hisse_adi"),
                                 QStringLiteral("a_tar"), QStringLiteral("s_tar"), QStringLiteral("a_deger_fiyat"),
                                 QStringLiteral("s_deger_fiyat"), QStringLiteral("s_lot_adet"), QStringLiteral("a_komsuz_tutar"),
                                 QStringLiteral("s_komlu_tutar"), QStringLiteral("stopaj"), QStringLiteral("stopaj_tutar"),
                                 QStringLiteral("net_tutar")};
    auto cell = [&](const QString &column) -> QString {
        const Field f = a.field(column);
        if (o.csv) {
            // Exact values for scripts: '.' decimals, ISO dates.
            switch (f.kind()) {
            case ColumnKind::Money: return f.isNull() ? QString() : f.asMoney().toDecimalString();
            case ColumnKind::Date: return f.isNull() ? QString() : f.asDate().toString(Qt::ISODate);
            case ColumnKind::Rate: return csvcells::number(f.asFloat());
            case ColumnKind::Text: return csvcells::text(f.asString());
            default: return f.asString();
            }
        }
        switch (f.kind()) {
        case ColumnKind::Money: return formatMoney(f.asMoney(), u"#,###.00", seps);
        case ColumnKind::Date: return f.isNull() ? QString() : formatMaskedDate(f.asDate(), seps);
        default: return f.asString();
        }
    };

    if (o.csv) {
        out << columns.join(u';') << "\n";
        for (a.first(); !a.eof(); a.next()) {
            QStringList row;
            for (const QString &c : columns)
                row << cell(c);
            out << row.join(u';') << "\n";
        }
        out << "TOPLAM;;;;;;;;;;;" << r.taxTotal.toDecimalString() << ";" << r.netTotal.toDecimalString() << "\n";
        return 0;
    }
    QList<QStringList> rows;
    QList<int> widths;
    for (const QString &c : columns)
        widths << c.size();
    for (a.first(); !a.eof(); a.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i) {
            row << cell(columns[i]);
            widths[i] = std::max(widths[i], int(row.last().size()));
        }
        rows << row;
    }
    auto line = [&](const QStringList &row) {
        QStringList padded;
        for (int i = 0; i < row.size(); ++i) {
            const bool number = i == 0 || i >= 5;
            padded << (number ? row[i].rightJustified(widths[i]) : row[i].leftJustified(widths[i]));
        }
        out << padded.join(QStringLiteral("  ")) << "\n";
    };
    line(columns);
    for (const QStringList &row : rows)
        line(row);
    out << "\n"
        << QCoreApplication::translate("Cli", "Kayıt: ") << r.rowsWritten << "\n"
        << QCoreApplication::translate("Cli", "Toplam Stopaj: ") << formatMoney(r.taxTotal, u"##,###.00 TL", seps) << "\n"
        << QCoreApplication::translate("Cli", "Toplam Net: ") << formatMoney(r.netTotal, u"##,###.00 TL", seps) << "\n";
    return 0;
}
