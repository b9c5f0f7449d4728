#pragma once

#include <string>

// The all-trades analysis as one statement, the baseline the benchmarks time the run against:
// the sale's amount after commission, gain against the purchase amount, tax at the sale's rate,
// net. `where` selects the sales (empty: all of them).
inline std::string baselineAnalysisSql(const std::string &where = {})
{
    return "INSERT INTO analiz (id, hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, "
           "a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, s_komsuz_tutar, s_komlu_tutar, stopaj, "
           "stopaj_tutar, net_tutar) "
           "SELECT id, hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, a_komisyon, "
           "s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, sk, sl, stopaj, "
           "CASE WHEN sl - a_komsuz_tutar > 0 THEN CAST(ROUND((sl - a_komsuz_tutar) * stopaj * 0.01) AS INTEGER) ELSE 0 END, "
           "CASE WHEN sl - a_komsuz_tutar > 0 THEN CAST(ROUND((sl - a_komsuz_tutar) - (sl - a_komsuz_tutar) * stopaj * 0.01) AS INTEGER) "
           "ELSE sl - a_komsuz_tutar END "
           "FROM (SELECT *, s_deger_fiyat * s_lot_adet AS sk, "
           "CAST(ROUND(s_deger_fiyat * s_lot_adet - s_komisyon * s_deger_fiyat * s_lot_adet) AS INTEGER) AS sl FROM s_islem"
           + (where.empty() ? std::string() : " WHERE " + where) + ")";
}
