// The report captured from a run and laid out as a rich-text document: the same items, markup
// and table cells as the Word and PDF exports read, formatted as those exports format them.
#include "ui/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "export/figure_metafile.h"
#include "export/word_export.h"
#include "report/markup.h"
#include "report/text_render.h"
#include "ui/qt_canvas.h"

namespace fidu::ui {

namespace {

// Text measured as the screen measures it, so labels are placed for the fonts they are
// painted in.
class TScreenRecorder : public drawing::TRecordingCanvas {
  public:
    int TextWidth(const std::string& utf8) override {
        return CanvasTextWidth(utf8, FontVisina, FontBold);
    }
};

// Sizes in points (fonts) and pixels at 96 dpi (spaces), before the zoom.
constexpr double kBodyPt = 10, kTablePt = 9, kCaptionPt = 9, kFormulaPt = 10.5;
constexpr double kHeadingPt[] = {16, 13, 11};     // title, chapter, section
constexpr double kHeadingBefore[] = {0, 18, 10};  // px
constexpr double kIndentPx = 28;                  // formulas and checks
constexpr double kSpaceAfterPx = 3;
constexpr double kFigureMaxPx = 720;  // a figure's width when the page is wider
constexpr double kCellPadPx = 3;
const QColor kShade(0xD9, 0xD9, 0xD9), kGreen(0, 128, 0), kRed(255, 0, 0);
const QColor kNoticeText(160, 0, 0), kNoticeBack(255, 236, 200);

// Properties of a figure object.
constexpr int kPropFigure = QTextFormat::UserProperty + 1;    // index into the figures
constexpr int kPropMaxWidth = QTextFormat::UserProperty + 2;  // px

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QStringList& SansFamilies() {
    static const QStringList f{"Arial", "Liberation Sans", "DejaVu Sans"};
    return f;
}

const QStringList& SerifFamilies() {
    static const QStringList f{"Cambria", "Liberation Serif", "DejaVu Serif"};
    return f;
}

// A character format over the document's default font (the sans family): only what differs
// is set, since every property is compared whenever a text is inserted.
QTextCharFormat CharFormat(double points, double zoom, bool bold = false, bool italic = false,
                           QColor colour = Qt::black) {
    QTextCharFormat f;
    f.setFontPointSize(points * zoom);
    if (bold) f.setFontWeight(QFont::Bold);
    if (italic) f.setFontItalic(true);
    if (colour != Qt::black) f.setForeground(colour);
    return f;
}

// The formats of every kind of text, made once per document.
struct TFormats {
    QTextCharFormat Body, Formula, Heading[3], Ok, Failed, Notice, TableHead, TableBody, Caption;

    explicit TFormats(double z)
        : Body(CharFormat(kBodyPt, z)),
          Formula(CharFormat(kFormulaPt, z)),
          Heading{CharFormat(kHeadingPt[0], z, true), CharFormat(kHeadingPt[1], z, true),
                  CharFormat(kHeadingPt[2], z, true)},
          Ok(CharFormat(kBodyPt, z, true, false, kGreen)),
          Failed(CharFormat(kBodyPt, z, true, false, kRed)),
          Notice(CharFormat(kBodyPt, z, true, false, kNoticeText)),
          TableHead(CharFormat(kTablePt, z, true)),
          TableBody(CharFormat(kTablePt, z)),
          Caption(CharFormat(kCaptionPt, z, false, true)) {
        Formula.setFontFamilies(SerifFamilies());
    }
};

// The markup with its symbols as characters and its scripts raised or lowered.
void InsertMarkup(QTextCursor& c, std::string_view markup, const QTextCharFormat& base) {
    for (const exporter::TSegment& s : exporter::SplitSegments(markup)) {
        QTextCharFormat f = base;
        if (s.SegKind == exporter::TSegment::Subscript)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (s.SegKind == exporter::TSegment::Superscript)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        c.insertText(Q(s.SegText), f);
    }
}

// Whether a cell is a number (with its unit sign at most), so it lines up on the right.
bool IsNumberCell(const std::string& cell) {
    std::size_t i = 0;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) ++i;
    bool digit = false;
    for (; i < cell.size(); ++i) {
        const char ch = cell[i];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch != ',')
            return false;
    }
    return digit;
}

class TBuilder {
  public:
    TBuilder(QTextDocument& doc, const TShownReport& report, const TDocumentOptions& o)
        : report_(report), z_(o.Zoom), f_(o.Zoom), c_(&doc) {}

    std::vector<TOutlineEntry> Build(const QString& notice) {
        c_.beginEditBlock();
        first_ = true;
        if (!notice.isEmpty()) Notice(notice);
        std::size_t figure = 0;
        for (const report::TRepItem& item : report_.Doc.Items) {
            switch (item.Kind) {
                case report::rkTitle:
                case report::rkChapter:
                case report::rkSection:
                    Heading(item);
                    break;
                case report::rkParagraph:
                    Text(item.Text, Block(0), f_.Body);
                    break;
                case report::rkFormula:
                    Text(item.Text, Block(kIndentPx), f_.Formula);
                    break;
                case report::rkTable:
                    Table(item.Text);
                    break;
                case report::rkFigure:
                    if (figure < report_.Figures.size()) Figure(item, figure++);
                    break;
                case report::rkPageBreak:
                    pageBreak_ = true;
                    break;
                case report::rkCheck:
                    Check(item);
                    break;
                default:
                    break;
            }
        }
        c_.endEditBlock();
        return std::move(outline_);
    }

  private:
    QTextBlockFormat Block(double indentPx, double beforePx = 0, double afterPx = kSpaceAfterPx) {
        QTextBlockFormat b;
        b.setLeftMargin(indentPx * z_);
        b.setTopMargin(beforePx * z_);
        b.setBottomMargin(afterPx * z_);
        return b;
    }

    // A new block for the next item (the document's first block is used as it is); a page
    // break before it starts a new page in print and leaves room on screen.
    void NewBlock(QTextBlockFormat b) {
        if (pageBreak_) {
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            b.setTopMargin(b.topMargin() + 12 * z_);
            pageBreak_ = false;
        }
        if (first_)
            c_.setBlockFormat(b);
        else
            c_.insertBlock(b);
        first_ = false;
    }

    void Text(std::string_view markup, const QTextBlockFormat& b, const QTextCharFormat& f) {
        NewBlock(b);
        c_.setBlockCharFormat(f);
        InsertMarkup(c_, markup, f);
    }

    void Notice(const QString& text) {
        QTextBlockFormat b = Block(0, 0, 8);
        b.setBackground(kNoticeBack);
        NewBlock(b);
        const QTextCharFormat& f = f_.Notice;
        c_.setBlockCharFormat(f);
        c_.insertText(text, f);
    }

    void Heading(const report::TRepItem& item) {
        const std::size_t k = item.Kind;
        QTextBlockFormat b = Block(0, kHeadingBefore[k], k == 0 ? 8 : 4);
        b.setHeadingLevel(static_cast<int>(k) + 1);
        Text(item.Text, b, f_.Heading[k]);
        if (k == report::rkTitle) return;
        outline_.push_back({static_cast<int>(k), c_.block().text(), c_.block().position()});
    }

    void Check(const report::TRepItem& item) {
        const QTextCharFormat& f = item.Ok ? f_.Ok : f_.Failed;
        NewBlock(Block(kIndentPx));
        c_.setBlockCharFormat(f);
        // A mark besides the colour, for a reader of a grey print.
        c_.insertText(item.Ok ? QString::fromUtf8("\u2714 ") : QString::fromUtf8("\u2718 "), f);
        InsertMarkup(c_, item.Text, f);
    }

    void Table(std::string_view text) {
        const std::vector<std::string> rows = exporter::TableRows(text);
        if (rows.empty()) return;
        std::vector<std::vector<std::string>> cells;
        std::size_t cols = 1;
        for (const std::string& r : rows) {
            cells.push_back(exporter::TableCells(r));
            cols = std::max(cols, cells.back().size());
        }
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderBrush(Qt::black);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(kCellPadPx * z_);
        tf.setHeaderRowCount(1);  // repeated on every printed page the table runs on
        tf.setBottomMargin(6 * z_);
        if (pageBreak_) {
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            pageBreak_ = false;
        }
        QTextTable* t = c_.insertTable(static_cast<int>(rows.size()), static_cast<int>(cols), tf);
        const QTextCharFormat& head = f_.TableHead;
        const QTextCharFormat& body = f_.TableBody;
        for (auto& row : cells) row.resize(cols);  // short rows are padded with empty cells
        // A column of numbers only lines up on the right, as numbers are read.
        std::vector<bool> numbers(cols, cells.size() > 1);
        for (std::size_t r = 1; r < cells.size(); ++r)
            for (std::size_t col = 0; col < cols; ++col)
                if (!cells[r][col].empty() && !IsNumberCell(cells[r][col])) numbers[col] = false;
        // The header's cells: shaded, and their font (the height of an empty one) set in the
        // cell's own format, which is its first block's character format.
        for (std::size_t col = 0; col < cols; ++col) {
            QTextTableCell cell = t->cellAt(0, static_cast<int>(col));
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.merge(head);
            cf.setBackground(kShade);
            cell.setFormat(cf);
        }
        // One cursor walks the cells.
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t col = 0; col < cols; ++col) {
                c_.setPosition(
                    t->cellAt(static_cast<int>(r), static_cast<int>(col)).firstPosition());
                if (r > 0 && numbers[col]) {
                    QTextBlockFormat right = c_.blockFormat();
                    right.setAlignment(Qt::AlignRight);
                    c_.setBlockFormat(right);
                }
                InsertMarkup(c_, cells[r][col], r == 0 ? head : body);
            }
        }
        c_.movePosition(QTextCursor::End);
        // The block after a table is the next item's: it is taken as the next new block.
        first_ = true;
    }

    void Figure(const report::TRepItem& item, std::size_t index) {
        QTextBlockFormat b = Block(0, 6, 2);
        b.setAlignment(Qt::AlignHCenter);
        b.setNonBreakableLines(true);
        NewBlock(b);
        QTextCharFormat f;
        f.setObjectType(kFigureObject);
        f.setProperty(kPropFigure, static_cast<int>(index));
        f.setProperty(kPropMaxWidth, kFigureMaxPx * z_);
        c_.insertText(QString(QChar::ObjectReplacementCharacter), f);

        QTextBlockFormat cap = Block(0, 0, 10);
        cap.setAlignment(Qt::AlignHCenter);
        const QTextCharFormat& cf = f_.Caption;
        NewBlock(cap);
        c_.setBlockCharFormat(cf);
        c_.insertText("Slika " + QString::number(report_.Figures[index].Number) + ": ", cf);
        InsertMarkup(c_, item.Text, cf);
    }

    const TShownReport& report_;
    double z_;
    TFormats f_;
    QTextCursor c_;
    bool first_ = true;
    bool pageBreak_ = false;
    std::vector<TOutlineEntry> outline_;
};

}  // namespace

std::shared_ptr<const TShownReport> CaptureReport(const core::TFiduProracun& calc) {
    auto r = std::make_shared<TShownReport>();
    r->Doc = calc.Izvjestaj();
    r->PlainText = report::ReportToText(r->Doc);
    int number = 0;
    for (const report::TRepItem& item : r->Doc.Items) {
        if (item.Kind != report::rkFigure) continue;
        TReportFigure f;
        f.Number = ++number;
        f.Id = report::FigureFromCode(item.Number);
        // The proportions of the exports' pictures, so the page looks like the printout.
        exporter::FigurePixelSize(f.Id, f.Width, f.Height);
        TScreenRecorder rec;
        // A code that names no figure gets a white picture, as in the exports.
        drawing::PaintFigure(rec, {0, 0, f.Width, f.Height}, f.Id ? &calc : nullptr,
                             f.Id.value_or(report::PlanFigure()));
        f.Ops = std::move(rec.Zapisi);
        r->Figures.push_back(std::move(f));
    }
    return r;
}

std::vector<TOutlineEntry> BuildReportDocument(QTextDocument& doc,
                                               std::shared_ptr<const TShownReport> report,
                                               const TDocumentOptions& options) {
    doc.clear();
    doc.setUndoRedoEnabled(false);
    QFont base;
    base.setFamilies(SansFamilies());
    base.setPointSizeF(kBodyPt * options.Zoom);
    doc.setDefaultFont(base);
    std::vector<TOutlineEntry> outline;
    if (report) outline = TBuilder(doc, *report, options).Build(options.Notice);
    // The layout is made after the text: one made before would lay every insertion out.
    doc.documentLayout()->registerHandler(kFigureObject, new TFigurePainter(report, &doc));
    return outline;
}

int FigureInBlockAt(const QTextDocument& doc, int position) {
    const QTextBlock block = doc.findBlock(position);
    if (!block.isValid()) return -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.objectType() == kFigureObject) return f.property(kPropFigure).toInt();
    }
    return -1;
}

TFigurePainter::TFigurePainter(std::shared_ptr<const TShownReport> report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {}

namespace {

// The layout's units per pixel at 96 dpi: the screen's are pixels, a printer's are its dots,
// and an object's size is given in them (the layout scales only fonts and margins itself).
double DeviceScale(QTextDocument* doc) {
    const QPaintDevice* dev = doc->documentLayout()->paintDevice();
    if (!dev) return 1;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double reference = screen ? std::round(screen->logicalDotsPerInchY()) : 96;
    return reference > 0 ? dev->logicalDpiY() / reference : 1;
}

}  // namespace

QSizeF TFigurePainter::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const int i = format.property(kPropFigure).toInt();
    if (!report_ || i < 0 || static_cast<std::size_t>(i) >= report_->Figures.size()) return {};
    const TReportFigure& f = report_->Figures[static_cast<std::size_t>(i)];
    if (f.Width <= 0 || f.Height <= 0) return {};
    const double scale = DeviceScale(doc);
    // As wide as the text (a little less, for the layout's rounding), up to the largest width.
    const QTextFrameFormat root = doc->rootFrame()->frameFormat();
    const double sides =
        (root.leftMargin() + root.rightMargin() + 2 * root.border() + 2 * root.padding() + 4) *
        scale;
    const double text = doc->textWidth() > 0 ? doc->textWidth() : doc->pageSize().width();
    double w = std::min(format.property(kPropMaxWidth).toDouble() * scale, text - sides);
    w = std::max(w, 40.0 * scale);
    double h = w * f.Height / f.Width;
    // On a printed page the figure and its caption fit on one page.
    const double page = doc->pageSize().height();
    if (page > 0 && page < 1e7) {
        const double room =
            page - (root.topMargin() + root.bottomMargin() + 2 * root.padding() + 80) * scale;
        if (h > room && room > 40 * scale) {
            w *= room / h;
            h = room;
        }
    }
    return {w, h};
}

void TFigurePainter::drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int,
                                const QTextFormat& format) {
    const int i = format.property(kPropFigure).toInt();
    if (!report_ || i < 0 || static_cast<std::size_t>(i) >= report_->Figures.size()) return;
    const TReportFigure& f = report_->Figures[static_cast<std::size_t>(i)];
    if (f.Width <= 0 || f.Height <= 0 || rect.isEmpty()) return;
    p->save();
    p->fillRect(rect, Qt::white);
    p->setClipRect(rect, Qt::IntersectClip);
    p->translate(rect.topLeft());
    const double scale = rect.width() / f.Width;
    p->scale(scale, scale);
    {
        // Every line at least one device pixel wide, however small the figure is shown.
        const double device = std::sqrt(std::abs(p->deviceTransform().determinant()));
        TQtCanvas canvas(*p, 1 / std::max(1e-9, device));
        drawing::Replay(f.Ops, canvas);
    }
    p->restore();
    p->save();
    p->setPen(QPen(QColor(190, 190, 190), 0));
    p->setBrush(Qt::NoBrush);
    p->drawRect(rect);
    p->restore();
}

}  // namespace fidu::ui
