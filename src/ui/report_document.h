// The report as the window shows and prints it: captured from a calculation, then built into a
// rich-text document with its headings, tables, formulas, checks and figures drawn inline.
#pragma once

#include <QObject>
#include <QString>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/recording_canvas.h"
#include "report/figure_id.h"
#include "report/report.h"

class QTextDocument;

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::ui {

// One figure of a report, drawn once while its calculation was valid.
struct TReportFigure {
    int Number = 0;                       // as its caption counts: every figure item from 1
    std::optional<report::TFigureId> Id;  // none: a code that names no figure (a white picture)
    int Width = 0, Height = 0;            // the pixel rectangle it was drawn into
    std::vector<drawing::TZapis> Ops;
};

// A report kept apart from the calculation object, which the next run resets: the page can
// still show (and print) it after that run fails.
struct TShownReport {
    report::TIzvjestaj Doc;
    std::string PlainText;               // what fidu-calc prints, lines ended by CR LF
    std::vector<TReportFigure> Figures;  // in report order
};

// The report of the last run of `calc`, which must have succeeded.
std::shared_ptr<const TShownReport> CaptureReport(const core::TFiduProracun& calc);

// A heading of the outline: 1 chapter, 2 section; where its block starts in the document.
struct TOutlineEntry {
    int Level = 1;
    QString Text;
    int Position = 0;
};

struct TDocumentOptions {
    double Zoom = 1;  // every size (fonts, indents, the figures' largest width) times this
    QString Notice;   // a warning line above the report; empty: none
};

// The object type of a figure inside the document.
inline constexpr int kFigureObject = QTextFormat::UserObject + 14;

// Fills `doc` (emptied first) with the report and registers the painter of its figures on the
// document's layout; returns the outline. The figures take the text's width up to a largest
// width, and never more than a page's height.
std::vector<TOutlineEntry> BuildReportDocument(QTextDocument& doc,
                                               std::shared_ptr<const TShownReport> report,
                                               const TDocumentOptions& options);

// The index into TShownReport::Figures of the figure in the document's block that holds
// `position`, or -1 when that block holds no figure.
int FigureInBlockAt(const QTextDocument& doc, int position);

// Paints the figures of a document from their recordings: vector drawing at any scale.
class TFigurePainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    TFigurePainter(std::shared_ptr<const TShownReport> report, QObject* parent);
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

  private:
    std::shared_ptr<const TShownReport> report_;
};

}  // namespace fidu::ui
