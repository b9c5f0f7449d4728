#pragma once

// The look every chart page shares: a bold title, numbers in the user's forms, the legend below,
// no animation. Header only, for the window folders that link Qt Charts; the widgets library
// itself does not.
#include <QFont>
#include <QLatin1StringView>
#include <QLocale>
#include <QString>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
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

// The view a chart page shows its chart in, under the object name tests find it by.
inline QChartView *newChartView(QChart *chart, const char *name, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QLatin1StringView(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}
