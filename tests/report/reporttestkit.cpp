/*
 * Builds report test fixtures: an analysis table in a fresh SQLite database filled with rows of
 * fixed amounts, the delivered layout loaded from the source tree, and a hand-built band layout.
 * The AnalysisFixture constructor opens the database and the cursor, so addRow and addRows can be
 * called straight away, and addRows wraps its rows in one transaction. bandLayout gives a small A5
 * layout, with optional owner groups, whose detail, group footer and summary bands all refer to
 * net_tutar.
 */
#include "reporttestkit.h"

#include "store/columns.h"
#include "testenv.h"

#include <QTest>

AnalysisFixture::AnalysisFixture()
{
    m_db = Database::open(m_databases.create(Engine::Sqlite));
    // The cursor is built on *m_db, so the database has to be opened first.
    m_analiz = std::make_unique<TableCursor>(*m_db, schema::analiz(), QStringLiteral("AnalizDB1"));
    m_analiz->open();
}

void AnalysisFixture::addRow(int id, const QString &owner, const QString &stock, const char *net)
{
    TableCursor &c = *m_analiz;
    c.append();
    c.field(cols::analiz.id).setInteger(id);
    c.field(cols::analiz.hisse_sahibi).setString(owner);
    c.field(cols::analiz.hisse_adi).setString(stock);
    // The purchase date moves one day per id and wraps every 300 ids, so id 7 and id 307 share a
    // date.
    c.field(cols::analiz.a_tar).setDate(QDate(2024, 1, 2).addDays(id % 300));
    c.field(cols::analiz.s_tar).setDate(QDate(2024, 11, 5));
    c.field(cols::analiz.a_deger_fiyat).setMoney(Money::fromDecimalString(u"10.5"));
    c.field(cols::analiz.s_deger_fiyat).setMoney(Money::fromDecimalString(u"12.25"));
    c.field(cols::analiz.a_komadi).setString(QStringLiteral("Standart"));
    c.field(cols::analiz.s_komadi).setString(QStringLiteral("İndirimli"));
    c.field(cols::analiz.a_komisyon).setFloat(0.002);
    c.field(cols::analiz.s_komisyon).setFloat(0.001);
    // Lots and amounts grow with the id so that rows differ. Only the net amount comes from the
    // caller.
    c.field(cols::analiz.a_lot_adet).setInteger(100 + id);
    c.field(cols::analiz.s_lot_adet).setInteger(100 + id);
    c.field(cols::analiz.a_komsuz_tutar).setMoney(Money::fromInt(1000 + id));
    c.field(cols::analiz.s_komsuz_tutar).setMoney(Money::fromInt(1200 + id));
    c.field(cols::analiz.a_komlu_tutar).setMoney(Money::fromInt(1002 + id));
    c.field(cols::analiz.s_komlu_tutar).setMoney(Money::fromInt(1198 + id));
    c.field(cols::analiz.stopaj).setFloat(10);
    c.field(cols::analiz.stopaj_tutar).setMoney(Money::fromDecimalString(u"19.6"));
    // The caller's net text sets the value that the report totals sum.
    c.field(cols::analiz.net_tutar).setMoney(Money::fromDecimalString(QString::fromLatin1(net)));
    c.post();
}

void AnalysisFixture::addRows(int count, const QStringList &owners)
{
    // New ids carry on after the rows already stored: with 10 rows stored, addRows(3) adds ids 11,
    // 12 and 13.
    const int start = m_analiz->storedRowCount();
    // All rows of one call go into a single transaction, committed after the loop.
    m_db->begin();
    for (int i = 0; i < count; ++i) {
        const int id = start + i + 1;
        // Owners come in runs of five rows.
        const QString owner = owners.isEmpty() ? QStringLiteral("Ayşe Yılmaz") : owners[(i / 5) % owners.size()];
        // With owners {A, B}, rows 0–4 get A, 5–9 get B and 10–14 get A again. Every row nets
        // 176.4, so n rows total n × 176.4.
        addRow(id, owner, QStringLiteral("HIS%1").arg(id), "176.4");
    }
    m_db->commit();
}

ReportLayout deliveredLayout()
{
    // The layout file is read from the source tree's resources and loaded against the analysis
    // schema.
    return loadLayout(testenv::sourceDir() + QStringLiteral("/resources/Analiz.frf"), schema::analiz());
}

namespace {

ReportItem text(const QString &t, double x = 0)
{
    ReportItem i;
    i.kind = ItemKind::Text;
    i.text = t;
    i.x = x;
    return i;
}

// For page number and page count items, templ holds the %1 text that receives the number.
ReportItem of(ItemKind kind, const QString &field, double x, const QString &templ = {})
{
    ReportItem i;
    i.kind = kind;
    i.field = field;
    i.x = x;
    i.text = templ;
    return i;
}

} // namespace

ReportLayout bandLayout(bool withGroups)
{
    ReportLayout l;
    l.title = QStringLiteral("Deneme");
    l.pageSize = QPageSize::A5;
    l.orientation = QPageLayout::Portrait; // 148 x 210 mm, 190 mm inside the margins
    l.bands.push_back({BandType::ReportTitle, 20, {}, {text(QStringLiteral("BAŞLIK"))}});
    l.bands.push_back({BandType::PageHeader, 10, {}, {text(QStringLiteral("SAYFA BAŞI"))}});
    l.bands.push_back({BandType::ColumnHeader, 10, {}, {text(QStringLiteral("Hisse Adı")), text(QStringLiteral("Net"), 60)}});
    if (withGroups)
        l.bands.push_back({BandType::GroupHeader, 10, QStringLiteral("hisse_sahibi"),
                           {of(ItemKind::Field, QStringLiteral("hisse_sahibi"), 0)}});
    l.bands.push_back({BandType::Detail, 10, {},
                       {of(ItemKind::Field, QStringLiteral("hisse_adi"), 0), of(ItemKind::Field, QStringLiteral("net_tutar"), 60)}});
    if (withGroups)
        l.bands.push_back({BandType::GroupFooter, 10, QStringLiteral("hisse_sahibi"),
                           {text(QStringLiteral("GRUP TOPLAMI")), of(ItemKind::Total, QStringLiteral("net_tutar"), 60)}});
    l.bands.push_back({BandType::Summary, 10, {},
                       {text(QStringLiteral("TOPLAM")), of(ItemKind::Total, QStringLiteral("net_tutar"), 60)}});
    l.bands.push_back({BandType::PageFooter, 10, {},
                       {of(ItemKind::PageNumber, {}, 0, QStringLiteral("Sayfa %1")),
                        of(ItemKind::PageCount, {}, 60, QStringLiteral("/ %1"))}});
    return l;
}
