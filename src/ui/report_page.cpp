// The report page: a read-only rich-text view rebuilt for each report and zoom, an outline
// beside it, the find field, and the plain text behind a toggle.
#include "ui/report_page.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace fidu::ui {

namespace {

const char* const kNoReport =
    "Izvještaj još nije izrađen: pokrenite proračun (gumb \"Proračunaj\").";
constexpr double kTopGap = 6;  // px above a heading brought to the top
// Must stay in ascending order: ZoomIn takes the first larger step, ZoomOut walks from the back,
// and SetZoom clamps to the first and last.
constexpr std::array<double, 12> kZoomSteps{0.5,  0.67, 0.8,  0.9, 1.0, 1.1,
                                            1.25, 1.5,  1.75, 2.0, 2.5, 3.0};

// Made without a parent; the stack takes ownership when the view is added. Wrapping is off, so one
// text block is one line, which ShowOutlineEntry relies on when it scrolls by block number.
QPlainTextEdit* MakePlainView() {
    auto* v = new QPlainTextEdit;
    v->setReadOnly(true);
    v->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono;
    mono.setFamilies({"Courier New", "Liberation Mono"});
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPointSize(9);
    v->setFont(mono);
    return v;
}

QPushButton* SmallButton(const QString& text, const QString& tip) {
    auto* b = new QPushButton(text);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);  // the find field keeps the keyboard
    b->setFixedHeight(24);
    return b;
}

}  // namespace

// The formatted report: read-only, selectable; a click on a figure is told to the page, and
// Ctrl with the wheel zooms the whole page instead of only the default font.
class TRichView : public QTextEdit {
  public:
    explicit TRichView(TReportPage& page) : page_(page) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setUndoRedoEnabled(false);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without tracking, move events arrive only while a button is held, and the hand cursor
        // over figures would not appear.
        viewport()->setMouseTracking(true);
        // Fixed colours, whatever the desktop theme: the report's formats leave black text unset,
        // so it takes its colour from this palette and would turn light on a dark theme.
        QPalette p = palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        setPalette(p);
    }

    // The figure under a point of the viewport, or -1.
    int FigureAt(QPoint viewportPos) const {
        QTextDocument* doc = document();
        // Viewport to document coordinates: a point at y 50 with the view scrolled by 1000 lies at
        // y 1050 of the document.
        const QPointF at =
            viewportPos + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
        const int pos = doc->documentLayout()->hitTest(at, Qt::FuzzyHit);
        if (pos < 0) return -1;
        const QTextBlock block = doc->findBlock(pos);
        // A fuzzy hit gives the nearest text position even for a point beside or below the text,
        // so the block's own rectangle has to contain the point as well.
        if (!doc->documentLayout()->blockBoundingRect(block).contains(at)) return -1;
        return FigureInBlockAt(*doc, pos);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The base class goes first so that the selection is settled before it is tested: a drag
        // that ends on a figure selects text and is not a click.
        QTextEdit::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton || textCursor().hasSelection()) return;
        const int f = FigureAt(e->position().toPoint());
        if (f >= 0 && page_.FigureClicked) page_.FigureClicked(f);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt sends a release before and after a double click, so FigureClicked may be called
        // around FigureActivated too. The early return keeps the base class from selecting a word
        // on the figure.
        const int f = FigureAt(e->position().toPoint());
        if (f >= 0 && e->button() == Qt::LeftButton && page_.FigureActivated) {
            page_.FigureActivated(f);
            return;
        }
        QTextEdit::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QTextEdit::mouseMoveEvent(e);
        viewport()->setCursor(FigureAt(e->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                     : Qt::IBeamCursor);
    }
    void wheelEvent(QWheelEvent* e) override {
        // One event moves one zoom step, however large its delta. A vertical delta of 0 changes
        // nothing but is still consumed, so Ctrl with the wheel never scrolls.
        if (e->modifiers() & Qt::ControlModifier) {
            if (e->angleDelta().y() > 0) page_.ZoomIn();
            if (e->angleDelta().y() < 0) page_.ZoomOut();
            e->accept();
            return;
        }
        QTextEdit::wheelEvent(e);
    }

  private:
    TReportPage& page_;
};

// Widgets are made without parents and get them from the layouts, the stack and the splitter. The
// signal handlers capture the page itself and reach the widgets through its members.
TReportPage::TReportPage(QWidget* parent) : QWidget(parent) {
    outdatedLabel_ = new QLabel(kOutdatedNotice);
    outdatedLabel_->setTextFormat(Qt::PlainText);
    outdatedLabel_->setStyleSheet(
        "QLabel { background: #ffecc8; color: #a00000; font-weight: bold; padding: 3px 6px; }");
    outdatedLabel_->setVisible(false);

    findEdit_ = new QLineEdit;
    findEdit_->setPlaceholderText("Traži u izvještaju (Ctrl+F)");
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setFixedWidth(220);
    // The signal carries no modifiers, so the state of Shift is read from the application.
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] {
        if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
            FindPrevious();
        else
            FindNext();
    });
    // Typing clears the "not found" mark; the search itself waits for Enter or a button.
    connect(findEdit_, &QLineEdit::textEdited, this, [this] { MarkFindField(true); });
    QPushButton* previous = SmallButton("Prethodno", "Prethodno pojavljivanje (Shift+F3)");
    QPushButton* next = SmallButton("Sljedeće", "Sljedeće pojavljivanje (F3)");
    connect(previous, &QPushButton::clicked, this, [this] { FindPrevious(); });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    findStatus_ = new QLabel;
    findStatus_->setTextFormat(Qt::PlainText);
    findStatus_->setMinimumWidth(110);

    QPushButton* smaller = SmallButton("\u2212", "Smanji (Ctrl \u2212)");
    QPushButton* larger = SmallButton("+", "Povećaj (Ctrl +)");
    smaller->setFixedWidth(28);
    larger->setFixedWidth(28);
    connect(smaller, &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(larger, &QPushButton::clicked, this, [this] { ZoomIn(); });
    zoomLabel_ = new QLabel("100 %");
    zoomLabel_->setAlignment(Qt::AlignCenter);
    zoomLabel_->setFixedWidth(48);

    plainToggle_ = new QCheckBox("Običan tekst");
    plainToggle_->setToolTip("Izvještaj kao čisti tekst (kao fidu-calc), za kopiranje");
    connect(plainToggle_, &QCheckBox::toggled, this, [this](bool on) { SetPlainText(on); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(4);
    bar->addWidget(new QLabel("Traži:"));
    bar->addWidget(findEdit_);
    bar->addWidget(previous);
    bar->addWidget(next);
    bar->addWidget(findStatus_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel("Povećanje:"));
    bar->addWidget(smaller);
    bar->addWidget(zoomLabel_);
    bar->addWidget(larger);
    bar->addSpacing(16);
    bar->addWidget(plainToggle_);
    bar->addStretch(1);

    outlineTree_ = new QTreeWidget;
    outlineTree_->setHeaderHidden(true);
    outlineTree_->setColumnCount(1);
    outlineTree_->setMinimumWidth(120);
    outlineTree_->setToolTip("Poglavlja izvještaja: klik prikazuje poglavlje");
    // Each item carries its index into outline_, stored by FillOutline.
    connect(outlineTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ShowOutlineEntry(item->data(0, Qt::UserRole).toInt());
    });

    rich_ = new TRichView(*this);
    plain_ = MakePlainView();
    stack_ = new QStackedWidget;
    stack_->addWidget(rich_);
    stack_->addWidget(plain_);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(outlineTree_);
    splitter->addWidget(stack_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 870});
    splitter->setChildrenCollapsible(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(outdatedLabel_);
    v->addLayout(bar);
    v->addWidget(splitter, 1);
    // Comes last because it uses the rich view and the zoom label; with no report yet it shows
    // kNoReport.
    Rebuild();
}

TReportPage::~TReportPage() = default;

QTextEdit* TReportPage::RichView() const {
    return rich_;
}

QTextDocument* TReportPage::Document() const {
    return rich_->document();
}

// Accepts null, which empties both views and brings back the kNoReport text. A new report is up to
// date by definition, so the notice is dropped here.
void TReportPage::SetReport(std::shared_ptr<const TShownReport> report) {
    report_ = std::move(report);
    outdated_ = false;
    outdatedLabel_->setVisible(false);
    // Line feeds only: the text box shows CR LF as two breaks.
    plain_->setPlainText(report_ ? QString::fromStdString(report_->PlainText).remove('\r')
                                 : QString());
    // Rebuild restores the old reading position, which means nothing in another report, hence the
    // scroll to 0 after it. FillOutline must follow as well, since it reads the outline_ that
    // Rebuild sets.
    Rebuild();
    rich_->verticalScrollBar()->setValue(0);
    FillOutline();
    MarkFindField(true);
}

void TReportPage::SetOutdated(bool outdated) {
    // Without a report there is nothing to be outdated, so the flag stays false. Print reads the
    // same flag to decide on its warning line.
    outdated_ = outdated && report_;
    outdatedLabel_->setVisible(outdated_);
}

namespace {

// The top of a block of the document, or of the table it is in: a table lies in a frame of
// its own, and its cells' blocks are placed in it.
double ElementTop(QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    // A cell's block would give a place inside the table, so the whole table's frame is measured
    // instead, matching what TopItem returns for a table.
    if (QTextTable* t = QTextCursor(block).currentTable())
        return doc.documentLayout()->frameBoundingRect(t).top();
    return doc.documentLayout()->blockBoundingRect(block).top();
}

// The first item of the document that reaches below the height y: its position and how far
// below its top y lies. Hit tests are not used: between two blocks they may answer anywhere.
std::pair<int, double> TopItem(QTextDocument& doc, double y) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // The root frame yields its blocks and tables in document order, so the first one whose bottom
    // is below y is the one at the top of the view. With y 100 and a block from 90 to 120 the
    // result is that block's position and 10.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) {
            const QRectF r = layout->frameBoundingRect(f);
            if (r.bottom() > y) return {f->firstPosition(), y - r.top()};
        } else {
            const QRectF r = layout->blockBoundingRect(it.currentBlock());
            if (r.bottom() > y) return {it.currentBlock().position(), y - r.top()};
        }
    }
    // Nothing reaches below y, as in an empty document; Rebuild takes position 0 as nothing to
    // restore.
    return {0, 0};
}

}  // namespace

// A new document for the report at the zoom, swapped in whole; the view keeps the text that
// was at its top.
void TReportPage::Rebuild() {
    QTextDocument* old = rich_->document();
    // The view's first document is its own and goes with setDocument; ours are deleted here.
    const bool ours = old->parent() == rich_;
    // Measured before the swap, while the old layout still matches the scroll bar.
    const auto [top, below] = TopItem(*old, rich_->verticalScrollBar()->value());
    auto* doc = new QTextDocument(rich_);
    doc->setDocumentMargin(12 * zoom_);
    // The notice stays empty on screen, where outdatedLabel_ does its work. Positions count
    // characters, so a zoom leaves them unchanged and the outline tree needs no refill.
    outline_ = BuildReportDocument(*doc, report_, {zoom_, {}});
    if (!report_) {
        QTextCharFormat grey;
        grey.setForeground(QColor(110, 110, 110));
        QTextCursor(doc).insertText(kNoReport, grey);
    }
    rich_->setDocument(doc);
    // Deletion waits for the event loop, because a zoom by the wheel arrives here from inside the
    // view's own event handler.
    if (ours) old->deleteLater();
    zoomLabel_->setText(QString::number(qRound(zoom_ * 100)) + " %");
    // A new report may be shorter than the old one, so the old position is checked against its
    // length.
    if (top > 0 && top < doc->characterCount()) {
        // The offset into the item grows with the zoom: 30 px below the top at zoom 1.0 becomes 45
        // px at 1.5.
        const double y = ElementTop(*doc, top) + below * zoom_ / shownZoom_;
        rich_->verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
    }
    // Updated only now: until this line it holds the zoom of the old document, which the ratio
    // above needs.
    shownZoom_ = zoom_;
}

void TReportPage::FillOutline() {
    outlineTree_->clear();
    QTreeWidgetItem* chapter = nullptr;
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        const TOutlineEntry& e = outline_[i];
        QTreeWidgetItem* item = nullptr;
        // A section that comes before any chapter has no parent to go under and is placed at the
        // top level; later sections hang under the latest chapter.
        if (e.Level == 1 || !chapter) {
            item = new QTreeWidgetItem(outlineTree_);
            if (e.Level == 1) chapter = item;
        } else {
            item = new QTreeWidgetItem(chapter);
        }
        item->setText(0, e.Text);
        item->setToolTip(0, e.Text);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
}

void TReportPage::ShowOutlineEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= outline_.size()) return;
    const TOutlineEntry& e = outline_[static_cast<std::size_t>(index)];
    if (PlainText()) {
        // The heading's line in the plain text, from the top.
        QTextCursor c = plain_->document()->find(e.Text);
        // The heading does not occur in the plain text: the view stays where it is.
        if (c.isNull()) return;
        plain_->setTextCursor(c);
        // This scroll bar counts lines, not pixels, so block 120 is brought to the top by the
        // value 120.
        plain_->verticalScrollBar()->setValue(c.blockNumber());
        return;
    }
    QTextDocument* doc = rich_->document();
    QTextCursor c(doc);
    c.setPosition(e.Position);
    // Setting the cursor may scroll the view by itself, so the scroll bar is set after it. The
    // next search also starts from here.
    rich_->setTextCursor(c);
    const QRectF r = doc->documentLayout()->blockBoundingRect(doc->findBlock(e.Position));
    // A heading at y 1000 with zoom 1.5 gives 991; the scroll bar limits values outside its range.
    rich_->verticalScrollBar()->setValue(static_cast<int>(r.top() - kTopGap * zoom_));
}

bool TReportPage::FindNext() {
    return Find(false);
}

bool TReportPage::FindPrevious() {
    return Find(true);
}

void TReportPage::FocusFind() {
    findEdit_->setFocus(Qt::ShortcutFocusReason);
    findEdit_->selectAll();
}

// From the current position on; at the end of the text the search goes round once.
bool TReportPage::Find(bool backward) {
    const QString text = findEdit_->text();
    // Nothing to search for is not a failed search: the field is left unmarked, though the result
    // is false.
    if (text.isEmpty() || !report_) {
        MarkFindField(true);
        return false;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = false;
    if (PlainText()) {
        // A successful find selects the match and moves the cursor there, so the next call goes on
        // from it.
        found = plain_->find(text, flags);
        if (!found) {
            plain_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
            found = plain_->find(text, flags);
        }
    } else {
        found = rich_->find(text, flags);
        if (!found) {
            rich_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
            found = rich_->find(text, flags);
        }
    }
    if (found) CentreCursor();
    MarkFindField(found);
    return found;
}

// A match found at an edge of the view is brought to its middle, with the text around it.
void TReportPage::CentreCursor() {
    if (PlainText()) return plain_->centerCursor();
    const QRect r = rich_->cursorRect();
    const int h = rich_->viewport()->height();
    // A match within the middle half is left alone, so stepping through near matches does not make
    // the page jump. In a view 800 px high that is from 200 to 600.
    if (r.top() >= h / 4 && r.bottom() <= 3 * h / 4) return;
    QScrollBar* bar = rich_->verticalScrollBar();
    // cursorRect is relative to the viewport, so the difference is added to the current value: a
    // match centred at 780 in a height of 800 scrolls down by 380.
    bar->setValue(bar->value() + r.center().y() - h / 2);
}

void TReportPage::MarkFindField(bool found) {
    findEdit_->setStyleSheet(found ? QString() : "QLineEdit { background: #ffd0d0; }");
    findStatus_->setText(found ? QString() : "Nije pronađeno.");
}

void TReportPage::ZoomIn() {
    // The small tolerance keeps the current step from counting as a larger one. At the last step
    // no value qualifies and nothing happens.
    for (double z : kZoomSteps)
        if (z > zoom_ + 1e-9) return SetZoom(z);
}

void TReportPage::ZoomOut() {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < zoom_ - 1e-9) return SetZoom(*it);
}

void TReportPage::SetZoom(double zoom) {
    zoom = std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back());
    if (zoom == zoom_) return;
    // Set before Rebuild, which builds at zoom_ and compares it with shownZoom_.
    zoom_ = zoom;
    Rebuild();
    QFont f = plain_->font();
    // Always computed from the 9 points of MakePlainView, not from the current size, so repeated
    // zooming does not drift; zoom 1.5 gives 13.5.
    f.setPointSizeF(9 * zoom_);
    plain_->setFont(f);
}

void TReportPage::SetPlainText(bool plain) {
    // Changing the box emits toggled, which calls this method again; by then the box agrees, so
    // the nested call only switches the stack and the recursion ends.
    if (plainToggle_->isChecked() != plain) plainToggle_->setChecked(plain);
    stack_->setCurrentWidget(plain ? static_cast<QWidget*>(plain_) : rich_);
}

bool TReportPage::PlainText() const {
    return stack_->currentWidget() == plain_;
}

void TReportPage::Print(QPagedPaintDevice& device) const {
    if (!report_) return;
    QTextDocument doc;
    // A separate document at zoom 1, so the paper does not depend on the screen's zoom and the
    // view is left untouched. The warning is written into the text because outdatedLabel_ is not
    // part of the document.
    BuildReportDocument(doc, report_, {1.0, outdated_ ? QString(kOutdatedNotice) : QString()});
    doc.print(&device);
}

}  // namespace fidu::ui
