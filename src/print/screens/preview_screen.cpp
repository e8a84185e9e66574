/*
 * Shows a document's pages in one scrolling column and hands them on for printing or saving as
 * PDF. The screen owns the document; the view inside it refers to the document and to the label
 * that tells the position. The vertical scroll bar's value is the one record of where the reader
 * is, and the current page is worked out from it. Buttons and keys both go through turn() and
 * zoom(), and scrolling, zooming and resizing end in refresh(), which rewrites the label and asks
 * for a repaint.
 */
#include "print/screens/preview_screen.h"

#include "forms/theme.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace velkor {
namespace {

/// The pages under one another. Only those in view are painted.
class PagesView : public QAbstractScrollArea {
public:
    PagesView(const Document& document, QLabel* position) : document_(document), position_(position)
    {
        verticalScrollBar()->setSingleStep(40);
        horizontalScrollBar()->setSingleStep(40);
    }

    // Goes to the top edge of the target page, not by a screenful. The scroll bar holds the value
    // within its range, so a turn past either end stops there.
    void turn(int pages) { verticalScrollBar()->setValue((currentPage() + pages) * pitch()); }

    void zoom(int steps)
    {
        // The page is read before the zoom changes, because the scroll value means another page
        // once pitch() differs. The bars are then refitted before the jump, or the old range could
        // cut it short.
        const int page = currentPage();
        percent_ = std::clamp(percent_ + steps * 25, 50, 300);
        fitScrollBars();
        verticalScrollBar()->setValue(page * pitch());
    }

protected:
    void resizeEvent(QResizeEvent*) override { fitScrollBars(); }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The jump to the end turns by the full page count and leaves it to the scroll bar to stop
        // at its maximum. Keys not handled here keep their usual meaning in a scroll area.
        if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)
            turn(event->key() == Qt::Key_PageDown ? 1 : -1);
        else if (event->matches(QKeySequence::MoveToStartOfDocument))
            verticalScrollBar()->setValue(0);
        else if (event->matches(QKeySequence::MoveToEndOfDocument))
            turn(document_.pageCount());
        else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)
            zoom(event->key() == Qt::Key_Plus ? 1 : -1);
        else
            QAbstractScrollArea::keyPressEvent(event);
    }
    // Nothing is shifted: paintEvent() takes its positions from the scroll bars, so a repaint is
    // enough.
    void scrollContentsBy(int, int) override { refresh(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.fillRect(viewport()->rect(), theme::desk);
        const int top = verticalScrollBar()->value();
        // Centres a page narrower than the view: 600 pixels in a view of 1000 start at 200. A
        // wider page starts at the margin and moves with the horizontal bar.
        const int left =
            std::max(theme::margin, (viewport()->width() - pageSize().width()) / 2) - horizontalScrollBar()->value();
        // Starts with the page that holds the top edge and stops at the first that begins below
        // the view. With a pitch of 1000 and the bar at 2300, painting starts at index 2, moved up
        // by 300.
        for (int page = top / pitch(); page < document_.pageCount() && page * pitch() < top + viewport()->height();
             ++page) {
            // Sets the transform afresh for each page, so that offsets do not add up. The page is
            // then painted in its own units, whatever the zoom.
            painter.setTransform(
                QTransform::fromTranslate(left, page * pitch() - top + theme::margin).scale(scale(), scale()));
            painter.fillRect(QRectF({}, document_.pageSize()), Qt::white);
            // An exception must not leave a Qt event handler. Caught here, it also leaves the
            // following pages to be painted.
            try {
                document_.paintPage(painter, page);
            } catch (const std::exception& failure) {
                // No box can open while painting, so the page itself says what is wrong with it.
                painter.drawText(QRectF({}, document_.pageSize()), Qt::AlignCenter | Qt::TextWordWrap, failure.what());
            }
        }
    }

private:
    [[nodiscard]] double scale() const { return percent_ / 100.0; }
    [[nodiscard]] QSize pageSize() const { return (document_.pageSize() * scale()).toSize(); }
    // The distance from the top of one page to the top of the next, in pixels at the current zoom.
    [[nodiscard]] int pitch() const { return pageSize().height() + theme::margin; }

    [[nodiscard]] int currentPage() const
    {
        // Takes the page in the middle of the view, or half a pitch down if the view is taller
        // than that. With a pitch of 1000 and a view of 600, the count moves to the second page at
        // 700, since 700 + 300 reaches 1000.
        return std::min(document_.pageCount() - 1,
                        (verticalScrollBar()->value() + std::min(pitch(), viewport()->height()) / 2) / pitch());
    }

    void fitScrollBars()
    {
        // If everything fits, the maximum comes out negative and Qt makes 0 the one possible
        // value.
        verticalScrollBar()->setRange(0, document_.pageCount() * pitch() + theme::margin - viewport()->height());
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, pageSize().width() + 2 * theme::margin - viewport()->width());
        refresh();
    }

    void refresh()
    {
        position_->setText(
            QString("Page %1 of %2 at %3%").arg(currentPage() + 1).arg(document_.pageCount()).arg(percent_));
        viewport()->update();
    }

    const Document& document_;
    QLabel* position_;
    int percent_ = 100;
};

} // namespace

// The base class is built first, so the title is read from the parameter before the member takes
// the pointer over.
PreviewScreen::PreviewScreen(MainWindow& window, std::unique_ptr<Document> document, bool onDefaultPrinter)
    : Screen(window, "preview", document->title()), window_(window), document_(std::move(document)),
      onDefaultPrinter_(onDefaultPrinter)
{
    auto* position = label({}, "note");
    position->setObjectName("position");
    auto* pages = new PagesView(*document_, position);
    // The page and zoom buttons leave the keyboard with the pages, which answer Page Up and Down, Ctrl+Home and
    // Ctrl+End, plus and minus.
    const auto tool = [](const QString& caption, Handler pressed) {
        QPushButton* made = button(caption, std::move(pressed));
        made->setFocusPolicy(Qt::NoFocus);
        return made;
    };
    setBody(column(
        {row({tool("Pre&vious Page", [=] { pages->turn(-1); }), tool("&Next Page", [=] { pages->turn(1); }), position,
              spare, tool("Zoom &Out", [=] { pages->zoom(-1); }), tool("Zoom &In", [=] { pages->zoom(1); })}),
         growing(pages)}));
    setWayBack("Close");
    addAction(button("&Save as PDF", [this] { saveAsPdf(); }));
    addAction(button(
        "&Print", [this] { print(); }, "primary"));
    startAt(pages);
}

// The job paints a range of pages on whichever device it is given; which printer and which pages
// is settled by the function that receives it.
void PreviewScreen::print()
{
    const auto job = [this](QPagedPaintDevice& printer, int first, int last) {
        document_->print(printer, first, last);
    };
    if (onDefaultPrinter_)
        window_.outside().printOnDefault(document_->title(), document_->pageCount(), job);
    else
        window_.outside().print(this, document_->title(), document_->pageCount(), job);
}

void PreviewScreen::saveAsPdf()
{
    // An empty path means that no file was chosen, and nothing is written.
    const QString path =
        window_.outside().chooseFileToSave(this, "Save as PDF", document_->layoutName() + ".pdf", "PDF (*.pdf)");
    if (!path.isEmpty())
        document_->saveAsPdf(path);
}

} // namespace velkor
