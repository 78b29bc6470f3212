/*
 * Turns a PrinterSetup into a QPrinter and a page measured in dots, and carries what is drawn on
 * that page to a print job or to recorded pictures. CPrinterDC attaches a PageDevice to itself;
 * painters on that device pass their calls through its ForwardingEngine to the painter in m_pSink.
 * In a job one m_pSink paints on the QPrinter from the first page to the end, while a preview
 * opens a new one on a QPicture for each page. The order is CreateDC or CreatePreviewDC, StartDoc,
 * StartPage and EndPage for each page, then EndDoc or AbortDoc; a call out of turn answers FALSE
 * or -1.
 */
#include "platform/win/printing/printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <climits>
#include <cmath>

#include "platform/win/printing/pdftextmap.h"

namespace stitchora::win {

namespace {
constexpr double kMMPerInch = 25.4;

QPageSize::PageSizeId PageSizeOf(short paper) {
    switch (paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    case DMPAPER_B5: return QPageSize::B5;
    // DMPAPER_A4 ends here as well as any number not listed, so an unknown paper is laid out as
    // A4.
    default: return QPageSize::A4;
    }
}

PrinterSetup DefaultSetup() {
    PrinterSetup s;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer the name stays empty, which IsPdf() reads as the PDF printer.
    if (!info.isNull()) s.printerName = CString(info.printerName().toStdString());
    return s;
}

// The page as the printer lays it out: the system printer's own layout
// (its paper and unprintable edge) or the PDF printer's.
QPageLayout LayoutOf(const PrinterSetup& s, QPrinter* printer) {
    const auto orientation = s.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A system printer answers from its own state, so the paper and orientation of the setup count
    // here only after CreateDC has set them on the QPrinter.
    if (printer && !s.IsPdf()) return printer->pageLayout();
    // Margins are taken off all four edges: A4 is 210 by 297 mm, so with 5 mm the printable part
    // is 200 by 287 mm, about 4724 dots wide at 600 dpi.
    return QPageLayout(QPageSize(PageSizeOf(s.paper)), orientation, QMarginsF(s.marginMM, s.marginMM, s.marginMM, s.marginMM),
                       QPageLayout::Millimeter);
}
}  // namespace

int PageSizeIdOf(short paper) { return static_cast<int>(PageSizeOf(paper)); }

short PaperOfPageSizeId(int id) {
    // Only the offered papers are searched, through PageSizeOf itself, so both directions agree. A
    // paper added to that switch is found here only when it is in PaperSizes() too.
    for (const PaperEntry& e : PaperSizes())
        if (PageSizeOf(e.paper) == static_cast<QPageSize::PageSizeId>(id)) return e.paper;
    return DMPAPER_A4;
}

PrinterSetup& CurrentPrinter() {
    // The system is asked for its default printer at the first call, not at program start. Callers
    // get the object itself, so what they change lasts until ResetCurrentPrinter.
    static PrinterSetup current = DefaultSetup();
    return current;
}

CString& RememberedPrintFile() {
    static CString file;
    return file;
}

void ResetCurrentPrinter() {
    // Assigns into the existing object, so references taken from CurrentPrinter() stay valid and
    // see the default.
    CurrentPrinter() = DefaultSetup();
    RememberedPrintFile().Empty();
}

std::vector<CString> SystemPrinterNames() {
    std::vector<CString> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) names.emplace_back(n.toStdString());
    return names;
}

const std::vector<PaperEntry>& PaperSizes() {
    static const std::vector<PaperEntry> sizes = {
        {DMPAPER_A4, "A4"}, {DMPAPER_A3, "A3"}, {DMPAPER_A5, "A5"},
        {DMPAPER_B5, "B5"}, {DMPAPER_LETTER, "Letter"}, {DMPAPER_LEGAL, "Legal"},
    };
    return sizes;
}

// Hands every drawing call of a painter on the page device to the painter
// of the job (or of a recorded page), with the state it was made in. The
// device context opens a painter per call; the job keeps one for the page,
// and only what changed from one call to the next is set on it: a page of
// a large design is hundreds of thousands of calls, and a recorded page
// would otherwise hold the whole state (clip, pens, brushes) once per call.
class ForwardingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating transforms, clips or brushes before a
    // call arrives; the calls come as they were made, and Apply passes the state along.
    ForwardingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // The painter the calls go to; its state is taken as unknown.
    void SetTarget(QPainter* p) {
        target = p;
        // A new target starts with a painter's default state, so comparing with the transform and
        // clip sent to the last one could skip a setting it needs.
        m_known = false;
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is collected here because Apply reads the state straight from painter() when
    // something is drawn. State changes with no drawing after them cost nothing on the target.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override {
        if (Apply()) target->drawPath(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (!Apply()) return;
        if (mode == PolylineMode) target->drawPolyline(points, count);
        else target->drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        if (Apply()) target->drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override {
        if (Apply()) target->drawImage(r, image, sr, flags);
    }
    // Texts stay texts on the page (a PDF keeps them searchable and small),
    // rather than the outlines of their glyphs.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (Apply()) target->drawTextItem(p, item);
    }

private:
    // Brings the target to the state of the painter now drawing. FALSE means the call is dropped:
    // there is no target between pages, or no painter is active on the device.
    bool Apply() {
        QPainter* src = painter();
        if (!target || !src) return false;
        const QTransform transform = src->worldTransform();
        // A clip with the same numbers covers another place under a new transform: 0, 0, 100, 100
        // is twice as wide once the scale goes from 1 to 2. With a clip set, m_known is therefore
        // dropped, and the clip, pen, brush and all that follows are sent again.
        if (!m_known || transform != m_transform) {
            target->setWorldTransform(transform);
            m_transform = transform;
            // The clip is given in the coordinates of the transform.
            m_known = m_known && !m_clipping;
        }
        const bool clipping = src->hasClipping();
        const QRegion clip = clipping ? src->clipRegion() : QRegion();
        if (!m_known || clipping != m_clipping || clip != m_clip) {
            if (clipping) target->setClipRegion(clip);
            else target->setClipping(false);
            m_clipping = clipping;
            m_clip = clip;
        }
        // From here on the target's own state serves as the memory of what was sent; only the
        // transform and clip are kept in members.
        if (!m_known || src->pen() != target->pen()) target->setPen(src->pen());
        if (!m_known || src->brush() != target->brush()) target->setBrush(src->brush());
        if (!m_known || src->brushOrigin() != target->brushOrigin()) target->setBrushOrigin(src->brushOrigin());
        if (!m_known || src->opacity() != target->opacity()) target->setOpacity(src->opacity());
        if (!m_known || src->renderHints() != target->renderHints()) {
            // Setting hints only switches them on, so the old ones are switched off first.
            // Otherwise a target with antialiasing would keep it when the source has none.
            target->setRenderHints(target->renderHints(), false);
            target->setRenderHints(src->renderHints());
        }
        m_known = true;
        return true;
    }

    QPainter* target = nullptr;
    bool m_known = false;
    QTransform m_transform;
    bool m_clipping = false;
    QRegion m_clip;
};

// The printable part of a page as a paint device.
class PageDevice : public QPaintDevice {
public:
    PageDevice(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void SetTarget(QPainter* p) { m_engine.SetTarget(p); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        // Worked back from dots: 4724 dots at 600 dpi give 199.98, rounded to 200 mm.
        case PdmWidthMM: return static_cast<int>(std::lround(m_width * kMMPerInch / m_dpi));
        case PdmHeightMM: return static_cast<int>(std::lround(m_height * kMMPerInch / m_dpi));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        // The same ratio of 1, in the fixed-point form Qt asks for here.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int m_width, m_height, m_dpi;
    // Mutable because paintEngine() is const but must hand out an engine that can be changed.
    mutable ForwardingEngine m_engine;
};

}  // namespace stitchora::win

using stitchora::win::PageDevice;
using stitchora::win::PrinterSetup;

CPrinterDC::CPrinterDC() = default;

CPrinterDC::~CPrinterDC() {
    // A document still open when the DC goes is aborted, not finished. This has to happen while
    // the printer and painter members still exist.
    if (m_bInDoc) AbortDoc();
}

BOOL CPrinterDC::CreateDC(const PrinterSetup& setup) {
    // A running job holds a painter on m_pPrinter, so the printer must not be replaced under it.
    if (m_bInDoc) return FALSE;
    m_setup = setup;
    m_bPreview = false;
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (setup.IsPdf()) {
        m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        m_pPrinter->setResolution(setup.resolution);
        m_pPrinter->setPageLayout(stitchora::win::LayoutOf(setup, nullptr));
    } else {
        m_pPrinter->setPrinterName(QString::fromStdString(setup.printerName.str()));
        if (!m_pPrinter->isValid()) {
            m_bValid = false;
            return FALSE;
        }
        m_pPrinter->setPageSize(QPageSize(stitchora::win::PageSizeOf(setup.paper)));
        m_pPrinter->setPageOrientation(setup.orientation == stitchora::win::DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                              : QPageLayout::Portrait);
        // The system printer's own resolution replaces the one asked for, since the page rectangle
        // and every device figure below are counted in its dots. Setup() then reports this value.
        m_setup.resolution = m_pPrinter->resolution();
    }
    m_pPrinter->setCopyCount(std::max(1, setup.copies));
    // The device covers the printable part only, so its 0, 0 is the corner inside the margins, not
    // the corner of the paper.
    const QRect paint = stitchora::win::LayoutOf(m_setup, m_pPrinter.get()).paintRectPixels(m_setup.resolution);
    m_pDevice = std::make_unique<PageDevice>(paint.width(), paint.height(), m_setup.resolution);
    SetDeviceResolution(m_setup.resolution, m_setup.resolution);
    m_bValid = true;
    return TRUE;
}

BOOL CPrinterDC::CreatePreviewDC(const PrinterSetup& setup) {
    if (!CreateDC(setup)) return FALSE;
    // Set after CreateDC, which clears the flag.
    m_bPreview = true;
    return TRUE;
}

int CPrinterDC::GetDeviceCaps(int index) const {
    if (!m_bValid) return CDC::GetDeviceCaps(index);
    // Worked out anew on each call from the setup and printer. PHYSICALOFFSETX and Y are the
    // margins in dots: 5 mm at 600 dpi is about 118.
    const QPageLayout layout = stitchora::win::LayoutOf(m_setup, m_pPrinter.get());
    const int dpi = m_setup.resolution;
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case PHYSICALWIDTH: return full.width();
    case PHYSICALHEIGHT: return full.height();
    case PHYSICALOFFSETX: return paint.x();
    case PHYSICALOFFSETY: return paint.y();
    case HORZRES: return paint.width();
    case VERTRES: return paint.height();
    case HORZSIZE: return static_cast<int>(std::lround(paint.width() * stitchora::win::kMMPerInch / dpi));
    case VERTSIZE: return static_cast<int>(std::lround(paint.height() * stitchora::win::kMMPerInch / dpi));
    default: return CDC::GetDeviceCaps(index);
    }
}

int CPrinterDC::StartDoc(LPCTSTR lpszDocName) {
    DOCINFO info;
    info.lpszDocName = lpszDocName;
    return StartDoc(info);
}

int CPrinterDC::StartDoc(const DOCINFO& info) {
    if (!m_bValid || m_bInDoc) return -1;
    if (!m_bPreview) {
        // A file named in the DOCINFO goes before the one in the setup.
        const CString output = info.lpszOutput.IsEmpty() ? m_setup.outputFile : info.lpszOutput;
        // The PDF printer has no output but a file.
        if (m_setup.IsPdf() && output.IsEmpty()) return -1;
        m_pPrinter->setOutputFileName(QString::fromUtf8(output.c_str()));
        m_pPrinter->setDocName(QString::fromUtf8(info.lpszDocName.c_str()));
    }
    m_bInDoc = true;
    // No painter is opened yet. The count of 0 tells StartPage that the printer has still to be
    // started.
    m_nPagesStarted = 0;
    return 1;
}

int CPrinterDC::StartPage() {
    if (!m_bInDoc || m_bInPage) return -1;
    if (m_bPreview) {
        m_pages.push_back(std::make_unique<QPicture>());
        m_pSink = std::make_unique<QPainter>();
        if (!m_pSink->begin(m_pages.back().get())) return -1;
    } else if (m_nPagesStarted == 0) {
        // Beginning a painter on a QPrinter opens the first page by itself, so newPage() is called
        // from the second page on. After a failure m_pSink is cleared, so that AbortDoc does not
        // take the job for a running one.
        m_pSink = std::make_unique<QPainter>();
        if (!m_pSink->begin(m_pPrinter.get())) {
            m_pSink.reset();
            return -1;
        }
    } else if (!m_pPrinter->newPage()) {
        return -1;
    }
    ++m_nPagesStarted;
    // Needed for each page, even when a job keeps its painter: EndCurrentPage took the target
    // away, and setting it has the whole state sent again.
    m_pDevice->SetTarget(m_pSink.get());
    AttachDevice(m_pDevice.get());
    SetDeviceResolution(m_setup.resolution, m_setup.resolution);
    m_bInPage = true;
    return 1;
}

// With no target, drawing between pages is dropped. A job's painter stays open for the next page
// and is ended by EndDoc or AbortDoc.
void CPrinterDC::EndCurrentPage() {
    m_bInPage = false;
    m_pDevice->SetTarget(nullptr);
    // A recorded page is complete when its painter ends.
    if (m_bPreview && m_pSink) {
        m_pSink->end();
        m_pSink.reset();
    }
}

int CPrinterDC::EndPage() {
    if (!m_bInPage) return -1;
    EndCurrentPage();
    return 1;
}

int CPrinterDC::EndDoc() {
    if (!m_bInDoc) return -1;
    if (m_bInPage) EndCurrentPage();
    bool ok = true;
    // There is no painter here after a preview or a job without pages, and both count as success.
    // For a PDF, ending the painter completes the file, so it must come before the mending below.
    if (m_pSink) ok = m_pSink->end();
    m_pSink.reset();
    // Cleared whether or not the painter ended well, so neither a later AbortDoc nor the
    // destructor aborts this document.
    m_bInDoc = false;
    // The texts of a PDF file are found by searching for the characters
    // they are; a file that cannot be mended stays as it was printed.
    const QString file = m_pPrinter->outputFileName();
    if (ok && !m_bPreview && m_nPagesStarted > 0 && !file.isEmpty() &&
        m_pPrinter->outputFormat() == QPrinter::PdfFormat)
        stitchora::win::MendPdfTextMapsInFile(file.toStdString());
    return ok ? 1 : -1;
}

// Closes the page, then aborts the printer while its painter is still active, and only then ends
// the painter. The output file is removed only if a page was started; before that, a file of that
// name is not this job's work.
int CPrinterDC::AbortDoc() {
    if (!m_bInDoc) return -1;
    if (m_bInPage) EndCurrentPage();
    if (m_pSink && !m_bPreview) m_pPrinter->abort();
    if (m_pSink && m_pSink->isActive()) m_pSink->end();
    m_pSink.reset();
    m_bInDoc = false;
    // A partly written file is no result.
    if (!m_bPreview && !m_pPrinter->outputFileName().isEmpty() && m_nPagesStarted > 0)
        QFile::remove(m_pPrinter->outputFileName());
    return 1;
}

void CPrinterDC::ClearRecordedPages() { m_pages.clear(); }
