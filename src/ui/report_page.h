// The report page of the window: the formatted report with its figures, an outline of its
// chapters, find, zoom, printing and the plain text that fidu-calc prints.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/report_document.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextDocument;
class QTextEdit;
class QTreeWidget;

namespace fidu::ui {

class TRichView;

// The one line above an outdated report.
inline constexpr const char* kOutdatedNotice =
    "Izvještaj je zastario: zadnji proračun nije uspio. Prikazan je izvještaj zadnjeg "
    "uspješnog proračuna.";

class TReportPage : public QWidget {
  public:
    explicit TReportPage(QWidget* parent = nullptr);
    ~TReportPage() override;

    // Shows a new report (not outdated); nullptr empties the page.
    void SetReport(std::shared_ptr<const TShownReport> report);
    const TShownReport* Report() const { return report_.get(); }
    bool HasReport() const { return report_ != nullptr; }

    // Marks the report shown as the result of an older calculation than the last one.
    void SetOutdated(bool outdated);
    bool Outdated() const { return outdated_; }

    // Finds the text of the find field from the current position on, around the end;
    // false (and the field marked) when the report does not hold it.
    bool FindNext();
    bool FindPrevious();
    void FocusFind();

    // Zoom steps; every size of the page grows, the figures up to the page's width.
    void ZoomIn();
    void ZoomOut();
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }

    void SetPlainText(bool plain);
    bool PlainText() const;

    // Scrolls the formatted report so that the outline entry's heading is at the top.
    void ShowOutlineEntry(int index);
    const std::vector<TOutlineEntry>& OutlineEntries() const { return outline_; }

    // Prints the report laid out for the device's pages (zoom 100 %), the outdated line
    // included.
    void Print(QPagedPaintDevice& device) const;

    // A click on a figure of the report, and a double click: the figure's index in
    // TShownReport::Figures.
    std::function<void(int figure)> FigureClicked;
    std::function<void(int figure)> FigureActivated;

    QTextEdit* RichView() const;
    QTextDocument* Document() const;
    QPlainTextEdit* PlainView() const { return plain_; }
    QTreeWidget* Outline() const { return outlineTree_; }
    QLabel* OutdatedLabel() const { return outdatedLabel_; }
    QCheckBox* PlainToggle() const { return plainToggle_; }
    QLineEdit* FindField() const { return findEdit_; }
    QLabel* FindStatus() const { return findStatus_; }

  private:
    void Rebuild();
    void FillOutline();
    bool Find(bool backward);
    void MarkFindField(bool found);
    void CentreCursor();

    std::shared_ptr<const TShownReport> report_;
    std::vector<TOutlineEntry> outline_;
    bool outdated_ = false;
    double zoom_ = 1;
    double shownZoom_ = 1;  // the zoom the view's document was built at

    QLabel* outdatedLabel_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QCheckBox* plainToggle_ = nullptr;
    QTreeWidget* outlineTree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    TRichView* rich_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
};

}  // namespace fidu::ui
