#pragma once

// The look every chart page shares: a bold title, numbers in the user's forms, the legend below,
// no animation. Header only, for the window folders that link Qt Charts; the widgets library
// itself does not.
#include <QFont>
#include <QLocale>
#include <QString>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

inline QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}
