// Tests of the main window: defaults, binding, the commands and their messages.
#include "ui/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "../export/emf_records.h"
#include "core/calculation.h"
#include "core/optimiser.h"
#include "core/summary.h"
#include "form/registry.h"
#include "form/transfer.h"
#include "report/figure_id.h"
#include "report/text_render.h"
#include "text/file_io.h"
#include "ui/drawing_area.h"
#include "ui/qt_croatian.h"
#include "ui/temp_exports.h"

using namespace fidu::exporter::test;
using fidu::ui::TFileRequest;
using fidu::ui::TMainForm;

namespace {

// A fixed report date, so the window's run and the reference run print the same text.
const char* const kDate = "01.02.2025.";
// The status line of a new window. Cases compare with it to show that a failed load or save leaves
// the status alone.
const QString kFirstStatus = "Unesite podatke i pokrenite proračun.";

// Counts the pixels from column fromX and row fromY onwards that differ from opaque white. The
// comparison includes the alpha byte, so callers pass Format_RGB32 images, for which pixel() gives
// full alpha.
int NonWhitePixels(const QImage& img, int fromX, int fromY) {
    int n = 0;
    for (int y = fromY; y < img.height(); ++y)
        for (int x = fromX; x < img.width(); ++x) n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// Drops CR because toPlainText() separates lines with LF alone, and the two texts are compared
// whole.
QString RefReportText(const fidu::core::TFiduProracun& c) {
    return QString::fromStdString(fidu::report::ReportToText(c.Izvjestaj())).remove('\r');
}

}  // namespace

// Drives a real TMainForm whose questions and messages go to callbacks. init() gives each case a
// new window and points ShowError, AskFileName, OpenDocument and AskOpen at the members below; a
// case sets answer_, openAnswer_ or openWorks_, runs a command and then reads the recorded lists.
// Nothing waits for a person to answer a dialog, and the order of the recorded entries is the
// order in which the window asked.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // Lives for one case: built in init(), destroyed in cleanup().
    std::unique_ptr<TMainForm> w_;
    QStringList errors_;            // every message the window showed
    QStringList opened_;            // documents the window opened
    QStringList askedOpen_;         // files the window offered to open
    bool openAnswer_ = true;        // the answer to that offer
    bool openWorks_ = true;         // whether the desktop could open a document
    // An empty name stands for a cancelled dialog. The value is not used up: later dialogs get it
    // too until the case changes it.
    QString answer_;                // the file name the next dialog returns
    QList<TFileRequest> requests_;  // every file dialog asked for

    // qFatal ends the whole program, so a mistyped key, or a key whose control is of another kind,
    // stops at once with the key's name.
    QLineEdit* Edit(const char* key) {
        auto* e = qobject_cast<QLineEdit*>(w_->FieldControl(key));
        if (!e) qFatal("no edit %s", key);
        return e;
    }
    QComboBox* Combo(const char* key) {
        auto* c = qobject_cast<QComboBox*>(w_->FieldControl(key));
        if (!c) qFatal("no list %s", key);
        return c;
    }
    // The key must be a registered one, since the pointer is used as it comes. isEnabled() is also
    // false when a parent widget is disabled, so this tells the effective state and not just the
    // field's own.
    bool Enabled(const char* key) { return w_->FieldControl(key)->isEnabled(); }

    // Both runs see the same date; the window's run goes through its own command.
    bool CalculateWithFixedDate() {
        // Has to precede the run, because the run puts the date into the report text.
        w_->Calc().DatumIzvjestaja = kDate;
        return w_->Calculate();
    }

  private slots:
    // Qt Test calls this before each case, and before each data row of a case, so no answer or
    // recorded entry carries over from the one before. The callbacks capture this, which outlives
    // the window.
    void init() {
        w_ = std::make_unique<TMainForm>();
        errors_.clear();
        requests_.clear();
        answer_.clear();
        w_->ShowError = [this](const QString& m) { errors_ << m; };
        w_->AskFileName = [this](const TFileRequest& r) {
            requests_ << r;
            return answer_;
        };
        opened_.clear();
        askedOpen_.clear();
        openAnswer_ = true;
        w_->OpenDocument = [this](const QString& f) {
            opened_ << f;
            return openWorks_;
        };
        openWorks_ = true;
        w_->AskOpen = [this](const QString& f) {
            askedOpen_ << f;
            return openAnswer_;
        };
    }
    // Qt Test calls this after a failed case as well, so the window goes before the next init() in
    // either event.
    void cleanup() { w_.reset(); }

    // Pins the look of a new window before any command. The single fields are compared by hand as
    // well as through the form model: a control bound to a wrong key could be written and read
    // through the same mistake, and the model comparison alone would not notice.
    void startShowsTheDefaults() {
        QCOMPARE(w_->windowTitle(), QString("FIDU - proračun drvenih krovišta (HRN EN 1995-1-1)"));
        QCOMPARE(w_->size(), QSize(1120, 780));
        QCOMPARE(w_->StatusText(), kFirstStatus);
        QCOMPARE(Edit("Naziv")->text(), QString("Obiteljska kuća"));
        QCOMPARE(Edit("VS")->text(), QString("12,30"));
        QCOMPARE(Edit("vb0")->text(), QString("25,0"));
        QCOMPARE(Edit("A")->text(), QString("150"));
        QCOMPARE(Combo("Tip")->currentText(), QString("Krovište stolica"));
        QCOMPARE(Combo("BrojPod")->currentText(), QString("dvostruka (2 podrožnice)"));
        QCOMPARE(Combo("Mat")->currentText(), QString("C24"));
        QCOMPARE(Combo("SC")->currentText(), QString("2"));
        QCOMPARE(Combo("TrajSnijega")->currentText(), QString("kratkotrajno"));
        QCOMPARE(Combo("Teren")->currentText(), QString("II"));
        auto* cpi = qobject_cast<QCheckBox*>(w_->FieldControl("Cpi"));
        // QVERIFY leaves the slot when it fails, so the pointer is not used below if the cast gave
        // null.
        QVERIFY(cpi);
        QVERIFY(cpi->isChecked());
        QCOMPARE(cpi->text(), QString("Uzeti unutarnji tlak (c_pi = +0,2 / -0,3)"));
        QCOMPARE(Edit("Rog.b")->text(), QString("10"));
        QCOMPARE(Edit("Rog.h")->text(), QString("20"));
        QCOMPARE(Edit("MalaKlij.b")->text(), QString("2,8"));
        // The whole form equals the default model, field by field.
        QVERIFY(w_->ReadForm() == fidu::form::DefaultFormModel());

        QVERIFY(!w_->Calculated());
        QCOMPARE(w_->FigureList()->count(), 0);
        QVERIFY(w_->ReportMemo()->toPlainText().isEmpty());
        QVERIFY(w_->ReportMemo()->isReadOnly());
        QCOMPARE(w_->ReportMemo()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(w_->UtilLabel("Rog")->text().isEmpty());
        QCOMPARE(w_->InfoLabel()->text(),
                 QString("L = VŠ - dz (os - os nazidnica). Strehe i prepusti zabata mjere se od "
                         "vanjskog lica zida."));
        QVERIFY(w_->NotesLabel()->text().startsWith("Napomene:\n- s_k i v_b,0 uzeti"));

        const QStringList pages = {"Ulazni podaci", "Crteži i dijagrami", "Izvještaj"};
        QCOMPARE(w_->Pages()->count(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(w_->Pages()->tabText(i), pages[i]);

        // One pass collects both the labels in button order and the labels of disabled buttons, so
        // a failure of the second check can be traced to a name.
        QStringList captions, disabled;
        for (QPushButton* b : w_->Buttons()) {
            captions << b->text();
            if (!b->isEnabled()) disabled << b->text();
        }
        QCOMPARE(captions, QStringList({"&Proračunaj", "Izvoz u &Word", "Izvoz PD&F",
                                        "&Spremi podatke",
                                        "&Učitaj podatke", "Izvoz &DXF", "Izvoz &IFC",
                                        "Predloži presjeke", "Zadane vrijednosti",
                                        "Optimiziraj presjeke"}));
        // All of these are usable before a run; the exports among them calculate for themselves
        // first.
        QVERIFY(disabled.isEmpty());
        QCOMPARE(w_->SavePictureButton()->text(), QString("Spremi sliku (EMF)..."));
        QVERIFY(!w_->SavePictureButton()->isEnabled());  // until a figure is shown
    }

    // Walks the registry instead of a written list, so a field added there without a control fails
    // here. The control's type must fit the field's kind, and a list must have as many entries as
    // the registry has items.
    void everyRegistryFieldHasItsControl() {
        for (const fidu::form::FieldDef& f : fidu::form::Fields()) {
            QWidget* c = w_->FieldControl(f.key);
            QVERIFY2(c, f.key.data());
            switch (f.kind) {
                case fidu::form::FieldKind::Edit:
                    QVERIFY(qobject_cast<QLineEdit*>(c));
                    break;
                case fidu::form::FieldKind::Combo:
                    QCOMPARE(qobject_cast<QComboBox*>(c)->count(), int(f.items.size()));
                    break;
                case fidu::form::FieldKind::Check:
                    QVERIFY(qobject_cast<QCheckBox*>(c));
                    break;
            }
        }
        // Lookup ignores letter case.
        QCOMPARE(w_->FieldControl("POD.B"), w_->FieldControl("Pod.b"));
        // An unknown key gives null instead of an error, which is what the checks in Edit and
        // Combo depend on.
        QVERIFY(w_->FieldControl("Nema") == nullptr);
        // A value written into the form comes back from the same control.
        fidu::form::FormModel m = fidu::form::DefaultFormModel();
        // One text field and one list are changed. Index 4 is the fifth entry, "IV", as counting
        // starts at 0; the whole model is compared afterwards, so a write that disturbed another
        // field would show.
        m.SetText("Klad.h", "17,5");
        m.SetIndex("Teren", 4);
        w_->WriteForm(m);
        QCOMPARE(Edit("Klad.h")->text(), QString("17,5"));
        QCOMPARE(Combo("Teren")->currentText(), QString("IV"));
        QVERIFY(w_->ReadForm() == m);
    }

    // Calculates the default roof twice, once through the window's fields and command and once
    // directly on a TFiduProracun filled by ZadaniUlaz. Report, status, span line and figure list
    // must agree, so a value lost or rounded between a field and the calculation's input appears
    // as a difference.
    void calculateOnDefaultsShowsTheRun() {
        QVERIFY(CalculateWithFixedDate());
        QVERIFY(errors_.isEmpty());
        QVERIFY(w_->Calculated());

        fidu::core::TFiduProracun ref;
        ref.DatumIzvjestaja = kDate;
        fidu::core::TFiduUlaz u;
        fidu::core::ZadaniUlaz(u);
        QVERIFY(ref.Run(u));

        QCOMPARE(w_->ReportMemo()->toPlainText(), RefReportText(ref));
        QVERIFY(w_->ReportMemo()->toPlainText().contains("Datum: 01.02.2025."));
        QCOMPARE(w_->StatusText(),
                 QString::fromStdString(fidu::core::StatusNakonProracuna(ref, true)));
        QVERIFY(w_->StatusText().startsWith("Proračun završen. Najveća iskoristivost "));
        // Default roof: VS 12,30 - dz 0,30 = 12,00 m, a purlin roof.
        QCOMPARE(w_->InfoLabel()->text(), QString::fromStdString(fidu::core::SazetakRaspona(ref)));
        QVERIFY(w_->InfoLabel()->text().startsWith("L = VŠ - dz = 12,00 m;   e = "));
        QVERIFY(w_->InfoLabel()->text().contains(";   stupova po podrožnici: "));

        // The figure list: numbered plain captions, the report's figures kept in its order,
        // first entry selected.
        QListWidget* list = w_->FigureList();
        QVERIFY(list->count() >= 2);
        QCOMPARE(list->item(0)->text(), QString("1. Tlocrtna dispozicija krovišta"));
        QCOMPARE(list->item(1)->text(), QString("2. Poprečni presjek krovišta"));
        // Identifiers and list rows run in parallel: row i shows FigureIds()[i]. RowOf depends on
        // this.
        QCOMPARE(int(w_->FigureIds().size()), list->count());
        QVERIFY(w_->FigureIds()[0] == fidu::report::PlanFigure());
        QVERIFY(w_->FigureIds()[1] == fidu::report::SectionFigure());
        QCOMPARE(list->currentRow(), 0);
        // The expected list is rebuilt from the reference report: its items of kind rkFigure, in
        // report order, with each number turned into an identifier.
        std::vector<fidu::report::TFigureId> figures;
        for (const auto& item : ref.Izvjestaj().Items)
            if (item.Kind == fidu::report::rkFigure)
                figures.push_back(fidu::report::FigureFromCode(item.Number).value());
        QVERIFY(w_->FigureIds() == figures);
    }

    // Checks the labels in two steps: first against the numbers of a real run, then against a
    // made-up register, so that the colours and the choice of the largest value do not hang on
    // what the calculation happens to give.
    void utilisationLabelsTakeTheirColour() {
        QVERIFY(w_->Calculate());
        // After a run the labels show the run's register.
        int shown = 0;
        for (const auto& r : fidu::core::RedoviIskoristivosti()) {
            bool found = false;
            // Tells a member without any record, whose label must be empty, from one whose
            // utilisation is merely small.
            const double eta = w_->Calc().MemberUtilisation(r.Member, found);
            const QString want =
                found ? QString::fromStdString(fidu::core::TekstIskoristivosti(eta)) : QString();
            QCOMPARE(w_->UtilLabel(r.RowKey)->text(), want);
            shown += found;
        }
        // Without this, a run that filled no label at all would pass the loop above; at least four
        // members must have a value.
        QVERIFY(shown > 3);
        // A register of known values: 0.9 green, 0.95 orange, 1.2 red; the largest per member.
        w_->ShowUtilisation({{"Rog", "savijanje", 0.9},
                             {"Nazidnica", "tlak", 0.95},
                             {"Stup", "izvijanje", 0.5},
                             {"Stup - ležaj", "tlak okomito", 1.2},
                             {"Mala kliješta", "vlak", 0.5}});
        struct Case {
            const char* row;
            QString text;
            QColor colour;
        };
        // "Stup" and "Stup - ležaj" both feed the row Stup, with 0.5 and 1.2, and the larger one
        // gives 120 % in red. 0.9 is still green, while 0.95 is already orange.
        const Case cases[] = {{"Rog", "90 %", QColor(0, 128, 0)},
                              {"Naz", "95 %", QColor(255, 128, 0)},
                              {"Stup", "120 %", QColor(255, 0, 0)}};
        for (const Case& k : cases) {
            QLabel* l = w_->UtilLabel(k.row);
            QCOMPARE(l->text(), k.text);
            QCOMPARE(l->palette().color(QPalette::WindowText), k.colour);
            QVERIFY(l->font().bold());
        }
        QVERIFY(w_->UtilLabel("Pod")->text().isEmpty());       // no record of it
        // The register does hold "Mala kliješta" with 0.5, yet its row has to stay blank.
        QVERIFY(w_->UtilLabel("MalaKlij")->text().isEmpty());  // never filled
    }

    // Qt Test calls this first and then runs the case below once for each row, with a new window
    // each time. The row's name appears in the output of a failure.
    void badNumberStopsACommand_data() {
        QTest::addColumn<int>("command");  // 0 calculate, 1 suggest, 2 optimise
        QTest::newRow("Proračunaj") << 0;
        QTest::newRow("Predloži presjeke") << 1;
        QTest::newRow("Optimiziraj presjeke") << 2;
    }
    // A field that cannot be read as a number must stop the command before it changes anything.
    // The good run at the start gives the window a status, a report and a calculated state that a
    // faulty command could spoil.
    void badNumberStopsACommand() {
        QFETCH(int, command);
        QVERIFY(w_->Calculate());
        const QString status = w_->StatusText();
        const QString report = w_->ReportMemo()->toPlainText();
        const QString rafter = Edit("Rog.h")->text();

        Edit("VS")->setText("12,3x");
        if (command == 0)
            QVERIFY(!w_->Calculate());
        else if (command == 1)
            w_->SuggestClick();
        else
            w_->OptimiseClick();
        // The whole list is compared, so a second message for the same field would fail too.
        QCOMPARE(errors_, QStringList({"Neispravan broj u polju \"VS\": 12,3x"}));
        QCOMPARE(w_->StatusText(), status);
        QCOMPARE(w_->ReportMemo()->toPlainText(), report);
        // Unreadable text is caught before a run begins, so the earlier result still counts. When
        // the calculation itself refuses the input, Calculated() turns false, as the next case
        // shows.
        QVERIFY(w_->Calculated());
        QCOMPARE(Edit("VS")->text(), QString("12,3x"));
        QCOMPARE(Edit("Rog.h")->text(), rafter);
    }

    // A run refused by the calculation takes back what would claim a valid result, Calculated()
    // and the utilisation labels, but leaves the report, the figure list and the span line of the
    // last good run on view.
    void failedRunAfterAGoodOneKeepsTheReport() {
        QVERIFY(w_->Calculate());
        // Puts a known text into one label, so the later check that all labels are empty has
        // something to find if they are not cleared.
        w_->ShowUtilisation({{"Rog", "savijanje", 0.5}});
        QCOMPARE(w_->UtilLabel("Rog")->text(), QString("50 %"));
        const QString report = w_->ReportMemo()->toPlainText();
        const int figures = w_->FigureList()->count();
        const QString info = w_->InfoLabel()->text();

        Edit("Alfa")->setText("80");  // pitch outside 5..75 degrees
        QVERIFY(!w_->Calculate());
        const QString message = "Nagib krova mora biti između 5 i 75 stupnjeva.";
        QCOMPARE(errors_, QStringList({message}));
        QCOMPARE(w_->StatusText(), "Greška: " + message);
        QVERIFY(!w_->Calculated());
        for (const auto& r : fidu::core::RedoviIskoristivosti())
            QVERIFY(w_->UtilLabel(r.RowKey)->text().isEmpty());
        QCOMPARE(w_->ReportMemo()->toPlainText(), report);
        QCOMPARE(w_->FigureList()->count(), figures);
        QCOMPARE(w_->InfoLabel()->text(), info);

        // The window stays usable: mending the field gives a good run again.
        Edit("Alfa")->setText("38");
        QVERIFY(w_->Calculate());
        QVERIFY(w_->StatusText().startsWith("Proračun završen."));
    }

    // Works on rendered images of a fixed size, 400 by 300, so the position of the prompt can be
    // checked by pixel.
    void drawingShowsThePromptUntilCalculated() {
        w_->Drawing()->resize(400, 300);
        // QImage's comparison also looks at the pixel format, so every image is brought to the
        // same one.
        auto render = [this] {
            return w_->Drawing()->Render().convertToFormat(QImage::Format_RGB32);
        };
        // Before a run only the prompt is drawn: dark pixels in its line at (20, 20), none
        // elsewhere.
        const QImage prompt = render();
        // Sorts the dark pixels into two counters: rows 20 to 39 from column 20 rightwards are the
        // prompt's line, the rest is outside. The increment applies to whichever counter the
        // condition picks. Only grey values below 128 count, so the pale edges of smoothed letters
        // are ignored.
        int inLine = 0, outside = 0;
        for (int y = 0; y < prompt.height(); ++y)
            for (int x = 0; x < prompt.width(); ++x)
                if (qGray(prompt.pixel(x, y)) < 128)
                    ++(y >= 20 && y < 40 && x >= 20 ? inLine : outside);
        QVERIFY(inLine > 50);
        QCOMPARE(outside, 0);

        // After a run the selected figure fills the area.
        QVERIFY(w_->Calculate());
        const QImage figure = render();
        QVERIFY(figure != prompt);
        // Starting at row 40 leaves the prompt's line out, so a prompt that stayed on view could
        // not satisfy this count.
        QVERIFY(NonWhitePixels(figure, 0, 40) > 1000);  // below the prompt's line

        Edit("Alfa")->setText("80");
        QVERIFY(!w_->Calculate());
        // After a failed run the drawing returns to the prompt, pixel for pixel, although the
        // figure list keeps its entries.
        QCOMPARE(render(), prompt);
        // Below 20 pixels nothing is drawn.
        w_->Drawing()->resize(19, 300);
        // The width of 19 is one pixel short while the height of 300 is ample: one small side is
        // enough to draw nothing.
        QVERIFY(w_->Drawing()->Render().isNull());
    }

    // Each entry of the list draws its own figure, and what is on screen is the same picture.
    void figureListSelectsTheFigure() {
        QVERIFY(w_->Calculate());
        // Index 1 is the page "Crteži i dijagrami". It has to be the current page of an exposed
        // window before the drawing area has its real size and can be compared with what is on
        // screen.
        w_->Pages()->setCurrentIndex(1);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QVERIFY(w_->Drawing()->width() > 300 && w_->Drawing()->height() > 300);
        w_->FigureList()->setCurrentRow(0);
        const QImage plan = w_->Drawing()->Render();
        w_->FigureList()->setCurrentRow(1);
        const QImage section = w_->Drawing()->Render();
        QVERIFY(plan != section);
        QVERIFY(NonWhitePixels(section.convertToFormat(QImage::Format_RGB32), 0, 0) > 1000);
        // grab() goes through the widget's own painting, so this compares the paint event with
        // Render(). Both are converted because the two images may come in different formats.
        const QImage shown = w_->Drawing()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, section.convertToFormat(QImage::Format_RGB32));
    }

    // The row of the figure list that shows this figure, -1 when none does.
    int RowOf(const fidu::report::TFigureId& id) const {
        // Although it stands among the slots, Qt Test does not run this as a case: it calls only
        // slots that return void and take no arguments.
        const auto& ids = w_->FigureIds();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return static_cast<int>(i);
        return -1;
    }

    // Picks a figure in the list, saves it through the button and replays the records of the
    // written file, so the content is checked and not just the status message.
    void savePictureWritesTheSelectedFigure() {
        QTemporaryDir dir;
        QVERIFY(w_->Calculate());
        const int row = RowOf(fidu::report::ModelFigure(fidu::report::TFigureModel::RafterPair,
                                                        fidu::report::TFigureKind::Moments));
        // Rows 0 and 1 are the plan and the section, so a diagram must come later. The check also
        // catches -1, the answer for a figure that is not in the list.
        QVERIFY(row > 1);
        w_->FigureList()->setCurrentRow(row);  // the bending moments of the rafter pair
        answer_ = dir.filePath("momenti.emf");
        w_->SavePictureButton()->click();

        QCOMPARE(requests_.size(), 1);
        QVERIFY(requests_[0].Save);
        QCOMPARE(requests_[0].Filter, QString("Enhanced metafile (*.emf)"));
        QCOMPARE(requests_[0].DefaultSuffix, QString("emf"));
        QVERIFY(errors_.isEmpty());
        const std::string emf = fidu::text::ReadFileBytes(answer_.toStdString());
        QVERIFY(IsValidEmf(emf));
        // An EMF header gives its frame in hundredths of a millimetre, so the size turned back
        // into pixels is not exact. Less than half a pixel off still means 1600 by 1000.
        QVERIFY(std::abs(FramePixels(emf).Width - 1600) < 0.5);
        QVERIFY(std::abs(FramePixels(emf).Height - 1000) < 0.5);
        // The figure's title names the diagram.
        bool title = false;
        // The title may be any of the text records, so all of them are looked through and one
        // match is enough.
        for (const auto& d : OfType(Play(emf), EmrExtTextOutW))
            title = title || QString::fromStdU16String(TextOf(d.Rec)).startsWith("MOMENTI");
        QVERIFY(title);
        QCOMPARE(w_->StatusText(), "Slika spremljena: " + QFileInfo(answer_).absoluteFilePath());
    }

    // Calls the handler directly, because the button starts out disabled and a click on it would
    // do nothing. Both ways of having no figure are covered: no run yet, and a failed run after a
    // good one.
    void savePictureDoesNothingWithoutAFigure() {
        QTemporaryDir dir;
        answer_ = dir.filePath("slika.emf");
        w_->SavePictureClick();  // never calculated
        QVERIFY(w_->Calculate());
        Edit("Alfa")->setText("80");
        QVERIFY(!w_->Calculate());
        // Removes the message of the failed run, so the last check sees only what SavePictureClick
        // itself reports.
        errors_.clear();
        w_->SavePictureClick();  // the last run failed
        QVERIFY(requests_.isEmpty());
        QVERIFY(!QFileInfo::exists(answer_));
        QVERIFY(errors_.isEmpty());
    }

    // A cancelled dialog is no error and leaves no message, whereas a name that cannot be written
    // gives exactly one.
    void savePictureCancelledOrUnwritable() {
        QTemporaryDir dir;
        QVERIFY(w_->Calculate());
        answer_.clear();  // cancelled
        w_->SavePictureClick();
        QCOMPARE(requests_.size(), 1);
        QVERIFY(errors_.isEmpty());

        // The folders nema/mape do not exist under the new temporary directory. Unlike missing
        // permissions, this makes the write fail for every user.
        answer_ = dir.filePath("nema/mape/slika.emf");
        w_->SavePictureClick();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].startsWith("Datoteka se ne može zapisati: "));
        QVERIFY(!QFileInfo::exists(answer_));
    }

    // A round trip through a file. Fields of all three kinds are changed and saved, then reset to
    // the defaults, so that a load which did nothing could not pass.
    void saveThenLoadGivesBackTheFields() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Made absolute because the status line shows the absolute path, whatever form the dialog
        // returned.
        const QString file = QFileInfo(dir.filePath("krov.fdu")).absoluteFilePath();

        // The đ and ć in the name would come back altered if saving and loading disagreed on the
        // encoding.
        Edit("Naziv")->setText("Kuća Đurđević");
        Combo("Tip")->setCurrentIndex(1);
        Edit("VS")->setText("11,5");
        Edit("Rog.b")->setText("12,5");
        Edit("Hn")->setText("nije broj");  // saved as typed, never parsed
        qobject_cast<QCheckBox*>(w_->FieldControl("Cpi"))->setChecked(false);
        const fidu::form::FormModel saved = w_->ReadForm();

        answer_ = file;
        w_->SaveDataClick();
        QVERIFY(errors_.isEmpty());
        QCOMPARE(w_->StatusText(), "Podaci spremljeni: " + file);
        QCOMPARE(requests_.size(), 1);
        QVERIFY(requests_[0].Save);
        QCOMPARE(requests_[0].Filter, QString("Podaci krovišta (*.fdu)"));
        QCOMPARE(requests_[0].DefaultSuffix, QString("fdu"));

        w_->DefaultsClick();
        QVERIFY(w_->ReadForm() == fidu::form::DefaultFormModel());
        // Off for the default roof, so finding it on after the load shows that loading also renews
        // the enabled states.
        QVERIFY(!Enabled("PajRel"));

        // answer_ still holds the saved file's name, so this dialog returns the same file.
        w_->LoadDataClick();
        QVERIFY(errors_.isEmpty());
        QVERIFY(!requests_[1].Save);
        QCOMPARE(w_->StatusText(), "Podaci učitani: " + file);
        QVERIFY(w_->ReadForm() == saved);
        QCOMPARE(Edit("Naziv")->text(), QString("Kuća Đurđević"));
        // The enabled fields follow the loaded roof type (collar-beam roof).
        QVERIFY(Enabled("PajRel"));
        QVERIFY(!Enabled("BrojPod"));

        // A cancelled dialog does nothing.
        answer_.clear();
        // The fields are reset before the cancelled load; if it went ahead, the saved values would
        // be back. DefaultsClick sets no status, so the message of the earlier load is still the
        // one expected.
        w_->DefaultsClick();
        w_->LoadDataClick();
        QCOMPARE(w_->StatusText(), "Podaci učitani: " + file);
        QVERIFY(w_->ReadForm() == fidu::form::DefaultFormModel());
    }

    void loadingAMissingFileIsAnError() {
        QTemporaryDir dir;
        answer_ = dir.filePath("nema.fdu");
        // Moves the form away from its defaults, so a load that reset the fields before it failed
        // to open the file would be noticed.
        Edit("VS")->setText("10,00");
        const fidu::form::FormModel before = w_->ReadForm();
        w_->LoadDataClick();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(!errors_[0].isEmpty());
        QCOMPARE(w_->StatusText(), kFirstStatus);
        QVERIFY(w_->ReadForm() == before);
    }

    // Saving needs no calculation, so the window is still in its first state here and the failed
    // save has to leave that status in place.
    void savingToAnUnwritablePlaceIsAnError() {
        QTemporaryDir dir;
        answer_ = dir.filePath("nema/mape/krov.fdu");
        w_->SaveDataClick();
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(w_->StatusText(), kFirstStatus);
    }

    // The states depend on two lists: Tip (0 couple roof, 1 collar-beam roof, 2 purlin roof) and
    // BrojPod (0 one purlin, 1 two). The expectations written out by hand pin the rule itself; the
    // loop at the end only compares the controls with FieldEnabled and would accept a rule that is
    // wrong in both places.
    void enablingFollowsRoofTypeAndPurlins() {
        // Purlin roof with one purlin.
        Combo("Tip")->setCurrentIndex(2);
        // setCurrentIndex emits currentIndexChanged but not activated, which is kept for a user's
        // own choice. The states therefore have to follow the change of index, however it came
        // about.
        Combo("BrojPod")->setCurrentIndex(0);
        for (const char* k :
             {"aPod", "BrKlijesta", "Klij.b", "Klij.h", "KlijRel", "PajRel", "Paj.b", "SljGreda.b"})
            QVERIFY2(!Enabled(k), k);
        for (const char* k :
             {"BrojPod", "MaxRasponPod", "Ruka", "DuljKladice", "Pod.b", "Stup.h", "Ruk.b",
              "Klad.h", "Rog.b", "Naz.h", "MalaKlij.b", "Ukruta.h", "VS", "Cpi", "Mat"})
            QVERIFY2(Enabled(k), k);
        // Two purlins: the four fields of the second purlin's ties come on.
        Combo("BrojPod")->setCurrentIndex(1);
        for (const char* k : {"aPod", "BrKlijesta", "Klij.b", "Klij.h"}) QVERIFY2(Enabled(k), k);
        // Couple roof: the purlin list greys but keeps its selection.
        Combo("Tip")->setCurrentIndex(0);
        QVERIFY(!Enabled("BrojPod"));
        // Greyed, not reset: the choice of two purlins is still there when a purlin roof is picked
        // again.
        QCOMPARE(Combo("BrojPod")->currentIndex(), 1);
        for (const char* k : {"KlijRel", "BrKlijesta", "Klij.b", "SljGreda.b", "SljGreda.h"})
            QVERIFY2(Enabled(k), k);
        for (const char* k : {"aPod", "MaxRasponPod", "PajRel", "Paj.h", "Stup.b"})
            QVERIFY2(!Enabled(k), k);
        // Collar-beam roof.
        Combo("Tip")->setCurrentIndex(1);
        for (const char* k : {"PajRel", "Paj.b", "Paj.h", "SljGreda.b"}) QVERIFY2(Enabled(k), k);
        for (const char* k : {"KlijRel", "BrKlijesta", "Klij.b", "Pod.h", "Ruka"})
            QVERIFY2(!Enabled(k), k);

        // Every control against the rule, for every roof: catches a control bound to a wrong key.
        for (int tip = 0; tip < 3; ++tip)
            for (int pod = 0; pod < 2; ++pod) {
                // Three roof types by two purlin counts give six combinations, including those in
                // which BrojPod is itself greyed.
                Combo("Tip")->setCurrentIndex(tip);
                Combo("BrojPod")->setCurrentIndex(pod);
                for (const fidu::form::FieldDef& f : fidu::form::Fields())
                    QCOMPARE(w_->FieldControl(f.key)->isEnabled(),
                             fidu::form::FieldEnabled(f.key, tip, pod));
            }
    }

    // Suggesting reads the span from the fields, looks up sections and writes them back into the
    // form. It needs no earlier run and makes none.
    void suggestRewritesTheFields() {
        // Default double purlin roof, VS typed with a point: span 9,70 - 0,30 = 9,40 m lies in
        // the table row 8,50..9,50 m: rafter 10/12, purlin 14/18, post 14/14.
        Edit("VS")->setText("9.7");
        // Neither the default 20 nor the table's 12, so the 12 expected below can only have come
        // from the command.
        Edit("Rog.h")->setText("30");
        w_->SuggestClick();
        QVERIFY(errors_.isEmpty());
        QCOMPARE(w_->StatusText(),
                 QString("Presjeci predloženi prema iskustvenoj tablici (raspon 9,40 m). "
                         "Provjerite proračunom."));
        // The typed 9.7 returns with a comma and two decimals, because the command writes the form
        // anew from the number it read.
        QCOMPARE(Edit("VS")->text(), QString("9,70"));
        QCOMPARE(Edit("Rog.b")->text(), QString("10"));
        QCOMPARE(Edit("Rog.h")->text(), QString("12"));
        QCOMPARE(Edit("Pod.h")->text(), QString("18"));
        QCOMPARE(Edit("Stup.b")->text(), QString("14"));
        // The suggested sections have not been calculated, so the window must not present a result
        // for them.
        QVERIFY(!w_->Calculated());

        // 20,00 - 0,30 = 19,70 m is beyond the table.
        Edit("VS")->setText("20");
        w_->SuggestClick();
        // A span beyond the table does not stop the command: it takes the sections for the widest
        // span and says so in the status.
        QCOMPARE(w_->StatusText(), QString("Raspon izvan iskustvene tablice - predloženi su "
                                           "presjeci za najveći raspon u tablici."));
        QCOMPARE(Edit("VS")->text(), QString("20,00"));
    }

    // The command fills the section fields with the optimiser's result for the fields as typed,
    // calculates, and says what it saved; a roof no section carries changes nothing.
    void optimiseFillsTheSectionsAndCalculates() {
        Combo("Tip")->setCurrentIndex(0);  // couple roof of 7,00 m span
        Edit("VS")->setText("7,30");
        Edit("VD")->setText("10,00");
        // Read before the command overwrites the fields. The reference and the window then start
        // from the same input, and the comparison below needs the optimiser to give the same
        // result both times.
        const fidu::core::TFiduUlaz typed = fidu::form::FormToInput(w_->ReadForm());
        const fidu::core::TOptimizacija ref = fidu::core::Optimise(typed);
        QVERIFY(ref.Uspjeh);
        // Makes sure that the best rafter is not the one already in the form; otherwise a command
        // that changed nothing would pass.
        QVERIFY(ref.Ulaz.Rog.h != typed.Rog.h || ref.Ulaz.Rog.b != typed.Rog.b);

        w_->OptimiseClick();
        QVERIFY(errors_.isEmpty());
        QVERIFY(w_->Calculated());
        // Reads the sections back from the fields' text, so a value damaged by formatting would be
        // seen as well.
        const fidu::core::TFiduUlaz shown = fidu::form::FormToInput(w_->ReadForm());
        QCOMPARE(shown.Rog.b, ref.Ulaz.Rog.b);
        QCOMPARE(shown.Rog.h, ref.Ulaz.Rog.h);
        QCOMPARE(shown.Naz.b, ref.Ulaz.Naz.b);
        QCOMPARE(shown.Naz.h, ref.Ulaz.Naz.h);
        // Only the sections may change; the roof's own measurements stay as typed.
        QCOMPARE(shown.VS, typed.VS);
        QCOMPARE(w_->StatusText(), QString::fromStdString(fidu::core::PorukaOptimizacije(ref)));
        QVERIFY(w_->StatusText().startsWith("Presjeci optimizirani: volumen građe "));
        // 1.0 is full use, shown as 100 %, so no member of the optimised roof exceeds it.
        QVERIFY(w_->Calc().MaxUtilisation() <= 1.0);

        Edit("VS")->setText("12,30");  // 12,00 m span under 20 kN/m² of snow
        Edit("sk")->setText("20");
        // This is the height left by the successful optimisation above. The failed one must leave
        // it standing and not fill in its last attempt.
        const QString rafter = Edit("Rog.h")->text();
        w_->OptimiseClick();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].contains("Skupina \"Rog\""));
        QVERIFY(w_->StatusText().startsWith("Optimizacija presjeka nije uspjela: "));
        QCOMPARE(Edit("Rog.h")->text(), rafter);
    }

    // The command writes the form and its enabled states, nothing more. The result of the last
    // run, its status and Calculated() all stay, even though the fields no longer show what was
    // typed.
    void defaultsRestoreTheFieldsOnly() {
        QVERIFY(w_->Calculate());
        const QString status = w_->StatusText();
        // No number at all: restoring the defaults must not depend on the old fields being
        // readable.
        Edit("VS")->setText("abc");
        Combo("Tip")->setCurrentIndex(0);
        w_->DefaultsClick();
        QVERIFY(w_->ReadForm() == fidu::form::DefaultFormModel());
        QVERIFY(Enabled("aPod"));  // the states follow the default double purlin roof
        QCOMPARE(w_->StatusText(), status);
        QVERIFY(w_->Calculated());
    }

    // The exports recalculate first, ask for a name and write a file a reader accepts.
    void exportsWriteTheirFiles() {
        QTemporaryDir dir;
        struct Case {
            // A pointer to the handler, so one loop can run all four exports through the same
            // steps.
            void (TMainForm::*command)();
            const char* file;
            const char* filter;
            const char* status;
            // Only the opening bytes are compared. A .docx is a ZIP archive, hence "PK"; the other
            // three begin with fixed text of their format.
            QByteArray start;  // the first bytes of such a file
        } cases[] = {
            {&TMainForm::DxfClick, "krov.dxf", "AutoCAD DXF (*.dxf)",
             "DXF spremljen: ", QByteArray("  0\r\nSECTION")},
            {&TMainForm::IfcClick, "krov.ifc", "IFC (*.ifc)",
             "IFC spremljen: ", QByteArray("ISO-10303-21;")},
            {&TMainForm::WordClick, "krov.docx", "Word dokument (*.docx)",
             "Izvještaj je izvezen u Word: ", QByteArray("PK")},
            {&TMainForm::PdfClick, "krov.pdf", "PDF dokument (*.pdf)", "PDF spremljen: ",
             QByteArray("%PDF-")},
        };
        for (const Case& c : cases) {
            // Emptied for each file so that exactly one dialog is counted. askedOpen_ and opened_
            // are left to grow, because they are compared as whole lists after the loop.
            requests_.clear();
            answer_ = dir.filePath(c.file);
            (w_.get()->*c.command)();
            QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
            // Nothing in this case calls Calculate(), so the first export must have run it.
            QVERIFY(w_->Calculated());
            QCOMPARE(requests_.size(), 1);
            QCOMPARE(requests_[0].Filter, QString(c.filter));
            QCOMPARE(w_->StatusText(), c.status + QFileInfo(answer_).absoluteFilePath());
            QFile f(answer_);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.read(c.start.size()) == c.start, c.file);
        }
        // each file is offered for opening, and opened when the answer is yes
        const QStringList files = {dir.filePath("krov.dxf"), dir.filePath("krov.ifc"),
                                   dir.filePath("krov.docx"), dir.filePath("krov.pdf")};
        QCOMPARE(askedOpen_, files);
        QCOMPARE(opened_, files);
        openAnswer_ = false;
        answer_ = dir.filePath("drugi.dxf");
        w_->DxfClick();
        // Still the four files from the loop: after the answer "no" the fifth one is left
        // unopened.
        QCOMPARE(opened_.size(), 4);
    }

    // A document the desktop cannot open is reported with its path; the export still stands.
    void failureToOpenIsReportedWithThePath() {
        QTemporaryDir dir;
        // Makes the OpenDocument callback return false, as a desktop without a suitable program
        // would. The question before it is still answered with yes.
        openWorks_ = false;
        answer_ = dir.filePath("krov.ifc");
        w_->IfcClick();
        const QString full = QFileInfo(answer_).absoluteFilePath();
        QCOMPARE(errors_,
                 QStringList(
                     {"Datoteka je spremljena, ali je nijedan program ne može otvoriti: " + full}));
        // The export itself succeeded, so the message about opening must not replace its status.
        QCOMPARE(w_->StatusText(), "IFC spremljen: " + full);
    }

    // Cancelling the DXF, IFC or PDF dialog writes nothing and keeps the calculation's status;
    // cancelling the Word dialog still writes the document (to the temporary folder) and
    // opens it.
    void cancelledExports() {
        // The empty name cancels all four dialogs below.
        answer_.clear();
        w_->DxfClick();
        // Each export calculates before it asks for a name, so after a cancelled dialog the last
        // status is that of the run.
        QVERIFY(w_->StatusText().startsWith("Proračun završen."));
        w_->IfcClick();
        QVERIFY(w_->StatusText().startsWith("Proračun završen."));
        w_->PdfClick();
        QVERIFY(w_->StatusText().startsWith("Proračun završen."));
        w_->WordClick();
        // One entry in all: the three cancelled exports opened nothing and the Word export opened
        // its document.
        QCOMPARE(opened_.size(), 1);
        QVERIFY(askedOpen_.isEmpty());  // only shown: opened without asking
        QCOMPARE(w_->StatusText(), "Izvještaj je izvezen u Word: " + opened_[0]);
        // The document has to lie directly in the folder for temporary exports, not in one below
        // it. Both sides go through QFileInfo so that they are compared as absolute paths.
        QCOMPARE(QFileInfo(opened_[0]).absolutePath(),
                 QFileInfo(fidu::ui::TemporaryExportFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(opened_[0]).exists());
        // This file lies outside any QTemporaryDir, so nothing else in the case would remove it.
        QFile::remove(opened_[0]);
    }

    // The window and fidu-calc measure the files' text with the same headless fonts, so for
    // the same roof they write the same bytes.
    void filesEqualThoseOfFiduCalc() {
        QTemporaryDir dir;
        QProcess calc;
        // No roof is named on the command line and the window's fields are untouched, so both
        // sides work on the default roof. The text report is written as well, to learn which date
        // the program used.
        calc.start(FIDU_CALC, {"--figure", "1200", dir.filePath("calc.emf"), "--word",
                               dir.filePath("calc.docx"), "-o", dir.filePath("calc.txt")});
        // Allows 120 seconds where Qt's default is 30; a program that hangs fails the case instead
        // of blocking it.
        QVERIFY(calc.waitForFinished(120000));
        QCOMPARE(calc.exitCode(), 0);
        // The report's date, in case the day changed between the two runs.
        const std::string report =
            fidu::text::ReadFileBytes(dir.filePath("calc.txt").toStdString());
        const std::size_t at = report.find("Datum: ");
        QVERIFY(at != std::string::npos);
        // "Datum: " has 7 characters, so the date starts at at + 7 and is (end of line - at - 7)
        // long. For "Datum: 01.02.2025." at position 0 the line ends at 18, which leaves 11
        // characters.
        w_->Calc().DatumIzvjestaja = report.substr(at + 7, report.find('\n', at) - at - 7);

        answer_ = dir.filePath("window.docx");
        // Comes before the picture because this export runs the calculation, with the date just
        // set, and so fills the figure list that the next step selects from.
        w_->WordClick();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
        // 1200, the bending moments of the rafter pair
        w_->FigureList()->setCurrentRow(RowOf(fidu::report::ModelFigure(
            fidu::report::TFigureModel::RafterPair, fidu::report::TFigureKind::Moments)));
        answer_ = dir.filePath("window.emf");
        w_->SavePictureClick();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
        for (const char* ext : {"emf", "docx"}) {
            const std::string fromCalc =
                fidu::text::ReadFileBytes(dir.filePath(QString("calc.") + ext).toStdString());
            const std::string fromWindow =
                fidu::text::ReadFileBytes(dir.filePath(QString("window.") + ext).toStdString());
            // Checked first, since two empty files would also be equal.
            QVERIFY2(!fromCalc.empty(), ext);
            QVERIFY2(fromCalc == fromWindow, ext);
        }
    }

    // A failed calculation stops an export before its dialog; a bad path reports the error.
    void failedExports() {
        Edit("Alfa")->setText("80");
        w_->DxfClick();
        QVERIFY(requests_.isEmpty());
        QCOMPARE(errors_, QStringList({"Nagib krova mora biti između 5 i 75 stupnjeva."}));
        // A valid pitch again, so the errors that follow come from writing and not from the
        // calculation.
        Edit("Alfa")->setText("38");
        errors_.clear();
        answer_ = "/nema/takve/mape/krov.ifc";
        w_->IfcClick();
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].startsWith("Izvoz IFC nije uspio: "));
        errors_.clear();
        answer_ = "/nema/takve/mape/krov.docx";
        w_->WordClick();
        QCOMPARE(w_->StatusText(), QString("Izvoz nije uspio."));
        QCOMPARE(errors_.size(), 1);
        // The message is a chain, from the export through the document writer to the file layer
        // with its reason. startsWith pins that chain and allows more text after it.
        QVERIFY2(errors_[0].startsWith("Izvoz u Word nije uspio: Dokument nije spremljen: "
                                       "Datoteka se ne može zapisati: /nema/takve/mape/krov.docx "
                                       "(mapa ne postoji)"),
                 qPrintable(errors_[0]));
        QVERIFY(!errors_[0].contains("Microsoft"));
        errors_.clear();
        answer_ = "/nema/takve/mape/krov.pdf";
        w_->PdfClick();
        QCOMPARE(w_->StatusText(), QString("Izvoz nije uspio."));
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith("Izvoz PDF nije uspio: PDF dokument nije spremljen: "),
                 qPrintable(errors_[0]));
        // None of the failed exports may hand the desktop a file that was not written.
        QVERIFY(opened_.isEmpty());
    }
    // Every button runs its own command: the table binds labels to handlers, and a button
    // without a case here fails the test.
    void clickingEveryButtonRunsItsCommand() {
        QTemporaryDir dir;
        // One entry for each button: prepare sets the dialog's answer or changes a field, and ran
        // looks for a trace that the right command leaves, such as its file, its status or a
        // restored value.
        struct Case {
            const char* label;
            std::function<void()> prepare;
            std::function<bool()> ran;
        };
        // Shared by two entries: saving writes this file and loading reads it, so the save command
        // has to come before the load command in Commands(). It is saved while VS is 12,30, which
        // is why that value replaces the 99 typed before the load.
        const QString data = dir.filePath("p.fdu");
        const std::vector<Case> cases = {
            {"&Proračunaj", [] {},
             [this] {
                 return w_->Calculated() && w_->StatusText().startsWith("Proračun završen.");
             }},
            {"Izvoz u &Word", [&] { answer_ = dir.filePath("w.docx"); },
             [&] { return QFileInfo::exists(dir.filePath("w.docx")); }},
            {"Izvoz PD&F", [&] { answer_ = dir.filePath("w.pdf"); },
             [&] { return QFileInfo::exists(dir.filePath("w.pdf")); }},
            {"&Spremi podatke", [&] { answer_ = data; }, [&] { return QFileInfo::exists(data); }},
            {"&Učitaj podatke",
             [&] {
                 Edit("VS")->setText("99");
                 answer_ = data;
             },
             [this] { return Edit("VS")->text() == "12,30"; }},
            {"Izvoz &DXF", [&] { answer_ = dir.filePath("k.dxf"); },
             [&] { return QFileInfo::exists(dir.filePath("k.dxf")); }},
            {"Izvoz &IFC", [&] { answer_ = dir.filePath("k.ifc"); },
             [&] { return QFileInfo::exists(dir.filePath("k.ifc")); }},
            {"Predloži presjeke", [] {},
             [this] { return w_->StatusText().startsWith("Presjeci predloženi"); }},
            {"Zadane vrijednosti", [this] { Edit("VS")->setText("99"); },
             [this] { return Edit("VS")->text() == "12,30"; }},
            {"Optimiziraj presjeke", [] {},
             [this] { return w_->StatusText().startsWith("Presjeci optimizirani"); }},
            {"Spremi sliku (EMF)...",
             [&] {
                 // The picture button needs a figure, so this entry makes its own run. A failing
                 // QVERIFY returns only from the lambda, but Qt Test still marks the case as
                 // failed.
                 QVERIFY(w_->Calculate());
                 answer_ = dir.filePath("s.emf");
             },
             [&] { return QFileInfo::exists(dir.filePath("s.emf")); }},
        };
        int clicked = 0;
        for (const fidu::ui::TCommand& c : TMainForm::Commands()) {
            QPushButton* b = w_->CommandButton(c.Label);
            // A command meant for the menu alone must have no button, and there is nothing to
            // click.
            if (c.Place == fidu::ui::TCommandPlace::MenuOnly) {
                QVERIFY(!b);
                continue;
            }
            QVERIFY2(b, c.Label);
            const auto it = std::find_if(cases.begin(), cases.end(), [&](const Case& k) {
                return std::string_view(k.label) == c.Label;
            });
            QVERIFY2(it != cases.end(), c.Label);
            // Has to run before the check that the button is enabled, because the picture button
            // comes on only after its preparation.
            it->prepare();
            QVERIFY2(b->isEnabled(), c.Label);
            // A simulated click takes the button's own signal path, so a label connected to
            // another command's handler is found out by ran().
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(it->ran(), c.Label);
            QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));
            ++clicked;
        }
        // The reverse check: an entry whose label belongs to no button was never clicked, which
        // leaves the count too small.
        QCOMPARE(clicked, static_cast<int>(cases.size()));
    }

    // The menu bar holds every command with its shortcut; menu, shortcut and button are one
    // action.
    void menuBarHoldsEveryCommandWithItsShortcut() {
        QStringList shortcuts;
        for (const fidu::ui::TCommand& c : TMainForm::Commands()) {
            QAction* a = w_->CommandAction(c.Label);
            QVERIFY2(a, c.Label);
            QCOMPARE(a->text(), QString(c.Label));
            // PortableText does not vary with platform or language, unlike the form shown in the
            // menu.
            QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), QString(c.Shortcut));
            // An empty shortcut means none. Several commands may lack one, so only real shortcuts
            // are checked for repeats.
            if (*c.Shortcut) {
                QVERIFY2(!shortcuts.contains(c.Shortcut), c.Shortcut);
                shortcuts << c.Shortcut;
            }
            bool inMenu = false;
            // Looks for the very action object in the menu named by the command; a second action
            // with the same text would not count.
            for (QAction* m : w_->menuBar()->actions())
                if (m->text() == c.Menu && m->menu())
                    inMenu = inMenu || m->menu()->actions().contains(a);
            QVERIFY2(inMenu, c.Label);
        }
        // Alt+letter of a menu and of a button never clash (a clash triggers neither)
        QStringList mnemonics;
        // Gives the letter after the first '&' in lower case: "Izvoz &DXF" gives "d", and a text
        // without '&' gives an empty string. Lower case is needed because Alt+D is one key for
        // both forms.
        auto mnemonic = [](const QString& text) {
            const qsizetype at = text.indexOf('&');
            return at < 0 ? QString() : text.mid(at + 1, 1).toLower();
        };
        for (QAction* m : w_->menuBar()->actions()) mnemonics << mnemonic(m->text());
        for (QPushButton* b : w_->Buttons()) mnemonics << mnemonic(b->text());
        // Texts without a mnemonic all gave the same empty string and would be counted as repeats.
        mnemonics.removeAll(QString());
        // removeDuplicates() returns how many entries it took out, so 0 means that all letters
        // differ.
        QCOMPARE(mnemonics.removeDuplicates(), 0);
        QCOMPARE(w_->menuBar()->actions().size(), 4);

        Edit("VS")->setText("99");
        w_->CommandAction("Zadane vrijednosti")->trigger();
        QCOMPARE(Edit("VS")->text(), QString("12,30"));
        // The menu action restored the defaults without calculating, so the state checked at the
        // end can only come from F9.
        QVERIFY(!w_->Calculated());
        w_->show();
        // Qt matches shortcuts against the window that has the focus, so the window must be on
        // screen before the key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QTest::keyClick(w_.get(), Qt::Key_F9);
        QVERIFY(w_->Calculated());
    }

    // A click on "Proračunaj" while the Word export writes its document finds the window busy:
    // nothing runs, and the document is whole (the same bytes as an undisturbed export).
    void calculateDuringAnExportFindsTheWindowBusy() {
        QTemporaryDir dir;
        // The date is fixed so that the two documents, written one after the other, can be equal
        // byte for byte.
        w_->Calc().DatumIzvjestaja = kDate;
        answer_ = dir.filePath("mirno.docx");
        w_->WordClick();
        QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join("; ")));

        QPushButton* calculate = w_->CommandButton("&Proračunaj");
        QAction* action = w_->CommandAction("&Proračunaj");
        int steps = 0, busySteps = 0;
        // Called from inside WordClick() while the document is being written, so what it does
        // stands for a user acting in the middle of an export. It tries to start a calculation at
        // each step and records whether the window was locked at that moment.
        w_->OnExportProgress = [&](int percent) {
            // The final step is left out, so the counters cover only the time when work remains.
            if (percent >= 100) return;
            ++steps;
            // All five signs must hold at once: the busy flag, the button, the action, the central
            // widget and the menu bar.
            const bool busy = w_->Busy() && !calculate->isEnabled() && !action->isEnabled() &&
                              !w_->centralWidget()->isEnabled() && !w_->menuBar()->isEnabled();
            busySteps += busy;
            // setText works on a disabled field too, so the form does change here. Had a run
            // slipped in, the calculation's Naziv would read "Druga kuća" below.
            Edit("Naziv")->setText("Druga kuća");  // a run now would change the report
            // The next four calls are separate ways to the same command: the button, the action,
            // RunCommand and the shortcut. Each of them has to be turned away while the window is
            // busy.
            QTest::mouseClick(calculate, Qt::LeftButton);
            action->trigger();
            w_->RunCommand(TMainForm::Commands().front());
            QTest::keyClick(w_.get(), Qt::Key_F9);
            QCoreApplication::processEvents();  // whatever a user's click would need
        };
        answer_ = dir.filePath("ometano.docx");
        // Counted after the undisturbed export. The second export calculates the same roof again,
        // so its report must come out with the same number of items.
        const std::size_t items = w_->Calc().Izvjestaj().Items.size();
        w_->WordClick();
        // Shows that the callback really ran often during the export; with no calls, the two
        // counters would agree at zero.
        QVERIFY(steps > 10);
        QCOMPARE(busySteps, steps);
        QCOMPARE(w_->Calc().Izvjestaj().Items.size(), items);
        QCOMPARE(w_->Calc().Ulaz().Naziv, std::string("Obiteljska kuća"));
        QVERIFY(fidu::text::ReadFileBytes(dir.filePath("ometano.docx").toStdString()) ==
                fidu::text::ReadFileBytes(dir.filePath("mirno.docx").toStdString()));
        // The lock has to be lifted when the export ends, or the window would stay unusable.
        QVERIFY(!w_->Busy());
        QVERIFY(calculate->isEnabled() && action->isEnabled() && w_->centralWidget()->isEnabled());
    }

    // A file that is no data file is refused with a message, and no field changes.
    void loadingAFileThatIsNoDataFileChangesNothing() {
        QTemporaryDir dir;
        answer_ = dir.filePath("smece.fdu");
        // The length 9 is given because the last byte is a NUL, which would be lost if the literal
        // were taken as a C string.
        fidu::text::WriteFileAtomic(answer_.toStdString(), std::string("\x89PNG\r\n\x1A\n\0", 9));
        // A value other than the default, so a refused load that reset the form would be noticed.
        Edit("VS")->setText("10,00");
        const fidu::form::FormModel before = w_->ReadForm();
        w_->LoadDataClick();
        QCOMPARE(errors_, QStringList({"Datoteka nije datoteka podataka krovišta (nema odjeljka "
                                       "[Podaci]): " +
                                       QFileInfo(answer_).absoluteFilePath()}));
        QVERIFY(w_->ReadForm() == before);
        QCOMPARE(w_->StatusText(), kFirstStatus);
    }

    // Files the window wrote only to show them are removed after a day, nothing younger.
    void oldTemporaryExportsAreRemoved() {
        QTemporaryDir dir;
        // Read once and used both for the files' ages and for the removal, so time passing during
        // the case cannot shift the limit.
        const QDateTime now = QDateTime::currentDateTime();
        // One hour on either side of the limit of 24 hours.
        const std::pair<const char*, int> files[] = {{"star.docx", 25}, {"svjez.docx", 23}};
        for (const auto& [name, hoursOld] : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.flush();  // a later flush would stamp the file anew
            QVERIFY(
                f.setFileTime(now.addSecs(-3600 * hoursOld), QFileDevice::FileModificationTime));
        }
        // The result is the number of files removed, here just the one of 25 hours.
        QCOMPARE(fidu::ui::RemoveOldTemporaryExports(dir.path(), now), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath("star.docx")));
        QVERIFY(QFileInfo::exists(dir.filePath("svjez.docx")));
        const QString folder = fidu::ui::TemporaryExportFolder();
        QVERIFY(!folder.isEmpty());
        // Compares with the empty set of permissions: other users may neither read the folder nor
        // write into it.
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
    }

    // Qt's own texts, such as the standard buttons of dialogs, come out in Croatian.
    void qtDialogsSpeakCroatian() {
        // Installed before the dialogs are built, because their texts are looked up as the widgets
        // are created.
        QVERIFY2(fidu::ui::InstallQtCroatian(), "qt6-translations-l10n is not installed");
        QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Yes | QMessageBox::Cancel);
        const QString cancel = box.button(QMessageBox::Cancel)->text();
        // Checks only that the English text is gone, with or without its mnemonic mark, so the
        // exact wording of Qt's translation is left open.
        QVERIFY2(cancel != "Cancel" && cancel != "&Cancel", qPrintable(cancel));
        QFileDialog dialog;
        // A native dialog takes its texts from the platform; only Qt's own dialog shows whether
        // Qt's translation is in use.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY(!dialog.labelText(QFileDialog::LookIn).contains("Look in"));
    }
};

// Supplies main(), which creates the application object and runs the cases in the order of their
// declaration. The class is defined in a .cpp file, so the moc output for its Q_OBJECT has to be
// included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
