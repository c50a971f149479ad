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

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace fidu::exporter {
class TFontMeasure;
}

namespace fidu::ui {

class TDrawingArea;

// What a file dialog is asked for; the answer is a full file name, empty when cancelled.
struct TFileRequest {
    bool Save = false;  // save dialog (confirms overwriting) or open dialog
    QString Title;      // empty: the toolkit's own title
    QString Filter;     // e.g. "Podaci krovišta (*.fdu)"
    QString DefaultSuffix;
    QString ProposedName;
};

class TMainForm : public QMainWindow {
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Every error box and every file dialog goes through these, so tests can answer them.
    std::function<void(const QString& message)> ShowError;
    std::function<QString(const TFileRequest& request)> AskFileName;
    // Opens a written document in the desktop's default application.
    std::function<void(const QString& file)> OpenDocument;

    // Commands of the buttons.
    bool Calculate();
    void SaveDataClick();
    void LoadDataClick();
    void DefaultsClick();
    void SuggestClick();
    void OptimiseClick();
    void FigureListClick();
    void SavePictureClick();
    void WordClick();
    void PdfClick();
    void DxfClick();
    void IfcClick();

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
    core::TFiduProracun& Calc() { return *calc_; }
    // The figures of the list, in its order.
    const std::vector<report::TFigureId>& FigureIds() const { return figureIds_; }
    QTabWidget* Pages() const { return pages_; }
    QListWidget* FigureList() const { return figureList_; }
    QPlainTextEdit* ReportMemo() const { return reportMemo_; }
    TDrawingArea* Drawing() const { return drawing_; }
    QLabel* InfoLabel() const { return infoLabel_; }
    QLabel* NotesLabel() const { return notesLabel_; }
    const std::vector<QPushButton*>& Buttons() const { return buttons_; }
    QPushButton* SavePictureButton() const { return savePictureButton_; }

  private:
    struct TFieldEntry {
        std::string_view key;
        QWidget* control;  // QLineEdit, QComboBox or QCheckBox by the field's kind
    };
    struct TUtilEntry {
        std::string_view rowKey;
        QLabel* label;
    };

    void BuildWindow();
    QWidget* BuildButtonBar();
    QWidget* BuildInputPage();
    QWidget* BuildDrawingsPage();
    QWidget* BuildReportPage();
    void SetStatus(const QString& text);
    void ShowFigureList();
    // The selected figure; none when nothing is selected or the last run failed.
    std::optional<report::TFigureId> SelectedFigure() const;
    void DrawingPaint(QPainter& p, QSize size) const;
    // The text measure of the files written (pictures, Word), loaded at the first of them:
    // the same headless one as fidu-calc's, so both write the same bytes.
    exporter::TFontMeasure& FileFonts();
    void DefaultShowError(const QString& message);
    QString DefaultAskFileName(const TFileRequest& request);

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
    QPlainTextEdit* reportMemo_ = nullptr;
    QComboBox* tipCombo_ = nullptr;
    QComboBox* brojPodCombo_ = nullptr;
    QLabel* infoLabel_ = nullptr;
    QLabel* notesLabel_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QPushButton* savePictureButton_ = nullptr;
};

}  // namespace fidu::ui
