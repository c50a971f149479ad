// The main window: builds its controls in code and runs the commands of its buttons.
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <array>
#include <exception>
#include <filesystem>
#include <optional>

#include "core/optimiser.h"
#include "core/section_suggestion.h"
#include "core/summary.h"
#include "drawing/figures.h"
#include "export/dxf_roof.h"
#include "export/figure_metafile.h"
#include "export/font_measure.h"
#include "export/ifc_roof.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "form/data_file.h"
#include "form/registry.h"
#include "form/transfer.h"
#include "report/markup.h"
#include "text/string_util.h"
#include "ui/drawing_area.h"
#include "ui/qt_canvas.h"
#include "ui/report_document.h"
#include "ui/report_page.h"
#include "ui/temp_exports.h"

namespace fidu::ui {

namespace {

const char* const kCaption = "FIDU - proračun drvenih krovišta (HRN EN 1995-1-1)";
const char* const kFirstStatus = "Unesite podatke i pokrenite proračun.";
const char* const kFirstInfo =
    "L = VŠ - dz (os - os nazidnica). Strehe i prepusti zabata mjere se od vanjskog lica zida.";
const char* const kDataFilter = "Podaci krovišta (*.fdu)";
const char* const kPictureFilter = "Enhanced metafile (*.emf)";
constexpr int kPictureWidth = 1600, kPictureHeight = 1000;  // pixels, every saved figure
const char* const kPrompt = "Pokrenite proračun (gumb \"Proračunaj\").";

const char* const kNotes[] = {
    "Napomene:",
    "- s_k i v_b,0 uzeti prema nacionalnim dodacima HRN EN 1991-1-3/NA i 1991-1-4/NA za "
    "lokaciju.",
    "- Visina stropa iznad terena služi za proračun visine z (sljeme) za vjetar.",
    "- Streha: horizontalni prepust roga od vanjskog lica zida.",
    "- Stupovi stolice stavljaju se ispod rogova tako da raspon podrožnice (između zabatnih "
    "zidova i stupova) ne prijeđe zadani najveći raspon (npr. 4 m = svakih 5 razmaka rogova od "
    "80 cm).",
    "- Iskoristivost desno od presjeka je najveća vrijednost svih dokaza tog elementa (crveno > "
    "100 %).",
    "- Pajantno krovište nema stupova; pajanta je vodoravna greda koja povezuje par rogova.",
    "- DXF je u cm (AutoCAD R12), IFC4 je 3D model u m.",
    "- Rezultati se vide na karticama \"Crteži i dijagrami\" i \"Izvještaj\"; izvještaj s "
    "formulama i slikama ispisuje se s Ctrl+P ili izvozi u Word i PDF.",
};

// Sizes of the field layout in pixels at 96 dpi.
constexpr int kRowLabelWidth = 175;  // edit rows of "Opterećenja" and "Geometrija"
constexpr int kNumberEditWidth = 60;
constexpr int kUnitWidth = 50;
constexpr int kNameLabelWidth = 70;
constexpr int kNameEditWidth = 250;
constexpr int kComboLabelWidth = 110;
constexpr int kWideComboWidth = 200;  // in "Vrsta krovišta"
constexpr int kComboWidth = 120;
constexpr int kSectionLabelWidth = 110;
constexpr int kSectionEditWidth = 44;
constexpr int kUtilWidth = 64;
constexpr int kControlHeight = 21;
// These two are indexes into form::Groups(), compared with the group of a field. They must follow
// if the groups are reordered, or the wrong boxes get the wide combo and the name-sized edits.
constexpr int kGroupTypeOfRoof = 1;
constexpr int kGroupGeneral = 0;

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Going through UTF-16 leaves the conversion to std::filesystem, so letters such as "š" in a file
// name do not depend on a narrow code page.
std::filesystem::path ToPath(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

QLabel* PlainLabel(const QString& text, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);  // "<" and "&" in texts are shown as they are
    return l;
}

QFont ArialFont(int points) {
    QFont f;
    f.setFamilies({"Arial", "Liberation Sans"});
    f.setPointSize(points);
    return f;
}

// Classes other than 0 and 1 fall into red, so a class added in core shows as a warning until it
// gets its own colour here.
QColor UtilisationColour(double eta) {
    switch (core::RazredIskoristivosti(eta)) {
        case 0:
            return QColor(0, 128, 0);
        case 1:
            return QColor(255, 128, 0);
        default:
            return QColor(255, 0, 0);
    }
}

}  // namespace

// While a long command works the window takes no input: its controls and menus are disabled
// (no event handled inside the command could start another one) and the wait cursor shows.
// Restores everything however the command ends.
class TBusyWindow {
  public:
    explicit TBusyWindow(TMainForm& w) : w_(w) {
        // Busy objects may nest: the count lets the outermost one alone switch the input off and
        // on. Override cursors form a stack in Qt, so each object sets one and restores one
        // whatever the depth.
        if (w_.busy_++ == 0) SetInputEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyWindow() {
        QApplication::restoreOverrideCursor();
        // The count goes down before the input comes back, because SetInputEnabled ends in
        // UpdateCommandStates, which asks Busy() and has to see the finished state.
        if (--w_.busy_ == 0) SetInputEnabled(true);
    }
    TBusyWindow(const TBusyWindow&) = delete;
    TBusyWindow& operator=(const TBusyWindow&) = delete;

  private:
    void SetInputEnabled(bool on) {
        w_.centralWidget()->setEnabled(on);
        w_.menuBar()->setEnabled(on);
        // The actions are disabled themselves as well, since a keyboard shortcut fires through its
        // action and not through the menu bar.
        for (QAction* a : w_.actions_) a->setEnabled(on);
        // The loop above has just switched on all the actions, including those whose EnabledWhen
        // condition does not hold; this puts the latter back to disabled.
        if (on) w_.UpdateCommandStates();
    }
    TMainForm& w_;
};

// The order of each row is label, menu, shortcut, handler, condition, place, then left edge and
// width of the button. A null condition means the command is not tied to any state, and an empty
// shortcut means none. The position of a row is also its index in actions_ and commandButtons_.
// The table is static, so references to its rows stay valid for the life of the program, which the
// connections in BuildCommands need.
const std::vector<TCommand>& TMainForm::Commands() {
    using P = TCommandPlace;
    static const std::vector<TCommand> commands = {
        {"&Proračunaj", "Pro&račun", "F9", &TMainForm::CalculateClick, nullptr, P::ButtonBar, 8,
         110},
        {"Izvoz u &Word", "Iz&voz", "Ctrl+E", &TMainForm::WordClick, nullptr, P::ButtonBar, 124,
         110},
        {"Izvoz PD&F", "Iz&voz", "Ctrl+Shift+P", &TMainForm::PdfClick, nullptr, P::ButtonBar, 240,
         90},
        {"&Spremi podatke", "Da&toteka", "Ctrl+S", &TMainForm::SaveDataClick, nullptr, P::ButtonBar,
         336, 110},
        {"&Učitaj podatke", "Da&toteka", "Ctrl+O", &TMainForm::LoadDataClick, nullptr, P::ButtonBar,
         452, 110},
        {"Izvoz &DXF", "Iz&voz", "Ctrl+D", &TMainForm::DxfClick, nullptr, P::ButtonBar, 568, 90},
        {"Izvoz &IFC", "Iz&voz", "Ctrl+I", &TMainForm::IfcClick, nullptr, P::ButtonBar, 662, 90},
        {"Predloži presjeke", "Pro&račun", "", &TMainForm::SuggestClick, nullptr, P::ButtonBar, 756,
         120},
        {"Zadane vrijednosti", "Pro&račun", "", &TMainForm::DefaultsClick, nullptr, P::ButtonBar,
         880, 120},
        {"Optimiziraj presjeke", "Pro&račun", "", &TMainForm::OptimiseClick, nullptr,
         P::ButtonBar, 1004, 108},
        {"Spremi sliku (EMF)...", "Iz&voz", "Ctrl+Shift+S", &TMainForm::SavePictureClick,
         &TMainForm::HasSelectedFigure, P::DrawingsPage, 8, 150},
        {"Is&pis izvještaja...", "Da&toteka", "Ctrl+P", &TMainForm::PrintClick,
         &TMainForm::HasReport, P::MenuOnly, 0, 0},
        {"&Zatvori", "Da&toteka", "Ctrl+Q", &TMainForm::CloseClick, nullptr, P::MenuOnly, 0, 0},
        {"&Traži u izvještaju...", "Pri&kaz", "Ctrl+F", &TMainForm::FindClick,
         &TMainForm::HasReport, P::MenuOnly, 0, 0},
        {"Traži &sljedeće", "Pri&kaz", "F3", &TMainForm::FindNextClick, &TMainForm::HasReport,
         P::MenuOnly, 0, 0},
        {"Traži &prethodno", "Pri&kaz", "Shift+F3", &TMainForm::FindPreviousClick,
         &TMainForm::HasReport, P::MenuOnly, 0, 0},
        {"&Povećaj izvještaj", "Pri&kaz", "Ctrl++", &TMainForm::ZoomInClick, &TMainForm::HasReport,
         P::MenuOnly, 0, 0},
        {"S&manji izvještaj", "Pri&kaz", "Ctrl+-", &TMainForm::ZoomOutClick, &TMainForm::HasReport,
         P::MenuOnly, 0, 0},
    };
    return commands;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // No process-wide separator is set: form and report code pass the comma explicitly.
    setWindowTitle(kCaption);
    QFont font;
    font.setFamilies({"Tahoma", "Liberation Sans", "Arial"});
    font.setPixelSize(12);
    setFont(font);

    // Everything that asks or tells the user through a box goes through these replaceable
    // callbacks. The screenshot run in main.cpp, for one, puts a print to stderr in place of
    // ShowError, so that no box waits for a click.
    ShowError = [this](const QString& m) { DefaultShowError(m); };
    AskFileName = [this](const TFileRequest& r) { return DefaultAskFileName(r); };
    OpenDocument = [](const QString& f) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(f));
    };
    AskPrinter = [this](QPrinter& printer) { return DefaultAskPrinter(printer); };
    AskOpen = [this](const QString& f) {
        return QMessageBox::question(
                   this, "Otvoriti datoteku?", "Spremljeno u datoteku:\n" + f + "\n\nOtvoriti je?",
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    };

    calc_ = std::make_unique<core::TFiduProracun>();
    // The commands come before the window: BuildButtonBar connects its buttons to actions_ and
    // stores them in commandButtons_, both of which BuildCommands fills.
    BuildCommands();
    BuildWindow();
    resize(1120, 780);
    // rect().center() is relative to the window, so the difference is its top left corner. On an
    // available area of 1920 × 1080 at the origin it is (959, 539) - (559, 389) = (400, 150).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    WriteForm(form::DefaultFormModel());
    // Called explicitly because a combo that already stands at its default index emits no change
    // signal in WriteForm, and the enabled state of the fields would then not be worked out.
    UpdateFieldStates();
    UpdateCommandStates();
}

// Defaulted here and not in the class, at a point where the types held by the unique_ptr members
// are complete, as their deletion requires.
TMainForm::~TMainForm() = default;

// ---- building ----

void TMainForm::BuildWindow() {
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(BuildButtonBar(TCommandPlace::ButtonBar));

    // The order of the tabs is relied on: SelectReportFigure opens the drawings page by its index
    // 1.
    pages_ = new QTabWidget(central);
    pages_->addTab(BuildInputPage(), "Ulazni podaci");
    pages_->addTab(BuildDrawingsPage(), "Crteži i dijagrami");
    pages_->addTab(BuildReportPage(), "Izvještaj");
    v->addWidget(pages_, 1);
    setCentralWidget(central);

    statusLabel_ = PlainLabel(kFirstStatus);
    statusBar()->addWidget(statusLabel_, 1);
}

// One action per command, in the menus with its shortcut; buttons trigger the same action.
void TMainForm::BuildCommands() {
    // The usual order of a menu bar; mnemonics apart from the buttons' (P, W, S, U, D, I).
    std::vector<std::pair<QString, QMenu*>> menus;
    for (const char* title : {"Da&toteka", "Pro&račun", "Iz&voz", "Pri&kaz"})
        menus.emplace_back(title, menuBar()->addMenu(title));
    for (const TCommand& c : Commands()) {
        QMenu* menu = nullptr;
        for (const auto& [title, m] : menus)
            if (title == c.Menu) menu = m;
        // A command naming a menu outside the four above gets a new one at the end of the bar, and
        // it is remembered so that later commands with the same title share it.
        if (!menu) {
            menu = menuBar()->addMenu(c.Menu);
            menus.emplace_back(c.Menu, menu);
        }
        QAction* a = menu->addAction(c.Label);
        if (*c.Shortcut) a->setShortcut(QKeySequence(c.Shortcut, QKeySequence::PortableText));
        // c is captured by reference, which holds because Commands() returns a static table that
        // is not changed after it is built.
        connect(a, &QAction::triggered, this, [this, &c] { RunCommand(c); });
        actions_.push_back(a);
        // Keeps the two lists the same length as the table. BuildButtonBar fills in the commands
        // that have a button; for menu-only ones the entry stays null.
        commandButtons_.push_back(nullptr);
    }
}

void TMainForm::RunCommand(const TCommand& command) {
    // The two flags cover different spans. running_ holds for the whole handler, also while one of
    // its dialogs is open and the window is not busy. Busy() covers long work started outside this
    // method, such as the Calculate call in main.cpp.
    if (running_ || Busy()) return;  // a command never starts inside another
    // Asked again at the moment of running, since the enabled state of the action dates from the
    // last UpdateCommandStates.
    if (command.EnabledWhen && !(this->*command.EnabledWhen)()) return;
    // The flag is cleared after a normal return from the handler, so a new handler has to catch
    // its own exceptions, or later commands would be refused.
    running_ = true;
    (this->*command.Handler)();  // commands report their own errors and throw nothing
    running_ = false;
    UpdateCommandStates();
}

// Has to run after anything that can change a condition: a calculation, another selected figure,
// the end of a busy span. Conditions are evaluated here and not watched.
void TMainForm::UpdateCommandStates() {
    const auto& commands = Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const TCommand& c = commands[i];
        const bool on = !Busy() && (!c.EnabledWhen || (this->*c.EnabledWhen)());
        actions_[i]->setEnabled(on);
        // A button is joined to its action by the click alone, so its enabled state does not
        // follow the action and is set separately.
        if (commandButtons_[i]) commandButtons_[i]->setEnabled(on);
    }
}

// The label must match the table exactly, with its "&" and dots: "Proračunaj" without the
// ampersand finds nothing and gives null.
QAction* TMainForm::CommandAction(std::string_view label) const {
    const auto& commands = Commands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (label == commands[i].Label) return actions_[i];
    return nullptr;
}

// Null has two meanings here: no such label, or a command that lives in the menus without a
// button.
QPushButton* TMainForm::CommandButton(std::string_view label) const {
    const auto& commands = Commands();
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (label == commands[i].Label) return commandButtons_[i];
    return nullptr;
}

QPushButton* TMainForm::SavePictureButton() const {
    return CommandButton("Spremi sliku (EMF)...");
}

void TMainForm::CloseClick() {
    close();
}

// The buttons of one place, each triggering its command's action.
QWidget* TMainForm::BuildButtonBar(TCommandPlace place) {
    auto* bar = new QWidget;
    bar->setFixedHeight(place == TCommandPlace::ButtonBar ? 40 : 36);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, place == TCommandPlace::ButtonBar ? 6 : 4, 8, 4);
    h->setSpacing(0);
    // The table gives absolute left edges while the layout wants gaps. The first button ends at 8
    // + 110 = 118 and the second starts at 124, so the gap is 6. Within one place the rows must
    // therefore be sorted by left edge, or the gap turns negative.
    int right = 0;  // right edge of the previous button
    const auto& commands = Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const TCommand& c = commands[i];
        if (c.Place != place) continue;
        auto* b = new QPushButton(c.Label, bar);
        b->setFixedSize(c.ButtonWidth, place == TCommandPlace::ButtonBar ? 28 : 27);
        h->addSpacing(c.ButtonLeft - right);
        h->addWidget(b);
        right = c.ButtonLeft + c.ButtonWidth;
        // The click triggers the action and does not call the handler, so buttons, menus and
        // shortcuts all pass through the checks in RunCommand.
        connect(b, &QPushButton::clicked, actions_[i], &QAction::trigger);
        commandButtons_[i] = b;
        if (place == TCommandPlace::ButtonBar) buttons_.push_back(b);
    }
    h->addStretch(1);
    if (place == TCommandPlace::ButtonBar) {
        // buttons_[0] is the first ButtonBar row of the table, the calculate command. Moving
        // another row ahead of it would make that one bold, and the bar must have at least one
        // button.
        QFont bold = buttons_[0]->font();
        bold.setBold(true);
        buttons_[0]->setFont(bold);
    }
    return bar;
}

// The page is generated from the registry. Groups become boxes reached by group index, then fields
// become controls placed by group and row. On the way it fills fields_, utilLabels_ and the two
// combos that steer the enabled state, so reading, writing and result display work only after it
// has run.
QWidget* TMainForm::BuildInputPage() {
    const auto groupDefs = form::Groups();
    std::vector<QGroupBox*> boxes;
    std::vector<QGridLayout*> grids;
    for (const form::GroupDef& g : groupDefs) {
        auto* box = new QGroupBox(" " + Q(g.caption) + " ");
        box->setMinimumWidth(g.width);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(10, 8, 10, 8);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(3);
        boxes.push_back(box);
        grids.push_back(grid);
    }

    // Column heads of the cross-section group; its rows start one grid row lower.
    QGridLayout* sections = grids[form::kSectionGroup];
    const char* const heads[] = {"b", "h", "iskoristivost"};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = PlainLabel(heads[i]);
        sections->addWidget(l, 0, 1 + i, i < 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    }

    for (const form::FieldDef& f : form::Fields()) {
        QGridLayout* grid = grids[static_cast<std::size_t>(f.group)];
        // Grid row 0 of the section group holds the column heads, so a section with rowIndex 0
        // lands in grid row 1. The other groups start at row 0.
        const int row = f.rowIndex + (f.group == form::kSectionGroup ? 1 : 0);
        QWidget* control = nullptr;
        switch (f.kind) {
            case form::FieldKind::Edit: {
                auto* edit = new QLineEdit;
                edit->setFixedHeight(kControlHeight);
                control = edit;
                if (f.group == form::kSectionGroup) {
                    // One section row is made of two fields sharing a rowKey. The one whose key
                    // ends in ".b" goes to column 1 and brings the row label. Its partner goes to
                    // column 2 and brings the empty utilisation label in column 3, so the row gets
                    // one of each and not two.
                    const bool first = f.key.ends_with(".b");
                    edit->setFixedWidth(kSectionEditWidth);
                    edit->setAlignment(Qt::AlignRight);
                    grid->addWidget(edit, row, first ? 1 : 2);
                    if (first) {
                        QLabel* l = PlainLabel(Q(f.label));
                        l->setMinimumWidth(kSectionLabelWidth);
                        grid->addWidget(l, row, 0);
                    } else {
                        QLabel* util = PlainLabel({});
                        QFont bold = util->font();
                        bold.setBold(true);
                        util->setFont(bold);
                        util->setMinimumWidth(kUtilWidth);
                        grid->addWidget(util, row, 3);
                        // The row key is what ShowUtilisation later looks the label up by, through
                        // UtilLabel.
                        utilLabels_.push_back({f.rowKey, util});
                    }
                    break;
                }
                // The general group holds names and not numbers: a 70 pixel label with a 250 pixel
                // edit, against 175 and 60 in the other edit rows.
                const bool name = f.group == kGroupGeneral;
                QLabel* l = PlainLabel(Q(f.label));
                l->setMinimumWidth(name ? kNameLabelWidth : kRowLabelWidth);
                edit->setFixedWidth(name ? kNameEditWidth : kNumberEditWidth);
                grid->addWidget(l, row, 0);
                grid->addWidget(edit, row, 1);
                if (!f.unit.empty()) {
                    QLabel* u = PlainLabel(Q(f.unit));
                    u->setMinimumWidth(kUnitWidth);
                    grid->addWidget(u, row, 2);
                }
                break;
            }
            case form::FieldKind::Combo: {
                auto* combo = new QComboBox;
                for (std::string_view item : f.items) combo->addItem(Q(item));
                combo->setCurrentIndex(0);
                combo->setFixedSize(f.group == kGroupTypeOfRoof ? kWideComboWidth : kComboWidth,
                                    kControlHeight + 2);
                QLabel* l = PlainLabel(Q(f.label));
                l->setMinimumWidth(kComboLabelWidth);
                grid->addWidget(l, row, 0);
                // Spans the number and unit columns, so that a wide combo does not stretch the
                // number column of a grid it shares with edits.
                grid->addWidget(combo, row, 1, 1, 2, Qt::AlignLeft);
                control = combo;
                // Both keys must stay in the registry as combos, because the connections after the
                // loop and UpdateFieldStates use these pointers without a check.
                if (f.key == "Tip") tipCombo_ = combo;
                if (f.key == "BrojPod") brojPodCombo_ = combo;
                break;
            }
            case form::FieldKind::Check: {
                auto* check = new QCheckBox(Q(f.label));
                grid->addWidget(check, row, 0, 1, 3);
                control = check;
                break;
            }
        }
        // One entry per field, in registry order. ReadForm, WriteForm and FieldControl use the
        // registry index directly on fields_, so a field kind without a control would still need
        // its place here.
        fields_.push_back({f.key, control});
    }
    for (QGridLayout* grid : grids) {
        // rowCount() is one past the last used row, so the stretch goes to an empty row and column
        // and the controls keep their sizes.
        grid->setRowStretch(grid->rowCount(), 1);  // rows stay at the top of a taller box
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // Connected after the loop on purpose: adding the first item to an empty combo moves its index
    // from -1 to 0 and would call UpdateFieldStates while fields_ is incomplete and one of the
    // combos may still be null.
    connect(tipCombo_, &QComboBox::currentIndexChanged, this, [this] { UpdateFieldStates(); });
    connect(brojPodCombo_, &QComboBox::currentIndexChanged, this, [this] { UpdateFieldStates(); });

    // Left column: four groups, the last one reaching down to the bottom of "Geometrija".
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    // The layout assumes the order of form::Groups(): 0 to 3 stacked on the left, 4 beside them,
    // and the section group placed in the right column further down. A new group would get a box
    // but no place in the window until it is added here.
    for (int g = 0; g < 4; ++g) left->addWidget(boxes[static_cast<std::size_t>(g)], g == 3 ? 1 : 0);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(8);
    upper->addLayout(left);
    upper->addWidget(boxes[4]);

    infoLabel_ = PlainLabel(kFirstInfo);
    infoLabel_->setWordWrap(true);
    infoLabel_->setFixedSize(700, 34);
    infoLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(10);
    middle->addLayout(upper);
    middle->addWidget(infoLabel_);
    middle->addStretch(1);

    QStringList notes;
    for (const char* line : kNotes) notes << QString::fromUtf8(line);
    notesLabel_ = PlainLabel(notes.join('\n'));
    notesLabel_->setWordWrap(true);
    notesLabel_->setFixedWidth(300);
    notesLabel_->setMinimumHeight(220);
    notesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(boxes[form::kSectionGroup]);
    right->addWidget(notesLabel_);
    right->addStretch(1);

    auto* content = new QWidget;
    auto* h = new QHBoxLayout(content);
    h->setContentsMargins(8, 8, 8, 8);
    h->setSpacing(8);
    h->addLayout(middle);
    h->addLayout(right);
    h->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

QWidget* TMainForm::BuildDrawingsPage() {
    figureList_ = new QListWidget;
    // A click on the row that is already current changes no row and so emits no currentRowChanged;
    // this signal covers that case and asks for a repaint as well.
    connect(figureList_, &QListWidget::itemClicked, this, [this] { FigureListClick(); });
    connect(figureList_, &QListWidget::currentRowChanged, this, [this] {
        FigureListClick();
        UpdateCommandStates();
    });

    drawing_ = new TDrawingArea;
    // The area calls this from its Render with the logical size, so the drawing code need not know
    // about the pixel ratio of the screen.
    drawing_->Painter = [this](QPainter& p, QSize size) { DrawingPaint(p, size); };

    QWidget* bottom = BuildButtonBar(TCommandPlace::DrawingsPage);

    auto* rightSide = new QWidget;
    auto* v = new QVBoxLayout(rightSide);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(drawing_, 1);
    v->addWidget(bottom);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(figureList_);
    splitter->addWidget(rightSide);
    // The list keeps its width when the window grows; the drawing takes all the extra room.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 800});
    splitter->setChildrenCollapsible(false);
    return splitter;
}

QWidget* TMainForm::BuildReportPage() {
    reportPage_ = new TReportPage;
    // One click selects the figure in the list and leaves the report in view; activation also
    // changes to the drawings page.
    reportPage_->FigureClicked = [this](int f) { SelectReportFigure(f, false); };
    reportPage_->FigureActivated = [this](int f) { SelectReportFigure(f, true); };
    return reportPage_;
}

QPlainTextEdit* TMainForm::ReportMemo() const {
    return reportPage_->PlainView();
}

bool TMainForm::HasReport() const {
    return reportPage_->HasReport();
}

// ---- binding ----

QWidget* TMainForm::FieldControl(std::string_view key) const {
    // The registry index doubles as the index in fields_. A negative index means an unknown key
    // and gives null.
    const int i = form::FindFieldIndex(key);
    return i < 0 ? nullptr : fields_[static_cast<std::size_t>(i)].control;
}

QLabel* TMainForm::UtilLabel(std::string_view rowKey) const {
    for (const TUtilEntry& e : utilLabels_)
        if (text::EqualsIgnoreCase(e.rowKey, rowKey)) return e.label;
    return nullptr;
}

// The casts rest on the registry: BuildInputPage created the widget at index i from the same field
// definition, so the kind tells its class. Texts are taken as typed; turning them into numbers is
// left to form::FormToInput, which reports unreadable ones by an exception.
form::FormModel TMainForm::ReadForm() const {
    form::FormModel m;
    const auto defs = form::Fields();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const std::string_view key = defs[i].key;
        QWidget* c = fields_[i].control;
        switch (defs[i].kind) {
            case form::FieldKind::Edit:
                m.SetText(key, static_cast<QLineEdit*>(c)->text().toStdString());
                break;
            case form::FieldKind::Combo:
                m.SetIndex(key, static_cast<QComboBox*>(c)->currentIndex());
                break;
            case form::FieldKind::Check:
                m.SetChecked(key, static_cast<QCheckBox*>(c)->isChecked());
                break;
        }
    }
    return m;
}

// Setting a combo may fire UpdateFieldStates in the middle of the loop, with part of the form
// still old. Callers therefore call UpdateFieldStates once more when the whole form is written.
void TMainForm::WriteForm(const form::FormModel& m) {
    const auto defs = form::Fields();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const form::FieldValue& v = m.ValueAt(i);
        QWidget* c = fields_[i].control;
        switch (defs[i].kind) {
            case form::FieldKind::Edit:
                static_cast<QLineEdit*>(c)->setText(QString::fromStdString(v.text));
                break;
            case form::FieldKind::Combo:
                static_cast<QComboBox*>(c)->setCurrentIndex(v.index);
                break;
            case form::FieldKind::Check:
                static_cast<QCheckBox*>(c)->setChecked(v.checked);
                break;
        }
    }
}

// Whether a field is enabled depends on both combos together, so a change of either one works out
// the whole form again. Disabled fields keep their contents, and ReadForm still reads them.
void TMainForm::UpdateFieldStates() {
    const int tip = tipCombo_->currentIndex();
    const int brojPod = brojPodCombo_->currentIndex();
    for (const TFieldEntry& e : fields_)
        e.control->setEnabled(form::FieldEnabled(e.key, tip, brojPod));
}

// ---- status, dialogs ----

QString TMainForm::StatusText() const {
    return statusLabel_->text();
}

void TMainForm::SetStatus(const QString& text) {
    statusLabel_->setText(text);
}

void TMainForm::DefaultShowError(const QString& message) {
    QMessageBox::critical(this, "Greška", message, QMessageBox::Ok);
}

// An empty name stands for a cancelled dialog, and the commands test for that. A replacement for
// AskFileName has to keep to the same rule.
QString TMainForm::DefaultAskFileName(const TFileRequest& r) {
    QFileDialog dialog(this);
    if (!r.Title.isEmpty()) dialog.setWindowTitle(r.Title);
    dialog.setNameFilter(r.Filter);
    dialog.setDefaultSuffix(r.DefaultSuffix);
    dialog.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; loading accepts existing files alone.
    dialog.setFileMode(r.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.ProposedName.isEmpty()) dialog.selectFile(r.ProposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool TMainForm::DefaultAskPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Ispis izvještaja");
    return dialog.exec() == QDialog::Accepted;
}

// ---- commands ----

bool TMainForm::Calculate() {
    core::TFiduUlaz u;
    // Reading the form has its own try block because nothing has been calculated yet: with an
    // unreadable field the previous results, drawings and report stay valid and on show. A failure
    // from Run on, by contrast, invalidates them.
    try {
        u = form::FormToInput(ReadForm());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }

    bool ok = false;
    try {
        // Lives inside the try block, so it is destroyed before the handler runs and the window
        // takes input again by the time the error box opens.
        TBusyWindow busy(*this);
        ok = calc_->Run(u);
    } catch (const std::exception& e) {
        // The object may be half reset: draw nothing from it until the next good run.
        calculated_ = false;
        drawing_->update();
        reportPage_->SetOutdated(true);
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    // Set before anything is shown, since ShowUtilisation and SelectedFigure both read it.
    calculated_ = ok;

    if (ok) {
        // The report and the figure list are renewed together from the same run.
        // SelectReportFigure depends on this when it turns a figure of the report into a row of
        // the list.
        reportPage_->SetReport(CaptureReport(*calc_));
        ShowFigureList();
        ShowUtilisation();
        infoLabel_->setText(QString::fromStdString(core::SazetakRaspona(*calc_)));
        drawing_->update();
        SetStatus(QString::fromStdString(core::StatusNakonProracuna(*calc_, true)));
        // Needed here besides the call in RunCommand, because Calculate is also called directly,
        // outside a command.
        UpdateCommandStates();
        return true;
    }
    // With calculated_ now false this blanks the utilisation labels, and the drawing falls back to
    // the prompt. The figure list and the report of the last good run stay, the report marked as
    // outdated.
    ShowUtilisation();
    drawing_->update();
    reportPage_->SetOutdated(true);
    UpdateCommandStates();
    SetStatus(QString::fromStdString(core::StatusNakonProracuna(*calc_, false)));
    ShowError(QString::fromStdString(calc_->Greska()));
    return false;
}

void TMainForm::ShowFigureList() {
    // Rows of the list and entries of figureIds_ run in parallel. Clearing may signal a row change
    // while the two differ, which SelectedFigure withstands because it checks the row against the
    // size of figureIds_.
    figureList_->clear();
    figureIds_.clear();
    int number = 0;  // counts every figure item, as the Word export numbers them
    for (const report::TRepItem& item : calc_->Izvjestaj().Items) {
        if (item.Kind != report::rkFigure) continue;
        // Counted before the code is looked at, so numbers may skip while rows do not. With three
        // figures of which the second has an unknown code, the list shows "1." and "3." in rows 0
        // and 1.
        ++number;
        const std::optional<report::TFigureId> figure = report::FigureFromCode(item.Number);
        if (!figure) continue;  // a code that names no figure has nothing to show
        // The id goes in before its row, so a row never exists without an id.
        figureIds_.push_back(*figure);
        figureList_->addItem(QString::number(number) + ". " +
                             QString::fromStdString(report::MarkupToPlain(item.Text)));
    }
    // Selecting the first row also repaints the drawing and refreshes the command states, through
    // currentRowChanged. A recalculation thus returns the selection to the first figure.
    if (figureList_->count() > 0) figureList_->setCurrentRow(0);
}

void TMainForm::ShowUtilisation() {
    static const std::vector<core::TDokaz> none;
    // Without a good run an empty list is shown, which clears the labels; the checks of a failed
    // run are not displayed.
    ShowUtilisation(calculated_ ? calc_->Dokazi() : none);
}

void TMainForm::ShowUtilisation(const std::vector<core::TDokaz>& dokazi) {
    // All labels are emptied first, so a member that has no check in this run, such as a part the
    // chosen roof type lacks, shows nothing and not its former value.
    for (const TUtilEntry& e : utilLabels_) e.label->clear();
    for (const core::TRedIskoristivosti& r : core::RedoviIskoristivosti()) {
        bool found = false;
        const double eta = core::MemberUtilisationOf(dokazi, r.Member, found);
        QLabel* l = UtilLabel(r.RowKey);
        if (!found || !l) continue;
        QPalette p = l->palette();
        // Changes the text colour alone in a copy of the label's palette; the other colours stay
        // as the window's style sets them.
        p.setColor(QPalette::WindowText, UtilisationColour(eta));
        l->setPalette(p);
        l->setText(QString::fromStdString(core::TekstIskoristivosti(eta)));
    }
}

void TMainForm::SaveDataClick() {
    // The request lists save or open, title, filter, default suffix and proposed name. An empty
    // title leaves the dialog its own.
    const QString name = AskFileName({true, {}, kDataFilter, "fdu", {}});
    if (name.isEmpty()) return;
    const QString full = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    try {
        // The form is saved as typed, with no calculation and no FormToInput beforehand, so
        // unfinished work can be put away too.
        form::SaveDataFile(ToPath(full), ReadForm());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    SetStatus("Podaci spremljeni: " + full);
}

void TMainForm::LoadDataClick() {
    const QString name = AskFileName({false, {}, kDataFilter, "fdu", {}});
    if (name.isEmpty()) return;
    const QString full = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    // Loading starts from the present form, so a field that the loader does not set keeps its
    // value. The work is done on this copy: if loading throws, the controls have not been touched.
    form::FormModel m = ReadForm();
    try {
        // A missing or unreadable file is an error, not a load of nothing.
        form::LoadDataFile(ToPath(full), m);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    WriteForm(m);
    UpdateFieldStates();
    // No calculation follows a load, so the results on the other pages still belong to the
    // previous input until the next run.
    SetStatus("Podaci učitani: " + full);
}

void TMainForm::DefaultsClick() {
    WriteForm(form::DefaultFormModel());
    UpdateFieldStates();
    UpdateCommandStates();
}

// The form's input record, or nothing after an error box when a field cannot be read.
std::optional<core::TFiduUlaz> TMainForm::FormInput(const form::FormModel& m) {
    try {
        return form::FormToInput(m);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void TMainForm::SuggestClick() {
    // The model is kept as the base for writing back: InputToForm puts the new input over it, and
    // whatever it does not cover stays as the user typed it.
    form::FormModel m = ReadForm();
    const std::optional<core::TFiduUlaz> typed = FormInput(m);
    if (!typed) return;
    // A changeable copy of the typed input. What PredloziPresjeke leaves in it is used for the
    // message and then written back to the form.
    core::TFiduUlaz u = *typed;
    const bool inside = core::PredloziPresjeke(u);
    SetStatus(QString::fromStdString(core::PorukaPrijedloga(inside, core::RasponPrijedloga(u))));
    form::InputToForm(u, m);
    // The suggestion is not calculated: drawings, report and utilisation stay those of the last
    // run until the user starts a new one.
    WriteForm(m);
    UpdateFieldStates();
}

// The optimiser replaces the sections with the least timber that passes every check and
// calculates; loading the data file again undoes it. A search longer than half a second shows
// its progress and can be cancelled.
void TMainForm::OptimiseClick() {
    form::FormModel m = ReadForm();
    const std::optional<core::TFiduUlaz> u = FormInput(m);
    if (!u) return;
    core::TPostavkeOptimizacije p;
    // The range is the greatest number of calculations the search may make, so the value set below
    // is simply the number of runs so far.
    QProgressDialog progress("Optimizacija presjeka...", "Odustani", 0, p.NajviseProracuna, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The answer tells the search whether to go on: false after a cancel. On a window-modal
    // progress dialog setValue also handles waiting events, which is how the click on the cancel
    // button gets through. The modality and running_ keep other commands from starting meanwhile.
    // The dialog is captured by reference and outlives the search.
    p.Napredak = [&progress](int runs, int) {
        progress.setValue(runs);
        return !progress.wasCanceled();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const core::TOptimizacija r = core::Optimise(*u, p);
    QApplication::restoreOverrideCursor();
    // Closes the dialog also when the search ended before reaching its maximum, where it would not
    // close by itself.
    progress.reset();
    if (!r.Uspjeh) {
        SetStatus(QString::fromStdString(core::PorukaOptimizacije(r)));
        // A cancel by the user gets the status message but no error box. In both cases the form
        // has not been changed.
        if (!r.Prekinuto) ShowError(QString::fromStdString(r.Greska));
        return;
    }
    form::InputToForm(r.Ulaz, m);
    WriteForm(m);
    UpdateFieldStates();
    // Calculate writes its own status, so the optimiser's message has to come after it. When the
    // calculation fails, its error status is left standing.
    if (Calculate()) SetStatus(QString::fromStdString(core::PorukaOptimizacije(r)));
}

void TMainForm::SelectReportFigure(int figure, bool open) {
    const TShownReport* shown = reportPage_->Report();
    // The report page may ask with no report shown, or with an index outside it; both are ignored.
    if (!shown || figure < 0 || static_cast<std::size_t>(figure) >= shown->Figures.size()) return;
    // The list holds the figures whose code names one, in report order.
    int row = 0;
    for (int i = 0; i < figure; ++i)
        if (shown->Figures[static_cast<std::size_t>(i)].Id) ++row;
    // A figure without an id has no row. For ids yes, none, yes, figure 2 of the report is row 1
    // of the list, while figure 1 stops here.
    if (!shown->Figures[static_cast<std::size_t>(figure)].Id || row >= figureList_->count()) return;
    figureList_->setCurrentRow(row);
    // The number printed in the report, which can differ from both the index and the list row.
    const QString number = QString::number(shown->Figures[static_cast<std::size_t>(figure)].Number);
    if (open) pages_->setCurrentIndex(1);
    // After a failed run the drawings page draws nothing: the status says why.
    if (!calculated_)
        SetStatus("Slika " + number + " odabrana; crteži se prikazuju nakon uspješnog proračuna.");
    else if (open)
        SetStatus("Slika " + number + " prikazana na kartici \"Crteži i dijagrami\".");
    else
        SetStatus("Slika " + number +
                  " odabrana na kartici \"Crteži i dijagrami\" (dvoklik je prikazuje).");
}

void TMainForm::FigureListClick() {
    drawing_->update();
}

std::optional<report::TFigureId> TMainForm::SelectedFigure() const {
    const int row = figureList_->currentRow();
    // A selected row is not enough: the list survives a failed run, and calculated_ then keeps old
    // ids from being drawn from a calculation that no longer holds.
    if (!calculated_ || row < 0 || static_cast<std::size_t>(row) >= figureIds_.size())
        return std::nullopt;
    return figureIds_[static_cast<std::size_t>(row)];
}

void TMainForm::DrawingPaint(QPainter& p, QSize size) const {
    // Without a figure to show, the prompt to calculate is drawn in its place. This runs inside a
    // repaint, so it reads the state and changes nothing.
    if (const std::optional<report::TFigureId> figure = SelectedFigure()) {
        TQtCanvas canvas(p);
        drawing::PaintFigure(canvas, {0, 0, size.width(), size.height()}, calc_.get(), *figure);
        return;
    }
    p.setPen(Qt::black);
    p.setFont(ArialFont(10));
    p.drawText(QRect(20, 20, size.width() - 20, size.height() - 20), Qt::AlignLeft | Qt::AlignTop,
               kPrompt);
}

exporter::TFontMeasure& TMainForm::FileFonts() {
    // Created at the first export that measures text and then kept, so the picture, Word and PDF
    // exports share one object and what it has already loaded.
    if (!fileFonts_) fileFonts_ = std::make_unique<exporter::TFontMeasure>();
    return *fileFonts_;
}

void TMainForm::SavePictureClick() {
    const std::optional<report::TFigureId> figure = SelectedFigure();
    if (!figure) return;
    const QString name = AskFileName({true, {}, kPictureFilter, "emf", {}});
    if (name.isEmpty()) return;
    const QString full = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    try {
        TBusyWindow busy(*this);
        // Drawn from the last good run, with no recalculation, so the saved picture matches the
        // one on the page even when fields were edited since. The fixed pixel size makes it
        // independent of the window. std::ref hands over the shared font object itself and not a
        // copy.
        exporter::SaveFigureMetafile(ToPath(name), *calc_, *figure, kPictureWidth, kPictureHeight,
                                     std::ref(FileFonts()));
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    SetStatus("Slika spremljena: " + full);
}

// ---- exports: each recalculates first and stops when the calculation fails ----

void TMainForm::Exported(const QString& status, const QString& file, bool ask) {
    SetStatus(status + file);
    // Declining to open is no error, and the status set above stays. Without the question the
    // document opens at once, as for a Word document that was asked to be shown only.
    if (ask && !AskOpen(file)) return;
    if (!OpenDocument(file))
        ShowError("Datoteka je spremljena, ali je nijedan program ne može otvoriti: " + file);
}

void TMainForm::WordClick() {
    // Calculate has already shown the error and the status, so the command just stops. On success
    // the export works from the form as it stands now.
    if (!Calculate()) return;
    QString name =
        AskFileName({true, "Spremi proračun kao Word dokument (Odustani = samo otvori dokument)",
                     "Word dokument (*.docx)", "docx", "Proracun_krovista"});
    // Without a name the document is only shown: it goes to the user's temporary folder.
    const bool onlyShow = name.isEmpty();
    if (onlyShow) {
        const QString folder = TemporaryExportFolder();
        if (folder.isEmpty()) {
            ShowError("Privremena mapa za izvoz ne može se napraviti.");
            return;
        }
        // The time in milliseconds gives each shown document a name of its own, so a new export
        // does not run into an earlier one that is still open in Word. The folder is tidied at
        // program start, in main.cpp.
        name = QDir(folder).filePath(
            QString("Proracun_krovista_%1.docx").arg(QDateTime::currentMSecsSinceEpoch()));
    }
    const QString full = QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    try {
        TBusyWindow busy(*this);
        exporter::ExportWord(
            *calc_, ToPath(name),
            [this](int percent, const std::string& text) {
                // Only the status bar is painted: no event is handled inside the export.
                SetStatus(QString::fromStdString(text) + " " + QString::number(percent) + " %");
                // repaint() draws at once, where update() would wait for the event loop, which
                // does not run during the export.
                statusLabel_->repaint();
                if (OnExportProgress) OnExportProgress(percent);
            },
            std::ref(FileFonts()));
    } catch (const std::exception& e) {
        // Replaces the last progress percentage, which would otherwise remain in the status bar as
        // if the export were still going on.
        SetStatus("Izvoz nije uspio.");
        ShowError("Izvoz u Word nije uspio: " + QString::fromUtf8(e.what()));
        return;
    }
    // A document without a chosen name was asked for in order to be seen, so it is opened with no
    // further question.
    Exported("Izvještaj je izvezen u Word: ", full, !onlyShow);
}

// Unlike Word's, the PDF is only written where the user says: cancelling writes nothing.
void TMainForm::PdfClick() {
    if (!Calculate()) return;
    const QString name =
        AskFileName({true, "Izvoz izvještaja u PDF", "PDF dokument (*.pdf)", "pdf",
                     "Proracun_krovista"});
    if (name.isEmpty()) return;
    try {
        TBusyWindow busy(*this);
        exporter::ExportPdf(
            *calc_, ToPath(name),
            [this](int percent, const std::string& text) {
                // Only the status bar is painted: no event is handled inside the export.
                SetStatus(QString::fromStdString(text) + " " + QString::number(percent) + " %");
                statusLabel_->repaint();
            },
            std::ref(FileFonts()));
    } catch (const std::exception& e) {
        SetStatus("Izvoz nije uspio.");
        ShowError("Izvoz PDF nije uspio: " + QString::fromUtf8(e.what()));
        return;
    }
    Exported("PDF spremljen: ", QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), true);
}

// The report as the page shows it, on the printer the dialog sets up; a PDF file chosen
// there must exist afterwards, or the print failed.
void TMainForm::PrintClick() {
    if (!reportPage_->HasReport()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("Proracun_krovista");
    printer.setPageSize(QPageSize(QPageSize::A4));
    // No paper margins of its own: the printed document keeps 2 cm on every side.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!AskPrinter(printer)) return;
    // Read after the dialog, because the user may have chosen a PDF file there instead of a
    // printer.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString file = printer.outputFileName();
    // QFileInfo reads the file's state when first asked: ask before printing.
    const QFileInfo before(file);
    const bool existed = before.exists();
    // The -1 is a filler for a file that did not exist; the test below does not look at the size
    // or time in that case.
    const qint64 oldSize = existed ? before.size() : -1;
    const QDateTime oldTime = existed ? before.lastModified() : QDateTime();
    {
        TBusyWindow busy(*this);
        reportPage_->Print(printer);
    }
    // An unwritable file is left as it was: no new size, no new time.
    const QFileInfo after(file);
    // Proof of writing is a file that is not empty and is either new or differs in size or time. A
    // file of 5000 bytes overwritten by another 5000 bytes passes by its newer time.
    const bool written = after.size() > 0 &&
                         (!existed || after.size() != oldSize || after.lastModified() != oldTime);
    // The two outputs are judged differently: a PDF by the file itself, a real printer by its
    // reported state.
    if (toFile ? !written : printer.printerState() == QPrinter::Error) {
        SetStatus("Ispis nije uspio.");
        ShowError(toFile ? "Ispis u PDF nije uspio: datoteka se ne može zapisati: " + file
                         : QString("Ispis nije uspio."));
        return;
    }
    SetStatus(toFile ? "Izvještaj ispisan u PDF: " + QDir::toNativeSeparators(file)
                     : QString("Izvještaj je poslan na ispis."));
}

// Brings the report to the front before a search or zoom acts on it, so the user sees the effect
// from whichever page the command was given.
TReportPage& TMainForm::ShowReportPage() {
    pages_->setCurrentWidget(reportPage_);
    return *reportPage_;
}

void TMainForm::FindClick() {
    ShowReportPage().FocusFind();
}

void TMainForm::FindNextClick() {
    ShowReportPage().FindNext();
}

void TMainForm::FindPreviousClick() {
    ShowReportPage().FindPrevious();
}

void TMainForm::ZoomInClick() {
    ShowReportPage().ZoomIn();
}

void TMainForm::ZoomOutClick() {
    ShowReportPage().ZoomOut();
}

void TMainForm::DxfClick() {
    if (!Calculate()) return;
    const QString name =
        AskFileName({true, "Izvoz crteža u DXF", "AutoCAD DXF (*.dxf)", "dxf", "Krovište"});
    if (name.isEmpty()) return;
    try {
        TBusyWindow busy(*this);
        // On failure the error box is the only report: this export writes no progress, so the
        // status from Calculate can stay.
        exporter::ExportDxf(*calc_, ToPath(name));
    } catch (const std::exception& e) {
        ShowError("Izvoz DXF nije uspio: " + QString::fromUtf8(e.what()));
        return;
    }
    Exported("DXF spremljen: ", QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), true);
}

void TMainForm::IfcClick() {
    if (!Calculate()) return;
    const QString name =
        AskFileName({true, "Izvoz 3D modela u IFC", "IFC (*.ifc)", "ifc", "Krovište"});
    if (name.isEmpty()) return;
    try {
        // Ends with the try block, so the window is usable again before an error box or the
        // question about opening the file appears.
        TBusyWindow busy(*this);
        exporter::ExportIfc(*calc_, ToPath(name));
    } catch (const std::exception& e) {
        ShowError("Izvoz IFC nije uspio: " + QString::fromUtf8(e.what()));
        return;
    }
    Exported("IFC spremljen: ", QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), true);
}

}  // namespace fidu::ui
