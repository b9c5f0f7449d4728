#include "report/analysisreport.h"

#include <QFileInfo>

AnalysisReport &AnalysisReport::instance()
{
    static AnalysisReport report;
    return report;
}

bool AnalysisReport::loadFromFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    ReportLayout layout = loadLayout(path, schema::analiz());
    setLayout(std::move(layout), path);
    return true;
}

void AnalysisReport::setLayout(ReportLayout layout, QString fileName)
{
    m_layout = std::move(layout);
    m_fileName = std::move(fileName);
}
