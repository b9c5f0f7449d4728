#pragma once

// What the stored ledgers say, read the way the windows read it.
#include "store/money.h"
#include "store/portfolio.h"

#include <QString>

// The account balance on the definitions row the cursor stands on.
inline Money balanceOf(Portfolio &p)
{
    return p.TanimDB1().field("hesap_durumu").asMoney();
}

// The lots held of a stock; -1 when the stock table has no such stock.
inline Money stockLotsOf(Portfolio &p, const QString &code)
{
    TableCursor &hisse = p.HisseDB1();
    if (!hisse.locate(u"hisse", code))
        return Money::fromInt(-1);
    return hisse.field("lot_adet").asMoney();
}

// The balance stored in the database a setting names, opened on its own.
inline Money balanceIn(const QString &setting)
{
    Portfolio p(setting);
    p.open();
    return balanceOf(p);
}
