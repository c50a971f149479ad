// A drawing canvas that records its operations as an Enhanced Metafile (our own writer).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "drawing/canvas.h"

namespace fidu::exporter {

// Width in pixels of a UTF-8 text in "Arial" of that character height. A metafile cannot
// measure text itself, so the caller supplies the measure of the screen's fonts.
using TextMeasure = std::function<int(const std::string& utf8, int heightPx, bool bold)>;

class TFontMeasure;

// Records into a metafile whose frame is width × height pixels of the reference screen.
// Finish() completes it; a canvas destroyed without Finish() discards its recording.
class TEmfCanvas : public drawing::TCanvas {
  public:
    TEmfCanvas(int width, int height, TextMeasure measure);
    ~TEmfCanvas() override;
    TEmfCanvas(const TEmfCanvas&) = delete;
    TEmfCanvas& operator=(const TEmfCanvas&) = delete;

    // Closes the metafile and returns its file bytes; drawing after this does nothing.
    std::string Finish();

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<drawing::TTockaPx>& pts) override;
    void Polygon(const std::vector<drawing::TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;

  protected:
    void PenChanged() override;
    void BrushChanged() override;
    void FontChanged() override;

  private:
    void DashedPath(const std::vector<drawing::TTockaPx>& pts);

    struct TGdi;  // the metafile being written and the selected objects
    std::unique_ptr<TGdi> gdi_;
    TextMeasure measure_;
    // The measure itself when it is a TFontMeasure (as the front ends hand it down): a text's
    // advances then come from one pass over it instead of a measure of every prefix.
    TFontMeasure* fonts_ = nullptr;
};

}  // namespace fidu::exporter
