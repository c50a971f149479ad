// The main window: input page bound to the form registry, the commands, report and drawings.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/calculation.h"
#include "core/verification_register.h"
#include "form/form_model.h"
#include "report/figure_id.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QWidget;

namespace fidu::exporter {
class TFontMeasure;
}

namespace fidu::ui {

class TDrawingArea;
class TReportPage;

// What a file dialog is asked for; the answer is a full file name, empty when cancelled.
struct TFileRequest {
    bool Save = false;  // save dialog (confirms overwriting) or open dialog
    QString Title;      // empty: the toolkit's own title
    QString Filter;     // e.g. "Podaci krovišta (*.fdu)"
    QString DefaultSuffix;
    QString ProposedName;
};

class TMainForm;

// Where a command's button sits; every command is also in the menu bar.
enum class TCommandPlace { ButtonBar, DrawingsPage, MenuOnly };

// One command of the window. Buttons, menus, shortcuts and tests all come from this table.
struct TCommand {
    const char* Label;     // with the & of its mnemonic, as on the button
    const char* Menu;      // the menu that holds it
    const char* Shortcut;  // portable key text ("F9", "Ctrl+S"); empty: none
    void (TMainForm::*Handler)();
    bool (TMainForm::*EnabledWhen)() const;  // nullptr: whenever the window is idle
    TCommandPlace Place;
    int ButtonLeft, ButtonWidth;  // pixels at 96 dpi, on the button bar
};

class TMainForm : public QMainWindow {
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Every error box and every file dialog goes through these, so tests can answer them.
    std::function<void(const QString& message)> ShowError;
    std::function<QString(const TFileRequest& request)> AskFileName;
    // Opens a written document in the desktop's default application; false when none can.
    std::function<bool(const QString& file)> OpenDocument;
    // Asks whether to open a file just exported.
    std::function<bool(const QString& file)> AskOpen;
    // Told the percentage of every progress step of the Word export (tests act in between).
    std::function<void(int percent)> OnExportProgress;
    // The print dialog: sets up the printer (or a PDF file) and answers whether to print.
    std::function<bool(QPrinter& printer)> AskPrinter;

    // The window's commands, in button-bar order first.
    static const std::vector<TCommand>& Commands();
    // The action and the button of a command by its label (nullptr: none).
    QAction* CommandAction(std::string_view label) const;
    QPushButton* CommandButton(std::string_view label) const;
    // Runs a command unless one is already running: commands never nest.
    void RunCommand(const TCommand& command);
    // True while a command works: the window then takes no input.
    bool Busy() const { return busy_ > 0; }

    // Commands of the buttons.
    bool Calculate();
    void CalculateClick() { Calculate(); }
    void SaveDataClick();
    void LoadDataClick();
    void DefaultsClick();
    void SuggestClick();
    void OptimiseClick();
    std::optional<core::TFiduUlaz> FormInput(const form::FormModel& m);
    void FigureListClick();
    void SavePictureClick();
    void WordClick();
    void PdfClick();
    void DxfClick();
    void IfcClick();
    void PrintClick();
    void FindClick();
    void FindNextClick();
    void FindPreviousClick();
    void ZoomInClick();
    void ZoomOutClick();
    void CloseClick();

    // The utilisation labels from the last run's register; cleared when it failed.
    void ShowUtilisation();
    // The labels from the register given.
    void ShowUtilisation(const std::vector<core::TDokaz>& dokazi);
    void UpdateFieldStates();

    // The fields as form data, and back.
    form::FormModel ReadForm() const;
    void WriteForm(const form::FormModel& m);

    // The registry's control for a key (ignoring case), or nullptr.
    QWidget* FieldControl(std::string_view key) const;
    // The utilisation label of a cross-section row ("Rog", "Pod", ...), or nullptr.
    QLabel* UtilLabel(std::string_view rowKey) const;

    QString StatusText() const;
    bool Calculated() const { return calculated_; }
    bool HasSelectedFigure() const { return SelectedFigure().has_value(); }
    // A report is on the report page (perhaps of an earlier run than the last).
    bool HasReport() const;
    core::TFiduProracun& Calc() { return *calc_; }
    // The figures of the list, in its order.
    const std::vector<report::TFigureId>& FigureIds() const { return figureIds_; }
    QTabWidget* Pages() const { return pages_; }
    QListWidget* FigureList() const { return figureList_; }
    // The plain text of the report, as fidu-calc prints it (the page's "Običan tekst").
    QPlainTextEdit* ReportMemo() const;
    TReportPage* ReportPage() const { return reportPage_; }
    TDrawingArea* Drawing() const { return drawing_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    QLabel* NotesLabel() const { return notesLabel_; }
    // The buttons of the button bar, in order.
    const std::vector<QPushButton*>& Buttons() const { return buttons_; }
    QPushButton* SavePictureButton() const;

  private:
    friend class TBusyWindow;
    struct TFieldEntry {
        std::string_view key;
        QWidget* control;  // QLineEdit, QComboBox or QCheckBox by the field's kind
    };
    struct TUtilEntry {
        std::string_view rowKey;
        QLabel* label;
    };

    void BuildWindow();
    void BuildCommands();
    void UpdateCommandStates();
    // Names the exported file in the status bar and opens it (after asking, when `ask`);
    // a failure to open is reported with the path.
    void Exported(const QString& status, const QString& file, bool ask);
    QWidget* BuildButtonBar(TCommandPlace place);
    QWidget* BuildInputPage();
    QWidget* BuildDrawingsPage();
    QWidget* BuildReportPage();
    void SetStatus(const QString& text);
    void ShowFigureList();
    // The report page, made the current page (the find and zoom commands work on it).
    TReportPage& ShowReportPage();
    // Selects a figure of the report page in the figure list; `open` shows the drawings page.
    void SelectReportFigure(int figure, bool open);
    // The selected figure; none when nothing is selected or the last run failed.
    std::optional<report::TFigureId> SelectedFigure() const;
    void DrawingPaint(QPainter& p, QSize size) const;
    // The text measure of the files written (pictures, Word), loaded at the first of them:
    // the same headless one as fidu-calc's, so both write the same bytes.
    exporter::TFontMeasure& FileFonts();
    void DefaultShowError(const QString& message);
    QString DefaultAskFileName(const TFileRequest& request);
    bool DefaultAskPrinter(QPrinter& printer);

    std::unique_ptr<core::TFiduProracun> calc_;
    std::unique_ptr<exporter::TFontMeasure> fileFonts_;
    bool calculated_ = false;
    std::vector<TFieldEntry> fields_;
    std::vector<TUtilEntry> utilLabels_;
    std::vector<report::TFigureId> figureIds_;

    QTabWidget* pages_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QListWidget* figureList_ = nullptr;
    TDrawingArea* drawing_ = nullptr;
    TReportPage* reportPage_ = nullptr;
    QComboBox* tipCombo_ = nullptr;
    QComboBox* brojPodCombo_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QLabel* notesLabel_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::vector<QAction*> actions_;             // one per command, in table order
    std::vector<QPushButton*> commandButtons_;  // one per command, nullptr for menu-only ones
    QWidget* buttonBar_ = nullptr;
    QWidget* pictureBar_ = nullptr;
    int busy_ = 0;
    bool running_ = false;  // a command is running
};

}  // namespace fidu::ui
