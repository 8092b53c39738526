#include "platform/printsurface.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/quotedfile.h"

namespace pf {

namespace {

QStringList splitLines(const QString& text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r')) return {text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

bool finite(double v) { return std::isfinite(v); }

QColor qcolor(OleColor c) { return toQColor(c); }

Qt::BrushStyle hatch(int fillStyle)
{
    switch (fillStyle) {
    case vbFSSolid: return Qt::SolidPattern;
    case vbHorizontalLine: return Qt::HorPattern;
    case vbVerticalLine: return Qt::VerPattern;
    case vbUpwardDiagonal: return Qt::BDiagPattern;
    case vbDownwardDiagonal: return Qt::FDiagPattern;
    case vbCross: return Qt::CrossPattern;
    case vbDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// The smallest size a text or mark prints at on a printer: a reader's 6 pt.
constexpr double kSmallestPrintPoints = 6;

// The size a text of `points` prints at on a page shrunk by `scale` to fit the printable
// area: in proportion, down to the smallest size a reader reads (a text drawn smaller than
// that keeps its own size).
double ShrunkPoints(double points, double scale)
{
    return std::max(points * scale, std::min(points, kSmallestPrintPoints));
}

double screenTwipsPerPixel()
{
    return QGuiApplication::instance() ? twipsPerPixelX() : 15.0;
}

} // namespace

// ===================================================================== PrintTarget

struct PrintTarget::FontCache {
    QString name;
    double size = -1;
    bool bold = false, italic = false, underline = false;
    QFont font;
    const QFontMetricsF* metrics = nullptr;  // kept for the program's life (keptMetrics)
};

PrintTarget::PrintTarget()
{
    fontName_ = defaultFontName();
    fontSize_ = defaultFontSize();
}

PrintTarget::~PrintTarget() = default;

QString PrintTarget::defaultFontName() { return QStringLiteral("ＭＳ Ｐゴシック"); }
double PrintTarget::defaultFontSize() { return 9; }

void PrintTarget::resetToDefaults()
{
    scaleMode_ = vbTwips;
    scaleLeft_ = scaleTop_ = scaleWidth_ = scaleHeight_ = 0;
    orientation_ = defaultOrientation();
    fontName_ = defaultFontName();
    fontSize_ = defaultFontSize();
    fontBold_ = fontItalic_ = fontUnderline_ = false;
    foreColor_ = vbBlack;
    fillColor_ = vbBlack;
    fillStyle_ = vbFSTransparent;
    drawWidth_ = 1;
    currentX_ = currentY_ = 0;
    textClip_ = QRectF();
}

void PrintTarget::SetTextClip(double x1, double y1, double x2, double y2)
{
    textClip_ = QRectF(toTwips(x1, y1), toTwips(x2, y2)).normalized();
    if (textClip_.isNull()) textClip_ = QRectF(textClip_.topLeft(), QSizeF(1e-6, 1e-6));
}

void PrintTarget::ClearTextClip() { textClip_ = QRectF(); }

// ---- Units

double PrintTarget::unitTwipsX(int mode) const
{
    switch (mode) {
    case vbTwips: return 1;
    case vbPoints: return 20;
    case vbPixels: return devicePixelTwips();
    case vbCharacters: return 120;
    case vbInches: return 1440;
    case vbMillimeters: return 56.7;
    case vbCentimeters: return kTwipsPerCm;
    default: return 1;
    }
}

double PrintTarget::unitTwipsY(int mode) const
{
    return mode == vbCharacters ? 240 : unitTwipsX(mode);
}

void PrintTarget::setScaleMode(int mode)
{
    if (mode < vbUser || mode > vbCentimeters)
        return;
    if (mode == vbUser) {
        // Keeps the present scale as a user scale.
        const double l = ScaleLeft(), t = ScaleTop(), w = ScaleWidth(), h = ScaleHeight();
        scaleLeft_ = l;
        scaleTop_ = t;
        scaleWidth_ = w;
        scaleHeight_ = h;
    }
    scaleMode_ = mode;
}

double PrintTarget::ScaleLeft() const { return scaleMode_ == vbUser ? scaleLeft_ : 0; }
double PrintTarget::ScaleTop() const { return scaleMode_ == vbUser ? scaleTop_ : 0; }
double PrintTarget::ScaleWidth() const
{
    return scaleMode_ == vbUser ? scaleWidth_ : surfaceWidth() / unitTwipsX(scaleMode_);
}
double PrintTarget::ScaleHeight() const
{
    return scaleMode_ == vbUser ? scaleHeight_ : surfaceHeight() / unitTwipsY(scaleMode_);
}

void PrintTarget::setScaleLeft(double v)
{
    if (!finite(v)) return;
    setScaleMode(vbUser);
    scaleLeft_ = v;
}
void PrintTarget::setScaleTop(double v)
{
    if (!finite(v)) return;
    setScaleMode(vbUser);
    scaleTop_ = v;
}
void PrintTarget::setScaleWidth(double v)
{
    if (!finite(v) || v == 0) return;
    setScaleMode(vbUser);
    scaleWidth_ = v;
}
void PrintTarget::setScaleHeight(double v)
{
    if (!finite(v) || v == 0) return;
    setScaleMode(vbUser);
    scaleHeight_ = v;
}

void PrintTarget::Scale(double x1, double y1, double x2, double y2)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2) || x1 == x2 || y1 == y2)
        return;
    scaleMode_ = vbUser;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

void PrintTarget::Scale() { scaleMode_ = vbTwips; }

// Twips of the surface per unit, signed for a user scale.
QPointF PrintTarget::toTwips(double x, double y) const
{
    return QPointF((x - ScaleLeft()) * toTwipsW(1), (y - ScaleTop()) * toTwipsH(1));
}

double PrintTarget::toTwipsW(double w) const
{
    if (scaleMode_ != vbUser)
        return w * unitTwipsX(scaleMode_);
    return scaleWidth_ == 0 ? 0 : w * surfaceWidth() / scaleWidth_;
}

double PrintTarget::toTwipsH(double h) const
{
    if (scaleMode_ != vbUser)
        return h * unitTwipsY(scaleMode_);
    return scaleHeight_ == 0 ? 0 : h * surfaceHeight() / scaleHeight_;
}

double PrintTarget::fromTwipsW(double w) const
{
    const double k = toTwipsW(1);
    return k == 0 ? 0 : w / k;
}

double PrintTarget::fromTwipsH(double h) const
{
    const double k = toTwipsH(1);
    return k == 0 ? 0 : h / k;
}

// ---- Page

void PrintTarget::setOrientation(int orientation)
{
    if (orientation == vbPRORPortrait || orientation == vbPRORLandscape)
        orientation_ = orientation;
}

// ---- Font and pen

void PrintTarget::setFontName(const QString& name)
{
    if (!name.trimmed().isEmpty())
        fontName_ = name;
}

void PrintTarget::setFontSize(double points)
{
    if (finite(points) && points > 0)
        fontSize_ = points;
}

void PrintTarget::setFillStyle(int s)
{
    if (s >= vbFSSolid && s <= vbDiagonalCross)
        fillStyle_ = s;
}

QFont PrintTarget::twipsFont() const
{
    FontCache* c = fontCache_.get();
    if (!c || c->name != fontName_ || c->size != fontSize_ || c->bold != fontBold_
        || c->italic != fontItalic_ || c->underline != fontUnderline_) {
        if (!c) {
            fontCache_ = std::make_unique<FontCache>();
            c = fontCache_.get();
        }
        c->name = fontName_;
        c->size = fontSize_;
        c->bold = fontBold_;
        c->italic = fontItalic_;
        c->underline = fontUnderline_;
        // Twips are the pixels of the drawing: a point is 20 of them.
        c->font = makeFontPixels(fontName_, int(std::lround(fontSize_ * 20)), fontBold_,
                                 fontItalic_, fontUnderline_);
        c->metrics = &keptMetrics(c->font);
    }
    return c->font;
}

namespace {

// The width of a line in a font, measured once: a graph or page measures its labels again
// at every paint (to place them, and again as they are printed), and shaping a text is the
// most of its cost. Kept for each font's metrics (one object for a font, kept for the
// program's life), for the lines measured last.
qreal lineWidth(const QFontMetricsF& fm, const QString& line)
{
    static auto* widths = new QHash<const QFontMetricsF*, QHash<QString, qreal>>;
    QHash<QString, qreal>& known = (*widths)[&fm];
    if (auto it = known.constFind(line); it != known.constEnd()) return *it;
    if (known.size() >= 8192) known.clear();
    const qreal w = fm.horizontalAdvance(line);
    known.insert(line, w);
    return w;
}

bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

} // namespace

QSizeF PrintTarget::textExtentTwips(const QString& text) const
{
    twipsFont();
    const QFontMetricsF& fm = *fontCache_->metrics;
    const double lineHeight = std::max(fm.lineSpacing(), fm.height());
    if (!hasLineBreak(text)) return QSizeF(lineWidth(fm, text), lineHeight);
    const QStringList lines = splitLines(text);
    double w = 0;
    for (const QString& l : lines)
        w = std::max(w, lineWidth(fm, l));
    return QSizeF(w, lineHeight * lines.size());
}

double PrintTarget::TextWidth(const QString& text) const
{
    return fromTwipsW(textExtentTwips(text).width());
}

double PrintTarget::TextHeight(const QString& text) const
{
    return fromTwipsH(textExtentTwips(text).height());
}

// ---- Recording

void PrintTarget::startRecording() { recording_ = true; }
void PrintTarget::stopRecording() { recording_ = false; }

std::vector<PrintOp> PrintTarget::opsOfKind(PrintOp::Kind kind) const
{
    std::vector<PrintOp> r;
    for (const PrintOp& op : ops_)
        if (op.kind == kind)
            r.push_back(op);
    return r;
}

const PrintOp* PrintTarget::findText(const QString& text) const
{
    for (const PrintOp& op : ops_)
        if (op.kind == PrintOp::Text && op.text == text)
            return &op;
    return nullptr;
}

PrintOp PrintTarget::makeOp(PrintOp::Kind kind) const
{
    PrintOp op;
    op.kind = kind;
    op.page = page_;
    op.color = foreColor_;
    op.fontName = fontName_;
    op.fontSize = fontSize_;
    op.fontBold = fontBold_;
    op.fontItalic = fontItalic_;
    op.fontUnderline = fontUnderline_;
    op.scaleMode = scaleMode_;
    op.orientation = orientation_;
    const QPointF origin = surfaceOrigin();
    op.ox = origin.x();
    op.oy = origin.y();
    return op;
}

void PrintTarget::record(PrintOp op)
{
    if (recording_)
        ops_.push_back(std::move(op));
}

// Something is about to be drawn: the page breaks asked for since the last drawing
// happen now, with the orientation in force at this moment.
void PrintTarget::drawn()
{
    if (pendingPageBreaks_ > 0)
        finishPage();
    while (pendingPageBreaks_ > 0) {
        --pendingPageBreaks_;
        doNewPage();
    }
    if (!pageDrawn_) {
        pageDrawn_ = true;
        pageOrientation_ = orientation_;
        pageFirstOp_ = ops_.size();
    }
    docContent_ = true;
}

void PrintTarget::extend(const QRectF& r)
{
    const QRectF n = r.normalized();
    if (!finite(n.left()) || !finite(n.top()) || !finite(n.right()) || !finite(n.bottom()))
        return;
    if (!pageHasExtent_) {
        pageExtent_ = n;
        pageHasExtent_ = true;
        return;
    }
    pageExtent_.setLeft(std::min(pageExtent_.left(), n.left()));
    pageExtent_.setTop(std::min(pageExtent_.top(), n.top()));
    pageExtent_.setRight(std::max(pageExtent_.right(), n.right()));
    pageExtent_.setBottom(std::max(pageExtent_.bottom(), n.bottom()));
}

// The page drawn so far is complete: wider or taller than the page's area, it shrinks
// into it from the area's corner, keeping its proportions; the recorded calls show it as
// it prints.
void PrintTarget::finishPage()
{
    if (!pageDrawn_)
        return;
    double scale = 1;
    const QSizeF area = pageArea(pageOrientation_);
    if (pageHasExtent_ && !area.isEmpty()) {
        const double right = pageExtent_.right(), bottom = pageExtent_.bottom();
        // Half a twip of rounding is not a page past the edge.
        if (right > area.width() + 0.5) scale = std::min(scale, area.width() / right);
        if (bottom > area.height() + 0.5) scale = std::min(scale, area.height() / bottom);
    }
    if (scale < 1) {
        for (size_t i = std::min(pageFirstOp_, ops_.size()); i < ops_.size(); ++i) {
            PrintOp& op = ops_[i];
            if (op.kind == PrintOp::NewPage || op.kind == PrintOp::EndDoc || op.kind == PrintOp::Cls
                || op.kind == PrintOp::Document)
                continue;
            op.tx *= scale;
            op.ty *= scale;
            op.tx2 *= scale;
            op.ty2 *= scale;
            if (!op.clip.isNull())
                op.clip = QRectF(op.clip.topLeft() * scale, op.clip.size() * scale);
            op.fontSize = op.kind == PrintOp::Text ? ShrunkPoints(op.fontSize, scale) : op.fontSize * scale;
            op.pageScale = scale;
        }
    }
    playPage(scale);
    pageDrawn_ = false;
    pageHasExtent_ = false;
    pageExtent_ = QRectF();
}

// ---- Drawing

void PrintTarget::printLine(const QString& line)
{
    if (line.isEmpty())
        return;
    const QPointF t = toTwips(currentX_, currentY_);
    drawn();
    {
        QRectF shown(t, textExtentTwips(line));
        if (!textClip_.isNull()) shown = shown.intersected(textClip_);
        if (!shown.isEmpty()) extend(shown);
    }
    drawText(t, line, twipsFont(), foreColor_);
    if (recording_) {
        PrintOp op = makeOp(PrintOp::Text);
        op.text = line;
        op.x = currentX_;
        op.y = currentY_;
        op.tx = t.x();
        op.ty = t.y();
        op.textWidth = TextWidth(line);
        op.textHeight = TextHeight(line);
        const QSizeF extent = textExtentTwips(line);
        op.tx2 = t.x() + extent.width();
        op.ty2 = t.y() + extent.height();
        op.clip = textClip_;
        record(std::move(op));
    }
}

void PrintTarget::Print(const QString& text)
{
    const QStringList lines = splitLines(text);
    for (const QString& line : lines) {
        printLine(line);
        currentY_ += TextHeight(line);
        currentX_ = ScaleLeft();
    }
}

void PrintTarget::PrintKeep(const QString& text)
{
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        printLine(lines[i]);
        if (i + 1 < lines.size()) {
            currentY_ += TextHeight(lines[i]);
            currentX_ = ScaleLeft();
        } else {
            currentX_ += TextWidth(lines[i]);
        }
    }
}

void PrintTarget::doLine(double x1, double y1, double x2, double y2, OleColor color, LineBox box)
{
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
        return;
    PrintOp op = makeOp(box == LineBox::None ? PrintOp::Line
                        : box == LineBox::Box ? PrintOp::Box : PrintOp::BoxFill);
    op.color = color;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    const QPointF a = toTwips(x1, y1), b = toTwips(x2, y2);
    op.tx = a.x();
    op.ty = a.y();
    op.tx2 = b.x();
    op.ty2 = b.y();
    drawn();
    {
        // A line reaches half its pen's width past its ends.
        const double pen = drawWidth_ * devicePixelTwips() / 2;
        extend(QRectF(a, b).normalized().adjusted(-pen, -pen, pen, pen));
    }
    if (box == LineBox::None) {
        drawLine(a, b, color, drawWidth_);
    } else {
        const QRectF r = QRectF(a, b).normalized();
        if (box == LineBox::BoxFill)
            drawBox(r, color, true, color, vbFSSolid, drawWidth_);
        else
            drawBox(r, color, fillStyle_ != vbFSTransparent, fillColor_, fillStyle_, drawWidth_);
    }
    record(std::move(op));
    currentX_ = x2;
    currentY_ = y2;
}

void PrintTarget::Line(double x1, double y1, double x2, double y2, LineBox box)
{
    doLine(x1, y1, x2, y2, foreColor_, box);
}

void PrintTarget::Line(double x1, double y1, double x2, double y2, OleColor color, LineBox box)
{
    doLine(x1, y1, x2, y2, color, box);
}

void PrintTarget::LineTo(double x2, double y2) { doLine(currentX_, currentY_, x2, y2, foreColor_, LineBox::None); }
void PrintTarget::LineTo(double x2, double y2, OleColor color)
{
    doLine(currentX_, currentY_, x2, y2, color, LineBox::None);
}

void PrintTarget::doPSet(double x, double y, OleColor color)
{
    if (!finite(x) || !finite(y))
        return;
    const QPointF t = toTwips(x, y);
    drawn();
    {
        const double half = drawWidth_ * devicePixelTwips() / 2;
        extend(QRectF(t.x() - half, t.y() - half, 2 * half, 2 * half));
    }
    drawPoint(t, color, drawWidth_);
    if (recording_) {
        PrintOp op = makeOp(PrintOp::Point);
        op.color = color;
        op.x = x;
        op.y = y;
        op.tx = t.x();
        op.ty = t.y();
        record(std::move(op));
    }
    currentX_ = x;
    currentY_ = y;
}

void PrintTarget::PSet(double x, double y) { doPSet(x, y, foreColor_); }
void PrintTarget::PSet(double x, double y, OleColor color) { doPSet(x, y, color); }

void PrintTarget::PaintPicture(const QImage& image, double x, double y)
{
    const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double tpp = screenTwipsPerPixel();
    PaintPicture(image, x, y, fromTwipsW(image.width() / dpr * tpp),
                 fromTwipsH(image.height() / dpr * tpp));
}

void PrintTarget::PaintPicture(const QImage& image, double x, double y, double width, double height)
{
    if (image.isNull() || !finite(x) || !finite(y) || !finite(width) || !finite(height))
        return;
    PrintOp op = makeOp(PrintOp::Picture);
    op.x = x;
    op.y = y;
    op.x2 = x + width;
    op.y2 = y + height;
    const QPointF a = toTwips(x, y), b = toTwips(x + width, y + height);
    op.tx = a.x();
    op.ty = a.y();
    op.tx2 = b.x();
    op.ty2 = b.y();
    drawn();
    extend(QRectF(a, b));
    drawImage(QRectF(a, b).normalized(), image);
    record(std::move(op));
}

void PrintTarget::printAlone(const std::function<void()>& draw)
{
    // The picture goes out as a job of its own, on a page of the present orientation.
    if (docContent_) {
        const int o = orientation_;
        EndDoc();
        orientation_ = o;
    }
    const int mode = scaleMode_;
    const double l = scaleLeft_, t = scaleTop_, w = scaleWidth_, h = scaleHeight_;
    scaleMode_ = vbTwips;
    draw();
    scaleMode_ = mode;
    scaleLeft_ = l;
    scaleTop_ = t;
    scaleWidth_ = w;
    scaleHeight_ = h;
    EndDoc();
}

double PrintTarget::fittingTwipsPerPixel(double twipsPerPixel, double width, double height) const
{
    double tpp = twipsPerPixel > 0 ? twipsPerPixel : screenTwipsPerPixel();
    if (width > 0 && surfaceWidth() > 0) tpp = std::min(tpp, surfaceWidth() / width);
    if (height > 0 && surfaceHeight() > 0) tpp = std::min(tpp, surfaceHeight() / height);
    return tpp;
}

void PrintTarget::PrintForm(const QImage& image, double twipsPerPixel)
{
    const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double tpp = fittingTwipsPerPixel(twipsPerPixel, image.width() / dpr, image.height() / dpr);
    printAlone([&] { PaintPicture(image, 0, 0, image.width() / dpr * tpp, image.height() / dpr * tpp); });
}

namespace {

// A widget's drawing as the printer plays it: the controls paint themselves into a
// recording of drawing commands, played onto the page at one widget pixel per tpp twips
// (the recording's own scale by its resolution over the device's taken out).
std::shared_ptr<QPicture> WidgetPicture(QWidget* widget)
{
    auto picture = std::make_shared<QPicture>();
    QPainter recorder(picture.get());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

void PlayWidgetPicture(QPainter& p, const QPicture& picture, const QSize& size, double tpp)
{
    p.scale(tpp, tpp);
    p.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    p.scale(double(picture.logicalDpiX()) / p.device()->logicalDpiX(),
            double(picture.logicalDpiY()) / p.device()->logicalDpiY());
    p.drawPicture(0, 0, picture);
}

// A page of twips that draws nothing and keeps the size of the smallest text drawn on it.
class TextSizeEngine : public QPaintEngine {
public:
    TextSizeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        if (item.text().trimmed().isEmpty() || !painter()) return;
        // The font's pixels as the recording draws them (whole pixels of the screen it was
        // made on), each a pixel of the page, which are twips, under the drawing's scale.
        const double pixels = QFontInfo(item.font()).pixelSize();
        const double scale = std::sqrt(std::abs(painter()->combinedTransform().determinant()));
        const double points = pixels * scale / 20;
        if (points > 0 && (smallest == 0 || points < smallest)) smallest = points;
    }
    Type type() const override { return QPaintEngine::User; }
    double smallest = 0;
};

class TextSizeDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextSizeEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: case PdmHeight: return 1 << 24;
        case PdmWidthMM: case PdmHeightMM: return (1 << 24) / 1440 * 254 / 10;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1440;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// The size in points of the smallest text of a widget's drawing printed at one widget pixel
// per tpp twips, as the drawing itself gives it; 0 when it draws no text.
double SmallestTextPoints(QWidget* widget, double tpp)
{
    const std::shared_ptr<QPicture> picture = WidgetPicture(widget);
    TextSizeDevice page;
    {
        QPainter p(&page);
        PlayWidgetPicture(p, *picture, widget->size(), tpp);
    }
    return page.engine.smallest;
}

// While it lives, each font of a widget and its children that would print under the
// smallest size at tpp twips a pixel is that size (in whole pixels, rounded up), so the
// widget's text prints no smaller, in its place (a mark centred in its box stays
// centred); the fonts are put back afterwards.
class SmallTextRaised {
public:
    SmallTextRaised(QWidget* widget, double tpp)
    {
        if (!(tpp > 0)) return;
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        widgets.prepend(widget);
        const int least = int(std::ceil(kSmallestPrintPoints * 20 / tpp - 1e-9));
        // Measured before any change: a raised parent changes the fonts its children take.
        std::vector<std::pair<QWidget*, QFont>> raise;
        for (QWidget* w : widgets) {
            const int pixels = QFontInfo(w->font()).pixelSize();
            if (pixels <= 0 || pixels >= least) continue;
            QFont f = w->font();
            f.setPixelSize(least);
            raise.emplace_back(w, f);
        }
        for (auto& [w, f] : raise) {
            kept_.push_back({w, w->font(), w->testAttribute(Qt::WA_SetFont)});
            w->setFont(f);
        }
    }
    ~SmallTextRaised()
    {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
            if (it->widget) it->widget->setFont(it->own ? it->font : QFont());
    }
    SmallTextRaised(const SmallTextRaised&) = delete;
    SmallTextRaised& operator=(const SmallTextRaised&) = delete;

private:
    struct Kept {
        QPointer<QWidget> widget;
        QFont font;
        bool own;
    };
    std::vector<Kept> kept_;
};

} // namespace

void PrintTarget::PrintWidget(QWidget* widget, double twipsPerPixel)
{
    if (!widget || widget->width() <= 0 || widget->height() <= 0) return;
    printAlone([&] {
        const double w = widget->width(), h = widget->height();
        double tpp = fittingTwipsPerPixel(twipsPerPixel, w, h);
        // Text that would print under 6 pt turns the page where the other orientation
        // prints the picture larger (a window wider than tall on a portrait page), up to
        // the screen's own size. The text's size is what the drawing gives it at one pixel
        // per twip, in proportion to the twips of a pixel.
        const double perTwip = SmallestTextPoints(widget, 1);
        const double smallest = perTwip * tpp;
        if (smallest > 0 && smallest < 6 && endDocResets()) {
            const int here = orientation_;
            setOrientation(here == vbPRORLandscape ? vbPRORPortrait : vbPRORLandscape);
            const double turned = fittingTwipsPerPixel(std::max(tpp, screenTwipsPerPixel()), w, h);
            if (turned > tpp * 1.01)
                tpp = turned;
            else
                orientation_ = here;
        }
        // No text prints smaller than a reader's 6 pt, however far the page shrinks it.
        const SmallTextRaised raised(widget, tpp);
        PrintOp op = makeOp(PrintOp::Picture);
        op.x2 = op.tx2 = widget->width() * tpp;
        op.y2 = op.ty2 = widget->height() * tpp;
        op.fontSize = SmallestTextPoints(widget, 1) * tpp;
        drawn();
        extend(QRectF(0, 0, op.tx2, op.ty2));
        drawWidget(QRectF(0, 0, op.tx2, op.ty2), widget);
        record(std::move(op));
    });
}

bool PrintTarget::drawWidget(const QRectF& r, QWidget* widget)
{
    return drawImage(r, widget->grab().toImage());
}

void PrintTarget::NewPage()
{
    record(makeOp(PrintOp::NewPage));
    ++pendingPageBreaks_;
    ++page_;
    currentX_ = currentY_ = 0;
}

bool PrintTarget::EndDoc()
{
    PrintOp op = makeOp(PrintOp::EndDoc);
    op.hadContent = docContent_;
    record(std::move(op));
    finishPage();
    const bool ok = doEndDoc();
    pendingPageBreaks_ = 0;
    page_ = 1;
    docContent_ = false;
    if (endDocResets())
        resetToDefaults();
    afterEndDoc();
    return ok;
}

void PrintTarget::Cls()
{
    record(makeOp(PrintOp::Cls));
    doCls();
    currentX_ = currentY_ = 0;
}

// ================================================================= RecordingTarget

RecordingTarget::RecordingTarget() { startRecording(); }

void RecordingTarget::setPaperSize(double widthTwips, double heightTwips)
{
    if (finite(widthTwips) && finite(heightTwips) && widthTwips > 0 && heightTwips > 0) {
        paperW_ = widthTwips;
        paperH_ = heightTwips;
    }
}

double RecordingTarget::surfaceWidth() const
{
    return Orientation() == vbPRORLandscape ? paperH_ : paperW_;
}

double RecordingTarget::surfaceHeight() const
{
    return Orientation() == vbPRORLandscape ? paperW_ : paperH_;
}

bool RecordingTarget::doEndDoc()
{
    if (hasContent())
        ++documents_;
    return true;
}

// =================================================================== PrinterTarget

namespace {

constexpr double kMillimetresPerTwip = 25.4 / 1440;

// The PDF printer's margin on every side, in twips.
QMarginsF PdfMargins()
{
    const double m = kPdfMarginMillimetres / kMillimetresPerTwip;
    return QMarginsF(m, m, m, m);
}

struct DeviceDefaults {
    double paperW = kA4WidthTwips, paperH = kA4HeightTwips;
    int orientation = vbPRORPortrait;
    // The margins the user set in the page setup (twips, sides of the portrait sheet).
    QMarginsF margins;
};

QHash<QString, DeviceDefaults>& deviceDefaults()
{
    static QHash<QString, DeviceDefaults> map;
    return map;
}

// What a printer's documents start with: what its page setup was left with, else its
// defaults (the PDF printer's pages keep their margin).
DeviceDefaults DefaultsOf(const QString& name)
{
    const auto it = deviceDefaults().constFind(name);
    if (it != deviceDefaults().constEnd()) return *it;
    DeviceDefaults d;
    if (name == PdfPrinterName()) d.margins = PdfMargins();
    return d;
}

QMarginsF g_deviceMinimum;  // tests: every printer's minimum margins (none: their own)

// Whole twips of a standard sheet come back as that sheet (A4 11906 x 16838).
QPageSize pageSizeOf(double paperW, double paperH)
{
    return QPageSize(QSizeF(paperW / 20.0, paperH / 20.0), QPageSize::Point, QString(),
                     QPageSize::FuzzyMatch);
}

// The sheet as the printers and the PDF writer lay their pages out on it, in twips: a
// standard sheet in whole points (A4 595 x 842 pt, where the sheet is 595.28 x 841.89 pt).
QSizeF DeviceSheetTwips(double paperW, double paperH)
{
    static double lastW = -1, lastH = -1;
    static QSizeF last;
    if (paperW != lastW || paperH != lastH) {
        const QSize points = pageSizeOf(paperW, paperH).sizePoints();
        last = points.isEmpty() ? QSizeF(paperW, paperH) : QSizeF(points.width() * 20.0, points.height() * 20.0);
        lastW = paperW;
        lastH = paperH;
    }
    return last;
}

// The margins a printer cannot print on, on that paper (twips, sides of the portrait
// sheet); none for the PDF printer.
QMarginsF deviceMargins(const QString& name, bool pdf, const QPageSize& paper)
{
    if (!g_deviceMinimum.isNull()) return g_deviceMinimum;
    if (pdf) return QMarginsF();
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(name);
    probe.setPageSize(paper);
    QPageLayout layout = probe.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins() * 20;
}

QMarginsF deviceMargins(const QString& name, bool pdf, double paperW, double paperH)
{
    return deviceMargins(name, pdf, pageSizeOf(paperW, paperH));
}

// Margins of the portrait sheet as they lie on a page of that orientation, and back: the
// sheet turned, its top becomes the landscape page's left.
QMarginsF Turned(const QMarginsF& m, bool landscape)
{
    return landscape ? QMarginsF(m.top(), m.left(), m.bottom(), m.right()) : m;
}

// A device's margins of the portrait sheet on a page of that orientation: on landscape
// paper both sides keep the larger of the top and bottom, the top and bottom the larger of
// the left and right, whichever way the device turns the paper.
QMarginsF DeviceMarginsOnPage(const QMarginsF& m, bool landscape)
{
    if (!landscape) return m;
    const double ends = std::max(m.top(), m.bottom()), sides = std::max(m.left(), m.right());
    return QMarginsF(ends, sides, ends, sides);
}

QMarginsF widerOf(const QMarginsF& a, const QMarginsF& b)
{
    return QMarginsF(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
                     std::max(a.bottom(), b.bottom()));
}

QString askPdfPath()
{
    CommonDialog dlg;
    SetUpPdfDialog(dlg);
    if (!dlg.ShowSave(QApplication::activeWindow()))
        return QString();
    return dlg.FileName;
}

} // namespace

PrinterTarget::PrinterTarget()
{
    deviceName_ = PdfPrinterName();
    pdf_ = true;
    pageMargins_ = PdfMargins();
}

PrinterTarget::~PrinterTarget()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PrinterTarget::setDevice(const QString& name, bool pdf)
{
    if (name == deviceName_ && pdf == pdf_)
        return;
    if (started_)
        EndDoc();
    deviceName_ = name;
    pdf_ = pdf;
    const DeviceDefaults d = DefaultsOf(name);
    setUnprintableMargins(deviceMargins(name, pdf, d.paperW, d.paperH));
    setPageMargins(d.margins);
    paperW_ = d.paperW;
    paperH_ = d.paperH;
    defaultOrientation_ = d.orientation;
    resetToDefaults();
}

void PrinterTarget::setPdfPath(const QString& path, bool keepPdfPath)
{
    pdfPath_ = path;
    keepPdfPath_ = keepPdfPath;
}

void PrinterTarget::setNullOutput(bool on) { nullOutput_ = on; }

void PrinterTarget::setPaperSize(double widthTwips, double heightTwips)
{
    if (finite(widthTwips) && finite(heightTwips) && widthTwips > 0 && heightTwips > 0) {
        paperW_ = std::round(std::min(widthTwips, heightTwips));
        paperH_ = std::round(std::max(widthTwips, heightTwips));
    }
}

void PrinterTarget::setDefaultOrientation(int orientation)
{
    if (orientation == vbPRORPortrait || orientation == vbPRORLandscape)
        defaultOrientation_ = orientation;
}

namespace {
QMarginsF CleanMargins(const QMarginsF& m)
{
    const auto clean = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    return QMarginsF(clean(m.left()), clean(m.top()), clean(m.right()), clean(m.bottom()));
}
} // namespace

void PrinterTarget::setUnprintableMargins(const QMarginsF& twips) { margins_ = CleanMargins(twips); }

void PrinterTarget::setPageMargins(const QMarginsF& twips) { pageMargins_ = CleanMargins(twips); }

QRectF PrinterTarget::PrintableArea() const { return PrintableArea(Orientation()); }

QRectF PrinterTarget::PrintableArea(int orientation) const
{
    const bool landscape = orientation == vbPRORLandscape;
    // The sheet as far as the devices lay their pages out on it (A4's 595.28 pt as 595 pt):
    // a device's margins are measured from that edge.
    const QSizeF device = DeviceSheetTwips(paperW_, paperH_);
    const double sheetW = std::min(paperW_, device.width()), sheetH = std::min(paperH_, device.height());
    const double w = landscape ? sheetH : sheetW, h = landscape ? sheetW : sheetH;
    // Which way a driver turns the paper for landscape is its own: the larger of the
    // device's portrait top and bottom margins goes on both landscape sides, the larger of
    // its left and right on the top and bottom, so that either turn prints everything. The
    // page setup's margins are the user's, each on its side of the page.
    const QMarginsF m = widerOf(DeviceMarginsOnPage(margins_, landscape), Turned(pageMargins_, landscape));
    const double left = std::min(m.left(), w / 4), top = std::min(m.top(), h / 4);
    const double right = std::min(m.right(), w / 4), bottom = std::min(m.bottom(), h / 4);
    return QRectF(left, top, w - left - right, h - top - bottom);
}

QPageLayout PrinterTarget::DocumentLayout() const
{
    const bool landscape = defaultOrientation_ == vbPRORLandscape;
    const QRectF area = PrintableArea(defaultOrientation_);
    const QSizeF sheet = DeviceSheetTwips(paperW_, paperH_);
    const double w = (landscape ? sheet.height() : sheet.width()) / 20.0;
    const double h = (landscape ? sheet.width() : sheet.height()) / 20.0;
    const QMarginsF margins(area.left() / 20.0, area.top() / 20.0, std::max(0.0, w - area.right() / 20.0),
                            std::max(0.0, h - area.bottom() / 20.0));
    return QPageLayout(QPageSize(QSizeF(sheet.width() / 20.0, sheet.height() / 20.0), QPageSize::Point, QString(),
                                 QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Point);
}

double PrinterTarget::surfaceWidth() const { return PrintableArea().width(); }

double PrinterTarget::surfaceHeight() const { return PrintableArea().height(); }

double PrinterTarget::devicePixelTwips() const
{
    // A pen of DrawWidth 1 is a pixel of a 600 dpi printer, whatever the device.
    return 1440.0 / 600.0;
}

// The device of a document. A PDF is drawn into memory and becomes its file only when it
// is complete, through the program's file writer: a print that fails leaves the file it
// would replace as it was.
struct PrinterTarget::Device {
    std::unique_ptr<QPrinter> printer;
    QBuffer bytes;
    std::unique_ptr<QPdfWriter> pdf;
    QPagedPaintDevice& paged()
    {
        if (printer) return *printer;
        return *pdf;
    }
    int resolution() const { return printer ? printer->resolution() : pdf->resolution(); }
};

QPainter* PrinterTarget::painter()
{
    if (painter_ && painter_->isActive())
        return painter_.get();
    if (started_)
        return nullptr;  // this document was cancelled
    started_ = true;
    failed_ = false;
    reportFailure_ = false;
    errorText_.clear();
    device_ = makeDevice(true);
    if (!device_)
        return nullptr;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_->paged())) {
        painter_.reset();
        device_.reset();
        failed_ = true;
        errorText_ = pdf_ ? QStringLiteral("ファイル %1 に書き込めません。").arg(pdfPath_)
                          : QStringLiteral("プリンタ %1 に出力できません。").arg(deviceName_);
        // The routine that draws stops here; the next drawing starts a new document
        // (and asks for another file).
        started_ = false;
        if (!keepPdfPath_)
            pdfPath_.clear();
        throw RuntimeError(errorText_, 482);
    }
    setPageTransform();
    return painter_.get();
}

std::unique_ptr<PrinterTarget::Device> PrinterTarget::makeDevice(bool fullPage)
{
    if (pdf_) {
        if (pdfPath_.isEmpty() && asker_)
            pdfPath_ = asker_();
        if (pdfPath_.isEmpty()) {
            failed_ = true;
            errorText_ = QStringLiteral("印刷を中止しました。");
            return nullptr;
        }
    }
    auto device = std::make_unique<Device>();
    if (pdf_) {
        // The resolution and pages of the printer's own PDF output, into memory.
        device->bytes.open(QIODevice::WriteOnly);
        device->pdf = std::make_unique<QPdfWriter>(&device->bytes);
        device->pdf->setResolution(1200);
        device->pdf->setTitle(App::title());
        device->pdf->setCreator(App::title());
    } else {
        device->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->printer->setPrinterName(deviceName_);
        device->printer->setDocName(App::title());
    }
    QPagedPaintDevice& printer = device->paged();
    printer.setPageSize(pageSizeOf(paperW_, paperH_));
    deviceOrientation_ = Orientation();
    printer.setPageOrientation(deviceOrientation_ == vbPRORLandscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    if (fullPage) {
        if (device->printer)
            device->printer->setFullPage(true);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    } else {
        // A document flows within the printable area: margins no narrower than those the
        // printer cannot print on (in points, on the paper as it is turned).
        const bool landscape = deviceOrientation_ == vbPRORLandscape;
        const QRectF area = PrintableArea(deviceOrientation_);
        const double w = landscape ? paperH_ : paperW_, h = landscape ? paperW_ : paperH_;
        const QMarginsF own = printer.pageLayout().margins(QPageLayout::Point);
        const QMarginsF needed(area.left() / 20, area.top() / 20, (w - area.right()) / 20, (h - area.bottom()) / 20);
        printer.setPageMargins(QMarginsF(std::max(own.left(), needed.left()), std::max(own.top(), needed.top()),
                                         std::max(own.right(), needed.right()), std::max(own.bottom(), needed.bottom())),
                               QPageLayout::Point);
    }
    return device;
}

namespace {

// The bytes of a whole PDF: its header first and its end-of-file mark last.
bool WholePdf(const QByteArray& bytes)
{
    return bytes.startsWith("%PDF-") && bytes.right(32).contains("%%EOF");
}

} // namespace

bool PrinterTarget::writePdf(Device& device)
{
    device.bytes.close();
    const QByteArray bytes = device.bytes.data();
    if (!WholePdf(bytes)) {
        errorText_ = QStringLiteral("印刷を完了できませんでした。");
        return false;
    }
    try {
        writeUserFile(pdfPath_, bytes);
    } catch (const RuntimeError& e) {
        errorText_ = e.description();
        return false;
    }
    return true;
}

namespace {

// The document's pages within the printer's margins, laid out at the printer's
// resolution; nothing is added (no page numbers).
void printPages(const QTextDocument& document, QPagedPaintDevice& printer, int resolution)
{
    std::unique_ptr<QTextDocument> doc(document.clone());
    doc->documentLayout()->setPaintDevice(&printer);
    const QRectF body(QPointF(0, 0), printer.pageLayout().paintRectPixels(resolution).size());
    doc->setPageSize(body.size());
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int pages = std::max(1, doc->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        const QRectF view = body.translated(0, page * body.height());
        painter.translate(0, -view.top());
        doc->drawContents(&painter, view);
        painter.restore();
    }
    painter.end();
}

} // namespace

bool PrinterTarget::PrintDocument(const QTextDocument& document)
{
    if (hasContent()) {
        const int o = Orientation();
        EndDoc();
        setOrientation(o);
    }
    PrintOp op = makeOp(PrintOp::Document);
    op.text = document.toPlainText();
    record(std::move(op));
    failed_ = false;
    reportFailure_ = false;
    errorText_.clear();
    bool ok = true, error = false;
    if (nullOutput_) {
        ++documents_;
    } else if (auto device = makeDevice(false)) {
        printPages(document, device->paged(), device->resolution());
        const bool printed = device->printer ? device->printer->printerState() != QPrinter::Error : writePdf(*device);
        if (!printed) {
            ok = false;
            error = true;
            failed_ = true;
            if (device->printer) errorText_ = QStringLiteral("プリンタ %1 に出力できません。").arg(deviceName_);
        } else {
            ++documents_;
            if (pdf_)
                written_ << pdfPath_;
        }
    } else {
        ok = false;  // cancelled
    }
    if (!keepPdfPath_)
        pdfPath_.clear();
    resetToDefaults();
    if (error)
        throw RuntimeError(errorText_, 482);
    return ok;
}

void PrinterTarget::setPageTransform()
{
    const int res = device_->resolution();
    const QRect full = device_->paged().pageLayout().fullRectPixels(res);
    painter_->setViewport(0, 0, full.width(), full.height());
    painter_->setWindow(0, 0, full.width(), full.height());
    painter_->resetTransform();
    painter_->scale(res / 1440.0, res / 1440.0);
    // Full-page coordinates, counted from the printable area's corner.
    const QPointF origin = PrintableArea().topLeft();
    painter_->translate(origin);
}

void PrinterTarget::doNewPage()
{
    if (nullOutput_)
        return;
    QPainter* p = painter();
    if (!p)
        return;
    if (Orientation() != deviceOrientation_) {
        deviceOrientation_ = Orientation();
        device_->paged().setPageOrientation(deviceOrientation_ == vbPRORLandscape
                                                ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    device_->paged().newPage();
    setPageTransform();
}

bool PrinterTarget::keep(std::function<void(QPainter&)> draw)
{
    if (nullOutput_)
        return true;
    if (!painter())
        return false;
    pageDrawing_.push_back(std::move(draw));
    return true;
}

void PrinterTarget::playPage(double scale)
{
    std::vector<std::function<void(QPainter&)>> drawing;
    drawing.swap(pageDrawing_);
    if (nullOutput_ || !painter_ || !painter_->isActive())
        return;
    QPainter& p = *painter_;
    playScale_ = scale;
    p.save();
    p.scale(scale, scale);
    for (const auto& draw : drawing) {
        p.save();
        draw(p);
        p.restore();
    }
    p.restore();
}

bool PrinterTarget::drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                             OleColor color)
{
    return keep([this, topLeft, text, font, color, clip = textClip()](QPainter& p) {
        if (!clip.isNull()) p.setClipRect(clip, Qt::IntersectClip);
        // A page shrunk into the printable area takes its text no smaller than a reader's
        // 6 pt (the font's pixels are twips, 20 a point, before the page's scale).
        QFont printed = font;
        const double points = ShrunkPoints(font.pixelSize() / 20.0, playScale_);
        if (points > font.pixelSize() / 20.0 * playScale_)
            printed.setPixelSize(int(std::ceil(points * 20 / playScale_ - 1e-9)));
        p.setFont(printed);
        p.setPen(qcolor(color));
        p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(printed).ascent()), text);
    });
}

bool PrinterTarget::drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth)
{
    const double width = drawWidth * devicePixelTwips();
    return keep([a, b, color, width](QPainter& p) {
        p.setPen(QPen(qcolor(color), width, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(a, b);
    });
}

bool PrinterTarget::drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                            int fillStyle, int drawWidth)
{
    const double width = drawWidth * devicePixelTwips();
    return keep([=](QPainter& p) {
        p.setPen(QPen(qcolor(penColor), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(fill ? QBrush(qcolor(fillColor), hatch(fillStyle)) : QBrush(Qt::NoBrush));
        p.drawRect(r);
    });
}

bool PrinterTarget::drawPoint(const QPointF& pt, OleColor color, int drawWidth)
{
    const double s = drawWidth * devicePixelTwips();
    return keep([pt, color, s](QPainter& p) {
        p.fillRect(QRectF(pt.x() - s / 2, pt.y() - s / 2, s, s), qcolor(color));
    });
}

bool PrinterTarget::drawImage(const QRectF& r, const QImage& image)
{
    return keep([r, image](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(r, image);
    });
}

bool PrinterTarget::drawWidget(const QRectF& r, QWidget* widget)
{
    if (nullOutput_)
        return true;
    // The controls paint themselves into a recording of drawing commands, which is then
    // played onto the page under the page's scale: text stays text and lines stay lines,
    // at the printer's resolution. (Rendered straight onto a printer, a widget becomes
    // one picture of the whole page.)
    const std::shared_ptr<QPicture> picture = WidgetPicture(widget);
    const QSize size = widget->size();
    return keep([r, size, picture](QPainter& p) {
        p.translate(r.topLeft());
        PlayWidgetPicture(p, *picture, size, r.width() / size.width());
    });
}

bool PrinterTarget::doEndDoc()
{
    pageDrawing_.clear();
    if (nullOutput_ && !painter_) {
        if (hasContent())
            ++documents_;
        return true;
    }
    if (!started_)
        return true;  // no document open: a second EndDoc does nothing
    bool ok = !failed_;
    if (painter_) {
        bool ended = painter_->end();
        painter_.reset();
        if (!ended)
            errorText_ = QStringLiteral("印刷を完了できませんでした。");
        else if (device_ && device_->pdf)
            ended = writePdf(*device_);
        if (ended) {
            ++documents_;
            if (pdf_)
                written_ << pdfPath_;
        } else {
            ok = false;
            failed_ = true;
            reportFailure_ = true;
        }
    } else if (nullOutput_ && hasContent()) {
        ++documents_;
    }
    device_.reset();
    if (started_ && !keepPdfPath_)
        pdfPath_.clear();
    started_ = false;
    return ok;
}

void PrinterTarget::afterEndDoc()
{
    if (reportFailure_) {
        reportFailure_ = false;
        throw RuntimeError(errorText_, 482);
    }
}

// =================================================================== PictureTarget

PictureTarget::PictureTarget(double widthTwips, double heightTwips)
{
    setSize(widthTwips, heightTwips);
}

PictureTarget::PictureTarget(std::function<QImage*()> picture, std::function<void()> changed)
    : picture_(std::move(picture)), changed_(std::move(changed))
{
}

PictureTarget::~PictureTarget() = default;

void PictureTarget::setSize(double widthTwips, double heightTwips)
{
    if (picture_)
        return;
    const double tpp = devicePixelTwips();
    const int w = finite(widthTwips) ? std::max(0, int(std::lround(widthTwips / tpp))) : 0;
    const int h = finite(heightTwips) ? std::max(0, int(std::lround(heightTwips / tpp))) : 0;
    own_ = std::make_unique<QImage>(w, h, QImage::Format_RGB32);
    own_->fill(qcolor(BackColor()));
}

QImage* PictureTarget::target() const
{
    QImage* img = picture_ ? picture_() : own_.get();
    return img && !img->isNull() ? img : nullptr;
}

QImage PictureTarget::image() const
{
    QImage* img = target();
    return img ? img->copy() : QImage();
}

void PictureTarget::flush() const
{
    flushQueued_ = false;
    if (changed_)
        changed_();
}

double PictureTarget::devicePixelTwips() const { return screenTwipsPerPixel(); }

double PictureTarget::surfaceWidth() const
{
    QImage* img = target();
    return img ? img->width() * devicePixelTwips() : 0;
}

double PictureTarget::surfaceHeight() const
{
    QImage* img = target();
    return img ? img->height() * devicePixelTwips() : 0;
}

// A painter on the picture for one drawing call, in twips of the box; the box is told
// once the present run of drawing calls has ended.
QPainter* PictureTarget::painter() const
{
    QImage* img = target();
    if (!img)
        return nullptr;
    painter_ = std::make_unique<QPainter>(img);
    const double k = 1.0 / devicePixelTwips();
    painter_->scale(k, k);
    queueFlush();
    return painter_.get();
}

void PictureTarget::queueFlush() const
{
    if (!changed_ || flushQueued_ || !QCoreApplication::instance())
        return;
    flushQueued_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired())
            flush();
    });
}

bool PictureTarget::drawText(const QPointF& topLeft, const QString& text, const QFont& font,
                             OleColor color)
{
    QPainter* p = painter();
    if (!p)
        return false;
    p->setRenderHint(QPainter::TextAntialiasing, true);
    if (!textClip().isNull()) p->setClipRect(textClip(), Qt::IntersectClip);
    p->setFont(font);
    p->setPen(qcolor(color));
    p->drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()), text);
    painter_.reset();
    return true;
}

bool PictureTarget::drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth)
{
    QPainter* p = painter();
    if (!p)
        return false;
    QPen pen(qcolor(color), drawWidth);
    pen.setCosmetic(true);
    p->setPen(pen);
    p->drawLine(a, b);
    painter_.reset();
    return true;
}

bool PictureTarget::drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor,
                            int fillStyle, int drawWidth)
{
    QPainter* p = painter();
    if (!p)
        return false;
    QPen pen(qcolor(penColor), drawWidth);
    pen.setCosmetic(true);
    p->setPen(pen);
    p->setBrush(fill ? QBrush(qcolor(fillColor), hatch(fillStyle)) : QBrush(Qt::NoBrush));
    p->drawRect(r);
    painter_.reset();
    return true;
}

bool PictureTarget::drawPoint(const QPointF& pt, OleColor color, int drawWidth)
{
    QImage* img = target();
    if (!img)
        return false;
    const double tpp = devicePixelTwips();
    if (drawWidth <= 1) {
        // The single pixel under the point, without a painter: shadings set many.
        const int x = int(std::floor(pt.x() / tpp)), y = int(std::floor(pt.y() / tpp));
        if (x >= 0 && y >= 0 && x < img->width() && y < img->height())
            img->setPixelColor(x, y, qcolor(color));
        queueFlush();
        return true;
    }
    QPainter* p = painter();
    const double s = drawWidth * tpp;
    p->fillRect(QRectF(pt.x() - s / 2, pt.y() - s / 2, s, s), qcolor(color));
    painter_.reset();
    return true;
}

bool PictureTarget::drawImage(const QRectF& r, const QImage& image)
{
    QPainter* p = painter();
    if (!p)
        return false;
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(r, image);
    painter_.reset();
    return true;
}

void PictureTarget::doCls()
{
    if (QImage* img = target()) {
        img->fill(qcolor(BackColor()));
        if (changed_)
            changed_();
    }
}

// =================================================================== PainterTarget

PainterTarget::PainterTarget(QPainter& painter, const QSizeF& surfaceTwips)
    : painter_(painter), surface_(surfaceTwips)
{
}

double PainterTarget::devicePixelTwips() const { return screenTwipsPerPixel(); }

bool PainterTarget::drawText(const QPointF& topLeft, const QString& text, const QFont& font, OleColor color)
{
    QPainter& p = painter_;
    // The face the font is drawn with by name, so that a reader of the picture (an SVG
    // file's) finds it.
    QFont face = font;
    face.setFamily(QFontInfo(font).family());
    const QFontMetricsF metrics(face);
    QPointF at = topLeft;
    QString shown = text;
    const QRectF& clip = textClip();
    if (!clip.isNull() && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::SVG) {
        // A device that cannot cut a text at its box (an SVG file) takes the characters
        // that lie in the box, and no text that shows less than half its height there.
        const double top = std::max(clip.top(), at.y()), bottom = std::min(clip.bottom(), at.y() + metrics.height());
        if (bottom - top < metrics.height() / 2) return true;
        const double slack = devicePixelTwips() / 2;
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isLowSurrogate()) continue;
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const double x0 = at.x() + metrics.horizontalAdvance(text.left(i));
            const double x1 = at.x() + metrics.horizontalAdvance(text.left(i + n));
            if (x0 >= clip.left() - slack && x1 <= clip.right() + slack) {
                if (first < 0) first = i;
                last = i + n;
            }
        }
        if (first < 0) return true;
        shown = text.mid(first, last - first);
        at.setX(at.x() + metrics.horizontalAdvance(text.left(first)));
    }
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (!clip.isNull()) p.setClipRect(clip, Qt::IntersectClip);
    p.setFont(face);
    p.setPen(qcolor(color));
    p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), shown);
    p.restore();
    return true;
}

bool PainterTarget::drawLine(const QPointF& a, const QPointF& b, OleColor color, int drawWidth)
{
    QPainter& p = painter_;
    p.save();
    p.setPen(QPen(qcolor(color), drawWidth * devicePixelTwips(), Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
    p.restore();
    return true;
}

bool PainterTarget::drawBox(const QRectF& r, OleColor penColor, bool fill, OleColor fillColor, int fillStyle,
                            int drawWidth)
{
    QPainter& p = painter_;
    p.save();
    p.setPen(QPen(qcolor(penColor), drawWidth * devicePixelTwips(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill ? QBrush(qcolor(fillColor), hatch(fillStyle)) : QBrush(Qt::NoBrush));
    p.drawRect(r);
    p.restore();
    return true;
}

bool PainterTarget::drawPoint(const QPointF& pt, OleColor color, int drawWidth)
{
    const double s = drawWidth * devicePixelTwips();
    painter_.fillRect(QRectF(pt.x() - s / 2, pt.y() - s / 2, s, s), qcolor(color));
    return true;
}

bool PainterTarget::drawImage(const QRectF& r, const QImage& image)
{
    QPainter& p = painter_;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(r, image);
    p.restore();
    return true;
}

bool PainterTarget::drawWidget(const QRectF& r, QWidget* widget)
{
    // The controls' own drawing, as the printer plays it: text stays text.
    const std::shared_ptr<QPicture> picture = WidgetPicture(widget);
    QPainter& p = painter_;
    p.save();
    p.translate(r.topLeft());
    PlayWidgetPicture(p, *picture, widget->size(), r.width() / widget->size().width());
    p.restore();
    return true;
}

// ============================================================ the current printer

void SetUpPdfDialog(CommonDialog& dlg)
{
    dlg.Filter = QStringLiteral("PDF ファイル(*.pdf)|*.pdf|すべて(*.*)|*.*");
    dlg.FilterIndex = 1;
    dlg.Flags = cdlOFNOverwritePrompt;
    dlg.DialogTitle = QStringLiteral("PDF ファイルに印刷");
    dlg.NameAsWritten = [](const QString& name, int) {
        return name.isEmpty() || !QFileInfo(name).suffix().isEmpty() ? name : name + QStringLiteral(".pdf");
    };
}

QString PdfPrinterName() { return QStringLiteral("PDF ファイル"); }

PrinterTarget& Printer()
{
    // Never destroyed: it may outlive the application object at exit.
    static PrinterTarget* printer = [] {
        auto* p = new PrinterTarget;
        p->setPdfPathAsker(askPdfPath);
        // Tests never reach a real printer.
        if (QGuiApplication::instance() && !App::testMode()) {
            const QString def = QPrinterInfo::defaultPrinterName();
            if (!def.isEmpty())
                p->setDevice(def, false);
        }
        return p;
    }();
    return *printer;
}

QStringList Printers()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.removeAll(PdfPrinterName());
    names << PdfPrinterName();
    return names;
}

QString CurrentPrinterName() { return Printer().deviceName(); }

bool SetCurrentPrinter(const QString& deviceName)
{
    const QStringList names = Printers();
    if (!names.contains(deviceName))
        return false;
    Printer().setDevice(deviceName, deviceName == PdfPrinterName());
    return true;
}

void SetPdfOutputPath(const QString& path) { Printer().setPdfPath(path); }

namespace {

// The printer's paper, orientation and the page setup's margins, and the margins it
// cannot print on (twips, sides of the portrait sheet).
struct PrinterPage {
    DeviceDefaults d;
    QMarginsF device;
};

// The margins the printer cannot print on, on that paper: the current printer's as it was
// told while its paper stays, else the device's own.
QMarginsF DeviceMinimum(const QString& deviceName, double paperW, double paperH)
{
    const PrinterTarget& cur = Printer();
    if (cur.deviceName() == deviceName && cur.paperSize() == QSizeF(paperW, paperH))
        return cur.unprintableMargins();
    return deviceMargins(deviceName, deviceName == PdfPrinterName(), paperW, paperH);
}

PrinterPage PageOf(const QString& deviceName)
{
    PrinterPage p{DefaultsOf(deviceName), {}};
    const PrinterTarget& cur = Printer();
    if (cur.deviceName() == deviceName) {
        p.d.paperW = cur.paperSize().width();
        p.d.paperH = cur.paperSize().height();
        p.d.orientation = cur.defaultOrientation();
        p.d.margins = cur.pageMargins();
    }
    p.device = DeviceMinimum(deviceName, p.d.paperW, p.d.paperH);
    return p;
}

// The sheet's width and height in whole twips (portrait): a sheet in whole points would
// lose part of a twip (A4 is 11906 twips).
QSizeF PaperTwips(const QPageSize& paper)
{
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return QSizeF(std::round(std::min(mm.width(), mm.height()) / kMillimetresPerTwip),
                  std::round(std::max(mm.width(), mm.height()) / kMillimetresPerTwip));
}

// A length in millimetres as the page setup shows it: to a tenth, without a trailing ".0".
QString MillimetreText(double mm)
{
    QString text = QString::number(mm, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text;
}

} // namespace

double ShownMinimum(double millimetres)
{
    double shown = std::round(millimetres * 10) / 10;
    if (shown < millimetres - 0.01) shown += 0.1;
    return std::round(shown * 10) / 10;
}

QMarginsF MinimumMarginsOf(const QString& deviceName, const QPageSize& paper, int orientation)
{
    const QSizeF sheet = PaperTwips(paper);
    return DeviceMarginsOnPage(DeviceMinimum(deviceName, sheet.width(), sheet.height()),
                               orientation == vbPRORLandscape) * kMillimetresPerTwip;
}

PageSetup PageSetupOf(const QString& deviceName)
{
    const PrinterPage p = PageOf(deviceName);
    const bool landscape = p.d.orientation == vbPRORLandscape;
    PageSetup setup;
    setup.paper = pageSizeOf(p.d.paperW, p.d.paperH);
    setup.orientation = p.d.orientation;
    // In millimetres: points would round the margins to whole points.
    setup.minimum = DeviceMarginsOnPage(p.device, landscape) * kMillimetresPerTwip;
    setup.margins = widerOf(setup.minimum, Turned(p.d.margins, landscape) * kMillimetresPerTwip);
    return setup;
}

QList<QPageSize> PapersOf(const QString& deviceName)
{
    QList<QPageSize> papers;
    if (deviceName != PdfPrinterName())
        papers = QPrinterInfo::printerInfo(deviceName).supportedPageSizes();
    if (papers.isEmpty())
        for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4,
                                               QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal})
            papers << QPageSize(id);
    return papers;
}

QStringList ApplyPageSetup(const QString& deviceName, PageSetup& setup)
{
    const bool landscape = setup.orientation == vbPRORLandscape;
    PrinterPage p = PageOf(deviceName);
    if (setup.paper.isValid()) {
        const QSizeF sheet = PaperTwips(setup.paper);
        p.d.paperW = sheet.width();
        p.d.paperH = sheet.height();
        p.device = DeviceMinimum(deviceName, p.d.paperW, p.d.paperH);
    }
    p.d.orientation = landscape ? vbPRORLandscape : vbPRORPortrait;
    // Each margin at least the printer's minimum (the one shown, or the device's own where
    // that is wider), raised to the tenth of a millimetre shown; the sides raised to one
    // width are told together.
    setup.minimum = widerOf(setup.minimum, DeviceMarginsOnPage(p.device, landscape) * kMillimetresPerTwip);
    const QString names[] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右")};
    double margin[] = {setup.margins.top(), setup.margins.bottom(), setup.margins.left(), setup.margins.right()};
    const double least[] = {setup.minimum.top(), setup.minimum.bottom(), setup.minimum.left(), setup.minimum.right()};
    QList<std::pair<QString, QStringList>> raised;  // a width shown, the sides raised to it
    for (int i = 0; i < 4; ++i) {
        if (!(margin[i] < least[i] - 0.01)) continue;
        margin[i] = ShownMinimum(least[i]);
        const QString width = MillimetreText(margin[i]);
        const auto same = std::find_if(raised.begin(), raised.end(), [&](const auto& r) { return r.first == width; });
        if (same == raised.end()) raised.append({width, {names[i]}});
        else same->second << names[i];
    }
    setup.margins = QMarginsF(margin[2], margin[0], margin[3], margin[1]);
    QStringList texts;
    for (const auto& [width, sides] : raised)
        texts << QStringLiteral("このプリンターは用紙の端から %1 mm までは印刷できないため、%2の余白を %1 mm にしました。")
                     .arg(width, sides.join(QStringLiteral("・")));
    p.d.margins = Turned(setup.margins / kMillimetresPerTwip, landscape);
    deviceDefaults().insert(deviceName, p.d);
    PrinterTarget& cur = Printer();
    if (cur.deviceName() == deviceName) {
        cur.setPaperSize(p.d.paperW, p.d.paperH);
        cur.setDefaultOrientation(p.d.orientation);
        cur.setOrientation(p.d.orientation);
        cur.setUnprintableMargins(p.device);
        cur.setPageMargins(p.d.margins);
    }
    return texts;
}

namespace PrinterTest {

void sendToPdf(const QString& path)
{
    PrinterTarget& p = Printer();
    p.setDevice(PdfPrinterName(), true);
    p.setNullOutput(false);
    p.setPdfPath(path, true);
}

void nullOutput()
{
    PrinterTarget& p = Printer();
    p.setNullOutput(true);
}

void realPrinterMargins()
{
    const double sixthInch = 1440.0 / 6;
    Printer().setUnprintableMargins(QMarginsF(sixthInch, sixthInch, sixthInch, sixthInch));
}

void wholeSheet() { Printer().setPageMargins(QMarginsF()); }

void deviceMinimum(const QMarginsF& twips)
{
    g_deviceMinimum = twips;
    PrinterTarget& p = Printer();
    p.setUnprintableMargins(deviceMargins(p.deviceName(), p.isPdf(), p.paperSize().width(), p.paperSize().height()));
}

void reset()
{
    PrinterTarget& p = Printer();
    if (p.hasContent())
        p.EndDoc();
    p.setNullOutput(false);
    p.setPdfPath(QString(), false);
    p.stopRecording();
    p.clearOps();
    // What earlier tests set in the printers' page setups goes too: the PDF printer as the
    // program starts with it.
    deviceDefaults().clear();
    g_deviceMinimum = QMarginsF();
    p.setDevice(PdfPrinterName(), true);
    const DeviceDefaults fresh = DefaultsOf(PdfPrinterName());
    p.setUnprintableMargins(QMarginsF());
    p.setPageMargins(fresh.margins);
    p.setPaperSize(fresh.paperW, fresh.paperH);
    p.setDefaultOrientation(fresh.orientation);
    p.setPdfPathAsker(askPdfPath);
    p.resetToDefaults();
}

} // namespace PrinterTest

} // namespace pf
