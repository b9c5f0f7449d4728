#pragma once

#include "translations/language.h"

#include <QString>
#include <QStringList>

// The user guide "Yardım" opens: HTML pages in Turkish and English (docs/guide), beside the
// program in the build tree (guide/) and in share/velmor/guide once installed.
namespace UserGuide {

// Where the guide is looked for, in order.
QStringList folders();
// The first page of the guide in the language asked for, else in the other one; empty when
// neither is there.
QString startPage(Language::Choice language, const QStringList &folders = UserGuide::folders());

} // namespace UserGuide
