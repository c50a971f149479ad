// A word-processor document built through an insertion point, as Word's automation builds
// one, and saved as a .docx file (WordprocessingML parts in a zip).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fidu::exporter {

enum class TDocxStyle { Normal, Heading1, Heading2, Heading3 };
enum class TDocxAlign { Left, Centre };

// Colours are Word's integers: 0xBBGGRR, or automatic.
inline constexpr std::int32_t DocxColorAuto = -16777216;

// Character formatting set directly on a run; unset values come from the paragraph style.
struct TDocxFont {
    std::string Name;  // empty: the style's
    double Size = 0;   // points; 0: the style's
    bool Bold = false;
    bool Italic = false;
    std::int32_t Color = DocxColorAuto;
    bool Subscript = false;
    bool Superscript = false;

    bool operator==(const TDocxFont&) const = default;
};

// Paragraph formatting of one paragraph.
struct TDocxParagraphFormat {
    TDocxStyle Style = TDocxStyle::Normal;
    double LeftIndent = 0;  // points
    TDocxAlign Alignment = TDocxAlign::Left;
    bool KeepWithNext = false;
    std::optional<double> SpaceAfter;  // points; the style's when unset
};

struct TDocxRun {
    enum Kind { Text, PageBreak, Picture } Type = Text;
    TDocxFont Font;
    // Text: its UTF-8, TextLen bytes from TextAt of the document's text (one string for all
    // runs, not one each).
    std::size_t TextAt = 0, TextLen = 0;
    int Image = 0;     // Picture: index of the media part, from 1
    double WidthPt = 0, HeightPt = 0;
};

// Its runs are RunCount of the document's runs from RunAt (one vector for all paragraphs, not
// one each).
struct TDocxParagraph {
    TDocxParagraphFormat Format;
    std::size_t RunAt = 0, RunCount = 0;
};

// A table: one paragraph per cell; formatting of the whole range and of single rows.
class TDocxTable {
  public:
    struct TRowFormat {
        bool Bold = false;
        std::int32_t Shading = DocxColorAuto;  // background; automatic = none
        bool HeadingFormat = false;            // repeated at the top of each page
    };

    TDocxTable(int rows, int cols);

    int Rows() const { return rows_; }
    int Columns() const { return cols_; }
    TRowFormat& Row(int r);  // from 1
    const TRowFormat& Row(int r) const;
    TDocxParagraph& Cell(int r, int c);  // from 1
    const TDocxParagraph& Cell(int r, int c) const;

    bool Borders = false;
    double FontSize = 0;               // points; 0: the style's
    std::optional<double> SpaceAfter;  // points, of every cell paragraph
    bool AutoFit = false;              // column widths follow the contents

  private:
    int rows_, cols_;
    std::vector<TRowFormat> rowFormat_;
    std::vector<TDocxParagraph> cells_;
};

// The width in pixels of a UTF-8 text in "Arial" of a character height in pixels, bold or not:
// the text measure the figures use.
using TDocxMeasure = std::function<int(const std::string& utf8, int heightPx, bool bold)>;

class TDocxDocument {
  public:
    TDocxDocument();
    ~TDocxDocument();
    TDocxDocument(const TDocxDocument&) = delete;
    TDocxDocument& operator=(const TDocxDocument&) = delete;

    // Content-fitted table columns are measured with this (the figures' text measure); without
    // one they are estimated from an average character width.
    void SetTextMeasure(TDocxMeasure measure);

    // Page setup and styles (points).
    void SetPageMargins(double top, double bottom, double left, double right);
    void SetStyleFont(TDocxStyle style, std::string name, double size);
    void SetStyleSpaceAfter(TDocxStyle style, double points);
    // The page header text of every page, and page numbers in the footer.
    void SetHeader(std::string utf8, double size);
    void AddPageNumbers(TDocxAlign alignment, bool onFirstPage);

    // The insertion point: at the end of the document, or in a table cell after SelectCell.
    TDocxFont& Font();
    TDocxParagraphFormat& ParagraphFormat();
    // Applies a paragraph style to the paragraph at the insertion point; its direct paragraph
    // and character formatting go back to the style's.
    void SetStyle(TDocxStyle style);
    void TypeText(std::string_view utf8);
    // Ends the paragraph at the insertion point; the new one keeps its formatting.
    void TypeParagraph();
    void InsertPageBreak();
    // An inline Enhanced Metafile `widthPt` wide, its height from the aspect ratio of the
    // metafile's frame. Throws std::invalid_argument when the bytes are not a metafile.
    void AddPicture(std::string emf, double widthPt);
    // A table inserted before the paragraph at the insertion point (which must be at the end
    // of the document); the reference stays valid for the document's life.
    TDocxTable& AddTable(int rows, int cols);
    void SelectCell(TDocxTable& table, int r, int c);
    // Moves the insertion point to the end of the document.
    void EndKey();

    // The parts of the package, and the package itself.
    std::string DocumentXml() const;
    std::string StylesXml() const;
    std::string HeaderXml() const;
    std::string FooterXml() const;
    std::string PackageBytes() const;
    // Writes the package atomically; throws std::runtime_error with the reason on failure.
    void Save(const std::filesystem::path& path) const;

  private:
    struct TState;
    std::unique_ptr<TState> s_;
};

// The height-to-width ratio of an Enhanced Metafile's frame; nullopt when the bytes do not
// start with a metafile header or the frame is empty.
std::optional<double> EmfAspectRatio(std::string_view emf);

// Text made safe for XML character data and attribute values: markup characters escaped,
// characters XML forbids dropped, malformed UTF-8 replaced by U+FFFD.
std::string XmlEscape(std::string_view utf8);

}  // namespace fidu::exporter
