/*
 * Finds the texts a window draws in less room than its font needs, and the Alt letters that
 * several of its controls share. cutsIn settles pending events and has a Walker visit every
 * visible child that belongs to the window itself. It then shows each other page of each visible
 * tab widget in turn, walks again, and restores the page that was shown. The Walker picks one
 * check per widget by its kind; each check measures the text with the widget's font and style and
 * compares that with the widget's current size. Findings build up in one Cut list across all
 * walks; only the grid's findings skip the seen-set.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

namespace textfit {

namespace {

// The text as drawn: "&&" is an ampersand, a single "&" marks the mnemonic and is not drawn.
QString shown(QString text)
{
    // "&&" is parked as a placeholder character first, so removing the mnemonic "&" cannot eat it.
    // "Fish && &Chips" becomes "Fish \x01 &Chips", then "Fish \x01 Chips", then "Fish & Chips".
    text.replace(QLatin1StringView("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Builds a slash path from the widget up to, but not including, the window. Unnamed ancestors and
// names starting with "qt_" are skipped. The widget itself, when unnamed, is named by its class,
// so an unnamed label inside "Box" gives "Box/QLabel".
QString nameOf(const QWidget *widget, const QWidget *window)
{
    QStringList parts;
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1StringView("qt_")))
            parts.prepend(w->objectName());
        if (w == widget && w->objectName().isEmpty())
            parts.prepend(QString::fromLatin1(w->metaObject()->className()));
    }
    return parts.join(u'/');
}

class Walker
{
public:
    explicit Walker(QWidget *window) : m_window(window) {}

    void walk()
    {
        const auto widgets = m_window->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            // Hidden and zero-sized widgets are skipped, and so are widgets of other top-level
            // windows parented here, such as child dialogs.
            if (!w->isVisibleTo(m_window) || w->width() <= 0 || w->height() <= 0 || w->window() != m_window)
                continue;
            // The first cast that matches wins, so each widget gets at most one check. QCheckBox,
            // QRadioButton and QToolButton all reach checkButton.
            if (auto *label = qobject_cast<QLabel *>(w))
                checkLabel(label);
            else if (auto *box = qobject_cast<QComboBox *>(w))
                checkCombo(box);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                checkButton(button);
            else if (auto *tabs = qobject_cast<QTabBar *>(w))
                checkTabs(tabs);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                checkSpinBox(spin);
            else if (auto *hint = qobject_cast<QPlainTextEdit *>(w))
                checkScrolls(hint, hint->toPlainText());
            else if (auto *rich = qobject_cast<QTextEdit *>(w))
                checkScrolls(rich, rich->toPlainText());
            else if (auto *grid = qobject_cast<QTableView *>(w))
                checkGrid(grid);
        }
    }

    // Accumulates over every walk that cutsIn makes, page after page.
    QList<Cut> cuts;

private:
    void add(const QWidget *w, const QString &text, const QString &why)
    {
        // The reason text carries the measured numbers. The same widget and text with the same
        // shortfall is therefore reported once across repeated walks, but a different shortfall is
        // reported again.
        const QString key = nameOf(w, m_window) + u'\n' + text + u'\n' + why;
        if (m_seen.contains(key))
            return;
        m_seen.insert(key);
        cuts.append({nameOf(w, m_window), text, why});
    }

    void checkLabel(QLabel *label)
    {
        // Labels that scale their content or show a pixmap have no text layout to measure.
        if (label->text().isEmpty() || label->hasScaledContents())
            return;
        if (!label->pixmap().isNull())
            return;
        QString text = label->text();
        // Rich text is measured as its plain text, without the markup.
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        // Only a label with a buddy treats "&" as a mnemonic. Without one, the ampersand is drawn
        // and counted.
        if (label->buddy())
            text = shown(text);
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            // A wrapping label is checked only in height, at its current width, because wrapping
            // absorbs any lack of width.
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                add(label, text, QStringLiteral("needs %1 px high, has %2").arg(needed).arg(label->height()));
            return;
        }
        // Measures the whole text block, so each "\n" adds a line to the needed height.
        const QSize needed = fm.size(Qt::TextExpandTabs, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            add(label, text, QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(needed.height())
                                 .arg(room.width()).arg(room.height()));
    }

    void checkButton(QAbstractButton *button)
    {
        const QString text = shown(button->text()).trimmed();
        if (text.isEmpty())
            return;
        const QFontMetrics fm(button->font());
        // Check and radio buttons are judged by the style's size hint for width, and only by one
        // line of font height for height.
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            const QSize needed = button->sizeHint();
            if (button->width() < needed.width() || button->height() < fm.height())
                add(button, text, QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(fm.height())
                                      .arg(button->width()).arg(button->height()));
            return;
        }
        // Four pixels of slack are added to the text width, six are taken from the button width
        // and two from its height. A 60 px text with a 16 px icon beside it needs 84 px; an 88 px
        // button has only 82 px, so it is cut.
        QSize text2 = fm.size(Qt::TextShowMnemonic, text);
        int width = text2.width() + 4;
        int height = text2.height();
        // A null icon yields an invalid QSize, which is empty, so none of the icon terms below
        // apply.
        const QSize icon = button->icon().isNull() ? QSize() : button->iconSize();
        int room = button->width() - 6;
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            if (!icon.isEmpty() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                width += icon.width() + 4;
            if (!icon.isEmpty() && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                width = std::max(width, icon.width());
                height += icon.height();
            }
            // A split menu button loses the width of its arrow part to the text.
            if (tool->popupMode() == QToolButton::MenuButtonPopup) {
                QStyleOptionToolButton option;
                option.initFrom(tool);
                room -= tool->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, tool);
            }
        } else if (!icon.isEmpty()) {
            width += icon.width() + 4;
        }
        if (width > room || height > button->height() - 2)
            add(button, text, QStringLiteral("needs %1x%2 inside, has %3x%4").arg(width).arg(height).arg(room)
                                  .arg(button->height() - 2));
    }

    void checkCombo(QComboBox *box)
    {
        const QFontMetrics fm(box->font());
        // The current text is listed along with every item. When it equals an item, the identical
        // key makes add drop the repeat.
        QStringList texts{box->currentText()};
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        for (const QString &text : std::as_const(texts)) {
            if (text.isEmpty())
                continue;
            // The style adds the frame, arrow and padding around the text size, in the same way it
            // sizes the combo box itself.
            const QSize needed = box->style()->sizeFromContents(
                QStyle::CT_ComboBox, &option, QSize(fm.horizontalAdvance(text), fm.height()), box);
            if (box->width() < needed.width() || box->height() < needed.height())
                add(box, text, QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(needed.height())
                                   .arg(box->width()).arg(box->height()));
        }
    }

    void checkTabs(QTabBar *tabs)
    {
        const QFontMetrics fm(tabs->font());
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = shown(tabs->tabText(i)).trimmed();
            // Eight pixels are allowed for the tab's own padding around the text.
            const int needed = fm.horizontalAdvance(text) + 8;
            if (!text.isEmpty() && tabs->tabRect(i).width() < needed)
                add(tabs, text, QStringLiteral("needs %1 px, has %2").arg(needed).arg(tabs->tabRect(i).width()));
        }
    }

    void checkSpinBox(QAbstractSpinBox *spin)
    {
        // Spin and date boxes are judged by their own minimum size hint; the reported text is
        // whatever the box currently shows.
        const QSize needed = spin->minimumSizeHint();
        if (spin->width() < needed.width() || spin->height() < needed.height())
            add(spin, spin->text(), QStringLiteral("needs %1x%2, has %3x%4").arg(needed.width()).arg(needed.height())
                                        .arg(spin->width()).arg(spin->height()));
    }

    void checkScrolls(QAbstractScrollArea *box, const QString &text)
    {
        if (text.isEmpty())
            return;
        // A scroll bar with a maximum above zero means the content runs past the viewport.
        if (box->verticalScrollBar()->maximum() > 0 || box->horizontalScrollBar()->maximum() > 0)
            add(box, text.left(40), QStringLiteral("must be scrolled to be read"));
    }

    void checkGrid(QTableView *grid)
    {
        QHeaderView *header = grid->horizontalHeader();
        QAbstractItemModel *model = grid->model();
        // A grid without a model, or with its header hidden, is skipped.
        if (!model || !header->isVisible())
            return;
        const QFontMetrics titleMetrics(header->font());
        const QFontMetrics cellMetrics(grid->font());
        QStyleOptionHeader option;
        option.initFrom(header);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
        // Only the first 25 rows are sampled, so a grid with many rows is checked in bounded time.
        const int rows = std::min(model->rowCount(), 25);
        int right = 0;
        // Sections are visited in visual order, so after the loop "right" is the end of the
        // rightmost shown section.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            const int size = header->sectionSize(column);
            right = header->sectionPosition(column) + size;
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const QString columnName = QStringLiteral("%1[%2]").arg(nameOf(grid, m_window), title);
            const int needed = titleMetrics.horizontalAdvance(title) + 2 * margin;
            // Titles of a single character are not checked against their section.
            if (title.size() > 1 && size < needed)
                cuts.append({columnName, title, QStringLiteral("header needs %1 px, has %2").arg(needed).arg(size)});
            for (int row = 0; row < rows; ++row) {
                const QString cell = model->index(row, column).data(Qt::DisplayRole).toString();
                const int cellNeeded = cellMetrics.horizontalAdvance(cell) + 8;
                // A cell spanning several columns has their room.
                int room = size;
                // The span extends over the following logical columns, adding their section sizes
                // to the room.
                for (int more = 1; more < grid->columnSpan(row, column); ++more)
                    room += header->sectionSize(column + more);
                if (!cell.isEmpty() && room < cellNeeded) {
                    cuts.append({columnName, cell, QStringLiteral("cell needs %1 px, has %2").arg(cellNeeded).arg(room)});
                    // One cut cell is enough for the column; the remaining rows are not checked.
                    break;
                }
            }
        }
        // At the grid's starting size every column is in sight: none pushes another out.
        if (right > grid->viewport()->width())
            cuts.append({nameOf(grid, m_window), QString(),
                         QStringLiteral("columns need %1 px, the grid shows %2").arg(right).arg(grid->viewport()->width())});
    }

    QWidget *m_window;
    QSet<QString> m_seen;
};

void settle()
{
    // Each round handles the events that the previous round posted, so layouts and resizes
    // triggered by earlier events also take effect before measuring.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

QList<Cut> cutsIn(QWidget *window)
{
    settle();
    Walker walker(window);
    walker.walk();
    // Every page of every page control, each in turn.
    const auto pageControls = window->findChildren<QTabWidget *>();
    for (QTabWidget *pages : pageControls) {
        if (!pages->isVisibleTo(window))
            continue;
        // The page shown on entry was already covered by the first walk.
        const int shownPage = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shownPage)
                continue;
            pages->setCurrentIndex(i);
            settle();
            walker.walk();
        }
        // Every tab widget is put back on its original page, so the window is left as it was
        // found.
        pages->setCurrentIndex(shownPage);
        settle();
    }
    return walker.cuts;
}

QStringList mnemonicClashes(QWidget *window)
{
    QMap<QString, QStringList> byLetter;
    const auto note = [&](const QString &text) {
        // mnemonic gives Alt plus the letter after a single "&", and an empty sequence when the
        // text has none. Texts are grouped under the sequence's string form.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            byLetter[key.toString()] << text.trimmed();
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Unlike the walk, this pass has no size test, so zero-sized visible controls still take
        // part.
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(button->text());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            note(label->text());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                note(tabs->tabText(i));
    }
    QStringList clashes;
    // QMap keeps keys sorted, so clashes are listed in the order of their key strings. Only keys
    // with two or more texts are reported.
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return clashes;
}

QString describe(const QString &window, const QList<Cut> &cuts)
{
    QStringList lines;
    // An empty list gives an empty string.
    for (const Cut &cut : cuts)
        lines << QStringLiteral("%1: %2 \"%3\": %4").arg(window, cut.widget, cut.text, cut.why);
    return lines.join(u'\n');
}

void shoot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VELMOR_FIT_SHOTS");
    // With the variable unset or empty, no picture is taken.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending layout and paint events are handled first, so the picture matches what was measured.
    settle();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace textfit
