#include "analyses/analysisdialog.h"

#include "dbcontrols/datetimepicker.h"
#include "store/portfolio.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The hint's four lines as they stand; the box wraps each of them.
const char *const hintText = QT_TRANSLATE_NOOP(
    "AnalysisDialog",
    "      Analiz yapmak için aşağıdaki alanları doldurup analiz tuşuna basınız. \n"
    "Eğer bilgi girmezseniz o alanla ilgi tüm bilgiler analiz edilir. Ayrıca tarih \n"
    "seçenklerindeki işareti kaldırırsanız tarih analizi dikkate alınmaz böylece \n"
    "tüm tarihler Analiz edilir.");

// Both pickers start on this day; the first keeps it until the user changes it.
const QDate designDate(2006, 7, 7);

QFont labelFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

QFont controlFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

// The height a hint box of this width needs to show its text whole: its paragraphs laid out
// line by line as the box lays them out (a line's leading included), with the room the cursor
// takes at a line's end. The lines are as wide as they are beside a scroll bar: a box first
// laid out narrower (before its window has its size) shows one, and keeps it as long as the
// text does not fit beside it.
int hintHeight(const QPlainTextEdit &hint, int boxWidth)
{
    const qreal margin = hint.document()->documentMargin();
    const int frame = 2 * hint.frameWidth();
    const int scrollBar = hint.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &hint);
    const qreal lineWidth = boxWidth - frame - scrollBar - 2 * margin - hint.cursorWidth() - 2;
    QTextOption option = hint.document()->defaultTextOption();
    option.setWrapMode(hint.wordWrapMode());
    qreal height = 0;
    for (const QString &paragraph : hint.toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, hint.document()->defaultFont());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            height += line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
        }
        layout.endLayout();
    }
    return int(std::ceil(height + 2 * margin)) + frame + 2;
}

} // namespace

AnalysisDialog::AnalysisDialog(Kind kind, Books &books, ShowResult showResult, QWidget *parent)
    : QDialog(parent), m_books(books), m_showResult(std::move(showResult)), m_kind(kind)
{
    setFont(controlFont());

    m_hint = new QPlainTextEdit(this);
    m_hint->setObjectName(QStringLiteral("Memo1"));
    m_hint->setPlainText(tr(hintText));
    m_hint->setReadOnly(true);
    // Read-only, but still a stop of the tab order, as the hint box is one.
    m_hint->setFocusPolicy(Qt::StrongFocus);
    m_hint->setTabChangesFocus(true);
    m_hint->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_hint->setFixedHeight(65);
    // Where the font wraps the hint into more lines than the box shows, it scrolls.
    m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette hintColours = m_hint->palette();
    hintColours.setColor(QPalette::Text, Qt::gray);
    hintColours.setColor(QPalette::Base, hintColours.color(QPalette::Window));
    m_hint->setPalette(hintColours);

    m_filterFrame = new QFrame(this);
    m_filterFrame->setObjectName(QStringLiteral("Bevel1"));
    m_filterFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_filterFrame->setMinimumHeight(160);

    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, m_filterFrame);
        l->setObjectName(QLatin1StringView(name));
        l->setFont(labelFont());
        return l;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(m_filterFrame);
        e->setObjectName(QLatin1StringView(name));
        e->setFixedWidth(185);
        return e;
    };
    m_ownerCaption = label("Label1", tr("Hisse Sahibi:"));
    m_ownerEdit = edit("Edit1");
    m_stockCaption = label("Label2", tr("Hisse Adı:"));
    m_stockEdit = edit("Edit2");
    m_dateCaption = label("Label3", tr("Tarih:"));
    m_fromDate = new DateTimePicker(m_filterFrame);
    m_fromDate->setObjectName(QStringLiteral("DateTimePicker1"));
    m_fromDate->checkBox()->hide();
    m_fromDate->setChecked(true);
    m_fromDate->setDate(designDate);
    m_toDate = new DateTimePicker(m_filterFrame);
    m_toDate->setObjectName(QStringLiteral("DateTimePicker2"));
    m_toDate->setDate(designDate);

    auto *inputs = new QGridLayout(m_filterFrame);
    inputs->setContentsMargins(16, 12, 16, 12);
    inputs->setVerticalSpacing(10);
    inputs->addWidget(m_ownerCaption, 0, 0);
    inputs->addWidget(m_ownerEdit, 0, 1, 1, 2, Qt::AlignLeft);
    inputs->addWidget(m_stockCaption, 1, 0);
    inputs->addWidget(m_stockEdit, 1, 1, 1, 2, Qt::AlignLeft);
    inputs->addWidget(m_dateCaption, 2, 0);
    inputs->addWidget(m_fromDate, 2, 1);
    inputs->addWidget(m_toDate, 2, 2);
    inputs->setColumnStretch(3, 1);

    QFont bold = font();
    bold.setBold(true);
    m_runButton = newToolButton(this, tr("&Analiz"), {.name = QStringLiteral("SpeedButton1"), .font = bold, .autoRaise = true});

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedSize(233, 6);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progressBar, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(m_runButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 6, 6);
    layout->addWidget(m_hint);
    layout->addWidget(m_filterFrame);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // Enter walks the four inputs; the to-date picker is its check box and, while that is
    // ticked, its date.
    for (QWidget *w : {static_cast<QWidget *>(m_ownerEdit), static_cast<QWidget *>(m_stockEdit),
                       static_cast<QWidget *>(m_fromDate->dateEdit()),
                       static_cast<QWidget *>(m_toDate->checkBox()),
                       static_cast<QWidget *>(m_toDate->dateEdit())})
        w->installEventFilter(this);

    connectCommand(m_runButton, &QToolButton::clicked, this, &AnalysisDialog::run);
}

void AnalysisDialog::setUp(const QString &caption, QSize clientSize, bool hintFirst)
{
    setWindowTitle(caption);
    // The hint is read whole, without scrolling: the box is as high as its text is laid out at
    // the dialog's width, 65 pixels at the least.
    m_hint->setFixedHeight(std::max(65, hintHeight(*m_hint, clientSize.width() - 10)));
    fitButton(m_runButton, QSize(69, 25));
    setFixedSize(fittedSize(this, clientSize));
    m_tabOrder = {m_ownerEdit, m_stockEdit, m_fromDate->dateEdit(), m_toDate->checkBox(), m_toDate->dateEdit()};
    if (hintFirst)
        m_tabOrder.prepend(m_hint);
    else
        m_tabOrder.append(m_hint);
    // The first stop has the focus when the dialog first appears.
    m_tabOrder.first()->setFocus();
}

bool AnalysisDialog::focusNextPrevChild(bool next)
{
    // The designed order, whatever the pickers hold inside: a picker's check box, then its date
    // while that counts.
    const QWidget *current = focusWidget();
    const auto at = std::find_if(m_tabOrder.cbegin(), m_tabOrder.cend(),
                                 [current](const QWidget *w) { return w == current || w->isAncestorOf(current); });
    if (!current || at == m_tabOrder.cend())
        return QDialog::focusNextPrevChild(next);
    const qsizetype count = m_tabOrder.size();
    qsizetype i = at - m_tabOrder.cbegin();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget *candidate = m_tabOrder[(i + (next ? step : count - step)) % count];
        if (candidate->isVisibleTo(this) && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

AnalysisFilter AnalysisDialog::filter() const
{
    AnalysisFilter f;
    f.owner = m_ownerEdit->text();
    f.stock = m_stockEdit->text();
    f.from = m_fromDate->date();
    f.to = m_toDate->date();
    f.dateRange = m_toDate->isChecked();
    return f;
}

void AnalysisDialog::setProgressMaximum(int maximum)
{
    // A bar whose range is 0 to 0 is drawn as "busy"; with no sales it stays an empty bar.
    m_progressBar->setRange(0, std::max(maximum, 1));
    m_progressBar->setValue(0);
    m_progressStep = std::max(1, maximum / (4 * std::max(1, m_progressBar->width())));
    m_nextProgress = 0;
}

void AnalysisDialog::setProgressPosition(int position)
{
    if (position < m_nextProgress && position != m_progressBar->maximum())
        return;
    m_progressBar->setValue(position);
    m_nextProgress = position + m_progressStep;
}

void AnalysisDialog::resetEndDate(QDate day)
{
    m_toDate->setDate(day);
    m_toDate->setChecked(false);
}

void AnalysisDialog::run()
{
    AnalysisProgress progress;
    progress.setMaximum = [this](int maximum) { setProgressMaximum(maximum); };
    progress.setPosition = [this](int position) { setProgressPosition(position); };
    const AnalysisResult result = runAnalysis(m_books, m_kind, filter(), progress);
    hide();
    if (m_showResult)
        m_showResult(result);
}

bool AnalysisDialog::filterKeyPress(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (static_cast<QWidget *>(watched)->window() != this)
        return false;
    focusNextChild();
    return true;
}

bool AnalysisDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (filterKeyPress(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void AnalysisDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_progressBar->setValue(0);
}

void AnalysisDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        QRect around;
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        if (!m_centredOnDesktop && main && main->isVisible())
            around = main->frameGeometry();
        else if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            around = s->availableGeometry();
        if (around.isValid())
            move(around.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(event);
}

ProfitAnalysisDialog::ProfitAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::Profit, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("KarAnaliz1"));
    setUp(tr("Kâr Analizi"), QSize(353, 269), false);
}

LossAnalysisDialog::LossAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::Loss, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("ZararAnaliz1"));
    setUp(tr("Zarar Analizi"), QSize(356, 270), true);
}

AllTradesAnalysisDialog::AllTradesAnalysisDialog(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::All, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("TumAnaliz1"));
    setUp(tr("Tüm Analiz"), QSize(351, 272), true);
    setCentredOnDesktop(true);
}
