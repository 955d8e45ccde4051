/*
 * Draws and drives a view of two borehole panes and a set of trace columns, converting between
 * device pixels and page millimetres and between page millimetres and depth through the scale.
 * Each pane's scroll position is kept in pixels in m_scrollPosition and mirrored in its scroll
 * bar; every change of scale or size recomputes the layout, then the scroll ranges, then places
 * the panes again. Unit and trace selections are tracked here, and each change repaints only the
 * rectangles it touches, read from the layout made by ComputeLayout. Context menus copy the
 * frame's commands, and files dropped on the view open as boreholes or load as traces depending on
 * where they land. The pane scroll bars use a proxy style that keeps pictures of their groove and
 * slider.
 */
#include "docview/view/QuorView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QUrl>

#include "core/catalogue/InternalErrorText.h"
#include "core/catalogue/Messages.h"
#include "core/model/Exception.h"
#include "dialogs/ApplicationServices.h"
#include "docview/commands/CommandFrame.h"
#include "docview/document/QuorDoc.h"
#include "docview/print/PrintJob.h"
#include "docview/view/TraceColours.h"
#include "docview/view/TraceLoadJob.h"
#include "platform/qt/Graphics.h"
#include "platform/services/QtNames.h"
#include "platform/services/Services.h"
#include "platform/settings/Settings.h"
#include "resources/CommandIds.h"
#include "widgets/controls/GuardedHandler.h"
#include "widgets/dialogs/ErrorList.h"
#include "widgets/profile/QuorSettings.h"

using ORBAX_Utilities::get_message_wide;
using namespace ViewGeometry;

namespace {

// The menu kinds returned by ContextMenuAt and switched on in buildContextMenu; any kind other
// than the unit and trace menus gets only the scale and top-depth entries.
constexpr int kMenuUnit = 175;
constexpr int kMenuTrace = 176;
constexpr int kMenuOther = 177;
// The status pane the frame calls back for each time it updates its commands; OnUpdateIndicatorOvr
// writes INS or OVR into it.
constexpr int kOverwritePane = 59140;
constexpr int kInvalidateMargin = 10; // pixels above and below a unit whose selection changes

// The pane scroll bars drawn by the application's style, at a fraction of the cost: they repaint at
// every scroll and zoom step, and are as tall as the window.
// - The groove, which does not move with the bar's value, and the slider, whose size does not change
//   while the pane scrolls, are drawn once for their size, state and colours and kept as pictures.
// - The arrows are drawn in bands of fewer rows than Qt hands to its thread pool: waiting for the
//   pool's threads on each fill costs more than the fills themselves.
class BandedScrollBarStyle : public QProxyStyle {
public:
    // Anything other than a non-empty, non-transient scroll bar drawn with a slider option and a
    // painter goes to the base style untouched. Otherwise the groove and slider are copied from
    // kept pictures, and the arrows are drawn by the base style one band at a time.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override
    {
        // qstyleoption_cast gives null when the option is not a slider option, and such options
        // fall back to the base style below.
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !painter || !bar || option->rect.isEmpty() ||
            proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const bool vertical = bar->orientation == Qt::Vertical;
        // The bands of an area, across the bar.
        auto bands = [vertical](const QRect& area, auto&& band) {
            const int from = vertical ? area.top() : area.left();
            const int to = vertical ? area.bottom() : area.right();
            // The last band takes what is left. For rows 0 to 149, the bands are 0-63, 64-127 and
            // 128-149, the last one 150 - 128 = 22 rows long.
            for (int start = from; start <= to; start += kBand) {
                const int length = std::min(kBand, to + 1 - start);
                band(vertical ? QRect(area.left(), start, area.width(), length)
                              : QRect(start, area.top(), length, area.height()));
            }
        };
        // The source rectangle is the band relative to the area, scaled to the pixmap's own
        // pixels. At ratio 2, a band 64 rows below the area's top, 64 rows tall, is read from
        // pixmap rows 128 to 255.
        auto drawPicture = [&](const QRect& area, const QPixmap& pixmap) {
            const qreal ratio = pixmap.devicePixelRatio();
            bands(area, [&](const QRect& band) {
                const QRect source = band.translated(-area.topLeft());
                painter->drawPixmap(
                    band, pixmap,
                    QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio));
            });
        };
        if (bar->subControls & SC_ScrollBarGroove)
            drawPicture(bar->rect, picture(*bar, SC_ScrollBarGroove, bar->rect, painter, widget));
        // The slider rectangle is asked of the proxy, so a style that overrides subControlRect
        // places the picture where it would draw the slider.
        const QRect slider = proxy()->subControlRect(control, bar, SC_ScrollBarSlider, widget);
        // The slider's outline reaches a pixel beyond its rectangle.
        const QRect sliderArea = slider.adjusted(-1, -1, 1, 1);
        // An invalid rectangle, one with no width or height, draws no slider.
        if ((bar->subControls & SC_ScrollBarSlider) && slider.isValid())
            drawPicture(sliderArea, picture(*bar, SC_ScrollBarSlider, sliderArea, painter, widget));
        // Each arrow is drawn with only its own sub-control set, so the base style paints neither
        // the groove nor the slider again over the pictures. Like the slider, its rectangle is
        // widened by a pixel on each side.
        for (SubControl part : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
            if (!(bar->subControls & part))
                continue;
            QStyleOptionSlider alone(*bar);
            alone.subControls = part;
            bands(proxy()->subControlRect(control, bar, part, widget).adjusted(-1, -1, 1, 1), [&](const QRect& band) {
                // The clip is intersected with each band and then restored. Without the restore,
                // the next band's clip would intersect with the previous one and come out empty.
                painter->save();
                painter->setClipRect(band, Qt::IntersectClip);
                QProxyStyle::drawComplexControl(control, &alone, painter, widget);
                painter->restore();
            });
        }
    }

private:
    // The rows in one band. Arrows and pictures are drawn in pieces no taller than this.
    static constexpr int kBand = 64;

    // One part of a bar (`area`: where it draws, in the bar's coordinates) as the style draws it alone,
    // drawn once for its size, the bar's state and colours (the last few kept: two bars, two parts).
    const QPixmap& picture(const QStyleOptionSlider& bar, SubControl part, const QRect& area, QPainter* painter,
                           const QWidget* widget) const
    {
        // A painter with no device counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The key holds everything that changes what the part looks like: part, size, pixel ratio,
        // palette, colour group, state, whether this part is the active one, orientation and
        // direction. The bar's value is left out, because the part is drawn shifted to the area's
        // top-left, wherever that lies.
        const QString key = QStringLiteral("%1 %2x%3@%4 %5 %6 %7 %8 %9 %10")
                                .arg(int(part))
                                .arg(area.width())
                                .arg(area.height())
                                .arg(ratio)
                                .arg(bar.palette.cacheKey())
                                .arg(int(bar.palette.currentColorGroup()))
                                .arg(int(bar.state))
                                .arg(int(bar.activeSubControls & part))
                                .arg(int(bar.orientation))
                                .arg(int(bar.direction));
        // A linear search through the eight slots; a hit returns the kept pixmap without drawing.
        for (const Picture& kept : m_pictures)
            if (kept.key == key)
                return kept.pixmap;
        QStyleOptionSlider alone(bar);
        alone.subControls = part;
        // The image is sized in device pixels. An area of 16 x 300 at ratio 1.5 gives a 24 x 450
        // image.
        QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Starts transparent, so pixels the style leaves untouched show the bar's own background
        // through the picture.
        image.fill(Qt::transparent);
        {
            // This painter is destroyed at the end of the block, which ends painting before the
            // image is turned into a pixmap.
            QPainter drawing(&image);
            drawing.translate(-area.topLeft());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &alone, &drawing, widget);
        }
        // The slots are overwritten in turn, m_next cycling 0 to 7, whether or not a kept picture
        // was used lately. The returned reference is good until its slot comes round again, eight
        // new pictures later.
        Picture& slot = m_pictures[m_next];
        m_next = (m_next + 1) % std::size(m_pictures);
        slot.key = key;
        slot.pixmap = QPixmap::fromImage(std::move(image));
        return slot.pixmap;
    }

    struct Picture {
        QString key;
        QPixmap pixmap;
    };
    // Mutable because drawComplexControl, which fills the pictures, is const.
    mutable Picture m_pictures[8];
    mutable std::size_t m_next = 0;
};

} // namespace

// The order of the steps matters: pixels per millimetre are set before the selection pen width
// uses them, and the scroll bars exist before computeScrollRanges places them. Then the layout and
// the scroll ranges are computed for the settings just loaded.
CQuorView::CQuorView(CQuorDoc* document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("QuorView"));
    // Everything is painted by the view, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // The hover line, the lithology pane and the cursor follow the pointer without a button held.
    setMouseTracking(true);
    // The view keeps its own copy of the trace colour table.
    std::copy(std::begin(TraceColourTable), std::end(TraceColourTable), m_traceColours);
    m_unnamedText = get_message_wide(172);
    // The destructor saves settings only after SetApplication has been given an application whose
    // startup asks for saving; until then this returns false.
    saveSettingsWanted = [this] { return m_app != nullptr && m_app->Startup().m_saveSettings; };

    ORBAX_Platform::Settings section(L"View");
    m_settings.Load(section);
    m_titleFontDescription.Load(L"TitleFont");
    m_generalFontDescription.Load(L"GeneralFont");
    m_tickFontDescription.Load(L"TickFont");
    CQuorSettings pageSetup(L"PageSetup");
    m_pageSetup.Load(pageSetup);

    // Logical DPI divided by 25.4 mm per inch. At 96 DPI this gives about 3.78 pixels per
    // millimetre.
    m_pixelsPerMmX = logicalDpiX() / 25.4;
    m_pixelsPerMmY = logicalDpiY() / 25.4;
    CreateDrawingResources();
    // The selection pen's width in millimetres, rounded half up to whole pixels. A width of 0.5 mm
    // at 3.78 px/mm gives floor(1.89 + 0.5) = 2.
    m_selectionPenPixels = static_cast<int>(std::floor(DrawingResources::SelectionPenWidth * m_pixelsPerMmX + 0.5));

    createScrollBars();
    m_autoScrollTimer.setInterval(500);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &CQuorView::OnTimer);
    // On a pane change, selected units past the new unit count are dropped; with no active pane,
    // pane 0's count is used.
    if (document)
        connect(document, &CQuorDoc::paneChanged, this, [this](int) {
            // A pane's borehole was replaced or edited: every update repaints the whole view.
            m_selection.truncate(unitCount(m_activePane < 0 ? 0 : m_activePane));
            UpdateScrollRanges();
            refreshLithology();
            update();
        });
    if (document)
        // An edit (a paste, a deletion) may leave another rock type under a pointer that has not moved.
        connect(document, &CQuorDoc::unitsEdited, this, [this](int) { refreshLithology(); });
    ComputeLayout();
    UpdateScrollRanges();
}

// The timer is stopped first so OnTimer cannot run while the view is taken apart. The settings are
// saved before the traces and the scroll bars go.
CQuorView::~CQuorView()
{
    m_autoScrollTimer.stop();
    // A worker posts to this view: it must have finished before the view goes. Completions still
    // queued are dropped with the view, and their jobs with them.
    for (Worker& worker : m_workers)
        if (worker.thread.joinable())
            worker.thread.join();
    m_workers.clear();
    // The loads this view started and has not finished are taken off the document's count of
    // pending loads.
    if (m_document)
        m_document->pendingTraceLoads -= m_pendingLoads;
    // Only a status message this view put up is removed.
    if (m_hasStatusMessage)
        if (CommandFrame* frame = GetMainFrame())
            frame->RemoveStatusMessage(m_statusMessage);
    try {
        if (saveSettingsWanted && saveSettingsWanted())
            SaveSettings();
    } catch (...) {
        // A profile that cannot be written loses the settings, not the program.
    }
    m_traces.clear();
    // The bars go before their style.
    delete m_leftScrollBar;
    delete m_rightScrollBar;
}

void CQuorView::SetApplication(ApplicationServices* app)
{
    m_app = app;
    // A configuration given to the view before stays the one it draws with.
    if (app && !m_tables)
        m_tables = &app->Tables();
}

// Keeps the frame's window. GetMainFrame falls back to the widget's own top-level window when no
// frame window is kept.
void CQuorView::SetMainFrame(CommandFrame* frame) { m_frame = frame ? frame->Window() : nullptr; }

CommandFrame* CQuorView::GetMainFrame() const
{
    if (m_frame)
        return dynamic_cast<CommandFrame*>(m_frame.data());
    return dynamic_cast<CommandFrame*>(window());
}

void CQuorView::SaveSettings() const
{
    {
        ORBAX_Platform::Settings section(L"View");
        m_settings.Save(section);
        section.sync();
    }
    m_titleFontDescription.Save(L"TitleFont");
    m_generalFontDescription.Save(L"GeneralFont");
    m_tickFontDescription.Save(L"TickFont");
    CQuorSettings pageSetup(L"PageSetup");
    m_pageSetup.Save(pageSetup);
}

// Runs its work once per view: it returns early without a frame, so a later call can still add the
// menu. The colour submenu goes just before the Shift Trace command in whichever menu-bar menu
// holds it. If no menu holds it, the submenu is built but not placed, and the view still counts as
// done.
void CQuorView::OnInitialUpdate()
{
    CommandFrame* frame = GetMainFrame();
    if (!frame || m_colourMenuInserted)
        return;
    // The colour commands, 1200 to 1216, named by the colour messages 300 to 316.
    m_traceColourMenu = new QMenu(QString::fromStdWString(get_message_wide(214)), frame->Window());
    // The loop bound is inclusive, so colour c gets command ID_TRACE_COLOUR_FIRST + c.
    for (int c = 0; c <= TraceColourNoLine; ++c) {
        QAction* action = frame->AddCommand(QuorCommand::ID_TRACE_COLOUR_FIRST + c,
                                            QString::fromStdWString(get_message_wide(300 + c)));
        if (action)
            m_traceColourMenu->addAction(action);
    }
    QAction* shift = frame->GetCommand(QuorCommand::ID_SHIFT_TRACE);
    for (QAction* top : frame->Window()->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu && shift && menu->actions().contains(shift)) {
            menu->insertMenu(shift, m_traceColourMenu);
            break;
        }
    }
    m_colourMenuInserted = true;
    // The overwrite pane follows insert mode whenever the frame updates its commands.
    frame->SetPaneUpdate(kOverwritePane, [this](QLabel&) { OnUpdateIndicatorOvr(); });
    OnUpdateIndicatorOvr();
}

// ---------------------------------------------------------------------------------------------------
// Conversions

QPointF CQuorView::DeviceToPage(const QPointF& point) const
{
    // Pixels divided by pixels per millimetre. At 3.78 px/mm, 378 px is 100 mm.
    return QPointF(point.x() / m_pixelsPerMmX, point.y() / m_pixelsPerMmY);
}

QPointF CQuorView::PageToDevice(const QPointF& point) const
{
    return QPointF(point.x() * m_pixelsPerMmX, point.y() * m_pixelsPerMmY);
}

QRectF CQuorView::DeviceToPage(const QRectF& rect) const
{
    // Converting the two corners is enough, because both conversions only scale by positive
    // factors.
    return QRectF(DeviceToPage(rect.topLeft()), DeviceToPage(rect.bottomRight()));
}

QRectF CQuorView::PageToDevice(const QRectF& rect) const
{
    return QRectF(PageToDevice(rect.topLeft()), PageToDevice(rect.bottomRight()));
}

// Each edge is rounded half up on its own, and the size comes from the rounded edges, so
// rectangles that share an edge in millimetres share it in pixels. For example, 10.3 mm to 20 mm
// at 3.78 px/mm gives edges 39 and 76, so the width is 37.
QRect CQuorView::PageRectToDevice(const QRectF& rect) const
{
    const QRectF device = PageToDevice(rect);
    const int left = static_cast<int>(std::floor(device.left() + 0.5));
    const int top = static_cast<int>(std::floor(device.top() + 0.5));
    const int right = static_cast<int>(std::floor(device.right() + 0.5));
    const int bottom = static_cast<int>(std::floor(device.bottom() + 0.5));
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

void CQuorView::InvalidatePageRect(const QRectF& rect) { update(PageRectToDevice(rect)); }

// Every pane number other than 0 means the right pane, here and in the position lookups below.
QScrollBar* CQuorView::PaneScrollBar(int pane) const { return pane == 0 ? m_leftScrollBar : m_rightScrollBar; }

// Positions are pixels of page. 378 px at 3.78 px/mm is 100 mm, which at scale 10 is a top depth
// of 1000.
double CQuorView::GetPaneScrollPosition(int pane) const { return m_scrollPosition[pane == 0 ? 0 : 1] / m_pixelsPerMmY; }

double CQuorView::GetPaneTopDepth(int pane) const { return GetPaneScrollPosition(pane) * m_settings.scale; }

// The pane's top depth plus the scale times the millimetres below the column's top. With top depth
// 1000, scale 10, y = 567 px (150 mm) and the column top at 20 mm, the depth is 1000 + 10 x 130 =
// 2300.
double CQuorView::DeviceYToDepth(int pane, double y) const
{
    return GetPaneTopDepth(pane) + m_settings.scale * (y / m_pixelsPerMmY - m_layout.column(pane).top());
}

// A depth that gives no finite position leaves the pane where it is. Otherwise the position is
// held to the bar's current range before the pane moves.
void CQuorView::SetPaneTopDepth(int pane, double depth)
{
    QScrollBar* bar = PaneScrollBar(pane);
    int position = 0;
    if (!depthToPosition(depth, position))
        return;
    setPanePosition(pane, std::clamp(position, bar->minimum(), bar->maximum()));
}

bool CQuorView::depthToPosition(double depth, int& position) const
{
    // The inverse of GetPaneTopDepth, rounded half up. Clamping to ±2e9 keeps the position inside
    // int. A non-finite result returns false and leaves `position` as it was, and placePanesAt
    // relies on that.
    const double y = std::floor(depth / m_settings.scale * m_pixelsPerMmY + 0.5);
    if (!std::isfinite(y))
        return false;
    position = static_cast<int>(std::clamp(y, -2.0e9, 2.0e9));
    return true;
}

double CQuorView::SnapDepth(double depth) const { return ViewGeometry::SnapDepth(depth, m_settings.tolerance); }

// The same conversion as depthToPosition, without the finiteness check or the clamp.
int CQuorView::DepthToDevice(double depth) const
{
    return static_cast<int>(std::floor(depth / m_settings.scale * m_pixelsPerMmY + 0.5));
}

// The depth at each pane's top is read before the scale changes. The panes are then placed so
// those depths stay at the top. Read afterwards, the old positions would stand for other depths.
bool CQuorView::SetScale(double scale)
{
    if (!IsUsableScale(scale))
        return false;
    const double left = GetPaneTopDepth(0);
    const double right = GetPaneTopDepth(1);
    m_settings.scale = scale;
    ComputeLayout();
    computeScrollRanges();
    RefitTraceCurves();
    placePanesAt(left, right);
    update();
    return true;
}

// Zooms about the point: the depth under it in each pane stays under it. With 2300 under y = 150
// mm, the column top at 20 mm and a new scale of 5, the pane's top goes to 2300 - 130 x 5 = 1650.
bool CQuorView::SetScaleAtPoint(const QPoint& point, double scale)
{
    if (!IsUsableScale(scale))
        return false;
    const double left = DeviceYToDepth(0, point.y());
    const double right = DeviceYToDepth(1, point.y());
    m_settings.scale = scale;
    ComputeLayout();
    computeScrollRanges();
    RefitTraceCurves();
    const double y = point.y() / m_pixelsPerMmY;
    placePanesAt(left - (y - m_layout.leftColumn.top()) * scale, right - (y - m_layout.rightColumn.top()) * scale);
    update();
    return true;
}

// Starts from the current positions, so a depth that cannot be converted leaves its pane in place.
void CQuorView::placePanesAt(double leftDepth, double rightDepth)
{
    int left = m_scrollPosition[0];
    int right = m_scrollPosition[1];
    depthToPosition(leftDepth, left);
    depthToPosition(rightDepth, right);
    placePanes(left, right);
}

// ---------------------------------------------------------------------------------------------------
// Panes and units

const ORBAX_Logging::Borehole* CQuorView::borehole(int pane) const
{
    // Only panes 0 and 1 have a borehole, and none without a document.
    if (!m_document || pane < 0 || pane > 1)
        return nullptr;
    return &m_document->GetBorehole(pane);
}

int CQuorView::unitCount(int pane) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    return hole ? hole->unitCount() : 0;
}

QRectF CQuorView::UnitRectOfPane(int pane, int unit) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    // A missing borehole throws rather than giving an empty rectangle.
    if (!hole)
        throw ORBAX_Logging::Exception(ORBAX_Logging::Exception::UnitOutOfRange);
    return UnitRectInColumn(m_layout.column(pane), GetPaneTopDepth(pane), m_settings.scale, unit, *hole);
}

QRect CQuorView::UnitDeviceRect(int pane, int unit) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    if (!hole)
        throw ORBAX_Logging::Exception(ORBAX_Logging::Exception::UnitOutOfRange);
    const QRectF& column = m_layout.column(pane);
    // The unit's row, measured from the borehole's top, is shifted by the column's corner and up
    // by the millimetres scrolled (top depth / scale).
    QRectF row = UnitRowRect(column.width(), m_settings.scale, unit, *hole);
    row.translate(column.x(), column.y() - GetPaneTopDepth(pane) / m_settings.scale);
    QRect device = PageRectToDevice(row);
    device.setLeft(device.left() + 1);
    return device;
}

void CQuorView::invalidateUnit(int pane, int unit, int margin, bool /*erase*/)
{
    // Requests for a missing pane or unit are ignored. `margin` widens the repaint above and
    // below.
    if (pane < 0 || unit < 0 || unit >= unitCount(pane))
        return;
    QRect rect = UnitDeviceRect(pane, unit);
    rect.adjust(0, -margin, 0, margin);
    update(rect);
}

void CQuorView::invalidateHeader(int pane)
{
    if (pane < 0 || pane > 1)
        return;
    // The header runs from the pane's top down to its column's top.
    const QRectF& paneRect = m_layout.pane(pane);
    InvalidatePageRect(
        QRectF(paneRect.x(), paneRect.y(), paneRect.width(), m_layout.column(pane).top() - paneRect.y()));
}

void CQuorView::InvalidatePaneColumn(int pane)
{
    if (pane < 0 || pane > 1)
        return;
    const QRectF& column = m_layout.column(pane);
    const QRectF& paneRect = m_layout.pane(pane);
    const double margin = m_layout.lineHeight;
    // The repaint reaches a line height above and below the column, and right to the pane's edge,
    // so the text beside the column is included.
    QRect rect = PageRectToDevice(
        QRectF(QPointF(column.left(), column.top() - margin), QPointF(paneRect.right(), column.bottom() + margin)));
    rect.setLeft(rect.left() + 1);
    update(rect);
}

// A unit selection clears any trace selection, as does a negative curve. No pane means no unit,
// and a unit past the count becomes none. The old pane, unit, file and curve are kept so that both
// the old and the new places are repainted.
void CQuorView::Select(int traceFile, int curve, int pane, int unit)
{
    if ((pane >= 0 && traceFile >= 0) || curve < 0) {
        traceFile = -1;
        curve = -1;
    }
    if (pane < 0)
        unit = -1;
    if (unit >= unitCount(pane))
        unit = -1;
    const int oldPane = m_activePane;
    // A current unit left past the count by an edit counts as none.
    const int oldUnit = m_selectedUnit >= unitCount(oldPane) ? -1 : m_selectedUnit;
    const int oldFile = m_selectedTraceFile;
    const int oldCurve = m_selectedCurve;
    // The trace column a file's curve is shown in, or -1 when the file or curve does not exist.
    auto traceColumnOf = [this](int file, int c) {
        if (file < 0 || c < 0 || static_cast<std::size_t>(file) >= m_traces.size())
            return -1;
        const auto& curves = m_traces[static_cast<std::size_t>(file)]->curves();
        return static_cast<std::size_t>(c) < curves.size() ? curves[static_cast<std::size_t>(c)].displayField : -1;
    };
    const int oldColumn = traceColumnOf(oldFile, oldCurve);

    // Repaints the whole old selection, which may span many units, before it is cleared.
    InvalidateSelection();
    m_selection.clear();
    m_selectedTraceFile = traceFile;
    m_selectedCurve = curve;
    m_activePane = pane < 0 ? -1 : pane;
    m_selectedUnit = unit;

    if (oldPane != m_activePane || oldUnit != m_selectedUnit) {
        for (auto [p, u] : {std::pair{oldPane, oldUnit}, std::pair{m_activePane, m_selectedUnit}}) {
            if (p < 0 || u < 0 || u >= unitCount(p))
                continue;
            invalidateUnit(p, u, kInvalidateMargin, true);
            // A unit of zero thickness also repaints its pane's whole text area.
            if ((*borehole(p))[static_cast<std::size_t>(u)].thickness == 0)
                InvalidatePageRect(m_layout.textArea(p));
        }
    }
    if (oldFile != m_selectedTraceFile || oldCurve != m_selectedCurve) {
        // Only columns 0 to 2 exist, so any other display field repaints nothing.
        for (int column : {oldColumn, traceColumnOf(m_selectedTraceFile, m_selectedCurve)})
            if (column >= 0 && column <= 2)
                InvalidatePageRect(m_layout.traceColumn[column]);
    }
    // When the active pane changes, the headers of both the old and the new pane repaint.
    if (oldPane != m_activePane) {
        invalidateHeader(oldPane);
        invalidateHeader(m_activePane);
    }
    // After a single selection, the selection list holds just the current unit.
    if (m_selectedUnit >= 0)
        m_selection.add(m_selectedUnit);
    emit selectionChanged();
}

void CQuorView::AddUnitToSelection(int pane, int unit)
{
    // Only extends within the active pane while a unit is current; otherwise it acts as a plain
    // selection of that unit.
    if (pane == m_activePane && m_selectedUnit >= 0 && unit >= 0 && unit < unitCount(pane)) {
        m_selection.add(unit);
        m_selectedUnit = unit;
        InvalidateSelection();
        emit selectionChanged();
    } else {
        Select(-1, -1, pane, unit);
    }
}

void CQuorView::InvalidateSelection()
{
    if (m_activePane < 0)
        return;
    const int count = unitCount(m_activePane);
    // Units past the count, left by an edit, are dropped before anything is repainted.
    m_selection.truncate(count);
    for (const UnitRange& range : m_selection)
        for (int unit = range.first; unit <= range.last && unit < count; ++unit)
            invalidateUnit(m_activePane, unit, 0, false);
}

void CQuorView::ExtendSelection(int pane, const UnitRangeList& selection)
{
    if (pane != m_activePane)
        Select(-1, -1, pane, -1);
    const int count = unitCount(pane);
    // Units that enter or leave the selection repaint; the others stay as they are.
    auto old = m_selection.begin();
    auto next = selection.begin();
    // Both lists are walked together in unit order, up to the highest last unit of either; with
    // both empty the loop does not run. With an old selection of 2-4 and a new one of 3-6, units
    // 2, 5 and 6 repaint.
    const int limit = std::max(m_selection.empty() ? -1 : std::prev(m_selection.end())->last,
                               selection.empty() ? -1 : std::prev(selection.end())->last);
    for (int unit = 0; unit <= limit && unit < count; ++unit) {
        while (old != m_selection.end() && old->last < unit)
            ++old;
        while (next != selection.end() && next->last < unit)
            ++next;
        const bool was = old != m_selection.end() && old->first <= unit;
        const bool is = next != selection.end() && next->first <= unit;
        if (was != is)
            invalidateUnit(pane, unit, kInvalidateMargin, true);
    }
    // The current unit stays if the new selection still holds it; otherwise the new selection's
    // first unit becomes current, or none.
    const bool keepCurrent = m_selectedUnit >= 0 && selection.contains(m_selectedUnit);
    m_selection.assign(selection);
    if (!keepCurrent)
        m_selectedUnit = selection.empty() ? -1 : selection.begin()->first;
    emit selectionChanged();
}

void CQuorView::InvalidateUnitsTo(int pane, int unit)
{
    // Repaints every unit from the current one to `unit` inclusive without changing the selection.
    // With a different pane, or no current unit, it selects `unit` instead.
    if (pane != m_activePane || m_selectedUnit < 0) {
        Select(-1, -1, pane, unit);
        return;
    }
    const int from = std::min(m_selectedUnit, unit);
    const int to = std::max(m_selectedUnit, unit);
    for (int u = from; u <= to; ++u)
        invalidateUnit(pane, u, 0, false);
}

void CQuorView::SelectAndShowUnit(int pane, int unit)
{
    if (pane < 0 || unit < 0 || unit >= unitCount(pane))
        return;
    // Scrolls only as far as needed: up by the part of the unit above the column, or down by the
    // part below it. The bar's setValue keeps to its range and scrolls the pane through
    // valueChanged.
    const QRectF rect = UnitRectOfPane(pane, unit);
    const QRectF& column = m_layout.column(pane);
    QScrollBar* bar = PaneScrollBar(pane);
    if (rect.top() < column.top()) {
        const int dy = static_cast<int>(std::floor((column.top() - rect.top()) * m_pixelsPerMmY + 0.5));
        bar->setValue(bar->value() - dy);
    } else if (rect.bottom() > column.bottom()) {
        const int dy = static_cast<int>(std::floor((rect.bottom() - column.bottom()) * m_pixelsPerMmY + 0.5));
        bar->setValue(bar->value() + dy);
    }
    Select(-1, -1, pane, unit);
}

void CQuorView::InvalidateBoundaryMove(int extra, int columnLeft, int columnRight, int textLeft, int textRight,
                                       int oldY, int newY)
{
    // A band two line heights tall, centred on each of the old and new boundary rows, across both
    // the column and the text area, widened by `extra` on either side.
    const int band = static_cast<int>(2 * m_layout.lineHeight * m_pixelsPerMmY);
    for (int y : {oldY, newY}) {
        update(QRect(QPoint(columnLeft - extra, y - band / 2), QPoint(columnRight + extra, y + band / 2)));
        update(QRect(QPoint(textLeft - extra, y - band / 2), QPoint(textRight + extra, y + band / 2)));
    }
}

bool CQuorView::UnitNeedsRepaintOnResize(int pane, int unit) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    if (!hole || unit < 0 || unit >= hole->unitCount())
        return false;
    const ORBAX_Logging::Interval& interval = (*hole)[static_cast<std::size_t>(unit)];
    if (interval.elements.empty())
        return false;
    // Without a hatch list, any unit with elements needs the repaint. With one, a unit needs it
    // when any of its rock types is missing from the list, has pattern 0, or is an inbuilt pattern
    // above 4.
    const HatchList* list = m_tables ? ::GetHatchList(m_tables->hatchLists, m_tables->currentHatchListId) : nullptr;
    if (!list)
        return true;
    for (const ORBAX_Logging::LithData& element : interval.elements) {
        const HatchListEntry* entry = HatchList::FindRockType(*list, element.rockType.str());
        if (!entry || entry->patternId == 0 || (entry->kind == HatchListEntry::Inbuilt && entry->patternId > 4))
            return true;
    }
    return false;
}

bool CQuorView::FindSampleNumberPattern(int pane, std::wstring& prefix, std::wstring& suffix, std::int32_t& firstNumber,
                                        std::int32_t& width) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    if (!hole || m_selection.empty())
        return false;
    // The first selected unit, in order, whose own pattern can be read fills the outputs. Each
    // unit is read alone, so the flags saying whether units differ are not used. On false the
    // outputs are left untouched.
    for (const UnitRange& range : m_selection)
        for (int unit = range.first; unit <= range.last; ++unit) {
            bool prefixDiffers = false, suffixDiffers = false, widthDiffers = false;
            std::wstring p, s;
            std::int32_t first = 0, w = 0;
            if (hole->sampleNumberPattern(unit, unit, p, s, first, w, prefixDiffers, suffixDiffers, widthDiffers)) {
                prefix = p;
                suffix = s;
                firstNumber = first;
                width = w;
                return true;
            }
        }
    return false;
}

void CQuorView::CreateBoundaryAt(double depth, int unit, int pane)
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    if (!hole)
        return;
    // The drag pane is set before any checks; m_dragUnit is set only when a unit is made.
    m_dragPane = pane;
    const double minimum = m_settings.minimumThickness;
    if (unit < 0) {
        const double base = hole->unitCount() > 0 ? hole->back().bottom : 0.0;
        // A new unit is appended only when it would be thicker than the minimum below the base.
        // With the base at 10.0 and a minimum of 0.1, a depth of 10.05 beeps and 10.2 appends.
        if (depth > base + minimum) {
            m_dragUnit = m_document->AppendUnit(pane, depth);
            update();
        } else {
            ORBAX_Platform::beep();
        }
        return;
    }
    if (unit >= hole->unitCount())
        return;
    const double top = unit == 0 ? 0.0 : (*hole)[static_cast<std::size_t>(unit - 1)].bottom;
    const double base = (*hole)[static_cast<std::size_t>(unit)].bottom;
    // A boundary inside a unit must leave at least the minimum thickness above and below it.
    // Otherwise nothing happens, without a beep.
    if (depth >= top + minimum && depth <= base - minimum) {
        m_dragUnit = m_document->InsertUnit(pane, unit, false, false, depth);
        update();
    }
}

// ---------------------------------------------------------------------------------------------------
// Scrolling

void CQuorView::createScrollBars()
{
    // The view owns the style and both bars use it; the destructor deletes the bars before the
    // style goes.
    m_scrollBarStyle = std::make_unique<BandedScrollBarStyle>();
    m_leftScrollBar = new QScrollBar(Qt::Vertical, this);
    m_leftScrollBar->setObjectName(QStringLiteral("id101"));
    m_rightScrollBar = new QScrollBar(Qt::Vertical, this);
    m_rightScrollBar->setObjectName(QStringLiteral("VerticalScrollBar"));
    for (int pane = 0; pane < 2; ++pane) {
        QScrollBar* bar = PaneScrollBar(pane);
        bar->setCursor(Qt::ArrowCursor);
        // A bar paints all of itself: the view need not be drawn under it each time it moves.
        bar->setAutoFillBackground(true);
        bar->setStyle(m_scrollBarStyle.get());
        // actionTriggered fires before the value changes, so onScrollAction can replace a line
        // step with its own.
        connect(bar, &QScrollBar::actionTriggered, this, [this, pane](int action) { onScrollAction(pane, action); });
        connect(bar, &QScrollBar::valueChanged, this, [this, pane](int value) { scrollPaneTo(pane, value); });
        // A thumb let go where linked scrolling had widened the range: the range fits the pane again.
        connect(bar, &QScrollBar::sliderReleased, this,
                [this, pane] { setPanePosition(pane, m_scrollPosition[pane == 0 ? 0 : 1]); });
        bar->show();
    }
}

void CQuorView::onScrollAction(int pane, int action)
{
    // The line step follows fine scrolling as it is now.
    QScrollBar* bar = PaneScrollBar(pane);
    const int line = m_settings.fineScroll ? 1 : std::max(1, m_layout.lineStepPixels);
    // Setting the slider position inside actionTriggered replaces the step the bar was about to
    // take. A line is 1 pixel with fine scrolling, otherwise the layout's line step, and never
    // less than 1.
    if (action == QAbstractSlider::SliderSingleStepAdd)
        bar->setSliderPosition(std::min(bar->maximum(), bar->value() + line));
    else if (action == QAbstractSlider::SliderSingleStepSub)
        bar->setSliderPosition(std::max(bar->minimum(), bar->value() - line));
}

void CQuorView::ScrollLines(int pane, int lines)
{
    // Each step is held to the bar's range, so the steps together are held to it once.
    QScrollBar* bar = PaneScrollBar(pane);
    const int line = m_settings.fineScroll ? 1 : std::max(1, m_layout.lineStepPixels);
    // Worked out in long long so that many lines times a large step cannot overflow before the
    // clamp.
    const long long position = static_cast<long long>(bar->value()) + static_cast<long long>(lines) * line;
    bar->setValue(static_cast<int>(std::clamp<long long>(position, bar->minimum(), bar->maximum())));
}

void CQuorView::OnVScroll(int pane, ScrollRequest request, int trackPosition)
{
    QScrollBar* bar = PaneScrollBar(pane);
    int position = bar->value();
    // Line requests go through ScrollLines and return. Page and thumb requests are clamped to the
    // range here, and EndScroll clamps the current value again.
    switch (request) {
    case LineUp: ScrollLines(pane, -1); return;
    case LineDown: ScrollLines(pane, 1); return;
    case PageUp: position -= bar->pageStep(); break;
    case PageDown: position += bar->pageStep(); break;
    case ThumbTrack: position = trackPosition; break;
    case EndScroll: break;
    }
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void CQuorView::scrollPaneTo(int pane, int position)
{
    const int index = pane == 0 ? 0 : 1;
    // A call made while a scroll is under way only records the position, so the moves made below
    // do not scroll again.
    if (m_scrolling) {
        m_scrollPosition[index] = position;
        return;
    }
    const int dy = position - m_scrollPosition[index];
    if (dy == 0)
        return;
    m_scrolling = true;
    // The hover line is taken away before pixels are moved and put back after, so it is not
    // carried along with the scrolled contents.
    const int hover = m_hoverRow;
    SetHoverRow(-1);
    if (m_bandShown) {
        // The band keeps to the units it was drawn over.
        m_bandStart.ry() -= dy;
        update();
    }
    // Only the right pane drives the linked left one.
    if (index == 1 && m_settings.linkScrolling)
        moveLeftLinked(dy);
    m_scrollPosition[index] = position;
    // A pane coming back from where linked scrolling took it gives up the range it no longer needs;
    // not while its thumb is held, whose range must stay as it was when the drag began.
    if (!PaneScrollBar(pane)->isSliderDown())
        setPanePosition(pane, position);
    ScrollPane(pane, dy);
    SetHoverRow(hover);
    // The footers are redrawn on every scroll.
    invalidateFooters();
    m_scrolling = false;
}

void CQuorView::moveLeftLinked(int dy)
{
    // The left pane keeps its distance to the right one, even past the end of its own range, which
    // then reaches as far as the pane.
    setPanePosition(0, m_scrollPosition[0] + dy);
    ScrollPane(0, dy);
}

void CQuorView::setPanePosition(int pane, int position)
{
    // The range grows to include the position, and the bar's signals are blocked so scrollPaneTo
    // does not run again. With m_scrollLast 500, position 620 gives the range 0..620; moving back
    // to 300 gives 0..500.
    QScrollBar* bar = PaneScrollBar(pane);
    QSignalBlocker block(bar);
    bar->setRange(std::min(0, position), std::max(m_scrollLast, position));
    bar->setValue(position);
    m_scrollPosition[pane == 0 ? 0 : 1] = position;
}

void CQuorView::placePanes(int left, int right)
{
    // The right pane keeps to its range. The left one, while linked, keeps its distance to the right
    // one as linked scrolling would; unlinked it keeps to its own range.
    const int rightPlace = std::clamp(right, 0, m_scrollLast);
    const long long linked = static_cast<long long>(left) + rightPlace - right;
    const int leftPlace = m_settings.linkScrolling ? static_cast<int>(std::clamp(linked, -2000000000LL, 2000000000LL))
                                                   : std::clamp(left, 0, m_scrollLast);
    const bool moved = leftPlace != m_scrollPosition[0] || rightPlace != m_scrollPosition[1];
    setPanePosition(1, rightPlace);
    setPanePosition(0, leftPlace);
    // Repaints only when a pane actually moved.
    if (moved)
        update();
}

void CQuorView::ScrollPane(int pane, int dy)
{
    // Moves the pixels already drawn rather than redrawing the pane.
    if (dy == 0)
        return;
    const QRectF& paneRect = m_layout.pane(pane);
    const QRectF& column = m_layout.column(pane);
    // How far a depth label reaches above or below its tick, in whole pixels.
    const int reach = static_cast<int>(std::ceil(m_layout.tickLineHeight * m_pixelsPerMmY)) + 2;
    auto pixel = [](double device) { return static_cast<int>(std::floor(device + 0.5)); };
    // Only what lies between the top and bottom lines of a frame moves with its depth: the ruler's
    // ticks and the drawing inside. The frame lines stay; the labels of ticks that come in or go out
    // at the ends, and the rows uncovered, are drawn again.
    auto scrollBetweenFrameLines = [&](double left, double right, const QRectF& framed) {
        const int x0 = pixel(left * m_pixelsPerMmX);
        const int width = pixel(right * m_pixelsPerMmX) - x0 + 1;
        const int top = pixel(framed.top() * m_pixelsPerMmY);
        const int bottom = pixel(framed.bottom() * m_pixelsPerMmY);
        if (width <= 0)
            return;
        // The uncovered rows are the scroll distance, held to the frame's height. When nothing of
        // the frame would remain, the whole frame is repainted instead of scrolled.
        const int uncovered = std::min(std::abs(dy), std::max(0, bottom - top));
        if (bottom - top > 1 + uncovered)
            scroll(0, -dy, QRect(x0, top + 1, width, bottom - top - 1));
        else
            update(QRect(x0, top, width, bottom - top + 1));
        // For dy < 0 the contents move down and the rows uncovered are at the top. For dy > 0 they
        // are at the bottom: with top 100, bottom 600 and dy 20, rows 101-599 move up 20, and the
        // strip from 580 - reach down to 600 + reach repaints.
        if (dy < 0) {
            update(QRect(x0, top - reach, width, uncovered + 2 * reach + 1));
            update(QRect(x0, bottom - reach, width, 2 * reach + 1));
        } else {
            update(QRect(x0, top - reach, width, 2 * reach + 1));
            update(QRect(x0, bottom - uncovered - reach, width, uncovered + 2 * reach + 1));
        }
    };
    scrollBetweenFrameLines(paneRect.left(), column.right(), column);
    // Each unit label stands in the middle of the part of its run that shows, so the labels are drawn
    // again whole wherever the pane now starts.
    update(QRect(QPoint(pixel(column.right() * m_pixelsPerMmX), pixel(column.top() * m_pixelsPerMmY) - reach),
                 QPoint(pixel(paneRect.right() * m_pixelsPerMmX), pixel(column.bottom() * m_pixelsPerMmY) + reach)));
    // The trace plots scroll only with the right pane.
    if (pane == 1)
        scrollBetweenFrameLines(m_layout.traceColumn[0].left(), m_layout.traceColumn[2].right(), m_layout.tracePlot[0]);
}

void CQuorView::invalidateFooters()
{
    InvalidatePageRect(m_layout.leftFooter);
    InvalidatePageRect(m_layout.rightFooter);
}

void CQuorView::UpdateScrollRanges()
{
    // New ranges move no pane that need not move: a resize or an edit leaves the left pane where
    // linked scrolling took it, at its distance to the right one.
    computeScrollRanges();
    placePanes(m_scrollPosition[0], m_scrollPosition[1]);
}

void CQuorView::computeScrollRanges()
{
    // Places the left bar at the layout's x and the right bar at the window's right edge, both the
    // window's full height.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_leftScrollBar->setGeometry(m_layout.leftScrollBarX, 0, barWidth, height());
    m_rightScrollBar->setGeometry(width() - barWidth, 0, barWidth, height());

    // The depth covered is at least 100, and reaches 10% past each borehole's base. For traces it
    // reaches the deepest end of each file plus its largest positive curve shift; non-finite ends
    // are skipped.
    double extent = 100;
    if (m_document) {
        extent = std::max(extent, 1.1 * m_document->GetBoreholeBaseDepth(0));
        extent = std::max(extent, 1.1 * m_document->GetBoreholeBaseDepth(1));
    }
    for (const auto& file : m_traces) {
        double shift = 0;
        for (const CurveProperty& curve : file->curves())
            shift = std::max(shift, curve.depthOffset);
        const double deepest = std::max(file->start_depth(), file->stop_depth());
        if (std::isfinite(deepest))
            extent = std::max(extent, deepest + shift);
    }
    // Converted to pixels and clamped into int range. A depth of 1000 at scale 10 and 3.78 px/mm
    // gives 378 px; with a page of 300 px, the last position is 378 - 300 + 1 = 79. The bar ranges
    // themselves are set later, by setPanePosition.
    const double maximum = std::clamp(extent / m_settings.scale * m_pixelsPerMmY, 0.0, 2.0e9);
    const int page = std::max(0, static_cast<int>(m_layout.leftColumn.height() * m_pixelsPerMmY));
    // Positions run to maximum - page + 1, as a window's scroll bar counts them.
    m_scrollLast = std::max(0, static_cast<int>(maximum) - page + 1);
    const int line = m_settings.fineScroll ? 1 : std::max(1, m_layout.lineStepPixels);
    for (int pane = 0; pane < 2; ++pane) {
        QScrollBar* bar = PaneScrollBar(pane);
        // Signals are blocked so changing the steps cannot scroll the pane.
        QSignalBlocker block(bar);
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(line);
    }
}

void CQuorView::StartAutoScroll()
{
    // While the timer runs, OnTimer steps the active pane one line every 500 ms.
    m_autoScroll = true;
    m_autoScrollTimer.start();
}

void CQuorView::StopAutoScroll()
{
    m_autoScroll = false;
    m_autoScrollTimer.stop();
}

void CQuorView::OnTimer()
{
    if (m_activePane < 0)
        return;
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    // Both sides in whole millimetres; the rows are the left column's for either pane.
    const double y = std::floor(cursor.y() / m_pixelsPerMmY);
    const double start = std::floor(m_buttonDownPoint.y() / m_pixelsPerMmY);
    const QRectF& body = m_layout.leftColumn;
    if (y > body.bottom() && start <= body.bottom())
        OnVScroll(m_activePane, LineDown);
    else if (y < body.top() && start >= body.top())
        OnVScroll(m_activePane, LineUp);
}

// ---------------------------------------------------------------------------------------------------
// Window events

void CQuorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void CQuorView::OnSize()
{
    // The layout comes first; the trace curves and the scroll ranges are both worked out from it.
    ComputeLayout();
    RefitTraceCurves();
    UpdateScrollRanges();
    update();
}

void CQuorView::UpdateCursorAtMessagePos() { UpdateCursorForMode(mapFromGlobal(QCursor::pos())); }

void CQuorView::ShowInternalError(const char* sourceFile, int line, const std::wstring& text)
{
    // The message names the source place, with any extra text on its own line, and is shown in a
    // modal error list.
    ErrorEntries entries;
    std::wstring message = ORBAX_Utilities::internal_error_text(sourceFile, line);
    if (!text.empty())
        message += L"\n" + text;
    addErrorEntry(message, entries, (3u << 16) | 22u);
    CErrorList list(entries, this);
    list.DoModal();
}

void CQuorView::setStatusText(int id, const QString& text)
{
    // Does nothing without a frame or without that status pane.
    if (CommandFrame* frame = GetMainFrame())
        if (QLabel* pane = frame->StatusPane(id))
            pane->setText(text);
}

void CQuorView::OnUpdateIndicatorOvr()
{
    setStatusText(kOverwritePane, m_settings.insertMode ? QStringLiteral("INS") : QStringLiteral("OVR"));
}

int CQuorView::HitTestSide(const QPoint& clientPoint) const
{
    // Points outside the widget hit nothing. The left side ends before the left pane's right edge,
    // and the right side begins after the right pane's left edge, so a point between the two panes
    // hits neither.
    if (!rect().contains(clientPoint))
        return 0;
    const QPointF p = DeviceToPage(QPointF(clientPoint));
    int bits = 0;
    if (p.x() <= m_layout.rightPane.left() && p.x() < m_layout.leftPane.right()) {
        bits = HitLeft;
        if (m_layout.leftColumn.contains(p))
            bits |= HitColumn;
    } else if (p.x() > m_layout.rightPane.left()) {
        bits = HitRight;
        if (m_layout.rightColumn.contains(p)) {
            bits |= HitColumn;
        } else {
            // The trace columns are tested only outside the right unit column.
            for (int k = 0; k < 3; ++k)
                if (m_layout.traceColumn[k].contains(p))
                    bits |= HitTrace + k;
        }
    }
    return bits;
}

int CQuorView::UnitAtPoint(int pane, const QPoint& clientPoint) const
{
    const ORBAX_Logging::Borehole* hole = borehole(pane);
    if (!hole || hole->unitCount() == 0)
        return -1;
    const QPointF p = DeviceToPage(QPointF(clientPoint));
    const QRectF& column = m_layout.column(pane);
    if (p.x() < column.left() || p.x() >= column.right())
        return -1;
    const double depth = DeviceYToDepth(pane, clientPoint.y());
    // The first unit whose bottom is below the depth; the units must be in depth order for
    // partition_point. A depth in a gap above that unit's top hits no unit. With bottoms 5 and 10
    // and thicknesses 5 and 3, depth 6 finds the second unit, whose top is 7, and gives -1.
    auto found = std::partition_point(hole->begin(), hole->end(),
                                      [depth](const ORBAX_Logging::Interval& u) { return u.bottom <= depth; });
    if (found == hole->end() || found->bottom - found->thickness > depth)
        return -1;
    return static_cast<int>(found - hole->begin());
}

int CQuorView::ContextMenuAt(const QPoint& clientPoint, bool fromKeyboard, QPoint* menuPoint)
{
    // From the keyboard, the menu opens at the current unit, at the selected curve's column, or at
    // the corner, depending on what is selected.
    if (fromKeyboard) {
        if (m_activePane >= 0) {
            if (menuPoint) {
                if (m_selectedUnit >= 0 && m_selectedUnit < unitCount(m_activePane))
                    *menuPoint = UnitDeviceRect(m_activePane, m_selectedUnit).topLeft();
                else
                    *menuPoint = PageRectToDevice(m_layout.column(m_activePane)).topLeft();
            }
            return kMenuUnit;
        }
        if (m_selectedTraceFile >= 0 && m_selectedCurve >= 0) {
            if (menuPoint) {
                int column = 0;
                const auto& curves = m_traces[static_cast<std::size_t>(m_selectedTraceFile)]->curves();
                if (static_cast<std::size_t>(m_selectedCurve) < curves.size())
                    column = std::clamp(curves[static_cast<std::size_t>(m_selectedCurve)].displayField, 0, 2);
                *menuPoint = PageRectToDevice(m_layout.traceColumn[column]).topLeft();
            }
            return kMenuTrace;
        }
        if (menuPoint)
            *menuPoint = QPoint(0, 0);
        return kMenuOther;
    }
    if (menuPoint)
        *menuPoint = clientPoint;
    const int bits = HitTestSide(clientPoint);
    // Records the side clicked for the commands the menu runs.
    m_contextSide = (bits & HitLeft) ? 0 : 1;
    if (bits & HitColumn) {
        const int pane = (bits & HitLeft) ? 0 : 1;
        // The unit menu appears only over a unit; elsewhere in the column the other menu appears.
        if (UnitAtPoint(pane, clientPoint) >= 0)
            return kMenuUnit;
    }
    if (bits & HitTrace)
        return kMenuTrace;
    return kMenuOther;
}

QMenu* CQuorView::buildContextMenu(int id)
{
    using namespace QuorCommand;
    CommandFrame* frame = GetMainFrame();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu%1").arg(id));
    if (!frame)
        return menu;
    // Commands are updated first, so each entry copies the enabled and checked state as it is now.
    // Without a frame the menu stays empty.
    frame->UpdateCommands();
    // Each entry carries the menu's own text and runs the frame's command of the same number.
    auto add = [frame](QMenu* target, int command, const char* text) {
        QAction* source = frame->GetCommand(command);
        QAction* entry = target->addAction(QString::fromLatin1(text));
        entry->setObjectName(QStringLiteral("id%1").arg(command));
        if (!source) {
            entry->setEnabled(false);
            return;
        }
        entry->setEnabled(source->isEnabled());
        entry->setCheckable(source->isCheckable());
        entry->setChecked(source->isChecked());
        QObject::connect(entry, &QAction::triggered, source, &QAction::trigger);
    };
    switch (id) {
    case kMenuUnit:
        add(menu, ID_SET_ROCK_TYPE, "Set &Rock Type...");
        add(menu, ID_SAMPLE_NUMBER, "Sample &Number...");
        add(menu, ID_CORRELATE_UNIT, "&Correlate...");
        add(menu, ID_MERGE_UP, "&Merge Up");
        add(menu, ID_DELETE_UNIT, "&Delete");
        add(menu, ID_UNIT_PROPERTIES, "Unit &Properties...");
        menu->addSeparator();
        add(menu, ID_EDIT_COPY, "Cop&y");
        add(menu, ID_EDIT_PASTE, "Past&e");
        add(menu, ID_EDIT_PASTE_SPECIAL, "Paste Specia&l...");
        menu->addSeparator();
        add(menu, ID_SCALE, "Set &Scale...");
        add(menu, ID_SET_DISPLAY_TOP_DEPTH, "Set &Display Top Depth...");
        break;
    case kMenuTrace: {
        QMenu* field = menu->addMenu(QStringLiteral("Set &Field"));
        add(field, ID_TRACE_COLUMN1, "Column &1");
        add(field, ID_TRACE_COLUMN2, "Column &2");
        add(field, ID_TRACE_COLUMN3, "Column &3");
        QMenu* colour = menu->addMenu(QString::fromStdWString(get_message_wide(213)));
        for (int c = 0; c <= TraceColourNoLine; ++c) {
            const std::wstring name = get_message_wide(300 + c);
            add(colour, ID_TRACE_COLOUR_FIRST + c, QString::fromStdWString(name).toLatin1().constData());
        }
        add(menu, ID_SHIFT_TRACE, "&Shift...");
        add(menu, ID_AVERAGE_TRACE, "&Average...");
        menu->addSeparator();
        add(menu, ID_SCALE, "Set Sca&le...");
        add(menu, ID_SET_DISPLAY_TOP_DEPTH, "Set &Display Top Depth...");
        break;
    }
    default:
        add(menu, ID_SCALE, "Set Scale...");
        add(menu, ID_SET_DISPLAY_TOP_DEPTH, "Set &Display Top Depth...");
        break;
    }
    return menu;
}

void CQuorView::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->pos(), event->reason() == QContextMenuEvent::Keyboard);
    event->accept();
}

void CQuorView::OnContextMenu(const QPoint& clientPoint, bool fromKeyboard)
{
    QPoint at;
    const int id = ContextMenuAt(clientPoint, fromKeyboard, &at);
    QMenu* menu = buildContextMenu(id);
    // Each menu is freed when it closes; popup does not wait for a choice.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(at));
}

void CQuorView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CQuorView::dropEvent(QDropEvent* event)
{
    std::vector<std::wstring> files;
    // URLs that are not local files are skipped.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.push_back(ORBAX_Platform::name_from_url(url));
    event->acceptProposedAction();
    QuorGuard::RunGuarded(this, __FILE__, __LINE__, [&] { OnDropFiles(files, event->position().toPoint()); });
}

void CQuorView::OnDropFiles(const std::vector<std::wstring>& files, const QPoint& clientPoint)
{
    const QPointF p = DeviceToPage(QPointF(clientPoint));
    // A drop at or right of the first trace column loads each file as a trace; an empty list loads
    // nothing and does not beep.
    if (p.x() >= m_layout.traceColumn[0].left()) {
        for (const std::wstring& file : files)
            StartTraceLoad(file);
        return;
    }
    if (files.empty() || !m_document) {
        ORBAX_Platform::beep();
        return;
    }
    ErrorEntries entries;
    // One file opens in the pane under the point. With two or more, the first opens on the left
    // and the second on the right, and the rest are not opened.
    if (files.size() == 1) {
        const int pane = p.x() > m_layout.rightPane.left() ? 1 : 0;
        m_document->openBoreholeByName(pane, files[0], entries);
    } else {
        m_document->openBoreholeByName(0, files[0], entries);
        m_document->openBoreholeByName(1, files[1], entries);
    }
    // The error list is shown only when some entry has a non-zero severity.
    const bool anyToShow =
        std::any_of(entries.begin(), entries.end(), [](const ErrorEntry& e) { return e.severity != 0; });
    if (anyToShow) {
        CErrorList list(entries, this);
        list.DoModal();
    }
    UpdateScrollRanges();
    update();
}
