#pragma once

#include "report/layout.h"

// The analysis report as the analysis view keeps it for the whole run of the program: its
// current layout, empty at start-up, and the file that layout came from. The program makes one
// and hands it to the analysis view.
class AnalysisReport final
{
public:

    const ReportLayout &layout() const { return m_layout; }
    const QString &fileName() const { return m_fileName; }

    // A missing file changes nothing and returns false; a file that is not a valid layout
    // throws LayoutError and changes nothing either. Otherwise its layout becomes current.
    bool loadFromFile(const QString &path);
    void setLayout(ReportLayout layout, QString fileName);

private:
    ReportLayout m_layout;
    QString m_fileName;
};

// The file name printing looks for in the current directory.
inline constexpr char AnalysisLayoutFile[] = "Analiz.frf";
