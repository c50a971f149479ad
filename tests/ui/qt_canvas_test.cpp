// Tests of the QPainter canvas: GDI's pixel rules, pen and brush styles, text placement and widths.
#include "ui/qt_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <vector>

#include "export/font_measure.h"

using namespace fidu::drawing;
using fidu::ui::TQtCanvas;

namespace {

QImage WhiteImage(int w = 200, int h = 120) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool IsWhite(const QImage& img, int x, int y) {
    return img.pixel(x, y) == qRgb(255, 255, 255);
}

// Fully covered pixels only: antialiased edges are neither ink nor paper.
bool IsInk(const QImage& img, int x, int y, QRgb ink) {
    return img.pixel(x, y) == ink;
}

// Lengths of the runs of ink and of paper along one row, from x0 to x1 (exclusive).
std::vector<int> Runs(const QImage& img, int y, int x0, int x1) {
    std::vector<int> runs;
    bool inked = !IsWhite(img, x0, y);
    int len = 0;
    for (int x = x0; x < x1; ++x) {
        if (!IsWhite(img, x, y) == inked) {
            ++len;
            continue;
        }
        runs.push_back(len);
        inked = !inked;
        len = 1;
    }
    runs.push_back(len);
    return runs;
}

}  // namespace

class QtCanvasTest : public QObject {
    Q_OBJECT

  private slots:
    // Rectangle (10, 10)-(20, 20): GDI draws columns and rows 10 to 19, nothing at 20.
    void rectangleExcludesRightAndBottom() {
        QImage img = WhiteImage();
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.SetPen(Crna, 1);
            c.SetBrush(Plava, StilKista::Pun);
            c.Rectangle(10, 10, 20, 20);
        }
        const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
        for (int i = 10; i <= 19; ++i) {
            // Antialiasing leaves the four corner pixels a little short of black.
            if (i > 10 && i < 19) {
                QVERIFY(IsInk(img, i, 10, black));  // top edge
                QVERIFY(IsInk(img, i, 19, black));  // bottom edge
                QVERIFY(IsInk(img, 10, i, black));  // left edge
                QVERIFY(IsInk(img, 19, i, black));  // right edge
            } else {
                QVERIFY(qGray(img.pixel(i, 10)) < 64 && qGray(img.pixel(i, 19)) < 64);
            }
            QVERIFY(IsWhite(img, i, 20));
            QVERIFY(IsWhite(img, 20, i));
            QVERIFY(IsWhite(img, i, 9));
            QVERIFY(IsWhite(img, 9, i));
        }
        QVERIFY(IsInk(img, 15, 15, blue));
    }

    void fillRectCoversWholePixels() {
        QImage img = WhiteImage();
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.FillRect({5, 6, 15, 16}, Crvena);
        }
        const QRgb red = qRgb(255, 0, 0);
        QVERIFY(IsInk(img, 5, 6, red));
        QVERIFY(IsInk(img, 14, 15, red));
        QVERIFY(IsWhite(img, 15, 10));
        QVERIFY(IsWhite(img, 10, 16));
        QVERIFY(IsWhite(img, 4, 10));
        QVERIFY(IsWhite(img, 10, 5));
    }

    void penWidthCoversThatManyRows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");  // first fully inked row of a line at y = 50
        QTest::addColumn<int>("last");
        QTest::newRow("1 px") << 1 << 50 << 50;
        QTest::newRow("3 px") << 3 << 49 << 51;
    }
    void penWidthCoversThatManyRows() {
        QFETCH(int, width);
        QFETCH(int, first);
        QFETCH(int, last);
        QImage img = WhiteImage();
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.SetPen(Crna, width);
            c.Line(20, 50, 180, 50);
        }
        for (int y = first - 2; y <= last + 2; ++y) {
            const bool inside = y >= first && y <= last;
            QCOMPARE(IsInk(img, 100, y, qRgb(0, 0, 0)), inside);
            if (!inside) QVERIFY(IsWhite(img, 100, y));
        }
    }

    // Dash-dot: a long dash, a gap, a short dot, a gap, repeated.
    void dashDotAlternatesDashesAndDots() {
        QImage img = WhiteImage(300, 40);
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.SetPen(Crvena, 1, StilOlovke::CrtaTocka);
            c.Line(0, 20, 299, 20);
        }
        std::vector<int> runs = Runs(img, 20, 0, 290);
        // Even indices are ink (the line starts with a dash); drop the cut last run.
        runs.pop_back();
        QVERIFY(runs.size() >= 8);
        std::vector<int> ink;
        for (std::size_t i = 0; i < runs.size(); i += 2) ink.push_back(runs[i]);
        const auto [shortest, longest] = std::minmax_element(ink.begin(), ink.end());
        QVERIFY(*shortest >= 2);
        QVERIFY(*longest >= 2 * *shortest);  // dashes clearly longer than dots
        for (std::size_t i = 1; i < runs.size(); i += 2) QVERIFY(runs[i] >= 3);  // real gaps
    }

    // "/" hatch: every inked pixel inside the box continues up and to the right, and the box
    // keeps paper between the hatch lines.
    void hatchIsRisingDiagonals() {
        QImage img = WhiteImage();
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.SetPen(Crna, 1);
            c.SetBrush(Siva, StilKista::KosaSrafura);
            c.Rectangle(10, 10, 110, 110);
        }
        int ink = 0, paper = 0;
        for (int y = 20; y < 100; ++y)
            for (int x = 20; x < 100; ++x) {
                if (IsWhite(img, x, y)) {
                    ++paper;
                    continue;
                }
                ++ink;
                QVERIFY2(!IsWhite(img, x + 1, y - 1), "hatch is not '/'");
            }
        QVERIFY(ink > 500);
        QVERIFY(paper > 2 * ink);
    }

    // Text at (x, y) has its top there: the ink sits below y, within the font's height,
    // and spans the measured width.
    void textIsPlacedByItsTopLeftCorner() {
        QImage img = WhiteImage(300, 100);
        int width = 0;
        {
            QPainter p(&img);
            TQtCanvas c(p);
            c.SetFont(30, false, TamnoPlava);
            width = c.TextWidth("Kliješta");
            c.Text(40, 30, "Kliješta");
        }
        int top = 1000, bottom = -1, left = 1000, right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!IsWhite(img, x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(bottom >= 0);
        // Liberation Sans: ascent 0.905 em, cap height 0.716 em, descent 0.212 em, so at 30 px
        // the accent of "š" and the "K" start about 5 px below the top, "j" ends 33 px below.
        QVERIFY2(top >= 30 && top <= 30 + 10, qPrintable(QString::number(top)));
        QVERIFY2(bottom <= 30 + 34, qPrintable(QString::number(bottom)));
        QVERIFY(left >= 40 && left <= 40 + 5);
        QVERIFY(right < 40 + width && right > 40 + width - 6);
        QVERIFY(width > 30 * 3);  // eight letters are wider than three em
        // Navy ink: blue dominates every inked pixel.
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const QColor px(img.pixel(x, y));
                QVERIFY(px.blue() >= px.red() && px.blue() >= px.green());
            }
    }

    void textWidthFollowsHeightAndBoldness() {
        QImage img = WhiteImage();
        QPainter p(&img);
        TQtCanvas c(p);
        c.SetFont(20, false, Crna);
        const int regular = c.TextWidth("Dijagram momenata");
        c.SetFont(40, false, Crna);
        const int twice = c.TextWidth("Dijagram momenata");
        c.SetFont(20, true, Crna);
        const int bold = c.TextWidth("Dijagram momenata");
        QVERIFY(std::abs(twice - 2 * regular) <= 2);
        QVERIFY(bold > regular);
        QCOMPARE(c.TextWidth(""), 0);
    }

    // The files' headless measure gives the screen's widths, so a saved picture or Word
    // document lays its text out as the window shows it.
    void filesMeasureTextAsTheScreenDoes() {
        fidu::exporter::TFontMeasure files;
        const char* const texts[] = {
            "MOMENTI SAVIJANJA - PAR ROGOVA (K1)",
            "POPREČNI PRESJEK KROVIŠTA",
            "Rx=-12,34",
            "My = 1,35·G + 1,50·S1 kNm",
            "Kliješta 2 x 2,8/16 đ ć č š ž Đ Ć Č Š Ž",
            "iiiiiiiiiiWWWWWWWWWW0123456789",
        };
        for (const char* t : texts)
            for (const int h : {8, 13, 19, 20, 21, 27, 40})
                for (const bool bold : {false, true}) {
                    const int screen = fidu::ui::CanvasTextWidth(t, h, bold);
                    const int file = files(t, h, bold);
                    QVERIFY2(screen == file, qPrintable(QString("%1 at %2%3: screen %4, file %5")
                                                            .arg(QString::fromUtf8(t))
                                                            .arg(h)
                                                            .arg(bold ? " bold" : "")
                                                            .arg(screen)
                                                            .arg(file)));
                }
    }

    // The canvas shifts and restyles the painter only while it lives.
    void painterIsRestored() {
        QImage img = WhiteImage();
        QPainter p(&img);
        p.setPen(QPen(Qt::green, 5));
        {
            TQtCanvas c(p);
            c.SetPen(Crvena, 2);
        }
        QCOMPARE(p.pen().color(), QColor(Qt::green));
        QCOMPARE(p.pen().width(), 5);
        QVERIFY(p.transform().isIdentity());
    }
};

QTEST_MAIN(QtCanvasTest)
#include "qt_canvas_test.moc"
