#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Books;

enum class AnalysisKind { Profit, Loss, All };

struct AnalysisFilter
{
    QString owner;   // prefix of the owner, A-Z compared without case, everything else exactly
    QString stock;   // the same for the stock code
    QDate from;
    QDate to;
    bool dateRange = false; // the end date's box is ticked: both ends apply, both included
};

struct AnalysisResult
{
    int rowsWritten = 0;
    int currentRow = 0;  // row number of the analysis cursor after the run (0 when it is empty)
    Money taxTotal;
    Money netTotal;
};

// Progress of the scan: called with the number of sales first, then with each row's number.
struct AnalysisProgress
{
    std::function<void(int)> setMaximum;
    std::function<void(int)> setPosition;
};

// Rebuilds `analiz` from every sale that passes the filters and the kind's rule, in one
// transaction. If a sale cannot be analysed (no sale date) or the database fails, nothing of the
// run stays: `analiz` and every cursor are as before, and the error names the sale row.
AnalysisResult runAnalysis(Books &books, AnalysisKind kind, const AnalysisFilter &filter,
                           const AnalysisProgress &progress = {});

// What an analysis of the kind makes of one sale (its amount with commission against the purchase
// cost of the lots sold, at its withholding rate): nothing when the kind leaves the sale out, else
// the withholding tax and the net result the analysis row gets. The year's summary uses the same.
struct AnalysedSale
{
    Money tax;
    Money net;
};
std::optional<AnalysedSale> analyseSale(AnalysisKind kind, Money saleWithCommission, Money purchaseWithoutCommission, double stopaj);

// Lower-cases A to Z only; every other letter (Turkish ones included) stays as it is.
QString lowerAsciiLetters(const QString &text);
// Whether value starts with the filter (already through lowerAsciiLetters), A to Z compared
// without case: the owner and stock filters of the analyses and the holdings.
bool prefixMatches(const QString &value, const QString &lowerFilter);
