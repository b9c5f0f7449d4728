/*
 * Loads a layout file into the report, checking first that the file exists, so a missing file
 * leaves the current layout and file name untouched.
 */
#include "report/analysisreport.h"

#include <QFileInfo>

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
