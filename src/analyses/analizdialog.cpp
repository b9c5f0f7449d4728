/*
 * Collects an owner, a stock and a sale-date range, runs runAnalysis over the books with that
 * filter while driving a thin progress bar, then hides itself and passes the result to the
 * ShowResult callback. The constructor builds the widgets and installs an event filter so that
 * Enter moves the focus. setUp, which each subclass constructor calls after the base constructor,
 * sizes the hint box and the dialog and fills m_tabOrder, which focusNextPrevChild then follows.
 * The three subclasses differ only in kind, caption, client size, the hint's place in the tab
 * order and whether the dialog centres on the desktop.
 */
#include "analyses/analizdialog.h"

#include "dbcontrols/datetimepicker.h"
#include "store/portfolio.h"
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

// Bold 8-point font for the field labels; controlFont below is the dialog's own font, which the
// remaining widgets inherit.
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

} // namespace

// m_tabOrder stays empty until setUp runs, and while it is empty focusNextPrevChild finds no entry
// and falls back to QDialog's own order.
AnalysisDialog::AnalysisDialog(Kind kind, Books &books, ShowResult showResult, QWidget *parent)
    : QDialog(parent), m_books(books), m_showResult(std::move(showResult)), m_kind(kind)
{
    setFont(controlFont());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(tr(hintText));
    Memo1->setReadOnly(true);
    // Read-only, but still a stop of the tab order, as the hint box is one.
    Memo1->setFocusPolicy(Qt::StrongFocus);
    // Without this a Tab pressed in the box would stay in the text widget instead of moving the
    // focus on.
    Memo1->setTabChangesFocus(true);
    Memo1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A starting height only; setUp recomputes it from the text and the dialog's width.
    Memo1->setFixedHeight(65);
    // Where the font wraps the hint into more lines than the box shows, it scrolls.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette hintColours = Memo1->palette();
    hintColours.setColor(QPalette::Text, Qt::gray);
    // Painting the text area in the window colour makes the box blend into the dialog's
    // background.
    hintColours.setColor(QPalette::Base, hintColours.color(QPalette::Window));
    Memo1->setPalette(hintColours);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setMinimumHeight(160);

    // Both helpers parent their widgets to Bevel1, so the labels and edits are drawn inside the
    // raised panel that the grid below lays out.
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, Bevel1);
        l->setObjectName(QLatin1StringView(name));
        l->setFont(labelFont());
        return l;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(Bevel1);
        e->setObjectName(QLatin1StringView(name));
        e->setFixedWidth(185);
        return e;
    };
    Label1 = label("Label1", tr("Hisse Sahibi:"));
    Edit1 = edit("Edit1");
    Label2 = label("Label2", tr("Hisse Adı:"));
    Edit2 = edit("Edit2");
    Label3 = label("Label3", tr("Tarih:"));
    DateTimePicker1 = new DateTimePicker(Bevel1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    // The from-picker's check box is hidden and left ticked, so the from date has no off state;
    // whether dates count at all is read from DateTimePicker2's check box in filter().
    DateTimePicker1->checkBox()->hide();
    DateTimePicker1->setChecked(true);
    DateTimePicker1->setDate(designDate);
    DateTimePicker2 = new DateTimePicker(Bevel1);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    DateTimePicker2->setDate(designDate);

    auto *inputs = new QGridLayout(Bevel1);
    inputs->setContentsMargins(16, 12, 16, 12);
    inputs->setVerticalSpacing(10);
    inputs->addWidget(Label1, 0, 0);
    // Each edit spans columns 1 and 2, so it lines up over both pickers, and the stretch on column
    // 3 keeps everything pushed to the left.
    inputs->addWidget(Edit1, 0, 1, 1, 2, Qt::AlignLeft);
    inputs->addWidget(Label2, 1, 0);
    inputs->addWidget(Edit2, 1, 1, 1, 2, Qt::AlignLeft);
    inputs->addWidget(Label3, 2, 0);
    inputs->addWidget(DateTimePicker1, 2, 1);
    inputs->addWidget(DateTimePicker2, 2, 2);
    inputs->setColumnStretch(3, 1);

    QFont bold = font();
    bold.setBold(true);
    SpeedButton1 = newToolButton(this, tr("&Analiz"), {.name = QStringLiteral("SpeedButton1"), .font = bold, .autoRaise = true});

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // A 233 by 6 pixel strip; setProgressMaximum uses its width to decide how often to repaint it.
    ProgressBar1->setFixedSize(233, 6);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar1, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 6, 6);
    layout->addWidget(Memo1);
    layout->addWidget(Bevel1);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // Enter walks the four inputs; the to-date picker is its check box and, while that is
    // ticked, its date.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(DateTimePicker1->dateEdit()),
                       static_cast<QWidget *>(DateTimePicker2->checkBox()),
                       static_cast<QWidget *>(DateTimePicker2->dateEdit())})
        w->installEventFilter(this);

    // The analysis runs directly in the click handler, so the dialog does not respond to input
    // until it has finished.
    connect(SpeedButton1, &QToolButton::clicked, this, &AnalysisDialog::SpeedButton1Click);
}

// Must be called once after construction, since it alone fills m_tabOrder and fixes the dialog's
// size.
void AnalysisDialog::setUp(const QString &caption, QSize clientSize, bool hintFirst)
{
    setWindowTitle(caption);
    // The hint is read whole, without scrolling: the box is as high as the font wraps it at the
    // dialog's width, 65 pixels at the least.
    const int frame = 2 * Memo1->frameWidth();
    const int margin = 2 * int(std::ceil(Memo1->document()->documentMargin()));
    // The 10 is the main layout's left and right margins (4 plus 6). For example, with a client
    // width of 353, a frame width of 1 and a document margin of 4, this gives 353 − 10 − 2 − 8 − 4
    // = 329 pixels per line.
    const int lineRoom = clientSize.width() - 10 - frame - margin - 4;
    const QRect wrapped = Memo1->fontMetrics().boundingRect(QRect(0, 0, lineRoom, 10000), Qt::TextWordWrap,
                                                            Memo1->toPlainText());
    // The 10000-pixel-high rectangle lets the wrapped text take any height, so only its width
    // limits the wrapping.
    Memo1->setFixedHeight(std::max(65, wrapped.height() + frame + margin + 4));
    fitButton(SpeedButton1, QSize(69, 25));
    setFixedSize(fittedSize(this, clientSize));
    m_tabOrder = {Edit1, Edit2, DateTimePicker1->dateEdit(), DateTimePicker2->checkBox(), DateTimePicker2->dateEdit()};
    // With hintFirst the hint box is the first stop and so takes the focus below; otherwise the
    // focus starts in Edit1.
    if (hintFirst)
        m_tabOrder.prepend(Memo1);
    else
        m_tabOrder.append(Memo1);
    // The first stop has the focus when the dialog first appears.
    m_tabOrder.first()->setFocus();
}

// Matches the focused widget against each entry or its children, so focus inside a picker still
// counts as that entry. It then steps around the list, wrapping at either end and skipping entries
// that are hidden, disabled or cannot take Tab focus. For example, with six entries, Shift+Tab
// from entry 0 tries (0 + 5) % 6 = 5, the last entry. If no other entry qualifies, it still
// returns true and the focus stays where it is.
bool AnalysisDialog::focusNextPrevChild(bool next)
{
    // The designed order, whatever the pickers hold inside: a picker's check box, then its date
    // while that counts.
    const QWidget *current = focusWidget();
    const auto at = std::find_if(m_tabOrder.cbegin(), m_tabOrder.cend(),
                                 [current](const QWidget *w) { return w == current || w->isAncestorOf(current); });
    // Focus outside the listed widgets, or no focus at all, is left to Qt's normal chain.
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

// from is always the first picker's date; dateRange comes only from the to-picker's check box.
AnalysisFilter AnalysisDialog::filter() const
{
    AnalysisFilter f;
    f.owner = Edit1->text();
    f.stock = Edit2->text();
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    f.dateRange = DateTimePicker2->isChecked();
    return f;
}

// The bar's value changes at most about four times per pixel. For example, a maximum of 10000 on
// the 233-pixel bar gives 10000 / 932 = 10, so every tenth position is drawn; a maximum of 0 gives
// a 0 to 1 range and a step of 1.
void AnalysisDialog::setProgressMaximum(int maximum)
{
    // A bar whose range is 0 to 0 is drawn as "busy"; with no sales it stays an empty bar.
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(0);
    m_progressStep = std::max(1, maximum / (4 * std::max(1, ProgressBar1->width())));
    m_nextProgress = 0;
}

void AnalysisDialog::setProgressPosition(int position)
{
    // Positions short of the next step are dropped, but the maximum itself is always drawn, so the
    // bar ends full.
    if (position < m_nextProgress && position != ProgressBar1->maximum())
        return;
    ProgressBar1->setValue(position);
    m_nextProgress = position + m_progressStep;
}

void AnalysisDialog::SpeedButton1Click()
{
    AnalysisProgress progress;
    progress.setMaximum = [this](int maximum) { setProgressMaximum(maximum); };
    progress.setPosition = [this](int position) { setProgressPosition(position); };
    const AnalysisResult result = runAnalysis(m_books, m_kind, filter(), progress);
    // The dialog is hidden before the result is shown; the callback may be empty, and then the
    // result is discarded.
    hide();
    if (m_showResult)
        m_showResult(result);
}

// Serves every watched input, not only Edit1. Only a plain Return or Enter is taken, where the
// keypad modifier carried by keypad Enter is allowed, and only for widgets inside this window.
// focusNextChild goes through focusNextPrevChild, so Enter follows m_tabOrder.
bool AnalysisDialog::Edit1KeyPress(QObject *watched, QEvent *event)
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
    if (Edit1KeyPress(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void AnalysisDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each time the dialog becomes active, the bar left full by the previous run is emptied.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ProgressBar1->setValue(0);
}

void AnalysisDialog::showEvent(QShowEvent *event)
{
    // Centring happens only when the program shows the dialog, not on spontaneous shows sent by
    // the window system.
    if (!event->spontaneous()) {
        QRect around;
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        // Centres over the parent's top-level window while that is visible, unless the subclass
        // asked for the desktop; otherwise it centres on the screen's available area.
        if (!m_centredOnDesktop && main && main->isVisible())
            around = main->frameGeometry();
        else if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            around = s->availableGeometry();
        if (around.isValid())
            move(around.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(event);
}

TKarAnaliz1::TKarAnaliz1(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::Profit, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("KarAnaliz1"));
    // false keeps the hint box as the last tab stop, so the focus starts in Edit1.
    setUp(tr("Kâr Analizi"), QSize(353, 269), false);
}

TZararAnaliz1::TZararAnaliz1(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::Loss, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("ZararAnaliz1"));
    setUp(tr("Zarar Analizi"), QSize(356, 270), true);
}

TTumAnaliz1::TTumAnaliz1(Books &books, ShowResult showResult, QWidget *parent)
    : AnalysisDialog(Kind::All, books, std::move(showResult), parent)
{
    setObjectName(QStringLiteral("TumAnaliz1"));
    setUp(tr("Tüm Analiz"), QSize(351, 272), true);
    // Takes effect at the next showEvent, which then centres on the screen instead of the parent
    // window.
    setCentredOnDesktop(true);
}
