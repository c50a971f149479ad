// Tests of the window's report page: the formatted report with its figures, outline, find,
// zoom, printing, the plain text and the outdated marker.
#include "ui/report_page.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/calculation.h"
#include "report/report.h"
#include "report/text_render.h"
#include "ui/main_window.h"

using fidu::ui::TFileRequest;
using fidu::ui::TMainForm;
using fidu::ui::TReportPage;

namespace {

const char* const kDate = "01.02.2025.";

// Every figure object of a document, in order: (position, figure index).
std::vector<std::pair<int, int>> FigureObjects(const QTextDocument& doc) {
    std::vector<std::pair<int, int>> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == fidu::ui::kFigureObject)
                out.emplace_back(it.fragment().position(),
                                 fidu::ui::FigureInBlockAt(doc, it.fragment().position()));
    return out;
}

// The chapter headings of the plain text: the lines underlined with "-".
QStringList PlainChapters(const QString& text) {
    const QStringList lines = text.split('\n');
    QStringList out;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].isEmpty() && lines[i + 1] == QString(lines[i].size(), '-')) out << lines[i];
    return out;
}

// The first fragment of the document whose text is `text`.
QTextFragment Fragment(const QTextDocument& doc, const QString& text) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text) return it.fragment();
    return {};
}

// The text of a PDF file as poppler reads it.
QString PdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-enc", "UTF-8", file, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int NonWhite(const QImage& img) {
    int n = 0;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

}  // namespace

class ReportPageTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TMainForm> w_;
    QStringList errors_;
    std::function<bool(QPrinter&)> printer_;  // the print dialog's answer
    int printDialogs_ = 0;                    // how often it was shown

    TReportPage* Page() { return w_->ReportPage(); }
    QTextDocument* Doc() { return Page()->Document(); }
    QLineEdit* Edit(const char* key) { return qobject_cast<QLineEdit*>(w_->FieldControl(key)); }

    bool Calculate() {
        w_->Calc().DatumIzvjestaja = kDate;
        return w_->Calculate();
    }

    // Shows the window on the report page, laid out at its size.
    void ShowReportPage() {
        w_->Pages()->setCurrentWidget(Page());
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }

    // The viewport rectangle of the figure with that index, scrolled into view.
    QRect FigureOnScreen(int figure) {
        QTextEdit* view = Page()->RichView();
        for (const auto& [pos, index] : FigureObjects(*Doc())) {
            if (index != figure) continue;
            const QRectF r = Doc()->documentLayout()->blockBoundingRect(Doc()->findBlock(pos));
            view->verticalScrollBar()->setValue(static_cast<int>(r.top()));
            return r
                .translated(-view->horizontalScrollBar()->value(),
                            -view->verticalScrollBar()->value())
                .toRect();
        }
        return {};
    }

    // The print dialog's next answer: print to that PDF file, or cancel.
    void AnswerPrintDialog(const QString& file, bool print) {
        printer_ = [file, print](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            return print;
        };
    }

    // Whether the block of that text starts within the top few pixels of the view.
    bool AtTheTop(const QString& text) {
        QTextEdit* view = Page()->RichView();
        for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next()) {
            if (b.text() != text) continue;
            const double y = Doc()->documentLayout()->blockBoundingRect(b).top() -
                             view->verticalScrollBar()->value();
            if (y < 0 || y > 12) qWarning() << text << "at" << y;
            return y >= 0 && y <= 12;
        }
        return false;
    }

  private slots:
    void init() {
        w_ = std::make_unique<TMainForm>();
        errors_.clear();
        w_->ShowError = [this](const QString& m) { errors_ << m; };
        w_->AskFileName = [](const TFileRequest&) { return QString(); };
        w_->OpenDocument = [](const QString&) { return true; };
        w_->AskOpen = [](const QString&) { return false; };
        printer_ = [](QPrinter&) { return false; };
        printDialogs_ = 0;
        w_->AskPrinter = [this](QPrinter& p) {
            ++printDialogs_;
            return printer_(p);
        };
    }
    void cleanup() { w_.reset(); }

    // The page holds the document itself: every figure as a drawn object in report order,
    // every chapter heading in the text and in the outline, markup set as real scripts and
    // symbols, tables as tables, checks in their colours.
    void pageHoldsTheFormattedReport() {
        QVERIFY(!Page()->HasReport());
        QVERIFY(Doc()->toPlainText().startsWith("Izvještaj još nije izrađen"));
        QVERIFY(!w_->CommandAction("Is&pis izvještaja...")->isEnabled());
        QVERIFY(Calculate());
        const fidu::report::TIzvjestaj& rep = w_->Calc().Izvjestaj();

        std::vector<int> reportFigures;
        for (const auto& item : rep.Items)
            if (item.Kind == fidu::report::rkFigure) reportFigures.push_back(item.Number);
        const auto objects = FigureObjects(*Doc());
        QCOMPARE(objects.size(), reportFigures.size());
        QCOMPARE(int(objects.size()), w_->FigureList()->count());
        QVERIFY(objects.size() >= 16);  // the default purlin roof draws every kind of figure
        for (std::size_t i = 0; i < objects.size(); ++i) {
            QCOMPARE(objects[i].second, int(i));
            const auto& f = Page()->Report()->Figures[i];
            QCOMPARE(f.Number, int(i) + 1);
            QVERIFY(f.Ops.size() > 20);  // drawn, not a white picture
        }
        const QString text = Doc()->toPlainText();
        QVERIFY(!text.contains("[Slika:"));
        QVERIFY(text.contains("Slika 8: Statički sustav para rogova"));

        const QStringList chapters = PlainChapters(w_->ReportMemo()->toPlainText());
        QVERIFY(chapters.size() >= 12);
        QVERIFY(chapters.contains("14. Zaključak - pregled iskoristivosti"));
        QStringList outline;
        for (int i = 0; i < Page()->Outline()->topLevelItemCount(); ++i)
            outline << Page()->Outline()->topLevelItem(i)->text(0);
        QCOMPARE(outline, chapters);
        for (const QString& c : chapters) {
            bool heading = false;
            for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next())
                heading = heading || (b.text() == c && b.blockFormat().headingLevel() == 2);
            QVERIFY2(heading, qPrintable(c));
        }

        // "{sigma}_{m,d}": a Greek letter and a subscript; "cm^{2}": a superscript.
        QVERIFY(text.contains(QString::fromUtf8("σ")));
        QVERIFY(text.contains(QString::fromUtf8("λ")));
        QVERIFY(!text.contains("sigmam,d"));
        QCOMPARE(Fragment(*Doc(), "m,d").charFormat().verticalAlignment(),
                 QTextCharFormat::AlignSubScript);
        bool superscript = false;
        for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                superscript = superscript || (it.fragment().text() == "2" &&
                                              it.fragment().charFormat().verticalAlignment() ==
                                                  QTextCharFormat::AlignSuperScript);
        QVERIFY(superscript);

        // The geometry table: three columns, its header row shaded and bold.
        QTextTable* geometry = nullptr;
        for (QTextFrame* f : Doc()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f); t && !geometry) geometry = t;
        QVERIFY(geometry);
        QCOMPARE(geometry->columns(), 3);
        QCOMPARE(geometry->cellAt(0, 0).firstCursorPosition().block().text(), QString("Veličina"));
        QCOMPARE(geometry->cellAt(0, 0).format().background().color(), QColor(0xD9, 0xD9, 0xD9));
        QVERIFY(geometry->cellAt(0, 2).firstCursorPosition().charFormat().font().bold());
        QCOMPARE(geometry->cellAt(1, 2).firstCursorPosition().block().text(), QString("12,30 m"));

        // Check lines: green when satisfied.
        int green = 0;
        for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next())
            if (b.text().contains("Iskoristivost") && b.text().endsWith("ZADOVOLJAVA"))
                green +=
                    b.begin().fragment().charFormat().foreground().color() == QColor(0, 128, 0);
        QVERIFY(green >= 4);
        QVERIFY(w_->CommandAction("Is&pis izvještaja...")->isEnabled());
    }

    // A failed check is red in the page, whatever the rest says.
    void failedCheckIsRed() {
        Edit("Rog.h")->setText("8");  // far too shallow a rafter
        QVERIFY(Calculate());
        int red = 0;
        for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next())
            if (b.text().contains("NE ZADOVOLJAVA"))
                red += b.begin().fragment().charFormat().foreground().color() == QColor(255, 0, 0);
        QVERIFY(red > 0);
    }

    // Find: Ctrl+F reaches the field from any page; next and previous select the text and go
    // round at the ends; a text the report lacks marks the field; the plain text is searched
    // as well.
    void findFindsTheText() {
        QVERIFY(Calculate());
        w_->Pages()->setCurrentIndex(0);
        ShowReportPage();
        w_->Pages()->setCurrentIndex(0);
        QTest::keyClick(w_.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w_->Pages()->currentWidget(), static_cast<QWidget*>(Page()));
        QVERIFY(Page()->FindField()->hasFocus());

        QTest::keyClicks(Page()->FindField(), "K34");
        QTest::keyClick(Page()->FindField(), Qt::Key_Return);
        QCOMPARE(Page()->RichView()->textCursor().selectedText(), QString("K34"));
        QVERIFY(Page()->FindStatus()->text().isEmpty());
        // A match is shown away from the view's edges.
        auto shownMidway = [this] {
            const QRect at = Page()->RichView()->cursorRect();
            const int h = Page()->RichView()->viewport()->height();
            return at.top() >= h / 5 && at.bottom() <= 4 * h / 5;
        };
        QVERIFY(shownMidway());

        // A text of many places: every one in turn, then round to the first again; previous
        // goes back.
        Page()->FindField()->setText("K28");
        Page()->RichView()->moveCursor(QTextCursor::Start);
        QVERIFY(Page()->FindNext());
        const int first = Page()->RichView()->textCursor().position();
        std::vector<int> seen{first};
        while (Page()->FindNext() && Page()->RichView()->textCursor().position() != first) {
            QCOMPARE(Page()->RichView()->textCursor().selectedText(), QString("K28"));
            QVERIFY(shownMidway());
            QVERIFY(Page()->RichView()->textCursor().position() > seen.back());
            seen.push_back(Page()->RichView()->textCursor().position());
            QVERIFY(seen.size() < 100);
        }
        QCOMPARE(int(seen.size()), int(Doc()->toPlainText().count("K28")));
        QVERIFY(seen.size() > 3);
        QVERIFY(Page()->FindPrevious());  // from the first one round to the last
        QCOMPARE(Page()->RichView()->textCursor().position(), seen.back());
        QVERIFY(Page()->FindPrevious());
        QCOMPARE(Page()->RichView()->textCursor().position(), seen[seen.size() - 2]);

        Page()->FindField()->setText("nema ovoga u izvještaju");
        QVERIFY(!Page()->FindNext());
        QCOMPARE(Page()->FindStatus()->text(), QString("Nije pronađeno."));

        Page()->SetPlainText(true);
        Page()->FindField()->setText("sigmam,d");  // the plain form of the markup
        QVERIFY(Page()->FindNext());
        QCOMPARE(w_->ReportMemo()->textCursor().selectedText(), QString("sigmam,d"));
    }

    // The toggle shows exactly what fidu-calc prints for the same roof.
    void plainTextIsWhatFiduCalcPrints() {
        QProcess calc;
        calc.start(FIDU_CALC, {});
        QVERIFY(calc.waitForFinished(120000));
        QCOMPARE(calc.exitCode(), 0);
        const QString printed = QString::fromUtf8(calc.readAllStandardOutput());
        const qsizetype at = printed.indexOf("Datum: ");
        QVERIFY(at > 0);
        w_->Calc().DatumIzvjestaja =
            printed.mid(at + 7, printed.indexOf('\n', at) - at - 7).toStdString();
        QVERIFY(w_->Calculate());

        QVERIFY(!Page()->PlainText());
        Page()->PlainToggle()->click();
        QVERIFY(Page()->PlainText());
        QVERIFY(w_->ReportMemo()->isVisibleTo(Page()));
        // fidu-calc ends its lines with a line feed on the terminal.
        const QString shown = w_->ReportMemo()->toPlainText(), wanted = printed;
        qsizetype d = 0;
        while (d < shown.size() && d < wanted.size() && shown[d] == wanted[d]) ++d;
        QVERIFY2(shown == wanted, qPrintable("differs at " + QString::number(d) + ": " +
                                             shown.mid(d, 60) + " | " + wanted.mid(d, 60)));
        Page()->PlainToggle()->click();
        QVERIFY(!Page()->PlainText());
    }

    // After a failed run the old report stays, marked in one line, its figures still drawn
    // from what the good run recorded; the next good run takes the mark away.
    void failedRunMarksTheReportOutdated() {
        QVERIFY(Calculate());
        ShowReportPage();
        const int figures = int(FigureObjects(*Doc()).size());
        const QString text = Doc()->toPlainText();
        const QRect where = FigureOnScreen(7);
        QVERIFY(where.height() > 100);
        const QImage before = Page()->RichView()->viewport()->grab(where).toImage();
        QVERIFY(NonWhite(before) > 1000);
        QVERIFY(!Page()->OutdatedLabel()->isVisible());

        Edit("Alfa")->setText("80");
        QVERIFY(!w_->Calculate());
        QVERIFY(Page()->Outdated());
        QVERIFY(Page()->OutdatedLabel()->isVisible());
        QCOMPARE(Page()->OutdatedLabel()->text(),
                 QString("Izvještaj je zastario: zadnji proračun nije uspio. Prikazan je "
                         "izvještaj zadnjeg uspješnog proračuna."));
        QCOMPARE(Doc()->toPlainText(), text);
        QCOMPARE(int(FigureObjects(*Doc()).size()), figures);
        const QRect again = FigureOnScreen(7);
        QCOMPARE(again.size(), where.size());
        QCOMPARE(Page()->RichView()->viewport()->grab(again).toImage(), before);
        QVERIFY(w_->CommandAction("Is&pis izvještaja...")->isEnabled());

        Edit("Alfa")->setText("38");
        QVERIFY(Calculate());
        QVERIFY(!Page()->Outdated());
        QVERIFY(!Page()->OutdatedLabel()->isVisible());
    }

    // A chapter of the outline is brought to the top of the view.
    void outlineScrollsToTheChapter() {
        QVERIFY(Calculate());
        ShowReportPage();
        QTreeWidget* tree = Page()->Outline();
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == "6. Proračun rogova")
                item = tree->topLevelItem(i);
        QVERIFY(item);
        QVERIFY(item->childCount() >= 4);  // its sections
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
        QTextEdit* view = Page()->RichView();
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QVERIFY(AtTheTop("6. Proračun rogova"));

        // A section, and the view keeps it at the top through a zoom.
        QTreeWidgetItem* section = item->child(2);
        Page()->ShowOutlineEntry(section->data(0, Qt::UserRole).toInt());
        QVERIFY(AtTheTop(section->text(0)));
        Page()->ZoomIn();
        QVERIFY(AtTheTop(section->text(0)));
    }

    // Zoom: fonts and indents grow with every step; a figure keeps to the page's width when
    // it is narrower than the figure's own width, else grows with the text.
    void zoomScalesTheWholePage() {
        QVERIFY(Calculate());
        ShowReportPage();
        auto headingSize = [this] {
            for (QTextBlock b = Doc()->begin(); b.isValid(); b = b.next())
                if (b.text() == "6. Proračun rogova") return b.charFormat().fontPointSize();
            return 0.0;
        };
        auto figureWidth = [this] {
            const int pos = FigureObjects(*Doc())[7].first;
            const QTextBlock b = Doc()->findBlock(pos);
            Doc()->documentLayout()->blockBoundingRect(b);  // laid out by now
            return b.layout()->lineCount() > 0 ? b.layout()->lineAt(0).naturalTextWidth() : 0.0;
        };
        QCOMPARE(Page()->Zoom(), 1.0);
        const double size = headingSize();
        QCOMPARE(size, 13.0);
        Page()->SetZoom(0.5);
        QCOMPARE(headingSize(), 6.5);
        const double small = figureWidth();
        Page()->SetZoom(1.0);
        QVERIFY(figureWidth() > 1.5 * small);
        QTest::keyClick(w_.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(Page()->Zoom(), 1.1);
        QTest::keyClick(w_.get(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(w_.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(Page()->Zoom(), 0.9);
        for (int i = 0; i < 20; ++i) Page()->ZoomIn();
        QCOMPARE(Page()->Zoom(), 3.0);  // the largest step holds
        QCOMPARE(headingSize(), 39.0);
    }

    // A click on a figure selects it in the drawings page's list; a double click opens it.
    void clickOnAFigureSelectsIt() {
        QVERIFY(Calculate());
        ShowReportPage();
        w_->FigureList()->setCurrentRow(0);
        const QRect where = FigureOnScreen(9);  // the rafters' bending moments
        QVERIFY(where.isValid());
        QWidget* viewport = Page()->RichView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, where.center());
        QCOMPARE(w_->FigureList()->currentRow(), 9);
        QCOMPARE(w_->FigureIds()[9],
                 fidu::report::ModelFigure(fidu::report::TFigureModel::RafterPair,
                                           fidu::report::TFigureKind::Moments));
        QCOMPARE(w_->Pages()->currentWidget(), static_cast<QWidget*>(Page()));
        QVERIFY(w_->StatusText().startsWith("Slika 10 odabrana"));

        // Text beside no figure selects nothing.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(where.left() - 5, where.top() + 5));
        QCOMPARE(w_->FigureList()->currentRow(), 9);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, FigureOnScreen(1).center());
        QCOMPARE(w_->FigureList()->currentRow(), 1);
        QCOMPARE(w_->Pages()->currentIndex(), 1);

        // The old report of a failed run still selects, and says why nothing is drawn.
        Edit("Alfa")->setText("80");
        QVERIFY(!w_->Calculate());
        w_->Pages()->setCurrentWidget(Page());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, FigureOnScreen(9).center());
        QCOMPARE(w_->FigureList()->currentRow(), 9);
        QCOMPARE(w_->StatusText(),
                 QString("Slika 10 odabrana; crteži se prikazuju nakon uspješnog proračuna."));
    }

    // Laid out for a printer's dots, as printing lays the report out, a figure still takes the
    // text's width (its size is given in the device's units, not in screen pixels), and a tall
    // one fits on a page with its caption.
    void figuresFitThePrintedPage() {
        QVERIFY(Calculate());
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath("nikad.pdf"));
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument doc;
        fidu::ui::BuildReportDocument(
            doc, std::make_shared<fidu::ui::TShownReport>(*Page()->Report()), {});
        doc.documentLayout()->setPaintDevice(&pdf);
        const QSizeF page(pdf.width(), pdf.height());
        doc.setPageSize(page);
        const auto objects = FigureObjects(doc);
        QVERIFY(objects.size() > 2);
        for (int k : {0, 1, 7}) {  // the plan (tall), the cross-section, a diagram
            const QTextBlock b = doc.findBlock(objects[std::size_t(k)].first);
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            const double w = b.layout()->lineAt(0).naturalTextWidth();
            QVERIFY2(w > 0.6 * page.width() || r.height() > 0.6 * page.height(),
                     qPrintable(QString::number(k) + ": " + QString::number(w)));
            QVERIFY(w <= page.width());
            QVERIFY(r.height() < page.height());
        }
    }

    // Printing goes through the print dialog's hook; a PDF printer writes the report there.
    void printWritesAPdf() {
        QTemporaryDir dir;
        const QString file = dir.filePath("izvjestaj.pdf");
        AnswerPrintDialog(file, true);
        w_->PrintClick();  // no report yet: no dialog
        QCOMPARE(printDialogs_, 0);
        QVERIFY(Calculate());
        w_->CommandAction("Is&pis izvještaja...")->trigger();
        QCOMPARE(printDialogs_, 1);
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.size() > 50000);  // text of many pages and nineteen drawings
        // Read back as a reader of PDF files reads it: the whole report, figures captioned.
        const QString printed = PdfText(file);
        QVERIFY(printed.contains("14. Zaključak - pregled iskoristivosti"));
        QVERIFY(printed.contains("Slika 19:"));
        QVERIFY(!printed.contains("zastario"));
        QCOMPARE(w_->StatusText(), "Izvještaj ispisan u PDF: " + QDir::toNativeSeparators(file));

        // A file that cannot be written is an error; a cancelled dialog prints nothing.
        const QString bad = dir.filePath("nema/mape/izvjestaj.pdf");
        AnswerPrintDialog(bad, true);
        w_->PrintClick();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].startsWith("Ispis u PDF nije uspio"));
        QCOMPARE(w_->StatusText(), QString("Ispis nije uspio."));
        QVERIFY(!QFileInfo::exists(bad));
        AnswerPrintDialog(dir.filePath("odustao.pdf"), false);
        w_->PrintClick();
        QVERIFY(!QFileInfo::exists(dir.filePath("odustao.pdf")));
        QCOMPARE(errors_.size(), 1);

        // An outdated report is printed with its mark.
        Edit("Alfa")->setText("80");
        QVERIFY(!w_->Calculate());
        AnswerPrintDialog(dir.filePath("stari.pdf"), true);
        w_->PrintClick();
        QVERIFY(PdfText(dir.filePath("stari.pdf"))
                    .simplified()
                    .startsWith("Izvještaj je zastario: zadnji proračun"));
    }
};

QTEST_MAIN(ReportPageTest)
#include "report_page_test.moc"
