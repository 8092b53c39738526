#pragma once
// The print surface: one drawing interface with the classic printer / picture-box
// semantics, for the printer (a real printer or a PDF file), a preview picture and a
// recording fake that tests read.
//
// Coordinates are in the target's current unit (ScaleMode: twips, centimetres, ... or a
// user scale set by Scale). Underneath every target works in twips of its surface (the
// paper for the printer, the inner area of the box for a picture), 567 twips per
// centimetre as the program's routines count them.
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/twips.h"

class QFont;
class QImage;
class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace pf {

class CommonDialog;

// Units of ScaleMode.
enum ScaleModeConstants : int {
    vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbCharacters = 4,
    vbInches = 5, vbMillimeters = 6, vbCentimeters = 7
};
// Paper orientation.
enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
// FillStyle: 0 solid, 1 transparent, 2..7 hatches.
enum FillStyleConstants : int {
    vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3,
    vbUpwardDiagonal = 4, vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7
};
// The box forms of Line: a plain line, a box ("B") and a box filled with the line's
// colour ("BF").
enum class LineBox { None, Box, BoxFill };

// A4 in whole twips.
constexpr double kA4WidthTwips = 11906;
constexpr double kA4HeightTwips = 16838;
constexpr double kTwipsPerCm = 567;

// One recorded drawing call. Positions are given in the unit that was current at the
// call (x, y, x2, y2) and in twips of the surface (tx, ty, tx2, ty2); the surface's corner
// lies at (ox, oy) twips on the paper (the printable area's corner on a printer with
// margins it cannot print on), so that tx + ox is where the call lands on the paper.
struct PrintOp {
    enum Kind { Text, Line, Box, BoxFill, Point, Picture, NewPage, EndDoc, Cls, Document };
    Kind kind = Text;
    int page = 1;            // page of the document, from 1
    QString text;            // Text: the text printed; Document: its plain text
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double tx = 0, ty = 0, tx2 = 0, ty2 = 0;
    double ox = 0, oy = 0;
    // Text: (tx2, ty2) is the bottom right corner of its extent.
    double textWidth = 0, textHeight = 0;  // Text: its extent in the current unit
    QRectF clip;                           // Text: the clip box in twips (null: none)
    OleColor color = 0;
    QString fontName;
    double fontSize = 0;     // Picture of a widget: the smallest text on it, in points
    bool fontBold = false, fontItalic = false, fontUnderline = false;
    int scaleMode = vbTwips;
    int orientation = vbPRORPortrait;
    bool hadContent = false;  // EndDoc: something was drawn in the ended document
    // The factor the page's drawing was shrunk by to fit the printer's printable area
    // (positions, clip and font size above are as printed).
    double pageScale = 1;
};

class PrintTarget {
public:
    PrintTarget();
    virtual ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    // ---- Units. Setting a unit puts the origin at the top left of the surface.
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Setting one of these makes the scale a user scale (ScaleMode 0). A width or
    // height of 0 is refused (the scale stays as it is).
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // User scale: (x1, y1) is the top left corner of the surface, (x2, y2) the bottom
    // right. Without arguments the unit goes back to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();

    // ---- The surface: the page (printer) or the inner area of the box (picture), in
    // whole twips for the printer.
    double Width() const { return surfaceWidth(); }
    double Height() const { return surfaceHeight(); }
    // 1 portrait, 2 landscape. On a page (printer, recording) a change swaps Width and
    // Height; a picture only keeps the value. Any other value is ignored. A page already drawn on keeps its orientation: the new one
    // applies from the next page.
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation);

    // ---- Font.
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool b) { fontBold_ = b; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool b) { fontItalic_ = b; }
    bool FontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool b) { fontUnderline_ = b; }

    // ---- Colours and pen.
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor c) { foreColor_ = c; }
    OleColor FillColor() const { return fillColor_; }
    void setFillColor(OleColor c) { fillColor_ = c; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor c) { backColor_ = c; }
    // Pen width in pixels of the device (at least 1).
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }

    // ---- Position of the next text (top left of its first character).
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // ---- Text extent in the current unit and font: the widest line and the height of
    // all lines (a text of several lines is split at CR LF, CR or LF). The empty text
    // has the height of one line.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // ---- Drawing.
    // Prints the text at CurrentX / CurrentY, then moves to the start of the next line:
    // CurrentY down by the text's height, CurrentX back to ScaleLeft.
    void Print(const QString& text);
    // "Print text;": the position stays on the line, after the text.
    void PrintKeep(const QString& text);
    // Texts printed from now on show only what lies inside the box (x1, y1)-(x2, y2) in
    // the current unit, as a table cell cuts its text at its own edges; ClearTextClip
    // (and the end of the document) lets texts print whole again.
    void SetTextClip(double x1, double y1, double x2, double y2);
    void ClearTextClip();
    // A line in the fore colour or the given one; with Box a rectangle (filled with the
    // FillColor when FillStyle is not transparent), with BoxFill a rectangle filled in
    // the line's colour. The position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, LineBox box = LineBox::None);
    void Line(double x1, double y1, double x2, double y2, OleColor color,
              LineBox box = LineBox::None);
    // A line from the current position ("Line -(x2, y2)").
    void LineTo(double x2, double y2);
    void LineTo(double x2, double y2, OleColor color);
    // A single point of DrawWidth pixels; the position moves there.
    void PSet(double x, double y);
    void PSet(double x, double y, OleColor color);
    // Draws a picture with its top left at (x, y): at its natural size (one image pixel
    // per screen pixel) or stretched to width x height.
    void PaintPicture(const QImage& image, double x, double y);
    void PaintPicture(const QImage& image, double x, double y, double width, double height);
    // Prints the image of a screen on one page of its own at the top left of the page,
    // one image pixel per twipsPerPixel twips (0: the screen's), smaller where that would
    // pass the page's edge (on a printer, its printable area's), and ends the document.
    void PrintForm(const QImage& image, double twipsPerPixel = 0);
    // Prints a screen's client area (the widget with its children, no menu bar or frame)
    // the same way: on a page of its own at the top left, one widget pixel per
    // twipsPerPixel twips (0: the screen's; smaller where the page ends first), then ends
    // the document. The printer renders
    // the controls onto its own page at its resolution, so their text prints sharp; the
    // other targets draw the widget's picture. Recorded as a Picture with the size of the
    // smallest text on it as printed.
    void PrintWidget(QWidget* widget, double twipsPerPixel = 0);

    // Starts a new page; the position goes to the top left. The page break happens when
    // something is drawn on the new page: a NewPage right before EndDoc adds no blank page.
    void NewPage();
    // Ends the document (sends the pages to the printer). Harmless when nothing was
    // drawn, as a second EndDoc. Afterwards the target is back at its defaults (twips,
    // default orientation, default font and colours), so the next document starts fresh.
    // False when the document could not be printed.
    bool EndDoc();
    // Clears the surface (a picture) and puts the position at the top left.
    void Cls();
    // Page number within the current document, from 1.
    int Page() const { return page_; }
    // True once something was drawn in the current document.
    bool hasContent() const { return docContent_; }

    // Puts unit, orientation, font, colours, pen and position back to the defaults.
    virtual void resetToDefaults();

    // ---- Recording: every call listed with its coordinates.
    void startRecording();
    void stopRecording();
    bool recording() const { return recording_; }
    const std::vector<PrintOp>& ops() const { return ops_; }
    void clearOps() { ops_.clear(); pageFirstOp_ = 0; }
    std::vector<PrintOp> opsOfKind(PrintOp::Kind kind) const;
    // The first recorded text equal to text, or nullptr.
    const PrintOp* findText(const QString& text) const;

    // ---- Conversion between the current unit and twips of the surface.
    QPointF toTwips(double x, double y) const;
    double toTwipsW(double w) const;
    double toTwipsH(double h) const;
    double fromTwipsW(double w) const;
    double fromTwipsH(double h) const;
    // Twips per unit of a scale mode on this target (pixels of the device for 3).
    double unitTwipsX(int mode) const;
    double unitTwipsY(int mode) const;

    // The default font of a new document.
    static QString defaultFontName();
    static double defaultFontSize();

protected:
    // The surface in twips.
    virtual double surfaceWidth() const = 0;
    virtual double surfaceHeight() const = 0;
    // Twips per device pixel (ScaleMode 3, DrawWidth).
    virtual double devicePixelTwips() const = 0;

    // Drawing hooks, all in twips of the surface. They return false when nothing could
    // be drawn (a printer that did not start).
    virtual bool drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                          OleColor color) { return true; }
    virtual bool drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth)
    { return true; }
    virtual bool drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                         int fillStyle, int drawWidth) { return true; }
    virtual bool drawPoint(const QPointF& p, OleColor color, int drawWidth) { return true; }
    virtual bool drawImage(const QRectF& r, const QImage& image) { return true; }
    // The surface's corner on the paper, in twips (recorded with each call).
    virtual QPointF surfaceOrigin() const { return {}; }
    // A widget rendered into r; by default its picture at screen resolution.
    virtual bool drawWidget(const QRectF& r, QWidget* widget);
    virtual void doNewPage() {}
    virtual bool doEndDoc() { return true; }
    virtual void doCls() {}
    // Called by EndDoc after the target is back at its defaults (a printer reports a
    // failed document here).
    virtual void afterEndDoc() {}
    // Whether EndDoc puts the defaults back (documents do; a picture keeps its state).
    virtual bool endDocResets() const { return true; }
    virtual int defaultOrientation() const { return vbPRORPortrait; }
    // The area a page of that orientation must fit into, in twips from the surface's
    // corner; empty where a page is drawn as it comes (a picture, the recording page).
    virtual QSizeF pageArea(int orientation) const { return {}; }
    // The page is complete; its drawing is shrunk by scale (1: as drawn) from the
    // surface's corner.
    virtual void playPage(double scale) {}

    // twipsPerPixel (0: the screen's) or less, so that width x height pixels fit the
    // surface.
    double fittingTwipsPerPixel(double twipsPerPixel, double width, double height) const;
    // The current font at points * 20 pixels, for drawing in twips.
    QFont twipsFont() const;
    // The text clip box in twips of the surface; null when texts print whole.
    const QRectF& textClip() const { return textClip_; }
    // Text extent in twips of the surface for the current font.
    QSizeF textExtentTwips(const QString& text) const;
    void record(PrintOp op);
    PrintOp makeOp(PrintOp::Kind kind) const;

private:
    void drawn();
    // Widens the present page's drawn extent (twips of the surface) by r.
    void extend(const QRectF& r);
    void finishPage();
    void printLine(const QString& line);
    void doLine(double x1, double y1, double x2, double y2, OleColor color, LineBox box);
    void doPSet(double x, double y, OleColor color);
    // A page of its own for a screen picture: ends an open document, runs draw in
    // twips, ends the document, and puts the unit back.
    void printAlone(const std::function<void()>& draw);

    int scaleMode_ = vbTwips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    int orientation_ = vbPRORPortrait;
    QString fontName_;
    double fontSize_ = 9;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false;
    OleColor foreColor_ = vbBlack;
    OleColor fillColor_ = vbBlack;
    OleColor backColor_ = vbWhite;
    int fillStyle_ = vbFSTransparent;
    int drawWidth_ = 1;
    double currentX_ = 0, currentY_ = 0;
    QRectF textClip_;
    int page_ = 1;
    bool docContent_ = false;
    int pendingPageBreaks_ = 0;  // NewPage calls not yet followed by a drawing
    // The page in progress: drawn on, in which orientation, from which recorded call,
    // over what extent.
    bool pageDrawn_ = false;
    int pageOrientation_ = vbPRORPortrait;
    size_t pageFirstOp_ = 0;
    bool pageHasExtent_ = false;
    QRectF pageExtent_;
    bool recording_ = false;
    std::vector<PrintOp> ops_;
    struct FontCache;
    mutable std::unique_ptr<FontCache> fontCache_;
};

// A page that only records: an A4 sheet like the printer's, with orientation, pages
// and documents, and text measured with the same fonts as the printer.
class RecordingTarget : public PrintTarget {
public:
    RecordingTarget();
    // The page size in twips in portrait orientation (A4 by default).
    void setPaperSize(double widthTwips, double heightTwips);
    // Documents ended with something drawn.
    int documents() const { return documents_; }

protected:
    double surfaceWidth() const override;
    double surfaceHeight() const override;
    double devicePixelTwips() const override { return 1440.0 / 600.0; }
    bool doEndDoc() override;

private:
    double paperW_ = kA4WidthTwips, paperH_ = kA4HeightTwips;
    int documents_ = 0;
};

// The printer: a QPrinter at high resolution, a device of the system or a PDF file,
// with full-page coordinates within the printable area: the origin is the corner of the
// area the device can print on (the paper's corner on the PDF printer, which prints to
// the edge) and Width and Height are that area's size. It draws in twips
// under a scale of dpi / 1440. The painter starts at the first drawing call of a
// document; EndDoc finishes it. A device that cannot be opened raises RuntimeError 482 at
// that first drawing call, so the print routine stops and its caller shows the
// description; the next drawing starts afresh. A PDF is drawn in memory and becomes its
// file only when the document ends, through the program's file writer (writeUserFile): a
// name the program keeps, a full disk, a read-only or vanished folder make EndDoc raise
// RuntimeError 482 with the writer's words, and the file it would replace stays whole. A
// PDF file the user declines to name cancels the document quietly: its drawing goes
// nowhere and EndDoc answers false.
class PrinterTarget : public PrintTarget {
public:
    PrinterTarget();
    ~PrinterTarget() override;

    // The device: a printer of the system by name, or the PDF file printer.
    QString deviceName() const { return deviceName_; }
    bool isPdf() const { return pdf_; }
    // Chooses the device; a different device ends an open document and starts from its
    // defaults.
    void setDevice(const QString& name, bool pdf);
    // The PDF file of the next document (the PDF printer). Taken once: after the
    // document the next one asks again, unless keepPdfPath is set.
    void setPdfPath(const QString& path, bool keepPdfPath = false);
    QString pdfPath() const { return pdfPath_; }
    // Asked for the PDF file when a document starts without one; an empty answer
    // cancels the document.
    void setPdfPathAsker(std::function<QString()> asker) { asker_ = std::move(asker); }
    // No output at all (tests that only record): documents are drawn nowhere.
    void setNullOutput(bool on);
    bool nullOutput() const { return nullOutput_; }

    // Paper size (portrait, in whole twips) and the orientation a document starts with:
    // what the printer's properties set.
    void setPaperSize(double widthTwips, double heightTwips);
    QSizeF paperSize() const { return QSizeF(paperW_, paperH_); }
    void setDefaultOrientation(int orientation);
    int defaultOrientation() const override { return defaultOrientation_; }
    // The margins of the portrait paper the device cannot print on, in twips (left, top,
    // right, bottom): a system printer's minimum margins, none on the PDF printer. Negative
    // values count as 0.
    void setUnprintableMargins(const QMarginsF& twips);
    QMarginsF unprintableMargins() const { return margins_; }
    // The margins the page setup set, in twips, as they lie on the portrait sheet (a
    // landscape page's left margin is the portrait top: they turn with the paper). Negative
    // values count as 0.
    void setPageMargins(const QMarginsF& twips);
    QMarginsF pageMargins() const { return pageMargins_; }
    // The printable area on the paper of the present orientation, in twips from the
    // paper's corner: the paper as the devices lay their pages out on it (a standard sheet
    // in whole points: A4 595 pt wide, where the sheet is 595.28 pt) within the wider of
    // the page setup's margins and those the device cannot print on. On landscape paper both sides keep the larger of the
    // device's portrait top and bottom margins and the top and bottom the larger of its
    // left and right, whichever way the device turns the paper. A page drawn wider or
    // taller than this area prints shrunk into it, keeping its proportions.
    QRectF PrintableArea() const;
    // The printable area on paper of that orientation (1 portrait, 2 landscape).
    QRectF PrintableArea(int orientation) const;
    // The page a document laid out by the program's own pages (a report) takes: the paper
    // in the orientation documents start with, in whole points as the devices lay it out,
    // its margins those of the printable area of that orientation.
    QPageLayout DocumentLayout() const;

    // Prints a rich text document (the memo) as a job of its own, paginated within the
    // printer's margins, on paper of the present orientation; an open document is ended
    // first. False when it was cancelled or failed; a failure is an error (482).
    bool PrintDocument(const QTextDocument& document);

    // The last document that failed or was cancelled, and why.
    bool failed() const { return failed_; }
    QString errorText() const { return errorText_; }
    // Files written by finished PDF documents, oldest first.
    const QStringList& writtenFiles() const { return written_; }
    int documents() const { return documents_; }

protected:
    double surfaceWidth() const override;
    double surfaceHeight() const override;
    double devicePixelTwips() const override;
    QPointF surfaceOrigin() const override { return PrintableArea().topLeft(); }
    QSizeF pageArea(int orientation) const override { return PrintableArea(orientation).size(); }
    void playPage(double scale) override;
    bool drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                  OleColor color) override;
    bool drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth) override;
    bool drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                 int fillStyle, int drawWidth) override;
    bool drawPoint(const QPointF& p, OleColor color, int drawWidth) override;
    bool drawImage(const QRectF& r, const QImage& image) override;
    bool drawWidget(const QRectF& r, QWidget* widget) override;
    void doNewPage() override;
    bool doEndDoc() override;
    void afterEndDoc() override;

private:
    QPainter* painter();  // the painter of the current page, started when needed
    // The device of a new document: a printer of the system, or the PDF file's pages drawn
    // in memory; nullptr when the PDF file was not given (cancel).
    struct Device;
    std::unique_ptr<Device> makeDevice(bool fullPage);
    // The PDF file of a finished document, its bytes written through the program's file
    // writer; false (and why) when they are not a whole PDF or cannot be written.
    bool writePdf(Device& device);
    void setPageTransform();
    // Keeps a drawing of the present page until the page is complete; false when the
    // document could not start.
    bool keep(std::function<void(QPainter&)> draw);
    std::vector<std::function<void(QPainter&)>> pageDrawing_;
    double playScale_ = 1;  // the scale of the page being played
    QString deviceName_;
    bool pdf_ = true;
    QString pdfPath_;
    bool keepPdfPath_ = false;
    bool nullOutput_ = false;
    std::function<QString()> asker_;
    double paperW_ = kA4WidthTwips, paperH_ = kA4HeightTwips;
    QMarginsF margins_;
    QMarginsF pageMargins_;
    int defaultOrientation_ = vbPRORPortrait;
    int deviceOrientation_ = vbPRORPortrait;
    std::unique_ptr<Device> device_;
    std::unique_ptr<QPainter> painter_;
    bool started_ = false;       // a document is open (or was refused)
    bool failed_ = false;
    bool reportFailure_ = false;
    QString errorText_;
    QStringList written_;
    int documents_ = 0;
};

// A preview picture: draws into the picture of a picture box (or into its own), one
// image pixel per screen pixel. Width and Height are the box's inner size in twips;
// the preview sets a user scale of the paper on it, Scale(0, 0, W, H).
class PictureTarget : public PrintTarget {
public:
    // Its own picture of the given size in twips, white.
    explicit PictureTarget(double widthTwips = 4000, double heightTwips = 5657);
    // The picture of a box: picture() gives the box's image (its inner area; it may be
    // a new image after the box was resized), changed() is called when drawing has
    // ended so that the box shows it.
    PictureTarget(std::function<QImage*()> picture, std::function<void()> changed);
    ~PictureTarget() override;

    // Resizes its own picture (not one of a box: resize the box) and clears it.
    void setSize(double widthTwips, double heightTwips);
    // A copy of the picture as drawn so far.
    QImage image() const;
    // Ends the drawing in progress and tells the box.
    void flush() const;

protected:
    double surfaceWidth() const override;
    double surfaceHeight() const override;
    double devicePixelTwips() const override;
    bool endDocResets() const override { return false; }
    bool drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                  OleColor color) override;
    bool drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth) override;
    bool drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                 int fillStyle, int drawWidth) override;
    bool drawPoint(const QPointF& p, OleColor color, int drawWidth) override;
    bool drawImage(const QRectF& r, const QImage& image) override;
    void doCls() override;

private:
    QImage* target() const;
    QPainter* painter() const;
    void queueFlush() const;
    std::unique_ptr<QImage> own_;
    std::function<QImage*()> picture_;
    std::function<void()> changed_;
    mutable std::unique_ptr<QPainter> painter_;
    mutable bool flushQueued_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A picture of a drawing made for the page: draws on the painter of any device (an image,
// an SVG generator) as the printer draws on its page, vectors and text staying what they
// are. Its surface is `surfaceTwips` (what the drawing reads as Width and Height); the
// painter maps twips onto its device, and a pen of DrawWidth n is n screen pixels wide.
class PainterTarget : public PrintTarget {
public:
    PainterTarget(QPainter& painter, const QSizeF& surfaceTwips);

protected:
    double surfaceWidth() const override { return surface_.width(); }
    double surfaceHeight() const override { return surface_.height(); }
    double devicePixelTwips() const override;
    bool endDocResets() const override { return false; }
    bool drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                  OleColor color) override;
    bool drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth) override;
    bool drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                 int fillStyle, int drawWidth) override;
    bool drawPoint(const QPointF& p, OleColor color, int drawWidth) override;
    bool drawImage(const QRectF& r, const QImage& image) override;
    bool drawWidget(const QRectF& r, QWidget* widget) override;

private:
    QPainter& painter_;
    QSizeF surface_;
};

// ---- The program's current printer, as the classic Printer object.

// The name of the PDF file printer in the printer list.
QString PdfPrinterName();
// The current printer.
PrinterTarget& Printer();
// The system's printers by device name, in the system's order, then the PDF printer.
QStringList Printers();
// The device name of the current printer.
QString CurrentPrinterName();
// Makes the printer of that exact device name the current printer; an unknown name
// leaves the current printer as it is (false).
bool SetCurrentPrinter(const QString& deviceName);
// The PDF file for the next document of the PDF printer (the print dialog sets it after
// asking the user). Without one the PDF printer asks with a save dialog when a document
// starts.
void SetPdfOutputPath(const QString& path);
// The save dialog of a print to a PDF file, set up as both places that ask use it: its
// filter, its title, the replace question, and ".pdf" given to a name without an ending
// (under "すべて(*.*)" too) before the refusal and the question.
void SetUpPdfDialog(CommonDialog& dlg);
// The margin every page of the PDF printer keeps until the page setup changes it: a saved
// PDF printed later on an office printer loses nothing at its edges.
constexpr double kPdfMarginMillimetres = 12;

// A printer's page setup: its paper, the orientation its documents start with, and the
// margins they keep, in millimetres as the page of that orientation lies, with the
// smallest margins the printer can print within (its minimum) beside them.
struct PageSetup {
    QPageSize paper;
    int orientation = vbPRORPortrait;
    QMarginsF margins;
    QMarginsF minimum;
};
// The page setup of the printer of that name as it stands: each margin the margin in
// force (none narrower than the printer's minimum).
PageSetup PageSetupOf(const QString& deviceName);
// The printer's minimum margins on that paper in that orientation, in millimetres as the
// page lies (on landscape paper, the larger of the two portrait margins that may turn
// onto each side).
QMarginsF MinimumMarginsOf(const QString& deviceName, const QPageSize& paper, int orientation);
// A minimum margin as the page setup shows it and raises a margin to (and a margin as it
// shows it, rounded alike): the nearest tenth of a millimetre, or the tenth above where the
// nearest lies more than a hundredth under it (12.0015 shows 12, 4.233 shows 4.3).
double ShownMinimum(double millimetres);
// The papers the page setup offers for the printer: the system printer's own, the usual
// sheets for the PDF printer.
QList<QPageSize> PapersOf(const QString& deviceName);
// What the page setup was left with becomes what the printer's documents start with; a
// margin under the minimum (setup.minimum, or the printer's own where that is wider) is
// first raised to it in `setup`, as ShownMinimum shows it. The answer says each raise
// (the sides raised to one width together): "このプリンターは用紙の端から {n} mm までは
// 印刷できないため、{辺}の余白を {n} mm にしました。".
QStringList ApplyPageSetup(const QString& deviceName, PageSetup& setup);

// Test hooks for the current printer.
namespace PrinterTest {
// Every document goes to this PDF file without asking (each one replaces it).
void sendToPdf(const QString& path);
// Documents go nowhere; with recording on, tests read Printer().ops().
void nullOutput();
// The margins a real printer cannot print on (4.23 mm, a sixth of an inch, on every
// side; about what a laser printer leaves), on the current printer.
void realPrinterMargins();
// The current printer's pages without the page setup's margins: laid out on the whole
// sheet where the routines place them (the PDF printer's 12 mm otherwise shrink a page
// that uses the sheet).
void wholeSheet();
// Every printer, the PDF printer included, as one that cannot print on these margins of
// the portrait sheet (twips); an empty QMarginsF puts each printer's own back.
void deviceMinimum(const QMarginsF& twips);
// Back to the PDF printer that asks, with recording off and nothing recorded.
void reset();
} // namespace PrinterTest

} // namespace pf
